/*
 * Checks how mouse drags and property changes of the view tool reach the 3D view: sliding,
 * rotating, distance, angle and projection. The Fixture sends presses, moves and releases through
 * a tracer to the tool, which writes the eye, centre and rotation to its view, and the tests read
 * them back from there. While a right drag runs, the tool also reports its kind to
 * OperationModeController. That object is one shared instance, so a drag that does not end
 * properly would be seen by later tests.
 */
#include "SceneViewChain.h"

#include "framework/ExtIfBase.h"
#include "model/ExtPr3dView.h"
#include "model/ModelComponents.h"
#include "render/mesh/GeometryMath.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dMouseTracer.h"

#include <QtTest>

#include <cmath>

namespace {

// The middle of the view is (200, 150). The tests rely on this when they choose points in the
// upper or lower half.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The tool of a 400 x 300 view bound to its level, with a tracer, in the top view.
struct Fixture
{
    Fixture()
    {
        // The tool is bound first and given its size last, because without a view a size changes
        // nothing but the tool itself.
        tool.initializeBy(&chain.view);
        tool.setMouseTracer(&tracer);
        tool.setViewDevicePixel(kWidth, kHeight);
    }

    ExtPr3dView *view() const { return ExtIfBase<ExtPr3dView>(tool.getExtObj(), 0).component(); }

    // The floor point under a screen point in the view of the moment.
    QVector3D floorUnder(const QPoint &point) const
    {
        // The plane has the normal (0, 0, 1) and the offset 0, which is the floor at z = 0. The
        // matrix is read at each call, so the same pixel gives another floor point after a slide.
        QVector3D world;
        GeometryMath::screenPointToPlane(point,
                                         view()->viewport(),
                                         view()->projectionViewMatrix(-1),
                                         QVector3D(0, 0, 1),
                                         0.0,
                                         world);
        return world;
    }

    // A drag of the button from one point to another in steps of at most 5 pixels, each move
    // reported.
    void drag(Qt::MouseButton button, QPoint from, QPoint to, int modifiers)
    {
        tracer.mousePressed(from.x(), from.y(), button, modifiers);
        QPoint at = from;
        while (at != to) {
            // Each axis is limited on its own, so the path need not be straight. From (200, 150)
            // to (230, 140) it goes to (205, 145) and (210, 140), then along x alone. If both
            // points are equal, no move is sent.
            at += QPoint(qBound(-5, to.x() - at.x(), 5), qBound(-5, to.y() - at.y(), 5));
            tracer.setMousePos(at, modifiers, false);
        }
        tracer.mouseReleased(to.x(), to.y(), button, modifiers);
    }

    // Members are destroyed in reverse order, so the tool goes first, while its tracer and view
    // still exist.
    SceneViewChain chain;
    Scene3dMouseTracer tracer;
    Scene3dMouseSlideAndRotateVM tool;
};

bool fuzzyEqual(const QVector3D &a, const QVector3D &b, float tolerance)
{
    // The tolerance is an absolute distance in world units, so the callers choose it to suit the
    // size of their values.
    return (a - b).length() <= tolerance;
}

QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

} // namespace

class tst_Scene3dMouseSlideAndRotateVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void startValuesReachTheView()
    {
        Fixture f;
        QCOMPARE(f.tool.handledMouseEvents(), 0x01CC);
        QCOMPARE(f.view()->viewport().size(), QSize(kWidth, kHeight));
        QVERIFY(!f.view()->isPerspective());
        QCOMPARE(f.view()->center(), QVector3D());
        // In the top view the eye is straight above the centre, at the tool's starting distance.
        QVERIFY(fuzzyEqual(f.view()->eye(), QVector3D(0, 0, 66.6f), 1e-4f));
        QCOMPARE(f.tool.s3dvCtx(), SceneUtils::S3dvCtxXY);
    }

    void unboundToolChangesOnlyItself()
    {
        Scene3dMouseSlideAndRotateVM tool;
        tool.setViewDevicePixel(100, 100);
        tool.setDistanceEyeFromCenter(10.0);
        // With no view to ask, the matrix is the identity and the axis pair stays that of the top
        // view.
        QCOMPARE(tool.viewRotMatrixOnQml(), QMatrix4x4());
        QCOMPARE(tool.s3dvCtx(), SceneUtils::S3dvCtxXY);
    }

    void distanceAndAngleApplyAtOnce()
    {
        Fixture f;
        f.tool.setDistanceEyeFromCenter(30.0);
        QVERIFY(fuzzyEqual(f.view()->eye(), QVector3D(0, 0, 30), 1e-4f));
        f.tool.setAngleDegrees(60.0);
        QCOMPARE(f.view()->angleOfView(), 60.0);
    }

    // The centre alone waits for the next application of the view.
    void lookAtCenterWaitsForTheNextApplication()
    {
        Fixture f;
        QSignalSpy changed(&f.tool, &Scene3dMouseSlideAndRotateVM::lookAtCenterChanged);
        f.tool.setLookAtCenter(QVector3D(1, 2, 0));
        f.tool.setLookAtCenter(QVector3D(1, 2, 0));
        // Setting the same centre a second time gives no signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.view()->center(), QVector3D());
        // The size is the same as before, yet the call still writes the whole view, and with it
        // the waiting centre.
        f.tool.setViewDevicePixel(kWidth, kHeight);
        QCOMPARE(f.view()->center(), QVector3D(1, 2, 0));
    }

    void lookAtRotationReadsZeroAndWritesTheRotation()
    {
        Fixture f;
        QSignalSpy changed(&f.tool, &Scene3dMouseSlideAndRotateVM::lookAtRotationChanged);
        QSignalSpy axis(&f.tool, &Scene3dMouseSlideAndRotateVM::s3dvCtxChanged);
        // The rotation is already zero here, so nothing changes and no signal is sent.
        f.tool.setLookAtRotation(QVector3D());
        QCOMPARE(changed.count(), 0);
        f.tool.setLookAtRotation(QVector3D(90, 0, 0));
        QCOMPARE(changed.count(), 1);
        // Reading gives zero even after 90 degrees were written. The real rotation has to be read
        // from the view.
        QCOMPARE(f.tool.lookAtRotation(), QVector3D());
        // Turning by 90 degrees about x takes the eye from above the centre to the negative y
        // side, at the same distance. The view then faces the XZ plane.
        QVERIFY(fuzzyEqual(f.view()->eye(), QVector3D(0, -66.6f, 0), 1e-3f));
        QCOMPARE(f.tool.s3dvCtx(), SceneUtils::S3dvCtxXZ);
        QCOMPARE(axis.count(), 1);
        f.tool.setLookAtRotation(QVector3D());
        // Zero counts as a change this time although the property read zero before: the new value
        // is compared with the rotation in effect, not with what the getter returns.
        QCOMPARE(changed.count(), 2);
        QVERIFY(fuzzyEqual(f.view()->eye(), QVector3D(0, 0, 66.6f), 1e-3f));
    }

    void viewChangesReachQml()
    {
        Fixture f;
        QSignalSpy matrices(&f.tool, &Scene3dMouseSlideAndRotateVM::viewRotMatrixOnQmlChanged);
        f.tool.setLookAtRotation(QVector3D(30, 0, 0));
        QVERIFY(matrices.count() > 0);
        // The tool hands on the view's own matrix, so both have to agree after a change.
        QCOMPARE(f.tool.viewRotMatrixOnQml(), f.view()->viewRotMatrixOnQml());
    }

    void dragStarts_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("rightDragMode");

        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        using S = Scene3dMouseSlideAndRotateVM;
        using O = OperationModeController;
        // The last column is None for each left drag, also for one that slides, because the shared
        // mode describes right drags alone.
        QTest::newRow("left slides")
            << int(Qt::LeftButton) << 0 << int(S::OpTypSlide) << int(O::None);
        QTest::newRow("left with shift does nothing")
            << int(Qt::LeftButton) << shift << int(S::OpTypNormal) << int(O::None);
        QTest::newRow("left with ctrl does nothing")
            << int(Qt::LeftButton) << ctrl << int(S::OpTypNormal) << int(O::None);
        QTest::newRow("right with ctrl slides")
            << int(Qt::RightButton) << ctrl << int(S::OpTypSlide) << int(O::Slide);
        QTest::newRow("right rotates")
            << int(Qt::RightButton) << 0 << int(S::OpTypRotation) << int(O::Rotate);
        QTest::newRow("right with shift does nothing")
            << int(Qt::RightButton) << shift << int(S::OpTypNormal) << int(O::None);
        QTest::newRow("right with ctrl and shift does nothing")
            << int(Qt::RightButton) << (ctrl | shift) << int(S::OpTypNormal) << int(O::None);
    }

    void dragStarts()
    {
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(int, operation);
        QFETCH(int, rightDragMode);
        Fixture f;
        // Left rotation goes before left slide, so it has to be off for the first row to reach the
        // slide.
        f.tool.setLeftRotateEnabled(false);
        f.tracer.mousePressed(200, 200, button, modifiers);
        f.tracer.setMousePos(QPoint(230, 180), modifiers, false);
        QCOMPARE(int(f.tool.operation()), operation);
        QCOMPARE(OperationModeController::instance()->rightDragMode(), rightDragMode);
        // A slide shows in the centre and a rotation in the eye, so either one counts as movement.
        const bool moved = f.view()->center() != QVector3D()
                           || !fuzzyEqual(f.view()->eye(), QVector3D(0, 0, 66.6f), 1e-4f);
        // The view must move exactly when the row expects an operation. This also catches a drag
        // that reports none but still changes the view.
        QCOMPARE(moved, operation != Scene3dMouseSlideAndRotateVM::OpTypNormal);
        f.tracer.mouseReleased(230, 180, button, modifiers);
        QCOMPARE(f.tool.operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::None));
    }

    void leftRotationWinsOverLeftSlide()
    {
        Fixture f;
        f.tracer.mousePressed(200, 200, Qt::LeftButton, 0);
        f.tracer.setMousePos(QPoint(210, 200), 0, false);
        // Both left drags are still enabled here, and the rotation is taken. The centre stays, so
        // no slide has run along with it.
        QCOMPARE(f.tool.operation(), Scene3dMouseSlideAndRotateVM::OpTypRotation);
        QCOMPARE(f.view()->center(), QVector3D());
    }

    void disabledDragsDoNothing()
    {
        Fixture f;
        f.tool.setLeftSlideEnabled(false);
        f.tool.setLeftRotateEnabled(false);
        f.tool.setRightSlideEnabled(false);
        f.tool.setRightRotateEnabled(false);
        // These three drags would rotate or slide by the left button, rotate by the right one and
        // slide by the right one with Ctrl if the switches were on.
        f.drag(Qt::LeftButton, {100, 100}, {150, 120}, 0);
        f.drag(Qt::RightButton, {100, 100}, {150, 120}, 0);
        f.drag(Qt::RightButton, {100, 100}, {150, 120}, Qt::ControlModifier);
        QCOMPARE(f.view()->center(), QVector3D());
        QVERIFY(fuzzyEqual(f.view()->eye(), QVector3D(0, 0, 66.6f), 1e-4f));
    }

    // The floor point under the start of the drag stays under the mouse.
    void slideKeepsTheFloorPointUnderTheMouse_data()
    {
        QTest::addColumn<bool>("perspective");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("orthographic, short") << false << QPoint(200, 150) << QPoint(230, 140);
        QTest::newRow("orthographic, long") << false << QPoint(20, 280) << QPoint(390, 10);
        QTest::newRow("perspective, short") << true << QPoint(200, 150) << QPoint(180, 170);
        QTest::newRow("perspective, long") << true << QPoint(40, 40) << QPoint(360, 260);
    }

    void slideKeepsTheFloorPointUnderTheMouse()
    {
        QFETCH(bool, perspective);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        Fixture f;
        // The projection is chosen before the floor point is taken, since the same pixel meets the
        // floor elsewhere in perspective.
        f.tool.setViewMode(perspective);
        const QVector3D grabbed = f.floorUnder(from);
        QSignalSpy centre(&f.tool, &Scene3dMouseSlideAndRotateVM::lookAtCenterChanged);
        f.drag(Qt::RightButton, from, to, Qt::ControlModifier);
        QVERIFY(centre.count() > 0);
        QCOMPARE(f.view()->center(), f.tool.lookAtCenter());
        // The floor point is looked up again with the view after the drag. A small error in each 5
        // pixel step would add up over the long rows and show here.
        QVERIFY2(fuzzyEqual(f.floorUnder(to), grabbed, 1e-3f),
                 qPrintable(text(f.floorUnder(to)) + " instead of " + text(grabbed)));
    }

    void nearlyLevelSlideMovesOnlyAcross()
    {
        Fixture f;
        f.tool.setLookAtCenter(QVector3D(0, 0, 1));
        // At 88 degrees the view is only 2 degrees from level, where a few pixels up or down span
        // a great stretch of floor. The drag therefore runs purely sideways, and the centre must
        // keep its height of 1.
        f.tool.setLookAtRotation(QVector3D(88, 0, 0));
        f.drag(Qt::RightButton, {200, 150}, {260, 150}, Qt::ControlModifier);
        const QVector3D centre = f.tool.lookAtCenter();
        QCOMPARE(centre.z(), 1.0f);
        QVERIFY(std::abs(centre.x()) > 1.0f);
    }

    // A horizontal turn in the lower half goes the other way from one in the upper half.
    void rotationSignFollowsTheHalfOfTheView()
    {
        Fixture lower;
        // The press at y = 250 is below the middle at 150, the other one at y = 50 is above it.
        // The 30 pixels are the same in both.
        lower.drag(Qt::RightButton, {100, 250}, {130, 250}, 0);
        Fixture upper;
        upper.drag(Qt::RightButton, {100, 50}, {130, 50}, 0);
        const QVector3D upLower = lower.view()->up();
        const QVector3D upUpper = upper.view()->up();
        const float toLower = GeometryMath::angleBetweenVectors3d(QVector3D(0, 1, 0), upLower);
        const float toUpper = GeometryMath::angleBetweenVectors3d(QVector3D(0, 1, 0), upUpper);
        // Here 30 pixels turn the view by 30 degrees. The angle between two vectors has no sign,
        // so these two checks alone cannot tell the directions apart.
        QVERIFY(std::abs(toLower * GeometryMath::kRadiansToDegreesF - 30.0f) < 0.01f);
        QVERIFY(std::abs(toUpper * GeometryMath::kRadiansToDegreesF - 30.0f) < 0.01f);
        QVERIFY(QVector3D::crossProduct(upLower, upUpper).z() != 0.0f);
        // Opposite turns of 30 degrees lie 60 degrees apart; turns in the same direction would
        // give 0.
        QVERIFY(std::abs(GeometryMath::angleBetweenVectors3d(upLower, upUpper)
                             * GeometryMath::kRadiansToDegreesF
                         - 60.0f)
                < 0.01f);
    }

    void rotationLeavesThePlanView()
    {
        Fixture f;
        QVERIFY(f.view()->is2dPlanView());
        // A drag along y tilts the view, which is then no longer a plan. Asking for the plan view
        // afterwards brings it back.
        f.drag(Qt::RightButton, {100, 100}, {100, 130}, 0);
        QVERIFY(!f.view()->is2dPlanView());
        f.tool.setIs2dPlanView(true);
        QVERIFY(f.view()->is2dPlanView());
    }

    // Thousands of small turns must not change the eye distance.
    void longRotationKeepsTheEyeDistance()
    {
        Fixture f;
        f.tool.setLookAtCenter(QVector3D(3, 4, 0));
        f.tool.setDistanceEyeFromCenter(40.0);
        f.tracer.mousePressed(200, 100, Qt::RightButton, 0);
        QPoint at(200, 100);
        for (int i = 0; i < 5000; ++i) {
            // The uneven steps mix both axes and directions while drifting slowly: the last point
            // is (1868, 1532), far outside the view. The drag has to go on there too.
            at += QPoint(i % 3 == 0 ? 3 : -1, i % 7 < 3 ? 2 : -1);
            f.tracer.setMousePos(at, 0, false);
        }
        f.tracer.mouseReleased(at.x(), at.y(), Qt::RightButton, 0);
        const float distance = (f.view()->eye() - f.view()->center()).length();
        QVERIFY2(std::abs(distance - 40.0f) < 1e-3f, qPrintable(QString::number(distance)));
        // The rotation must stay of unit length. If rounding were allowed to build up over the
        // 5000 turns, the eye distance would drift with it.
        QVERIFY(std::abs(f.tool.rotation().length() - 1.0f) < 1e-6f);
    }

    void viewModeAndDevicePixels()
    {
        Fixture f;
        f.tool.setViewMode(true);
        QVERIFY(f.tool.viewModeIsPerspective());
        QVERIFY(f.view()->isPerspective());
        f.tool.setViewDevicePixel(200, 100);
        QCOMPARE(f.view()->viewport().size(), QSize(200, 100));
        QCOMPARE(f.tool.viewDevicePixel(), QSize(200, 100));
    }

    void rightDropAlwaysClearsTheRightDragMode()
    {
        Fixture f;
        f.tracer.mousePressed(100, 100, Qt::RightButton, 0);
        f.tracer.setMousePos(QPoint(120, 100), 0, false);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::Rotate));
        // A left drag begins while the right button is still down. Its drop returns the operation
        // to normal, so the later right drop finds no operation running and must clear the shared
        // mode all the same.
        f.tracer.mousePressed(120, 100, Qt::LeftButton, 0);
        f.tracer.setMousePos(QPoint(130, 100), 0, false);
        f.tracer.mouseReleased(130, 100, Qt::LeftButton, 0);
        QCOMPARE(f.tool.operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);
        f.tracer.mouseReleased(130, 100, Qt::RightButton, 0);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::None));
    }

    // A drag whose mouse grab is taken away, or whose tracer goes, ends as a drop.
    void cancelledDragsEnd()
    {
        Fixture f;
        f.tracer.mousePressed(100, 100, Qt::RightButton, 0);
        f.tracer.setMousePos(QPoint(120, 100), 0, false);
        // No release follows, so the cancel alone has to end the operation and clear the shared
        // mode.
        f.tracer.mouseCanceled();
        QCOMPARE(f.tool.operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::None));

        f.tracer.mousePressed(100, 100, Qt::RightButton, Qt::ControlModifier);
        f.tracer.setMousePos(QPoint(120, 100), Qt::ControlModifier, false);
        // The tracer itself lives on in the fixture and is just detached. The tool can get no
        // release from it any more, so it has to end the slide at this moment.
        f.tool.setMouseTracer(nullptr);
        QCOMPARE(f.tool.operation(), Scene3dMouseSlideAndRotateVM::OpTypNormal);
        QCOMPARE(OperationModeController::instance()->rightDragMode(),
                 int(OperationModeController::None));
    }
};

// Runs without a window or GUI application, as the mouse events are plain calls to the tracer.
QTEST_GUILESS_MAIN(tst_Scene3dMouseSlideAndRotateVM)
#include "tst_Scene3dMouseSlideAndRotateVM.moc"
