/*
 * Checks what one left click of the add tool leaves behind in the bundle's members, the object
 * states, the undo history and the operation mode. The picked catalogue entry reaches the tool
 * through the OperationModeController singleton, so a test first picks an entry and then calls the
 * click handler; the last test does the same with real mouse events in a QML window. Expected
 * positions come from projecting the click pixel onto the floor plane through the same camera. The
 * mode and the history outlive a single test, so the fixture clears the history at both ends and
 * puts the mode back at its end.
 */
#include "KeepLibrariesMapped.h"
#include "TestQmlTypes.h"
#include "ViewChain.h"

#include "framework/ExtPrHistoryRequest.h"
#include "model/ExtPr3dView.h"
#include "render/CollectionContainer.h"
#include "render/mesh/GeometryMath.h"
#include "views/LayoutedItemPropertyVM.h"
#include "views/Scene3dMouseAddVM.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dVM.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// This pixel lies 50 to the right of and 30 above the middle (200, 150) of the 400 x 300 view, so
// the position check can tell the clicked point from the view's centre.
const QPoint kClick(250, 120);

// A floor view of 400 x 300 pixels below the chain's 3D master, with the add tool on it.
struct AddFixture
{
    // Binds from the master downwards: the view takes the master, then the eye and the tool take
    // the view. The history is cleared last, so nothing the setup may have recorded counts as an
    // undo step of the test.
    AddFixture()
    {
        view.initializeBy(&chain.master);
        eye.initializeBy(&view);
        // No window gives this view a size, so it is set by hand; kClick is a pixel of this area.
        eye.setViewDevicePixel(400, 300);
        tool.initializeBy(&view);
        ExtPrHistoryRequest::clearAllRecord(true);
    }
    // Runs while the members still exist, so the records are dropped before the objects of the
    // chain go. Without the mode reset the next test would start in the adding mode with the old
    // entry.
    ~AddFixture()
    {
        ExtPrHistoryRequest::clearAllRecord(true);
        OperationModeController::instance()->setOperationMode(OperationModeController::OperateItems);
    }

    // A null entry is passed on as id 0, which the tests use for "nothing picked". If firstCamera
    // finds no camera, the test therefore goes on and fails at its member count.
    void pick(const QSharedPointer<BundleExtObject> &entry)
    {
        OperationModeController::instance()->setAddingLayoutableMiIdAndChangeToAddMode(
            entry ? entry->id() : 0);
    }

    // Intersects the ray through the pixel with the plane of normal (0, 0, 1) at distance 0, using
    // the camera's current viewport and matrix. The result of the intersection call is not looked
    // at, so the point must be one whose ray meets the floor.
    QVector3D floorUnder(const QPoint &point) const
    {
        const ExtPr3dView *camera = ExtIfBase<ExtPr3dView>(eye.getExtObj(), 0).component();
        QVector3D world;
        GeometryMath::screenPointToPlane(point,
                                         camera->viewport(),
                                         camera->projectionViewMatrix(-1),
                                         QVector3D(0, 0, 1),
                                         0.0,
                                         world);
        return world;
    }

    // Keeps the order of the members, on which the tests rely when they take the last id as the
    // newest object.
    QList<int> ids() const
    {
        QList<int> list;
        for (const QSharedPointer<BundleExtObject> &member : chain.find<ExtPrBundle3d>()->members())
            list.append(member->id());
        return list;
    }

    // Each member by name with its state: * active, ^ current, ~ hidden, nothing when basic.
    QString stateText() const
    {
        QStringList words;
        ExtPrState *state = chain.find<ExtPrState>();
        for (const QSharedPointer<BundleExtObject> &member :
             chain.find<ExtPrBundle3d>()->members()) {
            QString mark;
            switch (state->stateOf(member)) {
            case Object3dUtils::O3DStateActive:
                mark = "*";
                break;
            case Object3dUtils::O3DStateOperatedActive:
                mark = "^";
                break;
            case Object3dUtils::O3DStateHidden:
                mark = "~";
                break;
            // Any state without a case above goes unmarked as well, so a missing mark means "none
            // of the three" rather than exactly basic.
            default:
                break;
            }
            // A basic object named Object followed by a current one named Camera gives "Object
            // Camera^".
            words.append(ViewChain::own<ExtPrCommon3d>(member.data())->name() + mark);
        }
        return words.join(QLatin1Char(' '));
    }

    // Members are destroyed in reverse order, so the tool and the eye go before the view, and the
    // view before the chain that holds its master. Keep the chain first.
    ViewChain chain;
    Scene3dViewTrunk view;
    Scene3dMouseSlideAndRotateVM eye;
    Scene3dMouseAddVM tool;
};

// Walks the catalogue in its own order and returns a null pointer when it has no camera; callers
// that use the id directly need one to exist.
QSharedPointer<BundleExtObject> firstCamera(const ViewChain &chain)
{
    for (const QSharedPointer<BundleExtObject> &entry :
         chain.find<ExtPrBundleLayoutable>()->members()) {
        if (ViewChain::own<ExtPrLayoutable>(entry.data())->layoutableType()
            == ExtPrLayoutable::TypeCamera) {
            return entry;
        }
    }
    return {};
}

} // namespace

// Tests that place objects without a window build their own AddFixture on the stack, so each
// starts with an empty bundle and history.
class tst_Scene3dMouseAddVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ViewChain::registerTypes();
        registerTestQmlTypes();
        // These types must be known to the QML engine before clickOnTheFloorOfAWindowPlaces loads
        // AddWindow.qml.
        qmlRegisterType<Scene3dVM>("Arvok", 1, 0, "Scene3dVM");
        qmlRegisterType<Scene3dMouseAddVM>("Arvok", 1, 0, "Scene3dMouseAddVM");
        qmlRegisterType<LayoutableItemsGeneratorVM>("Arvok", 1, 0, "LayoutableItemsGeneratorVM");
        qmlRegisterType<LayoutedItemPropertyVM>("Arvok", 1, 0, "LayoutedItemPropertyVM");
        // Creates the container before the first test; cleanupTestCase destroys it after the last,
        // so it spans all fixtures and the window.
        CollectionContainer::instance();
    }

    void cleanupTestCase()
    {
        keepLibrariesMapped();
        CollectionContainer::destroyInstance();
    }

    void handlesLeftClicksOnly()
    {
        // The mask is compared as a whole, so one additional event bit fails the test too. No view
        // is needed to ask for it.
        Scene3dMouseAddVM tool;
        QCOMPARE(tool.handledMouseEvents(), int(Scene3dMouseBaseVM::LeftClicked));
    }

    void placesWhereTheClickMeetsTheFloor_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("objectType");
        QTest::addColumn<QString>("name");
        // An empty design stands for the first camera of the catalogue, which is looked up by type
        // instead of by design. Car and solid end up with the same object type and, like the
        // person, with the name "Object".
        QTest::newRow("camera") << QString() << int(ExtPrCommon3d::TypeCamera) << "Camera";
        QTest::newRow("person") << "Object::HumanBasic" << int(ExtPrCommon3d::TypePerson)
                                << "Object";
        QTest::newRow("car") << "Object::CarBasic" << int(ExtPrCommon3d::TypeSolid) << "Object";
        QTest::newRow("solid") << "Object::BasicCube" << int(ExtPrCommon3d::TypeSolid) << "Object";
    }

    // One undo step that undo takes back; the new object is the only active and the current
    // one, and the tool reports it once.
    void placesWhereTheClickMeetsTheFloor()
    {
        QFETCH(QString, design);
        QFETCH(int, objectType);
        QFETCH(QString, name);
        AddFixture f;
        // An object that is already there and chosen lets the test see the selection move away
        // from it.
        const int before = f.chain.place(f.chain.entry("Object::HumanWoman"), QVector3D(1, 1, 0));
        f.chain.choose({before});
        // Placing and choosing the first object must not count, because the end of the test
        // expects exactly one undo step.
        ExtPrHistoryRequest::clearAllRecord(true);
        f.pick(design.isEmpty() ? firstCamera(f.chain) : f.chain.entry(design));
        QSignalSpy placed(&f.tool, &Scene3dMouseAddVM::add3dObjectCompleted);

        // Shift is held to show that it does not keep the earlier selection: the first object must
        // come out unmarked, as in "Object Camera^".
        f.tool.mouseLeftButtonClickedAction(kClick, Qt::ShiftModifier);

        QCOMPARE(placed.count(), 1);
        QCOMPARE(f.ids().size(), 2);
        const QSharedPointer<BundleExtObject> made = f.chain.member(f.ids().last());
        QCOMPARE(ViewChain::own<ExtPrCommon3d>(made.data())->objectType(), objectType);
        QCOMPARE(f.stateText(), QStringLiteral("Object %1^").arg(name));
        QCOMPARE(ExtIfO3dMasterState(f.chain.object()).currentObject(), made);
        // Taken after the click from the same camera. Setting z to exactly 0 removes what rounding
        // the projection may leave.
        QVector3D expected = f.floorUnder(kClick);
        expected.setZ(0);
        // A camera hangs above the floor, so its height is left out here and only x and y count;
        // cameraHangsAtTheInstallationHeight checks the height.
        QVector3D at = ViewChain::own<ExtPrTransfer3d>(made.data())->worldCenter();
        if (objectType == ExtPrCommon3d::TypeCamera)
            at.setZ(0);
        QVERIFY2(ViewChain::near(at, expected),
                 qPrintable(QString("%1 %2 %3").arg(at.x()).arg(at.y()).arg(at.z())));

        // One undo must both remove the object and use up the history; a second step recorded by
        // the click would leave undoEnable true.
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QCOMPARE(f.ids(), QList<int>{before});
    }

    void cameraHangsAtTheInstallationHeight_data()
    {
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<float>("z");
        // The expected height is the floor's camera height divided by the coefficient: 3.0 / 1 =
        // 3.0 and 3.0 / 2 = 1.5.
        QTest::newRow("1") << 1.0 << 3.0f;
        QTest::newRow("2") << 2.0 << 1.5f;
    }

    void cameraHangsAtTheInstallationHeight()
    {
        QFETCH(double, coefficient);
        QFETCH(float, z);
        AddFixture f;
        // Height and coefficient have to be set before the click, since the height is worked out
        // when the camera is placed.
        f.chain.find<ExtPrFloor>()->setCameraHeight(3.0f);
        QVERIFY(f.chain.find<ExtPrCoefficient>()->setCoefficient(coefficient));
        const QSharedPointer<BundleExtObject> entry = firstCamera(f.chain);
        f.pick(entry);
        f.tool.mouseLeftButtonClickedAction(kClick, 0);
        QCOMPARE(f.ids().size(), 1);
        const QSharedPointer<BundleExtObject> camera = f.chain.member(f.ids().first());
        QCOMPARE(ViewChain::own<ExtPrTransfer3d>(camera.data())->worldCenter().z(), z);

        // The placed camera carries its own copy of the optical values, while the spec belongs to
        // the catalogue entry it was made from.
        const ExtPrCameraInfo3d *info = ViewChain::own<ExtPrCameraInfo3d>(camera.data());
        const ExtPrCameraSpec *spec = ViewChain::own<ExtPrCameraSpec>(entry.data());
        QCOMPARE(info->cameraId(), spec->cameraId());
        QCOMPARE(info->closeUpDistance(), 5.0f);
        // Compared in whole ten-thousandths, so the angle has to be 17.4576 to four decimals
        // without demanding an exact float.
        QCOMPARE(qRound(double(info->depressionAngle()) * 10000), 174576);
        // The angle is the widest one of the spec's default resolution, narrowed to float as the
        // info stores it.
        QCOMPARE(info->horizontalAngle(),
                 float(spec->resolution(spec->defaultResolutionIndex()).viewAngleMax));
    }

    void personKeepsItsRealSizeInTheDrawingScale()
    {
        AddFixture f;
        // Placed by the chain and not by the tool, before the coefficient changes, to get the
        // reference scale.
        const int plain = f.chain.place(f.chain.entry("Object::HumanBasic"), QVector3D());
        const QVector3D unscaled
            = ViewChain::own<ExtPrTransfer3d>(f.chain.member(plain).data())->scale();
        QVERIFY(f.chain.find<ExtPrCoefficient>()->setCoefficient(2.0));
        f.pick(f.chain.entry("Object::HumanBasic"));
        f.tool.mouseLeftButtonClickedAction(kClick, 0);
        QCOMPARE(f.ids().size(), 2);
        const QVector3D scaled
            = ViewChain::own<ExtPrTransfer3d>(f.chain.member(f.ids().last()).data())->scale();
        // With a coefficient of 2 each component of the scale is halved, so a component of 1 would
        // become 0.5.
        QVERIFY(ViewChain::near(scaled, unscaled / 2));
    }

    void hiddenObjectsStayHidden()
    {
        AddFixture f;
        const int hidden = f.chain.place(f.chain.entry("Object::CarBasic"), QVector3D(2, 0, 0));
        const int chosen = f.chain.place(f.chain.entry("Object::BasicCube"), QVector3D(4, 0, 0));
        const int other = f.chain.place(f.chain.entry("Object::BasicPot"), QVector3D(6, 0, 0));
        // Distinct names are needed because stateText tells the objects apart by name alone.
        ViewChain::own<ExtPrCommon3d>(f.chain.member(hidden).data())->setName("Hidden");
        ViewChain::own<ExtPrCommon3d>(f.chain.member(chosen).data())->setName("A");
        ViewChain::own<ExtPrCommon3d>(f.chain.member(other).data())->setName("B");
        {
            ExtPrState *state = f.chain.find<ExtPrState>();
            // The blocker lives until the end of this block, so both state changes happen under it
            // and it is gone before choose runs.
            const auto blocker = state->createSignalBlocker();
            state->select(f.chain.member(hidden));
            // The conversion is given states and not an object, so the object to hide is selected
            // just before it.
            state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateHidden);
        }
        f.chain.choose({chosen, other});
        f.pick(f.chain.entry("Object::HumanBoy"));
        f.tool.mouseLeftButtonClickedAction(kClick, 0);
        // A and B lose their active marks to the new object, while the hidden one keeps its state
        // although the selection was rebuilt around it.
        QCOMPARE(f.stateText(), QStringLiteral("Hidden~ A B Object^"));
    }

    void refusesWhatCannotBePlaced_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("coefficient");
        // The values 0 and 987654 are passed on as ids. The values -1 and kOtherBox are markers
        // that the test replaces by real ids, since those exist only once a fixture has built its
        // catalogue.
        QTest::newRow("nothing picked") << 0 << 1.0;
        QTest::newRow("not in the catalogue") << 987654 << 1.0;
        // A height of 3 divided by 1e-300 is 3e300, far above the largest float of about 3.4e38,
        // so it becomes infinite. The person's scale overflows in the same way.
        QTest::newRow("camera of an infinite height") << -1 << 1e-300;
        QTest::newRow("person of an infinite size") << int(ViewChain::kOtherBox) << 1e-300;
    }

    // Nothing is placed, recorded or reported, and the mode stays adding.
    void refusesWhatCannotBePlaced()
    {
        QFETCH(int, entry);
        QFETCH(double, coefficient);
        AddFixture f;
        f.chain.find<ExtPrFloor>()->setCameraHeight(3.0f);
        // The coefficient itself accepts the tiny value, so the refusal has to come from the
        // placement.
        QVERIFY(f.chain.find<ExtPrCoefficient>()->setCoefficient(coefficient));
        // Cleared after the setup, so undoEnable reports on the click alone.
        ExtPrHistoryRequest::clearAllRecord(true);
        int id = entry;
        if (entry == -1)
            id = firstCamera(f.chain)->id();
        else if (entry == ViewChain::kOtherBox)
            id = f.chain.entry("Object::HumanBasic")->id();
        // Called directly and not through pick, because the unknown id has no entry to pass.
        OperationModeController::instance()->setAddingLayoutableMiIdAndChangeToAddMode(id);
        QSignalSpy placed(&f.tool, &Scene3dMouseAddVM::add3dObjectCompleted);
        f.tool.mouseLeftButtonClickedAction(kClick, 0);
        QCOMPARE(placed.count(), 0);
        QVERIFY(f.ids().isEmpty());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        // For id 0 nothing was picked, and the mode is left unchecked.
        if (id)
            QCOMPARE(OperationModeController::instance()->operationMode(),
                     int(OperationModeController::AddItems));
    }

    void unboundToolDoesNothing()
    {
        AddFixture f;
        // An entry is picked and the adding mode is on, so the missing view is the only thing that
        // keeps the unbound tool from placing.
        f.pick(firstCamera(f.chain));
        Scene3dMouseAddVM unbound;
        QSignalSpy placed(&unbound, &Scene3dMouseAddVM::add3dObjectCompleted);
        unbound.mouseLeftButtonClickedAction(kClick, 0);
        QCOMPARE(placed.count(), 0);
        QVERIFY(f.ids().isEmpty());
    }

    // Through a real window: a click on the floor places the picked camera, then a person,
    // one undo step each; the mode returns to operating and the panel shows the new object.
    void clickOnTheFloorOfAWindowPlaces()
    {
        ExtPrHistoryRequest::clearAllRecord(true);
        TestWindow window(QStringLiteral("qrc:/qml/test/AddWindow.qml"));
        QQuickWindow *view = window.window();
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        ExtObject *master = window.find<Object3dMasterTrunk>("o3dMasterTrunk")->getExtObj().data();
        // Fetches the members anew at each call. QTRY_COMPARE evaluates it repeatedly, and a list
        // taken once would never show the new object.
        const auto members = [master] {
            return ExtIfBase<ExtPrBundle3d>(master, SearchNormal)->members();
        };
        const ExtPrBundleLayoutable *catalogue
            = ExtIfBase<ExtPrBundleLayoutable>(master, SearchNormal).component();
        QSharedPointer<BundleExtObject> camera;
        for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
            if (ViewChain::own<ExtPrLayoutable>(entry.data())->layoutableType()
                == ExtPrLayoutable::TypeCamera) {
                camera = entry;
                break;
            }
        }
        QVERIFY(camera);
        auto *propertyVM = window.find<LayoutedItemPropertyVM>("propertyVM");
        QVERIFY(propertyVM);
        OperationModeController *mode = OperationModeController::instance();

        // Entering the adding mode comes before the click, because it is what connects the add
        // tool to the mouse.
        mode->setAddingLayoutableMiIdAndChangeToAddMode(camera->id());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(240, 210));
        // Runs the event loop until the member appears or the time is up. The comparisons after it
        // read their values once, so they need this wait first.
        QTRY_COMPARE(members().size(), 1);
        QCOMPARE(mode->operationMode(), int(OperationModeController::OperateItems));
        QCOMPARE(ViewChain::own<ExtPrCommon3d>(members().first().data())->name(),
                 QStringLiteral("Camera"));
        QCOMPARE(ExtIfO3dMasterState(master).currentObject(), members().first());
        QCOMPARE(propertyVM->selectItemsView(), int(LayoutedItemPropertyVM::E_CameraItemsView));
        QCOMPARE(propertyVM->cameraName(), QStringLiteral("Camera"));
        // In operating mode the add tool has no tracer: another click places nothing.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(members().size(), 1);

        // Gives the scene time to draw before the grab. Only the saving of the picture is checked,
        // not its contents.
        QTest::qWait(100);
        const QString shot = TestWindow::screenshotPath(QStringLiteral("add-tool-camera.png"));
        QVERIFY(view->grabWindow().save(shot));
        qInfo("screenshot %s", qPrintable(shot));

        QSharedPointer<BundleExtObject> person;
        for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
            if (ViewChain::own<ExtPrLayoutable>(entry.data())->design()
                == QLatin1String("Object::HumanBasic")) {
                person = entry;
            }
        }
        QVERIFY(person);
        mode->setAddingLayoutableMiIdAndChangeToAddMode(person->id());
        // A different floor pixel than the camera's, in a second round through the adding mode
        // that the first placement had left.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(120, 300));
        QTRY_COMPARE(members().size(), 2);
        QCOMPARE(mode->operationMode(), int(OperationModeController::OperateItems));
        QCOMPARE(ExtIfO3dMasterState(master).currentObject(), members().last());
        // The panel switches from its camera view to the one for other items, so it follows the
        // current object and not the first one.
        QCOMPARE(propertyVM->selectItemsView(), int(LayoutedItemPropertyVM::E_OtherItemsView));

        // The steps come back newest first: this one removes the person and leaves the camera, the
        // next empties the bundle and the history.
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(members().size(), 1);
        QCOMPARE(ViewChain::own<ExtPrCommon3d>(members().first().data())->name(),
                 QStringLiteral("Camera"));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(members().isEmpty());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        // Done while the window and its master still exist, since the window is destroyed when the
        // test returns.
        ExtPrHistoryRequest::clearAllRecord(true);
    }
};

// Written out because the environment variable and the attribute must be set before the
// application object is created, for which the usual QtTest macro leaves no room.
int main(int argc, char **argv)
{
    // As the program runs: the render step on the GUI thread, contexts sharing their objects.
    qputenv("QSG_RENDER_LOOP", "basic");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Widgets are linked, so the test library's mouse events take the application as a
    // QApplication.
    QApplication app(argc, argv);
    tst_Scene3dMouseAddVM test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Scene3dMouseAddVM.moc"
