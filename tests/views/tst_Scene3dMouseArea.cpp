/*
 * Loads MouseWindow.qml into a real window, sends it mouse, wheel and grab events, and checks
 * which tool was told what, how the camera moved and which cursor is shown. Events pass from the
 * window through the tracer to three recording tools and to the slide-and-rotate tool. The tracer
 * runs on a clock that the tests advance by hand, so a move that must be reported as a position
 * needs an advance before it. A fresh window is built before each test and dropped after it, so
 * the cached pointers hold for one test only.
 */
#include "KeepLibrariesMapped.h"
#include "TestQmlTypes.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/mesh/GeometryMath.h"
#include "views/ArvokCursorShape.h"

#include <QtTest>

#include <cmath>

namespace {

const char *const kUrl = "qrc:/qml/test/MouseWindow.qml";

// A move with the buttons QTest holds and the given keys, which QTest's own moves lack.
void moveWith(QQuickWindow *window, const QPoint &pos, Qt::KeyboardModifiers modifiers)
{
    // Sends the event with the button state that QTest keeps from its last press, so the move
    // counts as part of that drag. Raising QTest's shared time stamp keeps the move later than the
    // press.
    qt_handleMouseEvent(window,
                        pos,
                        window->mapToGlobal(pos),
                        QTestPrivate::qtestMouseButtons,
                        Qt::NoButton,
                        QEvent::MouseMove,
                        modifiers,
                        ++QTest::lastMouseTimestamp);
    // Lets the move take effect before the caller sends the next one or looks at the view.
    qApp->processEvents();
}

void wheel(QQuickWindow *window, const QPoint &pos, int notches)
{
    // The pixel delta is empty, so the turn is given by the angle delta alone: one notch is 120,
    // and -1 notch gives -120, a turn the other way.
    QWheelEvent event(pos,
                      window->mapToGlobal(pos),
                      QPoint(),
                      QPoint(0, 120 * notches),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QGuiApplication::sendEvent(window, &event);
}

bool sameCursorImage(const QCursor *cursor, const char *image)
{
    // With no override cursor set the pointer is null, which counts as a mismatch, as does a
    // standard shape without a bitmap.
    if (!cursor || cursor->shape() != Qt::BitmapCursor)
        return false;
    // Both images are brought to one pixel format, because the same picture stored in two formats
    // could otherwise compare as different.
    const QImage expected = QImage(QStringLiteral(":/images/%1.png").arg(QLatin1String(image)))
                                .convertToFormat(QImage::Format_ARGB32);
    return cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) == expected;
}

} // namespace

class tst_Scene3dMouseArea : public QObject
{
    Q_OBJECT

private:
    // Owns the window and everything in it. The raw pointers below are borrowed from it, set in
    // init and dangling once cleanup has reset it.
    std::unique_ptr<TestWindow> m_window;
    QQuickWindow *m_view = nullptr;
    ClockedTracer *m_tracer = nullptr;
    RecordingTool *m_addTool = nullptr;
    RecordingTool *m_operateTool = nullptr;
    RecordingTool *m_wallTool = nullptr;
    Scene3dMouseSlideAndRotateVM *m_slideRotate = nullptr;

    // Looked up through the slide-and-rotate tool at each call, so it reads the same camera that
    // this tool moves.
    ExtPr3dView *view() const
    {
        return ExtIfBase<ExtPr3dView>(m_slideRotate->getExtObj(), 0).component();
    }

    // Uses the camera as it stands at the call, so the same pixel gives another floor point after
    // a slide; ctrlRightDragSlides depends on that.
    QVector3D floorUnder(const QPoint &point) const
    {
        QVector3D world;
        GeometryMath::screenPointToPlane(point,
                                         view()->viewport(),
                                         view()->projectionViewMatrix(-1),
                                         QVector3D(0, 0, 1),
                                         0.0,
                                         world);
        return world;
    }

    // Taking also empties the records, so each call covers just the events since the last one.
    // With nothing recorded it gives "add:  / operate:  / wall: ".
    QString takeAll()
    {
        return QStringLiteral("add: %1 / operate: %2 / wall: %3")
            .arg(m_addTool->take(), m_operateTool->take(), m_wallTool->take());
    }

    // A drag from one point to another in steps of 5 pixels, each move reported.
    void drag(Qt::MouseButton button, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers)
    {
        QTest::mousePress(m_view, button, modifiers, from);
        QPoint at = from;
        while (at != to) {
            // Each axis moves by at most 5 towards its end. From (200, 150) to (260, 190) y
            // arrives after 8 steps and x after 12, so the path bends and then ends exactly at the
            // target.
            at += QPoint(qBound(-5, to.x() - at.x(), 5), qBound(-5, to.y() - at.y(), 5));
            // The clock goes forward before each move; without this the moves would fall into one
            // thinning interval and not be reported.
            m_tracer->advance(40);
            moveWith(m_view, at, modifiers);
        }
        QTest::mouseRelease(m_view, button, modifiers, to);
    }

private slots:
    void initTestCase()
    {
        registerModelComponents();
        // The plate in zoomToFitFramesTheFloor is made from a registered design, so the factory
        // has to know the designs before any test runs.
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
        registerTestQmlTypes();
    }

    void init()
    {
        m_window = std::make_unique<TestWindow>(QString::fromLatin1(kUrl));
        m_view = m_window->window();
        QVERIFY(m_view);
        // Mouse events need a window that is on screen, so nothing is sent before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        m_tracer = m_window->find<ClockedTracer>("mouseTracer");
        m_addTool = m_window->find<RecordingTool>("addTool");
        m_operateTool = m_window->find<RecordingTool>("operateTool");
        m_wallTool = m_window->find<RecordingTool>("wallTool");
        m_slideRotate = m_window->find<Scene3dMouseSlideAndRotateVM>("slideRotate");
        // A name that is missing in the QML file fails here, before a test follows a null pointer.
        QVERIFY(m_tracer && m_addTool && m_operateTool && m_wallTool && m_slideRotate);
        QVERIFY(view());
        // A position report that starts the thinning interval on the test's clock.
        m_tracer->mousePressed(0, 0, Qt::MiddleButton, 0);
        // Throws away the position that the middle press has just reported, so a test's first
        // takeAll holds only its own events.
        takeAll();
    }

    void cleanupTestCase() { keepLibrariesMapped(); }

    void cleanup() { m_window.reset(); }

    void clicksReachTheToolsByTheirMasks()
    {
        // Press and release each report a position, hence the two equal entries before the click.
        // The add tool takes left clicks alone, and none of the three tools records the right
        // click that follows.
        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
        QCOMPARE(takeAll(),
                 QStringLiteral("add: leftClicked 50,60 / operate: pos 50,60 | pos 50,60 | "
                                "leftClicked 50,60 / wall: pos 50,60 | pos 50,60 | "
                                "leftClicked 50,60"));
        QTest::mouseClick(m_view, Qt::RightButton, Qt::NoModifier, QPoint(70, 60));
        QCOMPARE(takeAll(),
                 QStringLiteral("add:  / operate: pos 70,60 | pos 70,60 / wall: pos 70,60 | "
                                "pos 70,60"));
    }

    void doubleClickGivesAClickAndADoubleClick()
    {
        // The sequence yields a single leftClicked: the release that ends the double click adds
        // just a position. Of the three tools only the wall tool records the double click.
        QTest::mouseDClick(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(70, 80));
        QCOMPARE(takeAll(),
                 QStringLiteral("add: leftClicked 70,80 / operate: pos 70,80 | pos 70,80 | "
                                "leftClicked 70,80 | pos 70,80 | pos 70,80 | pos 70,80 / wall: "
                                "pos 70,80 | pos 70,80 | leftClicked 70,80 | pos 70,80 | "
                                "pos 70,80 | leftDoubleClicked 70,80 | pos 70,80"));
    }

    void dragsThinTheMovesAndDrop()
    {
        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // Forty moves while the clock stands still: the drag starts, at the press point (100,
        // 100), but none of them is reported as a position.
        for (int x = 101; x <= 140; ++x)
            QTest::mouseMove(m_view, QPoint(x, 100));
        // After the advance the move to 145 is reported, and the release adds the same position
        // once more before the drop. The wall tool gets the start of the drag but not its drop.
        m_tracer->advance(40);
        QTest::mouseMove(m_view, QPoint(145, 100));
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(145, 100));
        QCOMPARE(takeAll(),
                 QStringLiteral("add:  / operate: pos 100,100 | leftDragStart 100,100 | "
                                "pos 145,100 | pos 145,100 | leftDropped 145,100 / wall: "
                                "pos 100,100 | leftDragStart 100,100 | pos 145,100 | "
                                "pos 145,100"));
    }

    // Another item that takes the mouse ends the drag with its drop.
    void cancelledGrabDrops()
    {
        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseMove(m_view, QPoint(130, 100));
        // Taking the grab gives the drop at once. It carries 130,100, the point of the last move,
        // although thinning kept that move out of the reports.
        m_window->find<QQuickItem>("strip")->grabMouse();
        QCOMPARE(takeAll(),
                 QStringLiteral("add:  / operate: pos 100,100 | leftDragStart 100,100 | "
                                "leftDropped 130,100 / wall: pos 100,100 | "
                                "leftDragStart 100,100"));
        // The release now belongs to the strip, so no tool may get a second drop.
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, QPoint(130, 100));
        QCOMPARE(takeAll(), QStringLiteral("add:  / operate:  / wall: "));

        QTest::mousePress(m_view, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
        // This advance lets the next move through, so that the rotation is under way when the grab
        // is lost.
        m_tracer->advance(40);
        QTest::mouseMove(m_view, QPoint(130, 100));
        QCOMPARE(m_slideRotate->operation(), Scene3dMouseSlideAndRotateVM::OpTypRotation);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::Rotate));
        // Both the tool's operation and the controller's drag mode must fall back here, or the
        // view would keep rotating without a button held.
        m_window->find<QQuickItem>("strip")->grabMouse();
        QCOMPARE(m_slideRotate->operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::None));
        // Ends the press for QTest, whose record of held buttons would otherwise carry over into
        // the next test.
        QTest::mouseRelease(m_view, Qt::RightButton, Qt::NoModifier, QPoint(130, 100));
    }

    void rightDragRotates()
    {
        // One pixel turns the view by one degree: 30 pixels sideways give 30 degrees, measured
        // between the starting up direction (0, 1, 0) and the new one.
        drag(Qt::RightButton, QPoint(200, 100), QPoint(230, 100), Qt::NoModifier);
        const float turned = GeometryMath::angleBetweenVectors3d(QVector3D(0, 1, 0), view()->up())
                             * GeometryMath::kRadiansToDegreesF;
        QVERIFY2(std::abs(turned - 30.0f) < 0.01f, qPrintable(QString::number(turned)));
        QVERIFY(!view()->is2dPlanView());
        QCOMPARE(m_slideRotate->operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);

        // The first drag turned the view about the vertical and left it looking straight down, so
        // 40 pixels downwards show as a tilt of 40 degrees from (0, 0, -1).
        drag(Qt::RightButton, QPoint(200, 100), QPoint(200, 140), Qt::NoModifier);
        const QVector3D sight = view()->center() - view()->eye();
        const float tilt = GeometryMath::angleBetweenVectors3d(QVector3D(0, 0, -1), sight)
                           * GeometryMath::kRadiansToDegreesF;
        QVERIFY2(std::abs(tilt - 40.0f) < 0.01f, qPrintable(QString::number(tilt)));
    }

    void ctrlRightDragSlides()
    {
        const QPoint from(200, 150);
        const QPoint to(260, 190);
        // Remembers the floor point under the press. It must lie under the pointer again at the
        // end of the drag, which holds only if the floor follows the mouse exactly.
        const QVector3D grabbed = floorUnder(from);
        drag(Qt::RightButton, from, to, Qt::ControlModifier);
        QVERIFY(m_slideRotate->lookAtCenter() != QVector3D());
        QVERIFY((floorUnder(to) - grabbed).length() < 1e-3f);
    }

    void wheelZoomsInSteps()
    {
        const double start = m_slideRotate->distanceEyeFromCenter();
        QCOMPARE(start, 66.6);
        const QPoint inside(200, 150);
        // Each pair is a wheel turn and the percentage expected after it. The distance is 100 /
        // percent * 66.6, so 110 percent gives about 60.5 and 90 percent gives 74.
        const QList<QPair<int, int>> steps = {{1, 110}, {-1, 100}, {-1, 90}, {1, 100}};
        for (const auto &step : steps) {
            wheel(m_view, inside, step.first);
            QCOMPARE(m_view->property("zoomPercent").toInt(), step.second);
            QCOMPARE(m_slideRotate->distanceEyeFromCenter(), 100.0 / step.second * 66.6);
        }
        // The steps end at 100 percent, so the camera's real eye distance must be back at 66.6;
        // this ties the tool's number to the view itself.
        const float eyeDistance = (view()->eye() - view()->center()).length();
        QVERIFY(std::abs(eyeDistance - 66.6f) < 1e-3f);
    }

    void zoomToFitFramesTheFloor()
    {
        ExtIfO3dMasterCreator creator(m_slideRotate->getExtObj());
        const QVector3D origin;
        const QSharedPointer<BundleExtObject> plate = creator.makeObject(1,
                                                                         QStringLiteral(
                                                                             "Object::BasicPlate"),
                                                                         QStringLiteral("Floor"),
                                                                         &origin);
        QVERIFY(plate);
        // The plate has to have its size before resetZoom runs, because the zoom is fitted to the
        // floor's extent.
        ExtIfBase<ExtPrTransfer3d>(plate.data(), SearchOwnOnly)->setScale(QVector3D(20, 10, 1));
        QVERIFY(creator.addObject(plate));
        // Calls the window's QML function by name; the call returns false if there is no such
        // function.
        QVERIFY(QMetaObject::invokeMethod(m_view, "resetZoom"));
        QCOMPARE(m_slideRotate->distanceEyeFromCenter(), 18.1);
        // 20 x 10 in a 4:3 view fits by its width: the plate's ends meet the view's sides.
        const QMatrix4x4 projectionView = view()->projectionViewMatrix(-1);
        // The matrix maps visible points to -1 to 1 on both axes, so the ends at x = -10 and 10
        // should land on -1 and 1. A 4:3 view 20 wide is 15 high, which puts the edge at y = 5
        // near 5 / 7.5 = 0.67.
        const QVector3D left = projectionView.map(QVector3D(-10, 0, 0));
        const QVector3D right = projectionView.map(QVector3D(10, 0, 0));
        const QVector3D top = projectionView.map(QVector3D(0, 5, 0));
        QVERIFY2(std::abs(left.x() + 1.0f) < 0.005f, qPrintable(QString::number(left.x())));
        QVERIFY2(std::abs(right.x() - 1.0f) < 0.005f, qPrintable(QString::number(right.x())));
        QVERIFY(top.y() < 1.0f);
    }

    void cursorFollowsTheMode()
    {
        // The tool's cursors are set as the application's override cursor, so there must be none
        // before the pointer enters the view.
        QVERIFY(!QGuiApplication::overrideCursor());
        QTest::mouseMove(m_view, QPoint(200, 150));
        QVERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_manipulationmode_n"));

        auto *modes = OperationModeController::instance();
        const QList<QPair<int, const char *>> cases
            = {{OperationModeController::SlideView, "cursor_handmode_n"},
               {OperationModeController::RotateView, "cursor_rotationmode_n"},
               {OperationModeController::EditWalls, "cursor_scalemode_n"},
               {OperationModeController::AddItems, "cursor_placement_n"}};
        for (const auto &mode : cases) {
            // The pointer rests over the view, so the cursor has to change with the mode itself
            // and not wait for a mouse move.
            modes->setOperationMode(mode.first);
            QVERIFY2(sameCursorImage(QGuiApplication::overrideCursor(), mode.second), mode.second);
        }

        // A rotation drag in the adding mode shows the rotation cursor until its drop.
        QTest::mousePress(m_view, Qt::RightButton, Qt::NoModifier, QPoint(200, 150));
        m_tracer->advance(40);
        QTest::mouseMove(m_view, QPoint(210, 150));
        QVERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_rotationmode_n"));
        QTest::mouseRelease(m_view, Qt::RightButton, Qt::NoModifier, QPoint(210, 150));
        QVERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_placement_n"));

        QTest::mousePress(m_view, Qt::RightButton, Qt::ControlModifier, QPoint(200, 150));
        // The move has to carry Ctrl like the press, which is why it goes through moveWith.
        moveWith(m_view, QPoint(220, 150), Qt::ControlModifier);
        QVERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_handmode_c"));
        QTest::mouseRelease(m_view, Qt::RightButton, Qt::ControlModifier, QPoint(220, 150));

        // Leaving the view gives the window its own cursor back.
        QTest::mouseMove(m_view, QPoint(200, 320));
        QVERIFY(!QGuiApplication::overrideCursor());
        // With the pointer outside, a change of mode must not bring an override cursor back, or it
        // would cover the rest of the window.
        modes->setOperationMode(OperationModeController::SlideView);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(tst_Scene3dMouseArea)
#include "tst_Scene3dMouseArea.moc"
