/*
 * Checks copying of the active objects without opening a window. Scene places three objects,
 * clears the history and binds the action to the layout; a test then activates some of them, runs
 * the action and compares the layout as text. sceneText() gives name and position of each object,
 * selectionText() those that are not in the basic state. The history is shared by all tests, so it
 * is cleared before each one and can then tell whether the action added a step.
 */
#include "PlacedLayout.h"

#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/Object3dActionCopyVM.h"

#include <QtTest>

#include <cmath>

using History = ExtPrHistoryRequest;

namespace {

// Stands for a row that opens no record, so it must differ from every HistoryRecordMode value.
constexpr int kNoRecord = -1;

// A camera and a wall placed apart, a person elsewhere; the placements are forgotten by the
// history, so every step afterwards is the action's.
struct Scene
{
    Scene()
    {
        // The order of placing is the order in sceneText(), and the expected strings below rely on
        // cam, wall, person.
        cam = layout.placeCamera("cam");
        wall = layout.place(ExtPrCommon3d::TypeSolid, "Object::BasicCube", "wall", {0, 3, 0});
        person = layout.place(ExtPrCommon3d::TypePerson, "Object::HumanBasic", "person", {2, 0, 0});
        History::clearAllRecord(true);
        vm.initializeBy(&layout.master);
    }

    // Declared before vm, so that vm is destroyed first, while the layout it is bound to still
    // exists.
    PlacedLayout layout;
    Object3dActionCopyVM vm;
    int cam = 0;
    int wall = 0;
    int person = 0;
};

} // namespace

class tst_Object3dActionCopyVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // Runs before every data row too, so undoEnable() starts out false in each of them.
    void init() { History::clearAllRecord(true); }

    void cleanupTestCase()
    {
        History::clearAllRecord(true);
        Object3dFactory::destroyInstance();
    }

    void copyOfs_data()
    {
        QTest::addColumn<QVector3D>("value");
        QTest::addColumn<bool>("changes");

        QTest::newRow("the same") << QVector3D(1, -1, 0) << false;
        QTest::newRow("another") << QVector3D(0.5f, 0.5f, 0) << true;
        // QVector3D's own comparison calls these equal.
        QTest::newRow("one float apart") << QVector3D(std::nextafter(1.0f, 2.0f), -1, 0) << true;
        QTest::newRow("z only") << QVector3D(1, -1, 0.25f) << true;
    }

    void copyOfs()
    {
        QFETCH(QVector3D, value);
        QFETCH(bool, changes);

        Object3dActionCopyVM vm;
        QCOMPARE(vm.copyOfs(), QVector3D(1, -1, 0));
        QSignalSpy changed(&vm, &Object3dActionCopyVM::copyOfsChanged);
        QVERIFY(vm.setProperty("copyOfs", value));
        QCOMPARE(changed.count(), changes ? 1 : 0);
        QCOMPARE(vm.copyOfs().x(), value.x());
        // Setting the same value again, now through the setter, must not notify a second time.
        vm.setCopyOfs(value);
        QCOMPARE(changed.count(), changes ? 1 : 0);
    }

    void unboundDoesNothing()
    {
        Object3dActionCopyVM vm;
        vm.copyActiveObjects();
        QVERIFY(!History::instance()->undoEnable());
    }

    // The copies, moved by the offset, become the active set; the copying is one undo step,
    // which removes them; redo brings them back where they were moved to.
    void copyActiveObjects_data()
    {
        QTest::addColumn<QVector3D>("offset");
        QTest::addColumn<QString>("after");

        // The originals keep their places and the copies follow them, each moved by the offset:
        // the wall at (0, 3, 0) plus (1, -1, 0) gives (1, 2, 0).
        QTest::newRow("the offset at start")
            << QVector3D(1, -1, 0) << "cam@0,0,0 wall@0,3,0 person@2,0,0 cam@1,-1,0 wall@1,2,0";
        QTest::newRow("another offset")
            << QVector3D(-0.5f, 0, 2)
            << "cam@0,0,0 wall@0,3,0 person@2,0,0 cam@-0.5,0,2 wall@-0.5,3,2";
    }

    void copyActiveObjects()
    {
        QFETCH(QVector3D, offset);
        QFETCH(QString, after);

        Scene s;
        s.vm.setCopyOfs(offset);
        s.layout.activate({s.cam, s.wall});
        const QString before = s.layout.sceneText();
        QCOMPARE(before, QStringLiteral("cam@0,0,0 wall@0,3,0 person@2,0,0"));

        s.vm.copyActiveObjects();
        QCOMPARE(s.layout.sceneText(), after);
        QCOMPARE(s.layout.selectionText(), QStringLiteral("cam* wall*"));
        const QList<int> ids = s.layout.bundle()->memberIds();
        // The first three members are the originals, so mid(3) leaves the ids of the copies. The
        // active set must hold exactly these, and neither cam nor wall themselves.
        QVERIFY(s.layout.state()->activeObjects().keys() == ids.mid(3));

        QVERIFY(History::undo());
        QCOMPARE(s.layout.sceneText(), before);
        QVERIFY(!History::instance()->undoEnable());
        QVERIFY(History::redo());
        QCOMPARE(s.layout.sceneText(), after);
    }

    // The moves of the copies' placements reach the level from the worker threads.
    void copiesAnnounceTheirMove()
    {
        Scene s;
        s.layout.activate({s.cam});
        QSignalSpy signalsAtMaster(s.layout.masterObject(), &SignalReceiver::relaySignalToParent);
        s.vm.copyActiveObjects();
        // Polled, because the signals arrive from other threads after the call has returned.
        // Signals of other components may come in between, so one transfer signal among them is
        // enough.
        QTRY_VERIFY(
            std::any_of(signalsAtMaster.cbegin(),
                        signalsAtMaster.cend(),
                        [](const QList<QVariant> &arguments) {
                            return arguments.at(1).value<SignalDataShared>()->componentTypeId()
                                   == ExtPrTransfer3d::typeId();
                        }));
    }

    void nothingActiveCopiesNothing()
    {
        Scene s;
        s.layout.hide(s.person);
        const QString before = s.layout.sceneText();
        s.vm.copyActiveObjects();
        QCOMPARE(s.layout.sceneText(), before);
        // Objects in the basic state are left out of this text, so only the hidden person appears.
        QCOMPARE(s.layout.selectionText(), QStringLiteral("person~"));
        QVERIFY(!History::instance()->undoEnable());
    }

    void openRecord_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("runs");

        QTest::newRow("none") << kNoRecord << true;
        QTest::newRow("a move being dragged") << int(HistoryRecordMode::Values) << false;
        QTest::newRow("a handle being dragged") << int(HistoryRecordMode::ValuesSeparate) << false;
        QTest::newRow("a membership record") << int(HistoryRecordMode::Membership) << true;
    }

    // Copies made during a drag would be lost from its record: refused, nothing moves.
    void openRecord()
    {
        QFETCH(int, mode);
        QFETCH(bool, runs);

        Scene s;
        s.layout.activate({s.person});
        const QString before = s.layout.sceneText();
        if (mode != kNoRecord)
            History::recordStart(mode);
        // The record is closed before the first check. A failed QCOMPARE leaves the function at
        // once, and an open record would then be carried into the next row.
        s.vm.copyActiveObjects();
        if (mode != kNoRecord)
            History::recordEnd();
        // The person at (2, 0, 0) plus the starting offset (1, -1, 0) gives (3, -1, 0). A refused
        // copy leaves both the text and the history as they were.
        QCOMPARE(s.layout.sceneText(), runs ? before + QStringLiteral(" person@3,-1,0") : before);
        QCOMPARE(s.layout.selectionText(),
                 runs ? QStringLiteral("person*") : QStringLiteral("person^"));
        QCOMPARE(History::instance()->undoEnable(), runs);
    }
};

QTEST_GUILESS_MAIN(tst_Object3dActionCopyVM)
#include "tst_Object3dActionCopyVM.moc"
