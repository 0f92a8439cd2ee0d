/*
 * Drives the main window with synthetic mouse, wheel and key events and checks the results in the
 * models, the item properties and the override cursor. The window is loaded once and shared, so
 * the camera, the scene and the undo history carry over from test to test. For that reason
 * cleanup() restores the operating mode, tests that move the camera reset it, and tests that
 * record edits mostly clear the history. Order matters: the undo test expects an empty history,
 * and the screenshot expects a floor plate in the scene. Private helpers turn item positions into
 * window points and wrap the calls into QML.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "render/CollectionContainer.h"
#include "views/HistoryRecordRequest.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/SceneViewZoomCalculatorVM.h"

#include <QApplication>
#include <QMatrix4x4>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {} // namespace

// The floor view and its tool bar in the program's own main window, driven by the mouse.
class tst_FloorPlanView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The loader fills in m_engine as well as returning the window; cleanupTestCase() deletes
        // that engine.
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        // Mouse events need a window that is on screen, and key events need it to be the active
        // one, so both states are awaited before anything is sent.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        keepGlDriverMapped();
        m_master = masterLevel(m_window);
        QVERIFY(m_master);
        m_view = m_window->findChild<QQuickItem *>(QStringLiteral("scene3dVM"));
        m_tool = m_window->findChild<Scene3dMouseSlideAndRotateVM *>(
            QStringLiteral("mouseSlideAndRotateVM"));
        m_planView = m_window->findChild<QQuickItem *>(QStringLiteral("planView"));
        m_zoomText = m_window->findChild<QQuickItem *>(QStringLiteral("zoomText"));
        m_calculator = m_window->findChild<SceneViewZoomCalculatorVM *>(
            QStringLiteral("sceneViewZoomCalculatorVM"));
        // The tests use these pointers without further checks, so a renamed object stops the run
        // here.
        QVERIFY(m_view && m_tool && m_planView && m_zoomText && m_calculator);
        // The tests click up to 100 pixels to the side of the centre and 60 above or below it, so
        // the view needs this much room.
        QVERIFY(m_view->width() > 300 && m_view->height() > 300);
    }

    void cleanupTestCase()
    {
        // The window and the items found in it belong to the loaded QML, which goes with the
        // engine. The shared container is destroyed after that, when no view is left to use it.
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    // Runs after each row, also after a failed one, so a test can count on starting in the
    // operating mode.
    void cleanup() { setMode(OperationModeController::OperateItems); }

    void modeButtonsSwitchTheModeAndTheCursor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("cursor");
        QTest::newRow("slide") << "objHandButton" << int(OperationModeController::SlideView)
                               << "cursor_handmode_n";
        QTest::newRow("rotate") << "objRotationButton" << int(OperationModeController::RotateView)
                                << "cursor_rotationmode_n";
        QTest::newRow("walls") << "objWallButton" << int(OperationModeController::EditWalls)
                               << "cursor_scalemode_n";
        QTest::newRow("operate") << "objSelectButton" << int(OperationModeController::OperateItems)
                                 << "cursor_manipulationmode_n";
    }

    void modeButtonsSwitchTheModeAndTheCursor()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(QString, cursor);
        // The operating mode is already set when a row starts, so this row first leaves it;
        // otherwise the click would prove nothing.
        if (mode == OperationModeController::OperateItems)
            setMode(OperationModeController::SlideView);
        QQuickItem *item = m_window->findChild<QQuickItem *>(button);
        QVERIFY(item);
        click(item);
        QCOMPARE(OperationModeController::instance()->operationMode(), mode);
        QVERIFY(item->property("checked").toBool());
        // The cursor belongs to the view, and the mouse is still over the tool bar after the
        // click.
        moveIntoView();
        // The cursor may change a little later than the mode, so the check is repeated until it
        // holds or times out.
        QTRY_VERIFY2(sameCursorImage(QGuiApplication::overrideCursor(), cursor), qPrintable(cursor));
        // Exactly one mode button is checked, and a second click keeps it so.
        int checked = 0;
        for (const char *name :
             {"objSelectButton", "objHandButton", "objRotationButton", "objWallButton"})
            checked += m_window->findChild<QQuickItem *>(QLatin1String(name))
                           ->property("checked")
                           .toBool();
        QCOMPARE(checked, 1);
        click(item);
        QVERIFY(item->property("checked").toBool());
        QCOMPARE(OperationModeController::instance()->operationMode(), mode);
    }

    void addModeChecksNoButtonAndShowsTheAddCursor()
    {
        // Set through the controller, since none of the four mode buttons stands for adding.
        setMode(OperationModeController::AddItems);
        for (const char *name :
             {"objSelectButton", "objHandButton", "objRotationButton", "objWallButton"})
            QVERIFY2(!m_window->findChild<QQuickItem *>(QLatin1String(name))
                          ->property("checked")
                          .toBool(),
                     name);
        moveIntoView();
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_placement_n"));
    }

    void rightDragsSlideAndRotateTheView()
    {
        // Starting from the reset camera keeps the outcome independent of earlier tests.
        resetView();
        const QPoint centre = viewCentre();
        const QVector3D lookAtBefore = m_tool->lookAtCenter();
        drag(centre,
             centre + QPoint(60, 40),
             Qt::RightButton,
             Qt::ControlModifier,
             "cursor_handmode_c");
        QVERIFY(m_tool->lookAtCenter() != lookAtBefore);
        // The plan view has to follow the same centre as the mouse tool, or the two would show
        // different places.
        QCOMPARE(m_planView->property("lookAt").value<QVector3D>(), m_tool->lookAtCenter());

        const QMatrix4x4 rotationBefore = m_tool->viewRotMatrixOnQml();
        const QVector3D lookAtAfterSlide = m_tool->lookAtCenter();
        // Without Ctrl the same button rotates: the matrix has to change while the centre stays
        // where the slide left it.
        drag(centre,
             centre + QPoint(0, 50),
             Qt::RightButton,
             Qt::NoModifier,
             "cursor_rotationmode_n");
        QVERIFY(m_tool->viewRotMatrixOnQml() != rotationBefore);
        QCOMPARE(m_tool->lookAtCenter(), lookAtAfterSlide);
        // The drag cursor must give way to that of the operating mode once the button is released.
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_manipulationmode_n"));
        resetView();
    }

    void leftDragsActOnlyInTheViewModes()
    {
        resetView();
        const QPoint centre = viewCentre();
        const QVector3D start = m_tool->lookAtCenter();
        // In the operating mode a left drag must leave the camera alone. The empty name tells
        // drag() not to check the cursor.
        drag(centre, centre + QPoint(50, 0), Qt::LeftButton, Qt::NoModifier, QString());
        QCOMPARE(m_tool->lookAtCenter(), start);
        setMode(OperationModeController::SlideView);
        // The same movement as before, so the mode alone makes the difference.
        drag(centre, centre + QPoint(50, 0), Qt::LeftButton, Qt::NoModifier, "cursor_handmode_c");
        QVERIFY(m_tool->lookAtCenter() != start);
        resetView();
    }

    void wheelZoomsInSteps_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("expected");
        QTest::newRow("100 up") << 100 << 1 << 110;
        QTest::newRow("100 down") << 100 << -1 << 90;
        // A start between two tens goes to the next ten in the direction of the wheel, not a full
        // ten further: 95 up gives 100, not 105.
        QTest::newRow("95 up") << 95 << 1 << 100;
        QTest::newRow("55 down") << 55 << -1 << 50;
        // 50 and 3600 are the limits, and a notch beyond them changes nothing.
        QTest::newRow("50 down stays") << 50 << -1 << 50;
        QTest::newRow("3600 up stays") << 3600 << 1 << 3600;
    }

    void wheelZoomsInSteps()
    {
        QFETCH(int, start);
        QFETCH(int, notches);
        QFETCH(int, expected);
        setZoom(start);
        QCOMPARE(zoomPercent(), start);
        wheel(viewCentre(), notches);
        QCOMPARE(zoomPercent(), expected);
        // The displayed number alone could be right while the camera stands elsewhere, so the eye
        // distance is compared with the one the calculator gives for the expected percentage, the
        // current view size and the angle.
        QCOMPARE(m_tool->distanceEyeFromCenter(),
                 m_calculator->zoomPercent(int(m_view->width()),
                                           int(m_view->height()),
                                           m_tool->angleDegrees(),
                                           expected));
        resetView();
    }

    void zoomButtonsStepToTensAndStopAtTheLimits_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("in from 100") << "zoomInButton" << 100 << 110;
        QTest::newRow("in from 95") << "zoomInButton" << 95 << 100;
        // The step is cut short by the upper limit: 3595 goes to 3600.
        QTest::newRow("in from 3595") << "zoomInButton" << 3595 << 3600;
        QTest::newRow("out from 100") << "zoomOutButton" << 100 << 90;
        QTest::newRow("out from 95") << "zoomOutButton" << 95 << 90;
    }

    void zoomButtonsStepToTensAndStopAtTheLimits()
    {
        QFETCH(QString, button);
        QFETCH(int, start);
        QFETCH(int, expected);
        setZoom(start);
        QQuickItem *item = m_window->findChild<QQuickItem *>(button);
        QVERIFY(item);
        click(item);
        QCOMPARE(zoomPercent(), expected);
        // At a limit, the button that would go past it has to be disabled.
        setZoom(50);
        QVERIFY(!m_window->findChild<QQuickItem *>("zoomOutButton")->isEnabled());
        setZoom(3600);
        QVERIFY(!m_window->findChild<QQuickItem *>("zoomInButton")->isEnabled());
        resetView();
    }

    void zoomResetFramesTheFloor()
    {
        ExtIfO3dMasterCreator creator(m_master);
        // The plate is sized before it joins the scene. This test does not take it out again, and
        // the screenshot test needs a plate to look at.
        const QSharedPointer<BundleExtObject> floor
            = creator.makeObject(1, QStringLiteral("Object::BasicPlate"), QStringLiteral("Floor"));
        QVERIFY(floor);
        ExtIfBase<ExtPrTransfer3d>(floor.data(), SearchOwnOnly)
            ->setScale(QVector3D(40.0f, 30.0f, 1.0f));
        QVERIFY(creator.addObject(floor));
        // Moves the camera well away from the fitted distance, so the reset has something to undo;
        // the check before the click confirms it.
        setZoom(300);
        wheel(viewCentre(), 1);
        const double fit = m_calculator->zoomReset(int(m_view->width()),
                                                   int(m_view->height()),
                                                   m_tool->angleDegrees());
        QVERIFY(fit > 0);
        QVERIFY(m_tool->distanceEyeFromCenter() != fit);
        click(m_window->findChild<QQuickItem *>(QStringLiteral("zoomResetButton")));
        // 100 percent is the distance at which the floor fits the view, not a fixed one: the
        // camera has to match the value computed for this window and plate.
        QCOMPARE(zoomPercent(), 100);
        QCOMPARE(m_tool->distanceEyeFromCenter(), fit);
        QCOMPARE(m_tool->lookAtCenter(), QVector3D());
    }

    // Picking a catalogue item and clicking the floor places it as one undo step and returns to
    // operating.
    void clickInAddModePlacesThePickedItem()
    {
        ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        QVERIFY(catalogue.isValid() && placed.isValid());
        const QSharedPointer<BundleExtObject> cube = catalogue->findByDesign(
            QStringLiteral("Object::BasicCube"));
        QVERIFY(cube);
        const int before = placed->count();
        // This one call sets both the item to place and the mode, so no mode button is involved.
        OperationModeController::instance()->setAddingLayoutableMiIdAndChangeToAddMode(cube->id());
        moveIntoView();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, viewCentre());
        // Placement and the return to operating can come after the click has been delivered, so
        // both are awaited.
        QTRY_COMPARE(placed->count(), before + 1);
        QTRY_COMPARE(OperationModeController::instance()->operationMode(),
                     int(OperationModeController::OperateItems));
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(placed->count(), before);
        // Leaves no recorded steps behind for the tests that follow; the undo test starts by
        // expecting both buttons inactive.
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    // Walls drawn with clicks in the wall mode, closed near their start, one undo step each.
    void clicksInWallModeBuildClosedWalls()
    {
        ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        QVERIFY(placed.isValid());
        const int before = placed->count();
        setMode(OperationModeController::EditWalls);
        const QPoint c = viewCentre();
        // Three corners of a right-angled triangle around the centre. The first two clicks after
        // the start give two segments, and the closing one makes three.
        const QPoint corners[] = {c + QPoint(-100, -60), c + QPoint(100, -60), c + QPoint(100, 60)};
        for (const QPoint &at : corners) {
            QTest::mouseMove(m_window, at);
            QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
            // Lets the event loop handle one corner before the next is clicked.
            QTest::qWait(80);
        }
        // The segments wait until the drawing is closed.
        QCOMPARE(placed->count(), before);
        // Near the start: the closing segment is added and every wall is built.
        const QPoint close = corners[0] + QPoint(3, 2);
        QTest::mouseMove(m_window, close);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, close);
        QTRY_COMPARE(placed->count(), before + 3);
        // One undo per wall: three steps must bring the count back to where it was.
        for (int i = 0; i < 3; ++i)
            QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(placed->count(), before);
        ExtPrHistoryRequest::clearAllRecord(true);
        setMode(OperationModeController::OperateItems);
    }

    void undoAndRedoButtonsFollowTheHistory()
    {
        QQuickItem *undo = m_window->findChild<QQuickItem *>(QStringLiteral("undoButton"));
        QQuickItem *redo = m_window->findChild<QQuickItem *>(QStringLiteral("redoButton"));
        QVERIFY(undo && redo);
        // Holds only if the earlier tests cleared their records.
        QVERIFY(!undo->property("nowActive").toBool());
        QVERIFY(!redo->property("nowActive").toBool());
        QCOMPARE(undo->property("tooltip").toString(), QString());

        ExtIfBase<ExtPrFloor> floor(m_master, 0);
        QVERIFY(floor.isValid());
        const int before = floor->floorState();
        // start() and end() bracket the change so that it becomes one step in the history.
        HistoryRecordRequest request;
        request.start();
        floor->setFloorState(before + 1);
        request.end();
        QVERIFY(undo->property("nowActive").toBool());
        QCOMPARE(undo->property("tooltip").toString(), QStringLiteral("Undo (Ctrl+Z)"));

        // The undone step moves from one button to the other: undo has nothing left and redo
        // becomes active.
        click(undo);
        QCOMPARE(floor->floorState(), before);
        QVERIFY(!undo->property("nowActive").toBool());
        QVERIFY(redo->property("nowActive").toBool());
        QCOMPARE(redo->property("tooltip").toString(),
                 QStringLiteral("Redo (Ctrl+Y, Ctrl+Shift+Z)"));

        // The keys go through the main view to the same buttons.
        click(m_view);
        QTest::keyClick(m_window, Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(floor->floorState(), before + 1);
        QTest::keyClick(m_window, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(floor->floorState(), before);
        click(redo);
        QCOMPARE(floor->floorState(), before + 1);
        QVERIFY(!redo->property("nowActive").toBool());
        // An inactive button does nothing.
        click(redo);
        QCOMPARE(floor->floorState(), before + 1);
    }

    // The Delete key and the tool bar's delete button remove the selection, one undo step each.
    void deleteRemovesTheSelection()
    {
        ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        ExtIfO3dMasterState state(m_master);
        QVERIFY(placed.isValid() && state.isValid());
        const int before = placed->count();
        QList<int> ids;
        {
            ExtIfO3dMasterCreator creator(m_master);
            HistoryRecordRequest request;
            request.start();
            // Both cubes are created inside one recorded step, and their ids are kept for
            // selecting them again in each round.
            for (int i = 0; i < 2; ++i)
                ids.append(creator.createObject(3,
                                                QStringLiteral("Object::BasicCube"),
                                                QStringLiteral("Cube")));
            request.end();
        }
        QCOMPARE(placed->count(), before + 2);
        QQuickItem *button = m_window->findChild<QQuickItem *>(QStringLiteral("objDeleteButton"));
        QVERIFY(button);

        // The first round uses the key and the second the button. The undo at the end of a round
        // has to bring back both cubes under the same ids, or the next round could not select
        // them.
        for (int round = 0; round < 2; ++round) {
            // The click gives the view the keys; it comes first, as it also selects.
            click(m_view);
            QVERIFY(state.selectObjects(ids) && state.activateSelected());
            // The button becomes active a little after the selection, and a click before that
            // would do nothing.
            QTRY_VERIFY(button->property("nowActive").toBool());
            if (round == 0) {
                QTest::keyClick(m_window, Qt::Key_Delete);
            } else {
                click(button);
            }
            QTRY_COMPARE(placed->count(), before);
            QVERIFY(ExtPrHistoryRequest::undo());
            QCOMPARE(placed->count(), before + 2);
        }
        // The two cubes stay in the scene after the last undo; the clone test therefore counts
        // from the ids it finds at its start.
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    // The clone button copies the active objects 1 m along +x and -y; the copies become the
    // active set and one undo removes them all.
    void cloneCopiesTheSelectionWithItsOffset()
    {
        ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        ExtIfBase<ExtPrState> states(m_master, 0);
        ExtIfO3dMasterState state(m_master);
        QVERIFY(placed.isValid() && states.isValid() && state.isValid());
        const auto centre = [&](int id) {
            return ExtIfBase<ExtPrTransfer3d>(placed->member(id).data(), SearchOwnOnly)
                ->worldCenter();
        };
        // Objects left by earlier tests are listed first, so the copies can be told apart from
        // them later.
        const QList<int> existing = placed->memberIds();
        QList<int> originals;
        {
            ExtIfO3dMasterCreator creator(m_master);
            HistoryRecordRequest request;
            request.start();
            // Two different positions show that each copy is offset from its own original: (2, 3,
            // 0) should give (3, 2, 0), and (-4, 1, 0) should give (-3, 0, 0).
            for (const QVector3D &at : {QVector3D(2, 3, 0), QVector3D(-4, 1, 0)}) {
                const int id = creator.createObject(3,
                                                    QStringLiteral("Object::BasicCube"),
                                                    QStringLiteral("Cube"));
                ExtIfBase<ExtPrTransfer3d>(placed->member(id).data(), SearchOwnOnly)
                    ->setWorldCenter(at);
                originals.append(id);
            }
            request.end();
        }
        QQuickItem *button = m_window->findChild<QQuickItem *>(QStringLiteral("objCloneButton"));
        QVERIFY(button);
        click(m_view);
        QVERIFY(state.selectObjects(originals) && state.activateSelected());
        QTRY_VERIFY(button->property("nowActive").toBool());
        click(button);
        // Two originals and two copies.
        QTRY_COMPARE(placed->count(), existing.size() + 4);

        QList<int> copies;
        // Whatever is neither old nor an original must be a copy. The list keeps the member order,
        // which the comparisons below rely on.
        for (int id : placed->memberIds()) {
            if (!existing.contains(id) && !originals.contains(id))
                copies.append(id);
        }
        QCOMPARE(copies.size(), 2);
        QList<int> active;
        for (miid_t id : states->activeObjects().keys())
            active.append(int(id));
        // Lists compare by order too, so the active keys must come in the same order as the new
        // members.
        QCOMPARE(active, copies);
        for (int i = 0; i < 2; ++i) {
            const QVector3D offset = centre(copies.at(i)) - centre(originals.at(i));
            // A small tolerance, because the centres are computed in floating point.
            QVERIFY2((offset - QVector3D(1, -1, 0)).length() < 1e-4f,
                     qPrintable(QStringLiteral("offset %1 %2 %3")
                                    .arg(offset.x())
                                    .arg(offset.y())
                                    .arg(offset.z())));
        }
        QVERIFY(ExtPrHistoryRequest::undo());
        // A single undo must take away both copies and leave the older members in their former
        // order.
        QCOMPARE(placed->memberIds(), existing + originals);
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(placed->count(), existing.size() + 4);
        ExtIfO3dMasterCreator creator(m_master);
        // Takes out the four cubes of this test, so the history can be cleared without leaving
        // them in the scene.
        for (int id : originals + copies)
            QVERIFY(creator.removeObject(id));
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    void cloneAndDeleteAreInactiveWithoutASelection()
    {
        for (const char *name : {"objCloneButton", "objDeleteButton"}) {
            QQuickItem *item = m_window->findChild<QQuickItem *>(QLatin1String(name));
            QVERIFY2(item, name);
            QVERIFY(!item->property("nowActive").toBool());
            QCOMPARE(item->property("tooltip").toString(), QString());
            // The inactive state must also show in the picture, whose file name ends in _d.png.
            QVERIFY(item->property("iconSource").toString().endsWith("_d.png"));
        }
    }

    void sidePanelButtonsShowOnlyWhileTheirPanelIsHidden()
    {
        QQuickItem *left = m_window->findChild<QQuickItem *>("layoutableItemsBaseView");
        QQuickItem *right = m_window->findChild<QQuickItem *>("layoutedItemPropertyBaseView");
        QQuickItem *showLeft = m_window->findChild<QQuickItem *>(
            "showLayoutableItemsBaseViewButton");
        QQuickItem *showRight = m_window->findChild<QQuickItem *>(
            "showLayoutedItemPropertyBaseViewButton");
        QQuickItem *fullScreen = m_window->findChild<QQuickItem *>("objFullScreenButton");
        QVERIFY(left && right && showLeft && showRight && fullScreen);
        QVERIFY(!showLeft->isVisible() && !showRight->isVisible());

        click(fullScreen);
        QVERIFY(!left->isVisible() && !right->isVisible());
        QTRY_VERIFY(showLeft->isVisible() && showRight->isVisible());
        // click() aims at the middle of an item, so the button needs a laid-out width first. Being
        // visible is not enough.
        QTRY_VERIFY(showLeft->width() > 0);
        click(showLeft);
        QVERIFY(left->isVisible());
        QVERIFY(!showLeft->isVisible());
        QTRY_VERIFY(showRight->width() > 0);
        click(showRight);
        QVERIFY(right->isVisible());
        QVERIFY(!showRight->isVisible());
        // The panel is visible at once, but its width may take longer to return to the full 221.
        QTRY_COMPARE(right->width(), 221.0);
    }

    void screenshotOfTheFloorView()
    {
        resetView();
        // Gives the reset camera time to be drawn before the window is grabbed.
        QTest::qWait(100);
        const QImage image = m_window->grabWindow();
        QQuickItem *floorPlan = m_window->findChild<QQuickItem *>(QStringLiteral("floorPlan"));
        QVERIFY(floorPlan);
        // The grabbed image is in device pixels while items are placed in logical units. With a
        // ratio of 2, a view centre at (400, 300) is pixel (800, 600).
        const qreal ratio = m_window->devicePixelRatio();
        const QRectF frame = QTransform::fromScale(ratio, ratio)
                                 .mapRect(floorPlan->mapRectToScene(
                                     QRectF(0, 0, floorPlan->width(), floorPlan->height())));
        const QImage floorView = image.copy(frame.toRect());
        QVERIFY(!floorView.isNull());
        // The fitted floor plate fills the middle of the view and leaves the edge above it.
        const QPoint middle = viewCentre() * ratio;
        // Four units below the top edge of the view, where the fitted plate must not reach.
        const QPoint aboveThePlate = m_view->mapToScene(QPointF(m_view->width() / 2, 4)).toPoint()
                                     * ratio;
        QVERIFY(image.pixelColor(middle) != image.pixelColor(aboveThePlate));
        QVERIFY(floorView.save(screenshotPath(QStringLiteral("floor_view.png"))));
        QVERIFY(image.save(screenshotPath(QStringLiteral("floor_view_window.png"))));
    }

private:
    // In scene coordinates, which are also the window coordinates that the mouse functions take.
    QPoint viewCentre() const
    {
        return m_view->mapToScene(QPointF(m_view->width() / 2, m_view->height() / 2)).toPoint();
    }

    // Clicks the middle of an item through the window, so the event takes the same route as a real
    // click; an item that is covered or disabled would not react.
    void click(QQuickItem *item)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(m_window, at);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        // Runs the event loop for a moment so that the effects of the click can settle before the
        // caller checks them.
        QTest::qWait(80);
    }

    // Two different points, so the view receives a real movement even if the mouse already rests
    // on the centre.
    void moveIntoView()
    {
        QTest::mouseMove(m_window, viewCentre() + QPoint(1, 1));
        QTest::mouseMove(m_window, viewCentre());
    }

    // The cursor is looked at during the drag, since it may change again on release. A later
    // callback overwrites the result of an earlier one, so the last look decides.
    void drag(QPoint from,
              QPoint to,
              Qt::MouseButton button,
              Qt::KeyboardModifiers modifiers,
              const QString &cursorWhileDragging)
    {
        QTest::mouseMove(m_window, from);
        bool cursorShown = true;
        dragInSteps(m_window, from, to, button, modifiers, 10, [&] {
            cursorShown = cursorWhileDragging.isEmpty()
                          || sameCursorImage(QGuiApplication::overrideCursor(), cursorWhileDragging);
        });
        // A failed check in a helper returns from the helper alone; the test is marked as failed
        // but its remaining lines still run.
        QVERIFY2(cursorShown, qPrintable(cursorWhileDragging));
    }

    void wheel(QPoint pos, int notches)
    {
        QTest::mouseMove(m_window, pos);
        QWheelEvent event(pos,
                          m_window->mapToGlobal(pos),
                          QPoint(),
                          QPoint(0, 120 * notches),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        // Sent directly, not queued, so the handlers have run when this returns and callers can
        // read the zoom at once.
        QGuiApplication::sendEvent(m_window, &event);
    }

    void setMode(int mode)
    {
        OperationModeController::instance()->setOperationMode(mode);
        QCOMPARE(OperationModeController::instance()->operationMode(), mode);
    }

    void setZoom(int percent)
    {
        QQuickItem *tools = m_window->findChild<QQuickItem *>("toolsForTopsideBaseView");
        // A function written in QML takes its arguments as QVariant, so the number has to be
        // wrapped.
        QVERIFY(QMetaObject::invokeMethod(tools, "setZoomPercent", Q_ARG(QVariant, percent)));
    }

    // Reads the number from the zoom display, so a test sees what the user would see and not an
    // internal value.
    int zoomPercent() const { return m_zoomText->property("number").toInt(); }

    void resetView()
    {
        QQuickItem *main = m_window->findChild<QQuickItem *>(QStringLiteral("mainView"));
        QVERIFY(QMetaObject::invokeMethod(main, "resetSceneViewCameraSetting"));
    }

    // Filled by initTestCase(). Of these pointers just the engine is deleted by this class; the
    // others refer to objects found through the window and must not be used once the engine is
    // gone.
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    ExtObject *m_master = nullptr;
    QQuickItem *m_view = nullptr;
    QQuickItem *m_planView = nullptr;
    QQuickItem *m_zoomText = nullptr;
    Scene3dMouseSlideAndRotateVM *m_tool = nullptr;
    SceneViewZoomCalculatorVM *m_calculator = nullptr;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_FloorPlanView)

#include "tst_FloorPlanView.moc"
