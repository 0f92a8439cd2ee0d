/*
 * Feeds mouse and key events to the real main window and compares the model's state with values
 * worked out separately from camera rays and planes. initTestCase loads the window once and looks
 * up the tool, the handle marks, the tracer and the two levels of the model; the tests share them,
 * so init resets mode, view and zoom and cleanup removes objects and history. A typical test
 * places objects through the add tool, converts world points to window pixels, hovers, drags and
 * then reads the model again. History is cleared after placing and before the drag, because
 * checkOneUndoStep expects the drag's record to be the only one. Short waits separate the pointer
 * moves, since the tracer thins out events that follow each other too closely.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "model/CameraOpEnum.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dOpMarkCamera.h"
#include "model/SceneUtils.h"
#include "render/CollectionContainer.h"
#include "render/mesh/GeometryMath.h"
#include "views/Object3dActionDeleteVM.h"
#include "views/Object3dOpMarkCameraVM.h"
#include "views/Object3dOpMarkOtherVM.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseControl.h"
#include "views/Scene3dMouseOpMarkerVM.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dMouseTracer.h"

#include <QApplication>
#include <QCursor>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuaternion>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <cmath>

namespace {

using Id = Object3dOpMarkOtherVM;
using Op = CameraOpEnum;

constexpr int kBoxCamera = 1000001;
constexpr int kFisheyeCamera = 1000003;
// Used for cameras instead of the 400 that init sets, so that the whole view field fits into the
// view.
constexpr int kCameraZoom = 100;

// Undo applies the inverse of the recorded change to the present placement, so it comes
// back to within float rounding.
bool nearlyEqual(const QVector3D &a, const QVector3D &b)
{
    // The tolerance grows with the length of b but does not fall below 1e-5: for a vector of
    // length 20 it is 2e-4.
    return (a - b).length() <= 1e-5f * std::max(1.0f, b.length());
}

// What a move, a resize or a turn of an object can change, taken before and after a drag to
// compare.
struct Placement
{
    QVector3D position;
    QVector3D scale;
    QQuaternion rotation;
    bool operator==(const Placement &o) const
    {
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared: 1 means equal, and a sign flipped by an undo does not count as
        // a difference.
        return nearlyEqual(position, o.position) && nearlyEqual(scale, o.scale)
               && std::abs(QQuaternion::dotProduct(rotation, o.rotation)) >= 1.0f - 1e-6f;
    }
};

// The camera's counterpart of Placement. Only the position is compared with a tolerance; the
// angles and the distance have to come back from an undo as exactly the same floats.
struct CameraValues
{
    QVector3D position;
    float direction = 0;
    float horizontal = 0;
    float vertical = 0;
    float depression = 0;
    float distance = 0;
    bool operator==(const CameraValues &o) const
    {
        return nearlyEqual(position, o.position) && direction == o.direction
               && horizontal == o.horizontal && vertical == o.vertical && depression == o.depression
               && distance == o.distance;
    }
};

QPointF along(const QPointF &from, const QPointF &to, double t)
{
    // A t outside 0 to 1 is allowed and leads past the ends: from the look-at to the centre, 1.6
    // lands behind the camera by 0.6 of their distance, and -0.2 lies before the starting point.
    return from + (to - from) * t;
}

QPointF unit(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    // Two coinciding points give a zero vector here instead of a division by zero.
    return length > 0 ? v / length : QPointF();
}

QPointF across(const QPointF &v)
{
    // A quarter turn that keeps the length: (1, 0) becomes (0, 1), which points down on the screen
    // because y grows downwards there.
    return QPointF(-v.y(), v.x());
}

// The signed way from b to a by the shorter side, for angles that may differ by whole turns. For
// 350 and 10 the remainder is 340, above 180, so the result is -20.
float angleDifference(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

QVector3D projectOnto(const QVector3D &point, const QVector3D &normal, const QVector3D &through)
{
    // The dot product with the unit normal is the signed distance from the plane; taking that much
    // of the normal away leaves the foot of the perpendicular.
    const QVector3D n = normal.normalized();
    return point - n * QVector3D::dotProduct(point - through, n);
}

} // namespace

// The operate-items tool in the program's own main window, driven by the mouse: selection by
// click and rectangle, moves, the handles of an object and of a camera, each drag one undo
// step, and the marks of the selection overlay.
class tst_OperateItemsView : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before init. The window must be exposed before it can be grabbed or hit by the
    // mouse, and active before key presses reach it.
    void initTestCase()
    {
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        keepGlDriverMapped();
        m_view = m_window->findChild<QQuickItem *>(QStringLiteral("scene3dVM"));
        m_tool = m_window->findChild<Scene3dMouseOpMarkerVM *>(QStringLiteral("mouseOpMarkerVM"));
        m_marks = m_window->findChild<Object3dOpMarkOtherVM *>(QStringLiteral("opMarkOtherVM"));
        m_cameraMarks = m_window->findChild<Object3dOpMarkCameraVM *>(
            QStringLiteral("opMarkCameraVM"));
        auto *master = m_window->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
        auto *viewTrunk = m_window->findChild<Trunk *>(QStringLiteral("scene3dViewTrunk"));
        // findChild gives null for a name that is not there, so everything is checked together
        // before the first of these pointers is used.
        QVERIFY(m_view && m_tool && m_marks && m_cameraMarks && master && viewTrunk);
        // Kept as plain pointers next to the trunks' shared ones: this class takes no part in
        // owning the model objects.
        m_master = master->getExtObj().data();
        m_viewLevel = viewTrunk->getExtObj().data();
        // The tool must work with the very marks that the tests read; otherwise hover results
        // would be looked up in an object the tool does not drive.
        QCOMPARE(m_tool->opMarkOther(), m_marks);
        QCOMPARE(m_tool->opMarkCamera(), m_cameraMarks);
        m_slide = m_window->findChild<Scene3dMouseSlideAndRotateVM *>(
            QStringLiteral("mouseSlideAndRotateVM"));
        QVERIFY(m_slide);
        m_tracer = m_window->findChild<Scene3dMouseTracer *>(QStringLiteral("mouseTracer"));
        QVERIFY(m_tracer);
        QCOMPARE(m_tool->mouseTracer(), m_tracer);
    }

    void cleanupTestCase()
    {
        // The engine goes before the singleton, so that nothing living under the engine can reach
        // for the container when it is already gone.
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    // Undoes what an earlier test may have left in the shared window: another operation mode, a
    // view turned to the front, or the smaller zoom of placeCamera. rest() then takes the pointer
    // off the objects so that no hover carries over.
    void init()
    {
        OperationModeController::instance()->setOperationMode(OperationModeController::OperateItems);
        QQuickItem *main = m_window->findChild<QQuickItem *>(QStringLiteral("mainView"));
        QVERIFY(QMetaObject::invokeMethod(main, "resetSceneViewCameraSetting"));
        setZoom(400);
        rest();
    }

    void cleanup()
    {
        // A failed check may leave the button down in the middle of a drag.
        if (m_tracer->leftControl()->isDragging())
            QTest::mouseRelease(m_window, Qt::LeftButton);
        // The objects are removed first and the history is cleared second, so that anything the
        // removal records goes as well.
        ExtIfO3dMasterCreator(m_master).removeAllObjects();
        ExtPrHistoryRequest::clearAllRecord(true);
        // -1 means that no record is open. A test whose drag did not close its record fails here
        // and does not disturb the next one.
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
    }

    // The placed-cameras list keeps its highlight on the camera it was on when rows above it
    // go, so that the arrow keys move from there; a removed row is not left highlighted.
    void placedListFollowsRemovedRows()
    {
        QQuickItem *table = m_window->findChild<QQuickItem *>(QStringLiteral("itemsListTableView"));
        QVERIFY(table);
        // QML bindings settle through the event loop, so the table is polled here and below rather
        // than checked at once.
        QTRY_VERIFY(table->isVisible());
        const ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        const QString design
            = ExtIfBase<ExtPrLayoutable>(catalogue->findByCameraId(kBoxCamera).data(), 0)->design();
        ExtIfO3dMasterCreator creator(m_master);
        QList<int> ids;
        // Three cameras two units apart; ids[0], ids[1] and ids[2] take the rows 0, 1 and 2.
        for (int i = 0; i < 3; ++i) {
            const QVector3D at(2.0f * float(i), 0, 0);
            ids.append(creator.createObject(0, design, QStringLiteral("Camera %1").arg(i), &at));
        }
        QTRY_COMPARE(QQmlProperty::read(table, "rowCount").toInt(), 3);
        {
            // As a click on the camera in the scene chooses it.
            ExtIfO3dMasterState state(m_master);
            // Keeps the steps in between from being announced one by one. It lives until the
            // closing brace, so the checks after the block run with signals on again.
            const auto blocker = ExtIfBase<ExtPrState>(m_master, 0)->createSignalBlocker();
            state.setSelectedAndActiveToBasic();
            state.selectObject(ids[2]);
            state.activateSelected();
            state.setCurrentObject(ids[2]);
        }
        QCOMPARE(activeIds(), QList<int>({ids[2]}));
        QTRY_COMPARE(selectedRows(table), QList<int>({2}));

        // Starts recording only now, after the set-up, and is read at the very end of the test.
        const WarningRecorder recorder;
        // With row 0 gone the chosen camera moves from row 2 to row 1, and the highlight has to
        // move with it.
        QVERIFY(creator.removeObject(ids[0]));
        QTRY_COMPARE(QQmlProperty::read(table, "rowCount").toInt(), 2);
        QTRY_COMPARE(selectedRows(table), QList<int>({1}));
        // The table needs the keyboard focus for the arrow key. From row 1 the key leads to row 0,
        // which now holds ids[1].
        table->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_Up);
        QTRY_COMPARE(activeIds(), QList<int>({ids[1]}));
        QCOMPARE(selectedRows(table), QList<int>({0}));
        // This time the highlighted camera itself goes. ids[2] slides into row 0, and it must not
        // inherit the highlight.
        QVERIFY(creator.removeObject(ids[1]));
        QTRY_COMPARE(QQmlProperty::read(table, "rowCount").toInt(), 1);
        QTRY_COMPARE(selectedRows(table), QList<int>());
        creator.removeAllObjects();
        QTRY_COMPARE(QQmlProperty::read(table, "rowCount").toInt(), 0);
        // Gives late updates of the emptied table time to print their warnings before these are
        // collected.
        QTest::qWait(20);
        const QStringList stale = recorder.warnings().filter(QStringLiteral("TableViewSelection"));
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1Char('\n'))));
    }

    // Modifier keys change nothing: a click takes only the object under it, and empty floor
    // clears the selection.
    void clickSelectsOneObject_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("plain") << int(Qt::NoModifier);
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
    }

    void clickSelectsOneObject()
    {
        QFETCH(int, modifiers);
        const auto keys = Qt::KeyboardModifiers(modifiers);
        // The cubes stand 120 pixels to either side of the centre, far enough apart that a click
        // on one cannot touch the other.
        const int left = placeCube(viewCentre() + QPoint(-120, 0));
        const int right = placeCube(viewCentre() + QPoint(120, 0));
        // Placing the cubes was recorded; clearing that lets the last check show that choosing
        // objects by click creates no undo step.
        ExtPrHistoryRequest::clearAllRecord(true);
        click(centreOf(left), keys);
        QCOMPARE(activeIds(), QList<int>({left}));
        QCOMPARE(currentId(), left);
        click(centreOf(right), keys);
        QCOMPARE(activeIds(), QList<int>({right}));
        QCOMPARE(currentId(), right);
        // A click on a handle of the current object keeps the selection.
        click(markAt(Id::OpMarkIdCornerScl1), keys);
        QCOMPARE(activeIds(), QList<int>({right}));
        click(viewCentre() + QPoint(0, 150), keys);
        QCOMPARE(activeIds(), QList<int>());
        // currentId() gives 0 when there is no current object.
        QCOMPARE(currentId(), 0);
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    // A rectangle from empty floor chooses what it covers as it grows and shrinks; at the drop
    // that becomes the active set, a single object also the current one. Modifiers change
    // nothing.
    void rectangleSelects_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("expected");
        // End points relative to the view centre. The rectangle starts at (-200, -100) and the
        // cubes stand at (-100, 0) and (120, 0): (-300, -170) leads away from both, (-60, 40)
        // takes in the left one and (180, 40) takes in both.
        const QPoint nothing(-300, -170);
        const QPoint oneCube(-60, 40);
        const QPoint both(180, 40);
        for (const auto &keys : {std::make_pair("plain", int(Qt::NoModifier)),
                                 std::make_pair("Shift", int(Qt::ShiftModifier)),
                                 std::make_pair("Ctrl", int(Qt::ControlModifier))}) {
            QTest::addRow("%s, over nothing", keys.first) << keys.second << nothing << 0;
            QTest::addRow("%s, over one", keys.first) << keys.second << oneCube << 1;
            QTest::addRow("%s, over two", keys.first) << keys.second << both << 2;
        }
    }

    void rectangleSelects()
    {
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        QFETCH(int, expected);
        const QPoint c = viewCentre();
        const int left = placeCube(c + QPoint(-100, 0));
        const int right = placeCube(c + QPoint(120, 0));
        // Stands 200 pixels below the centre, while the rectangles reach down to 40 at most, so
        // none of them covers it.
        const int outside = placeCube(c + QPoint(0, 200));
        // A selection first, which the rectangle replaces.
        click(centreOf(outside));
        QCOMPARE(activeIds(), QList<int>({outside}));
        const QPoint from = c + QPoint(-200, -100);
        bool seenVisible = false;
        QList<int> chosenOnTheWay;
        // Called along the way while the button is down. Visibility is remembered if it was seen
        // even once, while the chosen ids are overwritten each time, so the state of the last step
        // remains.
        drag(from, c + to, Qt::KeyboardModifiers(modifiers), [&] {
            seenVisible = seenVisible || m_tool->selectAreaVisible();
            chosenOnTheWay = chosenIds();
        });
        QVERIFY(seenVisible);
        QVERIFY(!m_tool->selectAreaVisible());
        QCOMPARE(m_tool->dragMode(), 0);
        // Indexed by the expected number of objects: 0 gives the empty list, 1 the left cube, 2
        // both.
        const QList<int> all[] = {{}, {left}, {left, right}};
        QCOMPARE(chosenOnTheWay, all[expected]);
        QCOMPARE(activeIds(), all[expected]);
        QCOMPARE(currentId(), expected == 1 ? left : 0);
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
    }

    // Pressing on an object that is not active takes it alone and moves it at once; pressing
    // on one of several active objects moves all of them by the same offset. Each move is one
    // undo step that undo takes back exactly.
    void dragsMoveObjects_data()
    {
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("unselected object") << false;
        QTest::newRow("three active objects") << true;
    }

    void dragsMoveObjects()
    {
        QFETCH(bool, selectAll);
        const QPoint c = viewCentre();
        const QList<int> ids = {placeCube(c + QPoint(-150, -60)),
                                placeCube(c + QPoint(0, 60)),
                                placeCube(c + QPoint(150, -60))};
        if (selectAll) {
            // The rectangle spans 250 by 150 pixels to each side of the centre and so holds the
            // cubes at (-150, -60), (0, 60) and (150, -60).
            drag(c + QPoint(-250, -150), c + QPoint(250, 150));
            QCOMPARE(activeIds(), ids);
        } else {
            // The cube placed last is still active; a click on empty floor clears that, so the
            // drag starts on an object that is not selected.
            click(c + QPoint(0, -220));
            QCOMPARE(activeIds(), QList<int>());
        }
        ExtPrHistoryRequest::clearAllRecord(true);
        QList<Placement> before;
        for (int id : ids)
            before.append(placement(id));
        const QPoint from = centreOf(ids.at(1));
        const QPoint to = from + QPoint(70, -45);
        drag(from, to);
        // The way on the floor depends on the height at which the view rays are cut, so both
        // points are taken at the height of the dragged cube's pivot. The other cubes have to
        // follow by this same offset.
        const QVector3D offset = floorPoint(to, before.at(1).position.z())
                                 - floorPoint(from, before.at(1).position.z());
        for (int i = 0; i < ids.size(); ++i) {
            // Only the middle cube, index 1, was pressed, so without a full selection the other
            // two must stay where they were.
            const bool moves = selectAll || i == 1;
            const QVector3D expected = before.at(i).position + (moves ? offset : QVector3D());
            QVERIFY2((placement(ids.at(i)).position - expected).length() < 1e-3f,
                     qPrintable(QString::number(i)));
            QCOMPARE(placement(ids.at(i)).scale, before.at(i).scale);
        }
        QCOMPARE(activeIds().size(), selectAll ? 3 : 1);
        checkOneUndoStep([&] {
            for (int i = 0; i < ids.size(); ++i) {
                if (!(placement(ids.at(i)) == before.at(i)))
                    return false;
            }
            return true;
        });
    }

    // What the pointer hits on the handles of the current object, in pixels.
    void objectHitTests_data()
    {
        // The expected values are the hit ids: 1 to 4 for the edges, 5 for the rotation handle, 13
        // to 16 for the corners, 0 for the body and -1 for nothing. Offsets are window pixels with
        // y downwards, and the corner and edge rows lie on both sides of the hit limits.
        QTest::addColumn<int>("mark");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("corner") << int(Id::OpMarkIdCornerScl1) << QPoint() << 13;
        QTest::newRow("2 px beside a corner") << int(Id::OpMarkIdCornerScl4) << QPoint(2, 2) << 16;
        QTest::newRow("3 px outside a corner")
            << int(Id::OpMarkIdCornerScl2) << QPoint(3, -3) << -1;
        QTest::newRow("4 px inside a corner is the body")
            << int(Id::OpMarkIdCornerScl3) << QPoint(4, -4) << 0;
        QTest::newRow("2 px outside the upper edge")
            << int(Id::OpMarkIdCenterScl1) << QPoint(0, -2) << 1;
        QTest::newRow("lower edge") << int(Id::OpMarkIdCenterScl2) << QPoint(0, 1) << 2;
        QTest::newRow("left edge") << int(Id::OpMarkIdCenterScl3) << QPoint(-2, 0) << 3;
        QTest::newRow("right edge") << int(Id::OpMarkIdCenterScl4) << QPoint(2, 0) << 4;
        QTest::newRow("4 px outside an edge") << int(Id::OpMarkIdCenterScl4) << QPoint(4, 0) << -1;
        QTest::newRow("rotation handle") << int(Id::OpMarkIdCenterRot1) << QPoint(-2, 2) << 5;
        QTest::newRow("body") << int(Id::OpMarkIdTrans) << QPoint(10, 10) << 0;
    }

    void objectHitTests()
    {
        QFETCH(int, mark);
        QFETCH(QPoint, offset);
        QFETCH(int, expected);
        // A freshly placed cube is the current object, which is what makes its handles appear.
        const int cube = placeCube(viewCentre());
        QCOMPARE(currentId(), cube);
        hover(markAt(mark) + offset);
        QCOMPARE(m_marks->hitMarkId(), expected);
        QQuickItem *canvas = m_window->findChild<QQuickItem *>(QStringLiteral("opRect"));
        QVERIFY(canvas && canvas->isVisible());
        // Turns the hit id into the kind of operation: body 3, rotation 2, any edge or corner 1,
        // nothing 0. The same number picks the cursor below, so corner 13 gives 1 and the scaling
        // cursor.
        const int operation = expected == 0 ? 3 : expected == 5 ? 2 : expected > 0 ? 1 : 0;
        QTRY_COMPARE(canvas->property("operation").toInt(), operation);
        const char *cursors[] = {"cursor_manipulationmode_n",
                                 "cursor_scaling_n",
                                 "cursor_rotation_n",
                                 "cursor_move_n"};
        QTRY_VERIFY2(sameCursorImage(QGuiApplication::overrideCursor(), cursors[operation]),
                     cursors[operation]);
    }

    // The cursor over a handle goes back to the plain one when the object stops being
    // current under the pointer.
    void cursorForgetsAHandleThatGoes()
    {
        placeCube(viewCentre());
        // The pointer is not moved again after this hover, so the second cursor check can pass
        // only if the change of selection itself updates the cursor.
        hover(markAt(Id::OpMarkIdCornerScl2));
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_scaling_n"));
        QVERIFY(ExtIfO3dMasterState(m_master).setSelectedAndActiveToBasic());
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_manipulationmode_n"));
    }

    // A drag of each handle kind of a box seen from above: the dragged part follows the
    // pointer, the opposite one stays, and the drag is one undo step.
    void objectHandleDrags_data()
    {
        // Steps are window pixels, y downwards: (0, -30) pulls the upper edge outwards, while
        // (-20, 0) pushes the right edge inwards and so covers shrinking.
        QTest::addColumn<int>("mark");
        QTest::addColumn<QPoint>("step");
        QTest::newRow("body") << int(Id::OpMarkIdTrans) << QPoint(40, 30);
        QTest::newRow("upper edge") << int(Id::OpMarkIdCenterScl1) << QPoint(0, -30);
        QTest::newRow("lower edge") << int(Id::OpMarkIdCenterScl2) << QPoint(0, 25);
        QTest::newRow("left edge") << int(Id::OpMarkIdCenterScl3) << QPoint(-35, 0);
        QTest::newRow("right edge, narrower") << int(Id::OpMarkIdCenterScl4) << QPoint(-20, 0);
        QTest::newRow("corner") << int(Id::OpMarkIdCornerScl1) << QPoint(-30, -20);
        QTest::newRow("opposite corner") << int(Id::OpMarkIdCornerScl4) << QPoint(25, 35);
        QTest::newRow("rotation") << int(Id::OpMarkIdCenterRot1) << QPoint(90, 60);
    }

    void objectHandleDrags()
    {
        QFETCH(int, mark);
        QFETCH(QPoint, step);
        const int cube = placeCube(viewCentre());
        ExtPrHistoryRequest::clearAllRecord(true);
        const Placement before = placement(cube);
        // The handles of a box seen from above lie at this height, so the press and the release
        // are both projected onto it to learn where the dragged part should go.
        const float top = m_marks->mark(Id::OpMarkIdTrans)->posOnWorld().z();
        const QPoint press = markAt(mark);
        const QPoint release = press + step;
        const QVector3D pressOnTop = floorPoint(press, top);
        const QVector3D releaseOnTop = floorPoint(release, top);
        // Reads the mark's present position on every call, so the same expression serves before
        // and after the drag.
        const auto world = [this](int i) { return m_marks->mark(i)->posOnWorld(); };
        // The anchors: opposite edges and corners, the pivot for the rest.
        const int opposite[] = {0, 2, 1, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 16, 15, 14, 13};
        // For corner 13 the anchor is mark 16, for edge 1 it is mark 2. It has to be read before
        // the drag to be worth comparing.
        const QVector3D anchorBefore = world(opposite[mark]);
        const QVector3D pivotBefore = before.position;
        drag(press, release);
        const Placement after = placement(cube);
        QVERIFY(!(after == before));
        switch (mark) {
        case Id::OpMarkIdTrans:
            QVERIFY((after.position - (before.position + releaseOnTop - pressOnTop)).length()
                    < 1e-3f);
            QCOMPARE(after.scale, before.scale);
            break;
        case Id::OpMarkIdCenterRot1: {
            // The expected turn is the angle between the arms from the pivot to the press and to
            // the release. The difference of two atan2 values can exceed 180 degrees, which is why
            // the comparison goes through angleDifference.
            const QVector3D u = pressOnTop - pivotBefore;
            const QVector3D w = releaseOnTop - pivotBefore;
            const float expected = float(std::atan2(double(w.y()), double(w.x()))
                                         - std::atan2(double(u.y()), double(u.x())))
                                   * GeometryMath::kRadiansToDegreesF;
            // The turned x axis shows the object's angle. This equals the turn made by the drag
            // because the cube was placed without a rotation.
            const QVector3D turned = after.rotation.rotatedVector(QVector3D(1, 0, 0));
            const float angle = std::atan2(turned.y(), turned.x())
                                * GeometryMath::kRadiansToDegreesF;
            QVERIFY2(std::abs(angleDifference(angle, expected)) < 0.5f,
                     qPrintable(QStringLiteral("%1 %2").arg(angle).arg(expected)));
            QVERIFY((after.position - before.position).length() < 1e-3f);
            QCOMPARE(after.scale, before.scale);
            break;
        }
        default: {
            // The opposite edge or corner stays; the dragged one ends under the pointer.
            QVERIFY2((world(opposite[mark]) - anchorBefore).length() < 1e-3f,
                     qPrintable(QStringLiteral("anchor moved")));
            const QVector3D reached = world(mark);
            // The upper and lower edges follow the pointer in y alone, the left and right edges in
            // x alone, and a corner in both.
            const bool alongX = mark != Id::OpMarkIdCenterScl1 && mark != Id::OpMarkIdCenterScl2;
            const bool alongY = mark != Id::OpMarkIdCenterScl3 && mark != Id::OpMarkIdCenterScl4;
            // The length of one window pixel in world units at the height of the handles. Marks
            // and pointer sit on whole pixels, so the dragged part may miss the pointer by about
            // that much.
            const float pixel = (floorPoint(press + QPoint(1, 0), top) - pressOnTop).length();
            if (alongX)
                QVERIFY2(std::abs(reached.x() - releaseOnTop.x()) < 1.5f * pixel,
                         qPrintable(
                             QStringLiteral("x %1 %2").arg(reached.x()).arg(releaseOnTop.x())));
            if (alongY)
                QVERIFY2(std::abs(reached.y() - releaseOnTop.y()) < 1.5f * pixel,
                         qPrintable(
                             QStringLiteral("y %1 %2").arg(reached.y()).arg(releaseOnTop.y())));
            // From above, a resize works on width and depth and must leave the height as it was.
            QCOMPARE(after.scale.z(), before.scale.z());
            break;
        }
        }
        checkOneUndoStep([&] { return placement(cube) == before; });
    }

    // Seen from the front, objects move only up and down, and the facing side's edges
    // resize it in height.
    void sideViewDrags_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("body of the current object") << "body";
        QTest::newRow("three active objects") << "three";
        QTest::newRow("upper edge of the front side") << "edge";
    }

    void sideViewDrags()
    {
        QFETCH(QString, what);
        const QPoint c = viewCentre();
        // The cube under test stays in the middle of the list: one is put before it and one after
        // it, so size / 2 gives index 0 for one cube and index 1 for three.
        QList<int> ids = {placeCube(c)};
        if (what == "three") {
            ids.prepend(placeCube(c + QPoint(-150, 0)));
            ids.append(placeCube(c + QPoint(150, 0)));
            drag(c + QPoint(-250, -100), c + QPoint(250, 100));
            QCOMPARE(activeIds().size(), 3);
        }
        // Tilting the view this far makes the tool work on the front side instead of the floor.
        // The context is checked first, since the rest of the test would mean nothing in the other
        // one.
        m_slide->setLookAtRotation(QVector3D(70, 0, 0));
        QCOMPARE(int(m_slide->s3dvCtx()), int(SceneUtils::S3dvCtxXZ));
        rest();
        ExtPrHistoryRequest::clearAllRecord(true);
        QList<Placement> before;
        for (int id : ids)
            before.append(placement(id));
        const Placement middle = before.at(ids.size() / 2);
        QPoint press = what == "edge" ? markAt(Id::OpMarkIdCenterScl1)
                                      : centreOf(ids.at(ids.size() / 2));
        // The body handle marks the pivot on the side, at its foot: press inside the side.
        if (what == "body")
            press = along(markAt(Id::OpMarkIdCornerScl1), markAt(Id::OpMarkIdCornerScl4), 0.5)
                        .toPoint();
        // The release is 35 pixels to the side as well as 30 up; the sideways part must have no
        // effect.
        const QPoint release = press + QPoint(35, -30);
        hover(press);
        // Three active objects have no current one and so no handles.
        const int hit = what == "edge"   ? int(Id::OpMarkIdCenterScl1)
                        : what == "body" ? int(Id::OpMarkIdTrans)
                                         : int(Id::OpMarkIdNoOperated);
        QCOMPARE(m_marks->hitMarkId(), hit);
        // Read before the drag, as this edge has to stay when the upper one is pulled.
        const QVector3D lowerEdge = m_marks->mark(Id::OpMarkIdCenterScl2)->posOnWorld();
        // The plane on which the pointer's way is measured has to lie at the depth where the drag
        // takes hold: the front side for the body handle, the pivot otherwise. A plane further
        // back would give a larger rise for the same pixels.
        const QVector3D through = what == "body" ? m_marks->mark(Id::OpMarkIdTrans)->posOnWorld()
                                                 : middle.position;
        // Both rays are cut with an upright plane facing the viewer; the difference in z is how
        // far the object or the edge should go up.
        const float rise = rayOnPlane(release, QVector3D(0, 1, 0), through).z()
                           - rayOnPlane(press, QVector3D(0, 1, 0), through).z();
        // Guards the expected value itself: 30 pixels upwards must come to a real height, or the
        // checks below would hold for an object that did not move.
        QVERIFY(rise > 0.1f);
        drag(press, release);
        for (int i = 0; i < ids.size(); ++i) {
            const Placement after = placement(ids.at(i));
            if (what == "edge") {
                QVERIFY((m_marks->mark(Id::OpMarkIdCenterScl2)->posOnWorld() - lowerEdge).length()
                        < 1e-3f);
                QCOMPARE(after.scale.x(), before.at(i).scale.x());
                QCOMPARE(after.scale.y(), before.at(i).scale.y());
                const float height = m_marks->mark(Id::OpMarkIdCenterScl1)->posOnWorld().z();
                // The scale of the cube is taken as its height, so the upper edge should end at
                // the lower edge plus the old height plus the rise.
                QVERIFY2(std::abs(height - (lowerEdge.z() + before.at(i).scale.z() + rise)) < 0.05f,
                         qPrintable(QString::number(height)));
            } else {
                const QVector3D moved = after.position - before.at(i).position;
                // Only z may change, even though the pointer also went sideways.
                QVERIFY2(std::abs(moved.x()) < 1e-4f && std::abs(moved.y()) < 1e-4f
                             && std::abs(moved.z() - rise) < 1e-3f,
                         qPrintable(QStringLiteral("%1 %2 %3 / %4")
                                        .arg(moved.x())
                                        .arg(moved.y())
                                        .arg(moved.z())
                                        .arg(rise)));
            }
        }
        checkOneUndoStep([&] {
            for (int i = 0; i < ids.size(); ++i) {
                if (!(placement(ids.at(i)) == before.at(i)))
                    return false;
            }
            return true;
        });
    }

    // With nothing active, the pointer over an object chooses it and shows the move cursor;
    // off it, it is back to basic. During a right-button view drag the pointer changes nothing.
    void hoverHighlights()
    {
        const QPoint c = viewCentre();
        const int cube = placeCube(c + QPoint(-100, 0));
        // Clears the selection left by placing the cube, because the hover is examined here with
        // nothing active.
        click(c + QPoint(150, 150));
        QCOMPARE(activeIds(), QList<int>());
        hover(centreOf(cube));
        QCOMPARE(chosenIds(), QList<int>({cube}));
        QVERIFY(m_tool->moveCursor());
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_move_n"));
        hover(c + QPoint(150, 150));
        QCOMPARE(chosenIds(), QList<int>());
        QVERIFY(!m_tool->moveCursor());
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_manipulationmode_n"));

        // A right-button drag that rotates the view passes over the object.
        const QPoint from = c + QPoint(-100, 120);
        hover(from);
        QTest::mousePress(m_window, Qt::RightButton, Qt::NoModifier, from);
        bool chosenOnTheWay = false;
        for (int i = 1; i <= 6; ++i) {
            // Six steps of 20 pixels lead from 120 below the cube straight up to its centre, so
            // the pointer does pass over it.
            const QPoint at = from + QPoint(0, -20 * i);
            // Built by hand so that the event names the right button as held down; the view drag
            // depends on that.
            QMouseEvent move(QEvent::MouseMove,
                             at,
                             m_window->mapToGlobal(at),
                             Qt::NoButton,
                             Qt::RightButton,
                             Qt::NoModifier);
            QGuiApplication::sendEvent(m_window, &move);
            QTest::qWait(40);
            chosenOnTheWay = chosenOnTheWay || !chosenIds().isEmpty();
        }
        // Makes sure that a view drag was really running; otherwise the check that nothing was
        // chosen would prove little.
        QVERIFY(OperationModeController::instance()->rightDragMode()
                != OperationModeController::None);
        QTest::mouseRelease(m_window, Qt::RightButton, Qt::NoModifier, from + QPoint(0, -120));
        QVERIFY(!chosenOnTheWay);
    }

    // What the pointer hits on a camera's handles, in pixels.
    void cameraHitTests_data()
    {
        // A point is given as a position t on the line between two marks plus an offset in pixels.
        // Marks are 0 for the centre, 1 for the look-at, 2 and 3 for the ends of the two side
        // lines. Of the expected contexts, 1 stands for no handle.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("t");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("centre") << kBoxCamera << 0 << 0 << 0.0 << QPoint() << 2;
        QTest::newRow("5 px from the centre") << kBoxCamera << 0 << 0 << 0.0 << QPoint(5, -5) << 2;
        QTest::newRow("6 px from the centre, off the lines")
            << kBoxCamera << 0 << 1 << 0.0 << QPoint(-6, 0) << 1;
        QTest::newRow("look-at") << kBoxCamera << 1 << 1 << 0.0 << QPoint(-5, 5) << 3;
        QTest::newRow("side line A") << kBoxCamera << 0 << 2 << 0.5 << QPoint() << 4;
        QTest::newRow("side line B") << kBoxCamera << 0 << 3 << 0.5 << QPoint(1, 1) << 5;
        QTest::newRow("far line") << kBoxCamera << 2 << 3 << 0.2 << QPoint() << 6;
        QTest::newRow("view field") << kBoxCamera << 0 << 1 << 0.6 << QPoint() << 7;
        QTest::newRow("behind the camera") << kBoxCamera << 1 << 0 << 1.6 << QPoint() << 1;
        QTest::newRow("fisheye centre") << kFisheyeCamera << 0 << 0 << 0.0 << QPoint(3, 3) << 2;
    }

    void cameraHitTests()
    {
        QFETCH(int, model);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, t);
        QFETCH(QPoint, offset);
        QFETCH(int, expected);
        placeCamera(model);
        // The offset is added after rounding, so a row that says 5 pixels means exactly 5 pixels
        // from the mark's own pixel.
        const QPoint point = along(cameraMark(from), cameraMark(to), t).toPoint() + offset;
        hover(point);
        QCOMPARE(m_cameraMarks->cameraOpMouseOverContext(), expected);
        QQuickItem *canvas = m_window->findChild<QQuickItem *>(QStringLiteral("cameraOpGuide"));
        QVERIFY(canvas && canvas->isVisible());
        // Indexed by the context and giving the drawing's operation, which in turn picks the
        // cursor: the centre, context 2, gives 5 and the move cursor, the view field, context 7,
        // gives 4 and the rotation cursor.
        const int operations[] = {0, 0, 5, 2, 1, 1, 3, 4};
        QTRY_COMPARE(canvas->property("operation").toInt(), operations[expected]);
        const char *cursors[] = {"cursor_manipulationmode_n",
                                 "cursor_scaling_n",
                                 "cursor_scaling_n",
                                 "cursor_scaling_n",
                                 "cursor_rotation_n",
                                 "cursor_move_n"};
        QTRY_VERIFY2(sameCursorImage(QGuiApplication::overrideCursor(),
                                     cursors[operations[expected]]),
                     cursors[operations[expected]]);
    }

    void fisheyeHitTests_data()
    {
        // The corners are numbered round the area: AA 0, AB 1, BA 2, BB 3. Opposite edges share a
        // context, 8 or 9. From 0 to 2 runs the diagonal, so 0.3 lies inside and -0.2 beyond the
        // corner AA.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("t");
        QTest::addColumn<int>("expected");
        QTest::newRow("edge AA-AB") << 0 << 1 << 0.5 << 8;
        QTest::newRow("edge BA-BB") << 2 << 3 << 0.3 << 8;
        QTest::newRow("edge AB-BA") << 1 << 2 << 0.5 << 9;
        QTest::newRow("edge BB-AA") << 3 << 0 << 0.7 << 9;
        QTest::newRow("area") << 0 << 2 << 0.3 << 10;
        QTest::newRow("outside") << 0 << 2 << -0.2 << 1;
    }

    void fisheyeHitTests()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, t);
        QFETCH(int, expected);
        placeCamera(kFisheyeCamera);
        // The hemisphere marks are read below, so the camera must first have been recognised as a
        // fisheye model.
        QVERIFY(m_cameraMarks->isFisheye());
        hover(along(hemisphereMark(from), hemisphereMark(to), t).toPoint());
        QCOMPARE(m_cameraMarks->cameraOpMouseOverContext(), expected);
    }

    // A drag of each camera handle kind, its result worked out from where the press and the
    // release meet the drag plane of the model's handles, and one undo step.
    void cameraHandleDrags_data()
    {
        // The context column is the hit value known from the hover tests; it picks the press
        // point, the step and the expected result.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("fromTheFront");
        QTest::newRow("centre moves") << kBoxCamera << 2 << false;
        QTest::newRow("look-at") << kBoxCamera << 3 << false;
        QTest::newRow("side line A") << kBoxCamera << 4 << false;
        QTest::newRow("side line B") << kBoxCamera << 5 << false;
        QTest::newRow("far line") << kBoxCamera << 6 << false;
        QTest::newRow("view field") << kBoxCamera << 7 << false;
        QTest::newRow("hemisphere AA-AB") << kFisheyeCamera << 8 << false;
        QTest::newRow("hemisphere AB-BA") << kFisheyeCamera << 9 << false;
        QTest::newRow("hemisphere area moves") << kFisheyeCamera << 10 << false;
        // Seen from the front the side lines are the upper and lower ends of the view.
        QTest::newRow("front: side line A") << kBoxCamera << 4 << true;
        QTest::newRow("front: far line") << kBoxCamera << 6 << true;
    }

    void cameraHandleDrags()
    {
        QFETCH(int, model);
        QFETCH(int, context);
        QFETCH(bool, fromTheFront);
        const int camera = placeCamera(model);
        if (fromTheFront) {
            m_slide->setLookAtRotation(QVector3D(70, 0, 0));
            rest();
            // Confirms that the marks now lie in the side view, where a side line changes the
            // vertical angle instead of the horizontal one.
            QCOMPARE(m_cameraMarks->opPlane(), int(Op::CameraOpPlaneSideview));
        }
        ExtPrHistoryRequest::clearAllRecord(true);
        // All marks are read in window pixels before the drag, as they move together with the
        // camera once it begins.
        const QPointF c = cameraMark(Op::CameraOpMarkCenter);
        const QPointF look = cameraMark(Op::CameraOpMarkLookAt);
        const QPointF a = cameraMark(Op::CameraOpMarkA);
        const QPointF b = cameraMark(Op::CameraOpMarkB);
        const QPointF axis = unit(look - c);
        QPointF press;
        QPointF step;
        switch (context) {
        case 2:
            press = c;
            step = QPointF(60, 45);
            break;
        case 3:
            press = look;
            // Goes 40 pixels outwards and 25 sideways, so that one drag changes both the distance
            // and the direction.
            step = axis * 40 + across(axis) * 25;
            break;
        case 4:
        case 5: {
            const QPointF end = context == 4 ? a : b;
            press = along(c, end, 0.6);
            // Leads from the end of the side line towards the look-at, which is inwards, so the
            // view angle gets smaller.
            step = unit(look - end) * 25;
            break;
        }
        case 6:
            press = along(a, b, 0.3);
            step = axis * 45;
            break;
        case 7:
            press = along(c, look, 0.6);
            step = across(axis) * 50;
            break;
        default: {
            // Contexts 8 and 10 use the corners 0 and 1 here and context 9 uses 1 and 2; context
            // 10 then takes a point on the diagonal instead of one on the edge.
            const QPointF p = hemisphereMark(context == 9 ? 1 : 0);
            const QPointF q = hemisphereMark(context == 9 ? 2 : 1);
            press = context == 10 ? along(hemisphereMark(0), hemisphereMark(2), 0.3)
                                  : along(p, q, 0.5);
            // An edge is pulled straight away from the camera, so the distance has to grow; the
            // area is simply carried along by (-50, 40).
            step = context == 10 ? QPointF(-50, 40) : unit(press - c) * 30;
            break;
        }
        }
        // Rounded once, here. The expected values below are worked out from these same whole
        // pixels, so rounding does not show up as an error.
        const QPoint pressPoint = press.toPoint();
        const QPoint releasePoint = (press + step).toPoint();
        // Verifies that the press will meet the intended handle and not a neighbour that lies
        // close by.
        hover(pressPoint);
        QCOMPARE(m_cameraMarks->cameraOpMouseOverContext(), context);

        // The geometry the drag starts from.
        const QVector3D centre = cameraWorld(Op::CameraOpMarkCenter);
        // The normal of the view triangle, from its two sides starting at the camera. It need not
        // have unit length, as projectOnto normalises it.
        QVector3D normal = QVector3D::crossProduct(cameraWorld(Op::CameraOpMarkA) - centre,
                                                   cameraWorld(Op::CameraOpMarkB) - centre);
        // Where the press and the release meet the plane of the view triangle. They are worked out
        // now because the drag changes the triangle.
        const QVector3D onField = rayOnPlane(pressPoint, normal, centre);
        const QVector3D releaseOnField = rayOnPlane(releasePoint, normal, centre);
        const QVector3D lookAtWorld = cameraWorld(Op::CameraOpMarkLookAt);
        // The direction of the dragged hemisphere edge, from 0 and 1 for context 8 or from 1 and 2
        // for context 9. It is computed in every row but read only for those two.
        const QVector3D hemisphereAcross
            = m_cameraMarks->opMarkHemisphere(context == 9 ? 1 : 0)->worldPosition()
              - m_cameraMarks->opMarkHemisphere(context == 9 ? 2 : 1)->worldPosition();
        const QVector3D planeNormal = m_cameraMarks->opPlaneNormal();
        const CameraValues before = cameraValues(camera);

        drag(pressPoint, releasePoint);
        const CameraValues after = cameraValues(camera);
        QVERIFY(!(after == before));
        // After the drop the handles must be waiting again; a context still set would mean that
        // the drag had not ended.
        QCOMPARE(m_cameraMarks->opContext(), int(Op::CameraOpCtxWaitting));
        // Relative for expected values above 1 and absolute below: 1e-3 allows 0.05 on an angle of
        // 50 and 0.001 on one of 0.5.
        const auto near = [](float actual, float expected, float tolerance) {
            return std::abs(actual - expected) <= tolerance * std::max(1.0f, std::abs(expected));
        };
        const QString text = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                 .arg(after.direction)
                                 .arg(after.horizontal)
                                 .arg(after.depression)
                                 .arg(after.distance)
                                 .arg(after.position.x())
                                 .arg(after.position.y());
        switch (context) {
        case 2:
        case 10: {
            // The camera moves at its own height, so the pointer's way is measured on the
            // horizontal plane through it.
            const float z = before.position.z();
            const QVector3D expected = before.position + floorPoint(releasePoint, z)
                                       - floorPoint(pressPoint, z);
            QVERIFY2((after.position - expected).length() < 1e-3f, qPrintable(text));
            QCOMPARE(after.distance, before.distance);
            break;
        }
        case 3: {
            // Panned towards the pointer on the look-at's height, as far away as it is.
            const QVector3D p = floorPoint(releasePoint, lookAtWorld.z());
            // The direction is the angle from the camera to the pointer's floor point in the
            // horizontal plane.
            const float direction = std::atan2(p.y() - centre.y(), p.x() - centre.x())
                                    * GeometryMath::kRadiansToDegreesF;
            QVERIFY2(std::abs(angleDifference(after.direction, direction)) < 0.05f,
                     qPrintable(text));
            QVERIFY2(near(after.distance, (p - centre).length(), 1e-3f), qPrintable(text));
            // The look-at went further out at an unchanged height, so the camera has to look down
            // less steeply.
            QVERIFY(after.depression < before.depression);
            break;
        }
        case 4:
        case 5: {
            // Twice the turn of the side line, the lens narrower: from above on the plane
            // through the press, from the front on the view triangle.
            const QVector3D onDrag = fromTheFront ? releaseOnField
                                                  : rayOnPlane(releasePoint, planeNormal, onField);
            // The point on the drag plane is brought back onto the plane of the view triangle, so
            // that both arms of the angle lie in one plane.
            const QVector3D w = projectOnto(onDrag, normal, centre) - centre;
            const QVector3D u = onField - centre;
            const float sweep = GeometryMath::angleBetweenVectors3d(u, w)
                                * GeometryMath::kRadiansToDegreesF;
            // One side line is dragged, but the other turns with it as a mirror image: a sweep of
            // 5 degrees narrows the lens by 10, and the direction stays.
            const float narrowed = fromTheFront ? before.vertical - after.vertical
                                                : before.horizontal - after.horizontal;
            QVERIFY2(near(narrowed, 2 * sweep, 1e-3f),
                     qPrintable(text + QStringLiteral(" vertical %1").arg(after.vertical)));
            QCOMPARE(after.direction, before.direction);
            break;
        }
        case 6:
        case 8:
        case 9: {
            // The distance scales with how far the line is dragged from the camera.
            const QVector3D line = context == 6 ? cameraWorld(Op::CameraOpMarkA)
                                                      - cameraWorld(Op::CameraOpMarkB)
                                                : hemisphereAcross;
            // Projecting along the dragged line removes any sliding sideways on it and leaves the
            // plain distance from the camera. If that grows from 2 to 3, the camera's distance has
            // to become 1.5 times as large.
            const float r1 = (projectOnto(onField, line, centre) - centre).length();
            const float r2 = (projectOnto(releaseOnField, line, centre) - centre).length();
            QVERIFY2(near(after.distance, before.distance * r2 / r1, 1e-3f), qPrintable(text));
            QVERIFY(after.distance > before.distance);
            break;
        }
        case 7: {
            // Turned by the angle swept about the camera, on the plane through the press.
            const QVector3D pivot = projectOnto(centre, planeNormal, onField);
            const QVector3D onDrag = rayOnPlane(releasePoint, planeNormal, onField);
            const float sweep = GeometryMath::angleBetweenVectors3d(onField - pivot, onDrag - pivot)
                                * GeometryMath::kRadiansToDegreesF;
            // The angle between two vectors has no sign, so the change of direction is compared by
            // its size alone.
            QVERIFY2(near(std::abs(angleDifference(after.direction, before.direction)),
                          sweep,
                          1e-3f),
                     qPrintable(text));
            QCOMPARE(after.distance, before.distance);
            break;
        }
        }
        checkOneUndoStep([&] { return cameraValues(camera) == before; });
    }

    // A drag whose grab is cancelled, or whose tool loses the tracer to another mode, ends as
    // a drop: its record is closed and is one undo step. While a drag runs, delete and copy
    // are refused.
    void dragsAlwaysEnd_data()
    {
        // The first two rows end the drag from outside; in the others an action is tried in the
        // middle of it and the drag is then finished with the mouse.
        QTest::addColumn<QString>("ending");
        QTest::newRow("grab cancelled") << "cancel";
        QTest::newRow("mode switched") << "mode";
        QTest::newRow("Delete key refused") << "delete key";
        QTest::newRow("delete refused") << "delete";
        QTest::newRow("clear refused") << "clear";
        QTest::newRow("copy button refused") << "copy";
        QTest::newRow("undo key refused") << "undo";
        QTest::newRow("new document key refused") << "new";
        QTest::newRow("open document key refused") << "open";
        QTest::newRow("load plan key refused") << "plan";
    }

    void dragsAlwaysEnd()
    {
        QFETCH(QString, ending);
        const int cube = placeCube(viewCentre());
        ExtPrHistoryRequest::clearAllRecord(true);
        const Placement before = placement(cube);
        const QPoint from = centreOf(cube);
        QTest::mouseMove(m_window, from);
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i) {
            // Four steps of 10 pixels take the cube 40 to the right, which is also the point at
            // which the button is released later.
            moveWithButton(m_window, from + QPoint(10 * i, 0), Qt::LeftButton, Qt::NoModifier);
            QTest::qWait(40);
        }
        // The body of the current object: a handle drag that moves it.
        QCOMPARE(m_tool->dragMode(), 2);
        // The drag holds its record open from the start to the drop. The check is repeated after
        // each refused action, as an action that went through could have closed it.
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), int(HistoryRecordMode::ValuesSeparate));
        const ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        // Taken during the drag: a delete, a clear or a copy that was not refused would change it.
        const int count = placed->count();
        if (ending == "cancel") {
            QQuickItem *grabber = m_window->mouseGrabberItem();
            QVERIFY(grabber);
            // Takes the grab away from the item without a release event, as happens when something
            // else claims the mouse.
            grabber->ungrabMouse();
        } else if (ending == "mode") {
            OperationModeController::instance()->setOperationMode(
                OperationModeController::SlideView);
        } else {
            // What the keys, the buttons and quitting run, in the middle of the drag.
            Object3dActionDeleteVM deleter;
            deleter.initializeBy(m_window->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk")));
            if (ending == "delete key") {
                QTest::keyClick(m_window, Qt::Key_Delete);
                // The tool bar's button acts when its short press has shown.
                QTest::qWait(150);
            } else if (ending == "delete") {
                deleter.deleteActiveObjects();
            } else if (ending == "clear") {
                deleter.deleteAllObjectsAndSpecs();
            } else if (ending == "copy") {
                QQuickItem *copy = m_window->findChild<QQuickItem *>(
                    QStringLiteral("objCloneButton"));
                QVERIFY(copy);
                // Calls the button's action directly, because the mouse is busy with the drag and
                // cannot click on it.
                QVERIFY(QMetaObject::invokeMethod(copy, "action"));
            } else if (ending == "new") {
                QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
            } else if (ending == "open") {
                QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
            } else if (ending == "plan") {
                QTest::keyClick(m_window, Qt::Key_L, Qt::ControlModifier);
            } else {
                // The remaining row is the undo key. Its effect would show below, where the object
                // must have moved and exactly one undo step must exist.
                QTest::keyClick(m_window, Qt::Key_Z, Qt::ControlModifier);
            }
            QCOMPARE(placed->count(), count);
            QCOMPARE(ExtPrHistoryRequest::openRecordMode(), int(HistoryRecordMode::ValuesSeparate));
            const QPoint end = from + QPoint(40, 0);
            moveWithButton(m_window, end, Qt::LeftButton, Qt::NoModifier);
            QTest::qWait(40);
            QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, end);
        }
        // Lets an ending that works through the event loop finish before the state is checked.
        QTest::qWait(40);
        QCOMPARE(m_tool->dragMode(), 0);
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
        QVERIFY(!(placement(cube) == before));
        checkOneUndoStep([&] { return placement(cube) == before; });
        // In these two rows the tool has ended the drag while the button is still down. The
        // release is sent here because cleanup sends one only when the tracer still reports a
        // drag.
        if (ending == "cancel" || ending == "mode")
            QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    }

    // The overlay marks exactly the selected objects but the current one of an active set.
    void overlayMarksTheSelection()
    {
        const QPoint c = viewCentre();
        const QList<int> ids = {placeCube(c + QPoint(-200, -80)),
                                placeCube(c + QPoint(0, -80)),
                                placeCube(c + QPoint(200, -80)),
                                placeCube(c + QPoint(0, 120))};
        // Reaches from 160 pixels above the centre down to the centre line, so it takes in the
        // three cubes at -80 and leaves out the fourth at 120.
        drag(c + QPoint(-280, -160), c + QPoint(280, 0));
        QCOMPARE(activeIds(), ids.mid(0, 3));
        QCOMPARE(currentId(), 0);
        // Make the middle one current: its square gives way to its handles.
        ExtIfO3dMasterState(m_master).setCurrentObject(ids.at(1));
        // The pointer is taken away from all the cubes, so no hover colour is mistaken for a
        // selection mark.
        hover(c + QPoint(300, 250));
        QTest::qWait(120);
        // Window positions are used as image pixels below, which holds at a device pixel ratio of
        // 1.
        const QImage image = m_window->grabWindow();
        const QColor purple(180, 12, 192);
        // The frame's left, right and upper sides, within a pixel of where they belong.
        const auto purpleNear = [&](const QPoint &p) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    if (image.pixelColor(p + QPoint(dx, dy)) == purple)
                        return true;
                }
            }
            return false;
        };
        for (int i = 0; i < ids.size(); ++i) {
            const QPoint at = centreOf(ids.at(i));
            // Cubes 0 and 2 are active but not current and get a frame. Cube 1 is the current one
            // and cube 3 was not selected.
            const bool marked = i == 0 || i == 2;
            QCOMPARE(purpleNear(at + QPoint(-9, 0)), marked);
            QCOMPARE(purpleNear(at + QPoint(8, 3)), marked);
            QCOMPARE(purpleNear(at + QPoint(2, -9)), marked);
            // The middle of the mark must be free, which tells a frame from a filled square.
            QVERIFY(!purpleNear(at));
        }
        QVERIFY(image.save(screenshotPath(QStringLiteral("operate_selection_overlay.png"))));
    }

    void screenshotsOfHandles_data()
    {
        // One number stands for the whole case: 0 is an object, a positive value the model of a
        // camera seen from above, a negative one the same model seen from the front.
        QTest::addColumn<int>("what");
        QTest::newRow("object") << 0;
        QTest::newRow("camera") << kBoxCamera;
        QTest::newRow("fisheye camera") << kFisheyeCamera;
        QTest::newRow("camera from the front") << -kBoxCamera;
    }

    void screenshotsOfHandles()
    {
        QFETCH(int, what);
        QString name;
        QPoint at;
        if (what == 0) {
            placeCube(viewCentre());
            at = markAt(Id::OpMarkIdCornerScl2);
            name = QStringLiteral("operate_object_handles.png");
        } else {
            placeCamera(std::abs(what));
            if (what < 0) {
                m_slide->setLookAtRotation(QVector3D(70, 0, 0));
                rest();
            }
            // A point that belongs to a single handle is chosen: on the far line away from its
            // ends, or in the middle of a hemisphere edge.
            at = std::abs(what) == kBoxCamera
                     ? along(cameraMark(Op::CameraOpMarkA), cameraMark(Op::CameraOpMarkB), 0.4)
                           .toPoint()
                     : along(hemisphereMark(0), hemisphereMark(1), 0.5).toPoint();
            name = what == kBoxCamera ? QStringLiteral("operate_camera_handles.png")
                   : what < 0         ? QStringLiteral("operate_camera_handles_front.png")
                                      : QStringLiteral("operate_fisheye_handles.png");
        }
        hover(at);
        // The hover changes the drawing only with the next frame, so the picture is taken after a
        // pause.
        QTest::qWait(120);
        const QImage image = m_window->grabWindow();
        // The hovered handle is drawn in the hover colour.
        bool hoverColour = false;
        // Searches 7 by 7 pixels around the pointer, as the thin line may run slightly beside it.
        // Both loops stop at the first hit.
        for (int dx = -3; dx <= 3 && !hoverColour; ++dx) {
            for (int dy = -3; dy <= 3 && !hoverColour; ++dy)
                hoverColour = image.pixelColor(at + QPoint(dx, dy)) == QColor(0xb4, 0x0c, 0xc0);
        }
        QVERIFY(hoverColour);
        QVERIFY(image.save(screenshotPath(name)));
    }

private:
    // Scene coordinates of an item are those of its window, so the result can go straight to the
    // mouse functions.
    QPoint viewCentre() const
    {
        return m_view->mapToScene(QPointF(m_view->width() / 2, m_view->height() / 2)).toPoint();
    }

    QPoint toWindow(const QPointF &viewPoint) const
    {
        return m_view->mapToScene(viewPoint).toPoint();
    }

    // The reverse of toWindow, needed because the camera's matrix and viewport refer to the view
    // item and not to the whole window.
    QPoint toView(const QPoint &windowPoint) const
    {
        return m_view->mapFromScene(QPointF(windowPoint)).toPoint();
    }

    // The point of the horizontal plane at that height under a window point.
    QVector3D floorPoint(const QPoint &windowPoint, float height) const
    {
        // A horizontal plane has the upward normal and passes through any point at that height;
        // (0, 0, height) is the simplest one.
        return rayOnPlane(windowPoint, QVector3D(0, 0, 1), QVector3D(0, 0, height));
    }

    // Turns a window pixel into a world point: the view ray through it is cut with the given
    // plane. The tests work out their expected values with this and not with the tool's own
    // results. The plane must not run along the ray, or there is no single point to find.
    QVector3D rayOnPlane(const QPoint &windowPoint,
                         const QVector3D &normal,
                         const QVector3D &through) const
    {
        // Fetched anew on each call, so that the matrix fits the present zoom and rotation even
        // after the view was turned within a test.
        const ExtIfBase<ExtPr3dView> view(m_viewLevel, 0);
        QVector3D n;
        double d = 0;
        GeometryMath::planeFromNormalAndPoint(normal, through, n, d);
        QVector3D point;
        GeometryMath::screenPointToPlane(toView(windowPoint),
                                         view->viewport(),
                                         view->projectionViewMatrix(-1),
                                         n,
                                         d,
                                         point);
        return point;
    }

    QPoint markAt(int mark) const { return toWindow(m_marks->mark(mark)->posOnViewF()); }
    QPointF cameraMark(int mark) const
    {
        // The marks know their place within the view item; the mouse needs it within the window.
        return QPointF(toWindow(QPointF(m_cameraMarks->opMark(mark)->posOnView())));
    }
    QVector3D cameraWorld(int mark) const { return m_cameraMarks->opMark(mark)->worldPosition(); }
    QPointF hemisphereMark(int mark) const
    {
        return QPointF(toWindow(QPointF(m_cameraMarks->opMarkHemisphere(mark)->posOnView())));
    }

    // The way from world to pixel, opposite to rayOnPlane: the pivot goes through the view matrix
    // to the screen and from there to the window.
    QPoint centreOf(int id) const
    {
        const QVector3D pivot
            = ExtIfBase<ExtPrTransfer3d>(member(id).data(), SearchOwnOnly)->worldCenter();
        const ExtIfBase<ExtPr3dView> view(m_viewLevel, 0);
        return toWindow(GeometryMath::ndcToScreenPos(view->projectionViewMatrix(-1).map(pivot),
                                                     view->viewport()));
    }

    QSharedPointer<BundleExtObject> member(int id) const
    {
        return ExtIfBase<ExtPrBundle3d>(m_master, 0)->member(id);
    }

    // A copy by value, so it keeps the old numbers while the object moves on.
    Placement placement(int id) const
    {
        const ExtIfBase<ExtPrTransfer3d> transfer(member(id).data(), SearchOwnOnly);
        return {transfer->worldCenter(), transfer->scale(), transfer->rotation()};
    }

    CameraValues cameraValues(int id) const
    {
        const QSharedPointer<BundleExtObject> camera = member(id);
        const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
        return {ExtIfBase<ExtPrTransfer3d>(camera.data(), SearchOwnOnly)->worldCenter(),
                info->installationDirection(),
                info->horizontalAngle(),
                info->verticalAngle(),
                info->depressionAngle(),
                info->closeUpDistance()};
    }

    // The tests compare this with lists in the order of placing, so they rely on the keys coming
    // in that order.
    QList<int> activeIds() const
    {
        QList<int> ids;
        for (miid_t id : ExtIfBase<ExtPrState>(m_master, 0)->activeObjects().keys())
            ids.append(int(id));
        return ids;
    }

    // The rows the table shows highlighted, also any past its end.
    static QList<int> selectedRows(QQuickItem *table)
    {
        QObject *selection = QQmlProperty::read(table, "selection").value<QObject *>();
        QList<int> rows;
        // Asks for four rows more than the table has, because a highlight left behind on a removed
        // row would lie just past the end.
        for (int row = 0; row < QQmlProperty::read(table, "rowCount").toInt() + 4; ++row) {
            QVariant contains;
            // A function written in QML takes and returns QVariant, so the argument and the result
            // have to be declared as such.
            QMetaObject::invokeMethod(selection,
                                      "contains",
                                      Q_RETURN_ARG(QVariant, contains),
                                      Q_ARG(QVariant, row));
            if (contains.toBool())
                rows.append(row);
        }
        return rows;
    }

    // Takes in the objects merely chosen, by a hover or a growing rectangle, as well as the active
    // ones, so it can be used before a drop as well as after it.
    QList<int> chosenIds() const
    {
        const ExtIfBase<ExtPrState> state(m_master, 0);
        QList<int> ids;
        for (int id : ExtIfBase<ExtPrBundle3d>(m_master, 0)->memberIds()) {
            if (state->stateOfId(id)
                & (Object3dUtils::O3DStateChoice | Object3dUtils::O3DStateActive))
                ids.append(id);
        }
        return ids;
    }

    int currentId() const
    {
        const QSharedPointer<BundleExtObject> current
            = ExtIfBase<ExtPrState>(m_master, 0)->currentObject();
        // Object ids must not be 0 for this to work, as 0 is the answer for no current object.
        return current ? int(current->id()) : 0;
    }

    // Placed with the add tool, by a click on the floor; the new object is the current one.
    int place(const QSharedPointer<BundleExtObject> &entry, const QPoint &at)
    {
        const ExtIfBase<ExtPrBundle3d> placed(m_master, 0);
        // The new object is recognised as the member that was not in this list, since the click
        // itself returns no id.
        const QList<int> before = placed->memberIds();
        OperationModeController::instance()->setAddingLayoutableMiIdAndChangeToAddMode(entry->id());
        QTest::mouseMove(m_window, at);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        // The add tool gives the mode back once the object is placed. If that does not happen in
        // time the result is 0, the same as when no new member is found.
        if (!QTest::qWaitFor([&] {
                return OperationModeController::instance()->operationMode()
                       == OperationModeController::OperateItems;
            }))
            return 0;
        for (int id : placed->memberIds()) {
            if (!before.contains(id))
                return id;
        }
        return 0;
    }

    int placeCube(const QPoint &at)
    {
        const ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        const int id = place(catalogue->findByDesign(QStringLiteral("Object::BasicCube")), at);
        // The pointer still stands over the new cube; moving it away keeps it from counting as a
        // hover in the test that follows.
        rest();
        return id;
    }

    // A camera looking along +x from left of the centre, its whole view field in sight.
    int placeCamera(int model)
    {
        const ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        // The zoom comes before the click, because it decides which floor point lies 200 pixels
        // left of the centre.
        setZoom(kCameraZoom);
        const int id = place(catalogue->findByCameraId(model), viewCentre() + QPoint(-200, 0));
        rest();
        return id;
    }

    void setZoom(int percent)
    {
        QQuickItem *tools = m_window->findChild<QQuickItem *>("toolsForTopsideBaseView");
        // Calls the QML function by its name; its untyped parameter has to be passed as a
        // QVariant.
        QVERIFY(QMetaObject::invokeMethod(tools, "setZoomPercent", Q_ARG(QVariant, percent)));
    }

    // Past the tracer's thinning interval, with the pointer off every object.
    void rest()
    {
        // The first pause keeps this move from being dropped as too close to the one before, the
        // second lets it take effect before anything else is sent.
        QTest::qWait(40);
        QTest::mouseMove(m_window, QPoint(2, 2));
        QTest::qWait(40);
    }

    void hover(const QPoint &at)
    {
        QTest::qWait(40);
        // Goes one pixel beside the target first, so that the second move is a real one even if
        // the pointer was already there.
        QTest::mouseMove(m_window, at + QPoint(1, 0));
        QTest::qWait(40);
        QTest::mouseMove(m_window, at);
        QTest::qWait(40);
    }

    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Hovering first brings the marks and the hit result up to date for the place that is
        // about to be pressed.
        hover(at);
        QTest::mouseClick(m_window, Qt::LeftButton, modifiers, at);
        QTest::qWait(40);
    }

    void drag(const QPoint &from,
              const QPoint &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const std::function<void()> &during = {})
    {
        // The press takes what the pointer is over, so the pointer has to rest on the starting
        // point before the button goes down.
        hover(from);
        dragInSteps(m_window, from, to, Qt::LeftButton, modifiers, 8, during);
    }

    // The drag was one undo step, which gives back exactly what was before.
    void checkOneUndoStep(const std::function<bool()> &restored)
    {
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(restored());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    // Created through loadMainWindow and deleted in cleanupTestCase. The window items below are
    // found by name in what it loaded and are not deleted here.
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_view = nullptr;
    Scene3dMouseOpMarkerVM *m_tool = nullptr;
    Scene3dMouseTracer *m_tracer = nullptr;
    Scene3dMouseSlideAndRotateVM *m_slide = nullptr;
    Object3dOpMarkOtherVM *m_marks = nullptr;
    Object3dOpMarkCameraVM *m_cameraMarks = nullptr;
    // The level of the model that holds the placed objects, their states and the catalogue of what
    // can be placed.
    ExtObject *m_master = nullptr;
    // The level that supplies the camera's viewport and matrix for the conversions between pixels
    // and world points.
    ExtObject *m_viewLevel = nullptr;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_OperateItemsView)

#include "tst_OperateItemsView.moc"
