/*
 * Exercises the bookkeeping a shader program does around drawing, without a GL context: state
 * kinds, pass counting, object filtering, matrix stacks and the estimate of a box's size on
 * screen. begin() opens a frame by creating the stacks and loading the pass counter, and end()
 * discards the stacks, so pushes and passes belong between the two. The screen tests use a program
 * with a known camera, give it one model matrix on stack 0 and compare screenExtent() with points
 * projected independently by pixelOf().
 */
#include "render/mesh/ShaderProgramInterface.h"

#include "NoGlProgram.h"

#include "render/mesh/CornerOnCube.h"

#include <QtTest>

namespace {

class TwoPassProgram : public NoGlProgram
{
public:
    int passCount() const override { return 2; }
};

// A frame of 1600 x 900 pixels seen through a 45 degree lens from the origin down -z, with
// the near plane at 1 and the far plane at 100.
class ViewedProgram : public NoGlProgram
{
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 900;

    // The frame is opened first because placeModel() needs the stacks that begin() creates; a push
    // without them would be lost. Both the viewport and the view projection are then remembered,
    // since a size in pixels depends on the two together.
    ViewedProgram()
    {
        begin(QRect());
        // QMatrix4x4 multiplies each new operation on the right, so this builds projection * view
        // and a point meets the view first. Swapping the two calls would change the result for any
        // camera that is not at the origin looking down -z.
        viewProjection.perspective(45.0f, float(kWidth) / kHeight, 1.0f, 100.0f);
        viewProjection.lookAt({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
        rememberViewport(QSize(kWidth, kHeight));
        rememberViewProjection(viewProjection);
    }

    // Keeps exactly one model matrix on stack 0. On the first call the stack is still empty, and
    // popping it just yields the identity.
    void placeModel(const QMatrix4x4 &model)
    {
        popMatrix(0);
        pushMatrix(0, model);
    }

    // Where a point of model space lands in pixels.
    QPointF pixelOf(const QVector3D &point) const
    {
        // Mapping a QVector3D includes the division by w, so the result is in -1 to 1 within the
        // frame; a point on the axis lands at (800, 450). This holds just for points in front of
        // the eye.
        const QVector3D ndc = viewProjection.map(topMatrix(0).map(point));
        return QPointF((ndc.x() + 1) * kWidth / 2, (ndc.y() + 1) * kHeight / 2);
    }

    void dropView() { forgetView(); }

    QMatrix4x4 viewProjection;
};

// Edge length 1 around the origin, so a placed box reaches 0.5 times its scale to either side
// along its own axes.
CornerOnCube unitBox()
{
    CornerOnCube box;
    box.extend({-0.5f, -0.5f, -0.5f});
    box.extend({0.5f, 0.5f, 0.5f});
    return box;
}

// A point is scaled first, then turned, then moved, as the calls multiply on the right. The scale
// therefore acts along the box's own axes.
QMatrix4x4 placed(const QVector3D &at,
                  const QVector3D &scale = {1, 1, 1},
                  const QQuaternion &turn = QQuaternion())
{
    QMatrix4x4 m;
    m.translate(at);
    m.rotate(turn);
    m.scale(scale);
    return m;
}

// Different x values make the matrices distinguishable, so the stack tests can tell which one they
// got back.
QMatrix4x4 translation(float x)
{
    QMatrix4x4 m;
    m.translate(x, 0, 0);
    return m;
}

} // namespace

class tst_ShaderProgramInterface : public QObject
{
    Q_OBJECT

private slots:
    void stateKinds()
    {
        NoGlProgram program;
        QCOMPARE(program.stateKinds(), QSet<int>({1, 3}));
        // What the renderer does before a view with flat fields of view.
        program.addStateKind(1);
        program.removeStateKind(2);
        QCOMPARE(program.stateKinds(), QSet<int>({1, 3}));
        // And before one without.
        program.addStateKind(2);
        program.removeStateKind(1);
        QCOMPARE(program.stateKinds(), QSet<int>({2, 3}));
    }

    void passesCountDown()
    {
        TwoPassProgram program;
        // The counter is loaded by begin(), so there is no pass before it even though passCount()
        // is 2.
        QVERIFY(!program.nextPass());
        program.begin(QRect());
        QVERIFY(program.nextPass());
        QCOMPARE(program.remainingPasses(), 1);
        QVERIFY(program.nextPass());
        QCOMPARE(program.remainingPasses(), 0);
        // Asking again after the last pass must not take the counter below zero.
        QVERIFY(!program.nextPass());
        QCOMPARE(program.remainingPasses(), 0);
    }

    void acceptObject_data()
    {
        QTest::addColumn<QList<int>>("excluded");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("flags");
        QTest::newRow("basic") << QList<int>{5} << 4 << 1 << true << 1;
        QTest::newRow("inactive") << QList<int>{} << 4 << 8 << true << 8;
        QTest::newRow("hidden") << QList<int>{} << 4 << 16 << false << 16;
        // Exclusion by id wins over the state: the object is refused and the flags read 16, as in
        // the hidden row, instead of the 1 passed in.
        QTest::newRow("excluded though basic") << QList<int>{3, 4} << 4 << 1 << false << 16;
        // 4100 is 4096 + 4; the combined value must come back whole, not cut to one bit.
        QTest::newRow("operated active") << QList<int>{} << 4 << 4100 << true << 4100;
    }

    void acceptObject()
    {
        QFETCH(QList<int>, excluded);
        QFETCH(int, id);
        QFETCH(int, state);
        QFETCH(bool, accepted);
        QFETCH(int, flags);
        NoGlProgram program;
        QCOMPARE(program.currentStateFlags(), 1);
        program.setExcludedIds(excluded);
        QCOMPARE(program.acceptObject(id, state), accepted);
        QCOMPARE(program.currentStateFlags(), flags);
    }

    void matrixStacks()
    {
        NoGlProgram program;
        // Outside a frame there are no stacks.
        QVERIFY(!program.hasMatrix());
        program.begin(QRect());
        QVERIFY(!program.hasMatrix(0));
        QVERIFY(!program.hasMatrix(1));
        program.pushMatrix(translation(1));
        program.pushMatrix(translation(2));
        // The calls without an index use stack 0, so this push must not disturb the two matrices
        // already there.
        program.pushMatrix(1, translation(7));
        QCOMPARE(program.topMatrix(), translation(2));
        QCOMPARE(program.topMatrix(1), translation(7));
        QCOMPARE(program.popMatrix(), translation(2));
        QCOMPARE(program.popMatrix(0), translation(1));
        QVERIFY(!program.hasMatrix());
        // Popping an empty stack is allowed and gives the identity, as does looking at its top.
        QCOMPARE(program.popMatrix(), QMatrix4x4());
        QCOMPARE(program.topMatrix(), QMatrix4x4());
        QVERIFY(program.hasMatrix(1));
        program.end();
        QVERIFY(!program.hasMatrix(1));
        QCOMPARE(program.topMatrix(1), QMatrix4x4());
    }

    // A stack index outside the stacks is ignored by push; pop and top give the identity.
    void stackIndexOutsideTheStacks_data()
    {
        QTest::addColumn<int>("stack");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past") << 2;
        QTest::newRow("far out") << 1000;
    }

    void stackIndexOutsideTheStacks()
    {
        QFETCH(int, stack);
        NoGlProgram program;
        program.begin(QRect());
        program.pushMatrix(0, translation(1));
        program.pushMatrix(stack, translation(9));
        QVERIFY(!program.hasMatrix(stack));
        QCOMPARE(program.topMatrix(stack), QMatrix4x4());
        QCOMPARE(program.popMatrix(stack), QMatrix4x4());
        // Catches an index that is clamped instead of ignored: -1 would have put translation(9) on
        // stack 0, and the large ones would have put it on stack 1.
        QCOMPARE(program.topMatrix(0), translation(1));
        QVERIFY(!program.hasMatrix(1));
    }

    void createMatrixStacksReplacesThem()
    {
        NoGlProgram program;
        program.createMatrixStacks(3);
        program.pushMatrix(2, translation(1));
        QVERIFY(program.hasMatrix(2));
        // Shrinking to one stack drops the old contents too: index 2 no longer exists and stack 0
        // starts empty.
        program.createMatrixStacks(1);
        QVERIFY(!program.hasMatrix(0));
        QVERIFY(!program.hasMatrix(2));
    }
    // A box is out of view only when nothing of it can reach the frame: beyond one clipping
    // plane as a whole.
    void boxesOutsideTheViewAreOutOfView_data()
    {
        QTest::addColumn<QVector3D>("at");
        QTest::addColumn<bool>("inView");
        QTest::newRow("ahead") << QVector3D(0, 0, -10) << true;
        QTest::newRow("behind the eye") << QVector3D(0, 0, 10) << false;
        // This box spans z from -0.5 to 0.5, so half of it lies behind the eye, where dividing by
        // w would flip the signs and could make it seem visible.
        QTest::newRow("beside the eye") << QVector3D(3, 0, 0) << false;
        QTest::newRow("far to the left") << QVector3D(-100, 0, -10) << false;
        QTest::newRow("above") << QVector3D(0, 30, -10) << false;
        // Depths 100.5 to 101.5 all lie past the far plane at 100, while the next row covers 99.7
        // to 100.7 and so still reaches into view.
        QTest::newRow("beyond the far plane") << QVector3D(0, 0, -101) << false;
        QTest::newRow("across the far plane") << QVector3D(0, 0, -100.2f) << true;
        QTest::newRow("across the near plane") << QVector3D(0, 0, -1) << true;
        // The frame's right edge lies at x = depth * tan(22.5) * 16 / 9: 7.73 at the box's
        // far side, depth 10.5.
        QTest::newRow("across the right edge") << QVector3D(8.1f, 0, -10) << true;
        // The left faces of these two boxes are at x = 7.6 and 7.8, one on either side of 7.73.
        QTest::newRow("just past the right edge") << QVector3D(8.3f, 0, -10) << false;
    }

    void boxesOutsideTheViewAreOutOfView()
    {
        QFETCH(QVector3D, at);
        QFETCH(bool, inView);
        ViewedProgram program;
        program.placeModel(placed(at));
        QCOMPARE(program.screenExtent(unitBox()).inView, inView);
    }

    // No stretch of the box may come out longer on screen than the extent says, whatever the
    // model matrix does; and the bound must not be far off for a plain placement.
    void pixelsPerUnitBoundsTheBoxOnScreen_data()
    {
        QTest::addColumn<QVector3D>("at");
        QTest::addColumn<QVector3D>("scale");
        QTest::addColumn<QQuaternion>("turn");
        const QQuaternion none;
        const QQuaternion tilted = QQuaternion::fromAxisAndAngle(QVector3D(1, 2, 3).normalized(),
                                                                 50);
        QTest::newRow("ahead") << QVector3D(0, 0, -10) << QVector3D(1, 1, 1) << none;
        QTest::newRow("far off the axis") << QVector3D(6, 3, -10) << QVector3D(1, 1, 1) << none;
        QTest::newRow("near") << QVector3D(0.5f, 0, -2) << QVector3D(1, 1, 1) << none;
        QTest::newRow("far") << QVector3D(-10, 5, -80) << QVector3D(2, 2, 2) << none;
        QTest::newRow("stretched and turned")
            << QVector3D(1, -1, -6) << QVector3D(3, 0.2f, 1) << tilted;
    }

    void pixelsPerUnitBoundsTheBoxOnScreen()
    {
        QFETCH(QVector3D, at);
        QFETCH(QVector3D, scale);
        QFETCH(QQuaternion, turn);
        ViewedProgram program;
        program.placeModel(placed(at, scale, turn));
        const ShaderProgramInterface::ScreenExtent extent = program.screenExtent(unitBox());
        QVERIFY(extent.inView);
        QVERIFY(qIsFinite(extent.pixelsPerUnit));
        const float step = 1e-3f;
        float largest = 0;
        for (int i = 0; i < 27; ++i) {
            // Counts i in base 3 to visit corners, edge middles, face centres and the centre. For
            // i = 5 the digits are 2, 1, 0, which gives (0.5, 0, -0.5).
            const QVector3D point((i % 3 - 1) * 0.5f, (i / 3 % 3 - 1) * 0.5f, (i / 9 - 1) * 0.5f);
            for (const QVector3D &direction : {QVector3D(1, 0, 0),
                                               QVector3D(0, 1, 0),
                                               QVector3D(0, 0, 1),
                                               QVector3D(1, 1, 1).normalized()}) {
                // The step is taken in model space, before the model matrix, so the quotient is in
                // pixels per model unit, like the extent. In the "ahead" row, a step along x on
                // the front face at depth 9.5 gives about 1086 / 9.5 = 114.
                const QPointF moved = program.pixelOf(point + direction * step)
                                      - program.pixelOf(point);
                largest = std::max(largest, float(std::hypot(moved.x(), moved.y())) / step);
            }
        }
        // The small factor absorbs float rounding in the finite differences.
        QVERIFY2(largest <= extent.pixelsPerUnit * 1.001f,
                 qPrintable(QStringLiteral("%1 > %2").arg(largest).arg(extent.pixelsPerUnit)));
        // An infinite or hugely inflated bound would pass the check above, so it must also stay
        // within eight times the largest measured value.
        QVERIFY2(extent.pixelsPerUnit < largest * 8,
                 qPrintable(QStringLiteral("%1 vs %2").arg(extent.pixelsPerUnit).arg(largest)));
    }

    void withoutAViewEveryBoxIsInViewAndLarge()
    {
        ViewedProgram program;
        // With the view known, this box behind the eye would be out of view, so inView below can
        // only come from dropping the view.
        program.placeModel(placed({0, 0, 10}));
        program.dropView();
        const ShaderProgramInterface::ScreenExtent extent = program.screenExtent(unitBox());
        QVERIFY(extent.inView);
        QVERIFY(qIsInf(extent.pixelsPerUnit));
        // Nor does a box reaching behind the eye get a size.
        ViewedProgram near;
        // The box covers depths from -0.3 to 0.7. Depth 0 is among them, where the projected size
        // has no upper limit, hence infinity.
        near.placeModel(placed({0, 0, -0.2f}));
        QVERIFY(qIsInf(near.screenExtent(unitBox()).pixelsPerUnit));
    }
};

QTEST_GUILESS_MAIN(tst_ShaderProgramInterface)
#include "tst_ShaderProgramInterface.moc"
