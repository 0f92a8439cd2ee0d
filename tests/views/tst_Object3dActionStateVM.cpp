/*
 * Checks how the action reports that the bound layout has active objects and how it returns
 * objects to the basic state. Scene puts a layout into one of several prepared states; each test
 * then creates the action after it, binds it with initializeBy() and reads the result. Change
 * signals are counted as well, so where the spy is created relative to the binding decides what it
 * counts.
 */
#include "PlacedLayout.h"

#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/Object3dActionStateVM.h"

#include <QtTest>

using History = ExtPrHistoryRequest;

namespace {

// Travels through the test tables as int, so the enum needs no meta type, and is cast back for
// Scene. ActiveSet makes camera and wall active, while PlainChoice selects the camera without
// activating it.
enum Setup : int { Nothing, ActiveSet, PlainChoice, OnlyHidden, EmptyLayout };

// A camera, a person and a wall in the chosen state, the person hidden unless the layout is
// empty.
struct Scene
{
    explicit Scene(Setup setup)
    {
        // Nothing is placed, so the ids stay 0 and must not be used with this setup.
        if (setup == EmptyLayout)
            return;
        cam = layout.placeCamera("cam");
        person = layout.place(ExtPrCommon3d::TypePerson, "Object::HumanBasic", "person");
        wall = layout.place(ExtPrCommon3d::TypeSolid, "Object::BasicCube", "wall");
        layout.hide(person);
        if (setup == ActiveSet)
            layout.activate({cam, wall});
        if (setup == PlainChoice)
            layout.state()->select(layout.object(cam));
    }

    PlacedLayout layout;
    int cam = 0;
    int person = 0;
    int wall = 0;
};

} // namespace

class tst_Object3dActionStateVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void cleanupTestCase()
    {
        History::clearAllRecord(true);
        Object3dFactory::destroyInstance();
    }

    void unbound()
    {
        Object3dActionStateVM vm;
        QVERIFY(!vm.haveActive());
        QVERIFY(!vm.setObject3dStateToBasicWithoutHidden());
        // The cast by name must give the address of the SignalObserver part, which may differ from
        // the address of the object itself. Comparing with the static_cast takes that shift into
        // account.
        QCOMPARE(vm.qt_metacast("SignalObserver"),
                 static_cast<void *>(static_cast<SignalObserver *>(&vm)));
    }

    void haveActiveAtBinding_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("haveActive");

        QTest::newRow("active set") << int(ActiveSet) << true;
        // Chosen objects in plain-selection mode are no active set.
        QTest::newRow("plain choice") << int(PlainChoice) << false;
        QTest::newRow("only hidden") << int(OnlyHidden) << false;
        QTest::newRow("empty layout") << int(EmptyLayout) << false;
    }

    void haveActiveAtBinding()
    {
        QFETCH(int, setup);
        QFETCH(bool, haveActive);

        Scene s{Setup(setup)};
        Object3dActionStateVM vm;
        // Created before the binding, because the binding itself may notify. The value starts as
        // false, so only a layout with active objects causes a change.
        QSignalSpy changed(&vm, &Object3dActionStateVM::haveActiveChanged);
        vm.initializeBy(&s.layout.master);
        QCOMPARE(vm.haveActive(), haveActive);
        QCOMPARE(changed.count(), haveActive ? 1 : 0);
    }

    // haveActive follows every change of the selection sets, and notifies only changes.
    void haveActiveFollowsTheScene()
    {
        Scene s(OnlyHidden);
        Object3dActionStateVM vm;
        vm.initializeBy(&s.layout.master);
        QSignalSpy changed(&vm, &Object3dActionStateVM::haveActiveChanged);

        s.layout.activate({s.cam});
        QVERIFY(vm.haveActive());
        QCOMPARE(changed.count(), 1);
        s.layout.activate({s.cam, s.wall});
        // Adding the wall to the active set keeps the value true, so no second signal is due.
        QCOMPARE(changed.count(), 1);

        ExtIfO3dMasterState(s.layout.masterObject()).setSelectedAndActiveToBasic();
        QVERIFY(!vm.haveActive());
        QCOMPARE(changed.count(), 2);

        s.layout.state()->select(s.layout.object(s.wall));
        QVERIFY(!vm.haveActive());
        QCOMPARE(changed.count(), 2);

        vm.setHaveActive(false);
        QCOMPARE(changed.count(), 2);
    }

    void setObject3dStateToBasicWithoutHidden_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("before");

        // In these texts * marks an active object, ? one that is merely chosen and ~ a hidden one.
        // The result is true when there was something to reset, so a layout with only hidden
        // objects gives false.
        QTest::newRow("active set") << int(ActiveSet) << true << "cam* person~ wall*";
        QTest::newRow("plain choice") << int(PlainChoice) << true << "cam? person~";
        QTest::newRow("only hidden") << int(OnlyHidden) << false << "person~";
        QTest::newRow("empty layout") << int(EmptyLayout) << false << "";
    }

    // Chosen and active objects return to the basic state; hidden ones stay hidden.
    void setObject3dStateToBasicWithoutHidden()
    {
        QFETCH(int, setup);
        QFETCH(bool, result);
        QFETCH(QString, before);

        Scene s{Setup(setup)};
        Object3dActionStateVM vm;
        vm.initializeBy(&s.layout.master);
        QCOMPARE(s.layout.selectionText(), before);
        QCOMPARE(vm.setObject3dStateToBasicWithoutHidden(), result);
        QCOMPARE(s.layout.selectionText(),
                 setup == EmptyLayout ? QString() : QStringLiteral("person~"));
        QVERIFY(!vm.haveActive());
    }
};

QTEST_GUILESS_MAIN(tst_Object3dActionStateVM)
#include "tst_Object3dActionStateVM.moc"
