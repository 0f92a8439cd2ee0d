/*
 * Checks free functions for transforms, angles, snapping, screen projection, planes, camera
 * distance and 2D hit tests against results that can be worked out by hand. Most groups are table
 * driven, with a data slot that supplies rows and a slot of the same name that runs once per row.
 * Functions that report failure through a bool are also checked for leaving their output alone, by
 * filling it beforehand with a value that no correct result would have. Pixel functions are
 * compared exactly, floating-point ones mostly with a tolerance.
 */
#include "render/mesh/GeometryMath.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace GeometryMath;

namespace {

bool near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-4f)
{
    return (a - b).length() <= tolerance;
}

// Looking straight down from (0, 0, 10) at the origin, x to the right, y up on the screen.
QMatrix4x4 topDownViewProjection(const QRect &viewport)
{
    // The casts make the ratio a float before dividing; with integers 640 / 480 would be 1.
    QMatrix4x4 projection;
    projection.perspective(60, float(viewport.width()) / viewport.height(), 0.1f, 100);
    QMatrix4x4 view;
    // The up vector must not be parallel to the viewing direction. Looking along z, y serves as
    // up.
    view.lookAt(QVector3D(0, 0, 10), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    // Matrices act from right to left on a point, so the view comes first and the projection
    // second.
    return projection * view;
}

} // namespace

class tst_GeometryMath : public QObject
{
    Q_OBJECT

private slots:
    void transforms()
    {
        const QVector3D p(1, 2, 3);
        QCOMPARE(transformPoint(p, nullptr, nullptr, nullptr, nullptr), p);

        // Scale first, then the turn, then the move.
        const QVector3D t(10, 0, 0);
        const QVector3D s(2, 1, 1);
        const QQuaternion r = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
        // Traced in order: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10,
        // 2, 0). The base matrix below acts last and triples this, move included.
        QVERIFY(near(transformPoint(QVector3D(1, 0, 0), &t, &s, &r, nullptr), QVector3D(10, 2, 0)));
        QMatrix4x4 base;
        base.scale(3);
        QVERIFY(near(transformPoint(QVector3D(1, 0, 0), &t, &s, &r, &base), QVector3D(30, 6, 0)));

        // The z turn acts first: x goes to y, then about x to z.
        const QQuaternion euler = quaternionFromEulerAngles(QVector3D(90, 0, 90));
        // Had the x turn come first, it would have left the x axis in place and the z turn would
        // have ended at (0, 1, 0).
        QVERIFY(near(euler.rotatedVector(QVector3D(1, 0, 0)), QVector3D(0, 0, 1)));

        // Works per component with a common factor: 1 * 2 * 0.5 = 1, 2 * 2 * 0.5 = 2 and 3 * 2 *
        // 0.5 = 3.
        QCOMPARE(multiplyVectorsScaled(QVector3D(1, 2, 3), QVector3D(2, 2, 2), 0.5),
                 QVector3D(1, 2, 3));
        // The last vector is divided by the first one times the factor. Here the divisor is 2 *
        // 0.5 = 1, so (1, 2, 3) comes back unchanged.
        QCOMPARE(divideVectorsScaled(QVector3D(2, 2, 2), 0.5, QVector3D(1, 2, 3)),
                 QVector3D(1, 2, 3));
        QCOMPARE(scaleVectorByRatio(3, 2, QVector3D(2, 4, 6)), QVector3D(3, 6, 9));
    }

    void quaternionToAxisAndAngle_data()
    {
        QTest::addColumn<QQuaternion>("q");
        QTest::addColumn<QVector3D>("axis");
        QTest::addColumn<float>("angle");

        // No rotation has no axis, so the axis is reported as zero instead of dividing by a zero
        // length.
        QTest::newRow("identity") << QQuaternion() << QVector3D(0, 0, 0) << 0.0f;
        QTest::newRow("60 about z")
            << QQuaternion::fromAxisAndAngle(0, 0, 1, 60) << QVector3D(0, 0, 1) << 60.0f;
        QTest::newRow("170 about -y")
            << QQuaternion::fromAxisAndAngle(0, -1, 0, 170) << QVector3D(0, -1, 0) << 170.0f;
        // A scalar of 2 lies outside the range of the arc cosine. The expected angle is 0, not
        // NaN, and not the roughly 28 degrees that normalising the quaternion first would give.
        QTest::newRow("not unit length")
            << QQuaternion(2, 0, 0, 0.5f) << QVector3D(0, 0, 1) << 0.0f;
    }

    void quaternionToAxisAndAngle()
    {
        QFETCH(QQuaternion, q);
        QFETCH(QVector3D, axis);
        QFETCH(float, angle);
        // Starting from -1 exposes an output that is never written, since the identity row expects
        // zeros.
        float x = -1;
        float y = -1;
        float z = -1;
        float a = -1;
        // The qualifier is needed: inside the class the plain name finds this test slot, which
        // hides the function of the same name.
        GeometryMath::quaternionToAxisAndAngle(q, x, y, z, a);
        QVERIFY(near(QVector3D(x, y, z), axis));
        QVERIFY2(std::abs(a - angle) < 1e-3f, qPrintable(QString::number(a)));
    }

    void angles()
    {
        // A zero vector has no direction, and dividing by its length would give NaN. The angle is
        // defined as 0 instead.
        QCOMPARE(angleBetweenVectors3d(QVector3D(0, 0, 0), QVector3D(1, 0, 0)), 0.0f);
        // Rounding can put the cosine of equal vectors slightly above 1, where the arc cosine is
        // NaN. The opposite vectors below test the other end, at -1.
        QCOMPARE(angleBetweenVectors3d(QVector3D(1, 2, 3), QVector3D(1, 2, 3)), 0.0f);
        QVERIFY(
            std::abs(angleBetweenVectors3d(QVector3D(1, 2, 3), QVector3D(-1, -2, -3)) - float(M_PI))
            < 1e-6f);
        QVERIFY(std::abs(angleBetweenVectors2d(QVector2D(1, 0), QVector2D(0, 5)) - float(M_PI_2))
                < 1e-6f);

        QVERIFY(std::abs(convertViewAngle(60, 1) - 60) < 1e-4f);
        // Half of 90 degrees has tangent 1, the ratio 2 halves it to 0.5, and twice its arc
        // tangent is about 53.13 degrees. A ratio of 1, as above, leaves the angle unchanged.
        QVERIFY(std::abs(convertViewAngle(90, 2) - 2 * std::atan(0.5) * 180 / M_PI) < 1e-4);
    }

    void snapAngle_data()
    {
        QTest::addColumn<float>("angle");
        QTest::addColumn<int>("snapped");

        QTest::newRow("22 down") << 22.0f << 0;
        QTest::newRow("23 up") << 23.0f << 45;
        // The angle is rounded to a whole degree before it is snapped, and halves go up: 22.5
        // becomes 23 and snaps to 45, while -22.5 becomes -22 and snaps to 0.
        QTest::newRow("22.5 rounds to 23") << 22.5f << 45;
        QTest::newRow("-22.5 rounds to -22") << -22.5f << 0;
        QTest::newRow("-23") << -23.0f << -45;
        QTest::newRow("multiple stays") << -135.0f << -135;
        QTest::newRow("67 down") << 67.0f << 45;
        // The result is not wrapped, so callers can receive 360 as well as 0.
        QTest::newRow("just under 360") << 359.7f << 360;
    }

    void snapAngle()
    {
        QFETCH(float, angle);
        QFETCH(int, snapped);
        QCOMPARE(snapAngleTo45Degrees(angle), snapped);
    }

    void snapPoint_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("snapped");

        // From the origin (5, 5).
        QTest::newRow("near the x axis") << QPoint(15, 8) << QPoint(15, 5);
        QTest::newRow("near the y axis") << QPoint(8, -5) << QPoint(5, -5);
        // The offset (10, 8) is projected onto the diagonal, which averages its parts to 9 and
        // gives (5 + 9, 5 + 9). The opposite diagonal does the same with -9.
        QTest::newRow("diagonal") << QPoint(15, 13) << QPoint(14, 14);
        QTest::newRow("opposite diagonal") << QPoint(-5, -3) << QPoint(-4, -4);
        // A zero offset has no direction to snap, so the point itself is returned.
        QTest::newRow("on the origin") << QPoint(5, 5) << QPoint(5, 5);
    }

    void snapPoint()
    {
        QFETCH(QPoint, target);
        QFETCH(QPoint, snapped);
        QCOMPARE(snapPointTo45Degrees(QPoint(5, 5), target), snapped);
    }

    void snapVector_data()
    {
        QTest::addColumn<QVector2D>("target");
        QTest::addColumn<QVector2D>("snapped");

        // From the origin (1, 1); the projection is exact, not rounded to whole numbers.
        QTest::newRow("near the x axis") << QVector2D(4.5f, 1.7f) << QVector2D(4.5f, 1);
        // The offset (3, 2) averages to 2.5 on the diagonal, giving 3.5 on both axes. Rounding as
        // in the pixel version would lose the half.
        QTest::newRow("diagonal") << QVector2D(4, 3) << QVector2D(3.5f, 3.5f);
        QTest::newRow("below the threshold") << QVector2D(1.0003f, 1) << QVector2D(1.0003f, 1);
    }

    void snapVector()
    {
        QFETCH(QVector2D, target);
        QFETCH(QVector2D, snapped);
        const QVector2D result = snapVector2dTo45Degrees(QVector2D(1, 1), target);
        QVERIFY2((result - snapped).length() < 1e-5f,
                 qPrintable(QStringLiteral("%1, %2").arg(result.x()).arg(result.y())));
    }

    void screenNdcRoundTrip_data()
    {
        QTest::addColumn<QRect>("viewport");
        QTest::newRow("at the origin") << QRect(0, 0, 640, 480);
        // The offset shows whether the viewport's position is taken into account, and the odd
        // width gives a span that differs from the even one above.
        QTest::newRow("offset") << QRect(100, 50, 321, 200);
    }

    void screenNdcRoundTrip()
    {
        QFETCH(QRect, viewport);
        const QPoint points[] = {viewport.topLeft(),
                                 viewport.bottomRight(),
                                 viewport.center(),
                                 viewport.topLeft() + QPoint(7, 13)};
        for (const QPoint &p : points) {
            QCOMPARE(ndcToScreenPoint(screenPosToNdc(p, viewport), viewport), p);
            // The unrounded position is checked too, because rounding to whole pixels could hide
            // an error of almost half a pixel.
            const QPointF unrounded = ndcToScreenPos(screenPosToNdc(p, viewport), viewport);
            QVERIFY(std::abs(unrounded.x() - p.x()) < 1e-3
                    && std::abs(unrounded.y() - p.y()) < 1e-3);
        }
    }

    void screenNdcCorners()
    {
        const QRect viewport(0, 0, 640, 480);
        QCOMPARE(screenPosToNdc(QPoint(0, 0), viewport), QVector3D(-1, 1, 0));
        // The outermost pixels map to exactly -1 and 1, so the span is width - 1: pixel 639 of 640
        // gives 1. The y axis is flipped, as screen rows count downwards.
        QCOMPARE(screenPosToNdc(QPoint(639, 479), viewport), QVector3D(1, -1, 0));
        QCOMPARE(ndcToScreenPoint(QVector3D(-1, 1, 0), viewport), QPoint(0, 0));
        QCOMPARE(ndcToScreenPoint(QVector3D(1, -1, 0), viewport), QPoint(639, 479));
    }

    void onePixelViewport()
    {
        // With one pixel the span width - 1 is 0, and a plain division would give infinity or NaN.
        // The middle of the range is returned instead, which keeps the ray finite.
        const QRect viewport(0, 0, 1, 1);
        QCOMPARE(screenPosToNdc(QPoint(0, 0), viewport), QVector3D(0, 0, 0));
        QVector3D nearPoint;
        QVector3D farPoint;
        screenPointToWorldRay(QPoint(0, 0), viewport, QMatrix4x4(), nearPoint, farPoint);
        QVERIFY(isFinite(nearPoint) && isFinite(farPoint));
    }

    // On x, -4.5 has to become -4. Rounding halves away from zero would give -5 and make pixels
    // left of the origin behave differently from those right of it.
    void negativeHalvesRoundUp()
    {
        // x: -5 + 0.5 = -4.5, y: 0.5 - 3 = -2.5.
        QCOMPARE(ndcToScreenPoint(QVector3D(0, 0, 0), QRect(-5, 3, 2, 2)), QPoint(-4, -2));
    }

    void planes()
    {
        QVector3D normal;
        double distance = 0;
        planeFromThreePoints(QVector3D(1, 0, 2),
                             QVector3D(0, 1, 2),
                             QVector3D(0, 0, 2),
                             normal,
                             distance);
        // The order of the points decides which way the normal faces. The edges from the first
        // point are (-1, 1, 0) and (-1, 0, 0), and their cross product points to +z.
        QCOMPARE(normal, QVector3D(0, 0, 1));
        QCOMPARE(distance, 2.0);
        planeFromNormalAndPoint(QVector3D(0, 2, 0), QVector3D(5, 3, 1), normal, distance);
        QCOMPARE(normal, QVector3D(0, 2, 0));
        // The given normal is kept at its length of 2, so the distance is the dot product 2 * 3 =
        // 6 and not the geometric distance 3. Normal and distance must always be used as a pair.
        QCOMPARE(distance, 6.0);
    }

    void intersectLine_data()
    {
        QTest::addColumn<QVector3D>("p0");
        QTest::addColumn<QVector3D>("p1");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<QVector3D>("point");

        // Plane z = 2, given with a normal of length 2.
        QTest::newRow("crossing") << QVector3D(1, 1, 0) << QVector3D(2, 1, 1) << true
                                  << QVector3D(3, 1, 2);
        QTest::newRow("parallel") << QVector3D(0, 0, 0) << QVector3D(1, 1, 0) << false
                                  << QVector3D();
        QTest::newRow("one point")
            << QVector3D(1, 1, 1) << QVector3D(1, 1, 1) << false << QVector3D();
    }

    void intersectLine()
    {
        QFETCH(QVector3D, p0);
        QFETCH(QVector3D, p1);
        QFETCH(bool, hit);
        QFETCH(QVector3D, point);
        // A value that no row expects, so a miss that still writes to the output is noticed.
        const QVector3D untouched(9, 9, 9);
        QVector3D result = untouched;
        QCOMPARE(intersectLineWithPlane(p0, p1, QVector3D(0, 0, 2), 4, result), hit);
        QVERIFY(near(result, hit ? point : untouched));
    }

    void projectOntoPlane()
    {
        QVector3D foot(9, 9, 9);
        // The plane is z = 2, because distance 4 belongs to a normal of length 2. Ignoring that
        // length would put the foot at z = 4.
        QVERIFY(projectPointOntoPlane(QVector3D(1, 2, 7), QVector3D(0, 0, 2), 4, foot));
        QVERIFY(near(foot, QVector3D(1, 2, 2)));
        foot = QVector3D(9, 9, 9);
        // A normal this short is refused, as dividing by its squared length would magnify rounding
        // errors. The foot keeps its earlier value.
        QVERIFY(!projectPointOntoPlane(QVector3D(1, 2, 7), QVector3D(0, 0, 0.0005f), 4, foot));
        QCOMPARE(foot, QVector3D(9, 9, 9));
    }

    void screenToPlane()
    {
        // An odd size has a true middle pixel: pixel 50 of 101 maps to exactly 0, so the ray
        // through it runs straight down the view axis.
        const QRect viewport(0, 0, 101, 101);
        const QMatrix4x4 viewProjection = topDownViewProjection(viewport);
        QVector3D point;
        QVERIFY(screenPointToPlane(QPoint(50, 50),
                                   viewport,
                                   viewProjection,
                                   QVector3D(0, 0, 1),
                                   0,
                                   point));
        QVERIFY(near(point, QVector3D(0, 0, 0)));
        // Right of the centre on screen is +x, above it +y.
        QVERIFY(screenPosToPlane(QPointF(100, 0),
                                 viewport,
                                 viewProjection,
                                 QVector3D(0, 0, 1),
                                 0,
                                 point));
        QVERIFY(point.x() > 1 && point.y() > 1 && std::abs(point.z()) < 1e-4f);

        // A ray straight down never meets a vertical plane through the centre.
        point = QVector3D(9, 9, 9);
        QVERIFY(!screenPointToPlane(QPoint(50, 50),
                                    viewport,
                                    viewProjection,
                                    QVector3D(1, 0, 0),
                                    0,
                                    point));
        QCOMPARE(point, QVector3D(9, 9, 9));
    }

    // A perspective eye at height 10 looking level along +y: rays above the middle of the
    // screen meet the floor only behind the eye.
    void screenToPlaneInFront_data()
    {
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QVector3D>("normal");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("found");
        QTest::newRow("floor below the middle")
            << QPointF(50, 90) << QVector3D(0, 0, 1) << 0.0 << true;
        QTest::newRow("floor above the middle")
            << QPointF(50, 10) << QVector3D(0, 0, 1) << 0.0 << false;
        // The same upward ray that misses the floor reaches this plane, since the ceiling at 20 is
        // above the eye at 10.
        QTest::newRow("ceiling above the middle")
            << QPointF(50, 10) << QVector3D(0, 0, 1) << 20.0 << true;
        // The endless line through the eye does cross this wall, so the row fails unless hits
        // behind the eye are rejected.
        QTest::newRow("wall behind the eye")
            << QPointF(50, 50) << QVector3D(0, 1, 0) << -5.0 << false;
        QTest::newRow("wall ahead") << QPointF(50, 50) << QVector3D(0, 1, 0) << 5.0 << true;
        QTest::newRow("parallel") << QPointF(50, 50) << QVector3D(0, 0, 1) << 0.0 << false;
    }

    void screenToPlaneInFront()
    {
        QFETCH(QPointF, position);
        QFETCH(QVector3D, normal);
        QFETCH(double, distance);
        QFETCH(bool, found);
        const QRect viewport(0, 0, 101, 101);
        QMatrix4x4 viewProjection;
        viewProjection.perspective(60.0f, 1.0f, 0.5f, 1000.0f);
        // The view looks along y, so z serves as the up vector. The call multiplies onto the
        // projection already stored, so the projection has to be set first.
        viewProjection.lookAt(QVector3D(0, 0, 10), QVector3D(0, 1, 10), QVector3D(0, 0, 1));
        QVector3D point(9, 9, 9);
        QCOMPARE(screenPosToPlaneInFront(position, viewport, viewProjection, normal, distance, point),
                 found);
        // A found point is checked against the plane equation instead of fixed coordinates, which
        // keeps the rows free of values that depend on the field of view.
        if (found)
            QVERIFY(std::abs(QVector3D::dotProduct(point, normal) - float(distance)) < 1e-3f);
        else
            QCOMPARE(point, QVector3D(9, 9, 9));
    }

    void lines2d()
    {
        double a = 0;
        double b = 0;
        double c = 0;
        // The two points lie on y = 1, so projecting (2, 5) keeps x and drops y to 1.
        lineEquation2d(QPointF(0, 1), QPointF(4, 1), a, b, c);
        QCOMPARE(projectPointOnLine2d(QPointF(2, 5), a, b, c), QPointF(2, 1));
        // With a and b both 0 there is no line, and dividing by a * a + b * b would fail. The
        // point comes back unchanged.
        QCOMPARE(projectPointOnLine2d(QPointF(2, 5), 0, 0, 3), QPointF(2, 5));
    }

    void fitDistance_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("extentWidth");
        QTest::addColumn<double>("extentHeight");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("distance");

        // At 90 degrees the tangent of the half angle is 1, so the distance is half the height: 10
        // / 2 = 5.
        QTest::newRow("90 degrees, tall extent")
            << 100 << 100 << 90.0 << 5.0 << 10.0 << true << 5.0;
        // The width decides here. At an aspect ratio of 2, a width of 40 needs a view height of
        // 20, which is more than the extent's own 10, so the distance is 20 / 2 = 10.
        QTest::newRow("wide extent") << 200 << 100 << 90.0 << 40.0 << 10.0 << true << 10.0;
        QTest::newRow("one decimal") << 100 << 100 << 90.0 << 1.0 << 2.46 << true << 1.2;
        // Half the height over the tangent of 30 degrees is 5 / 0.577, about 8.66, which is
        // rounded to one decimal.
        QTest::newRow("60 degrees") << 100 << 100 << 60.0 << 1.0 << 10.0 << true << 8.7;
        QTest::newRow("height rounds to 0") << 100 << 100 << 90.0 << 5.0 << 0.04 << false << 0.0;
        QTest::newRow("view height 0") << 100 << 0 << 90.0 << 5.0 << 10.0 << false << 0.0;
        QTest::newRow("view width 0") << 0 << 100 << 90.0 << 5.0 << 10.0 << false << 0.0;
        QTest::newRow("angle 0") << 100 << 100 << 0.0 << 5.0 << 10.0 << false << 0.0;
        QTest::newRow("angle 180") << 100 << 100 << 180.0 << 5.0 << 10.0 << false << 0.0;
        // Comparisons with NaN are false, so a check that only rejects angles that are too small
        // or too large would let this one through.
        QTest::newRow("angle NaN") << 100 << 100 << std::numeric_limits<double>::quiet_NaN() << 5.0
                                   << 10.0 << false << 0.0;
    }

    void fitDistance()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, angle);
        QFETCH(double, extentWidth);
        QFETCH(double, extentHeight);
        QFETCH(bool, ok);
        QFETCH(double, distance);
        // The value -1 is not a valid distance, so it shows that a refused input leaves the result
        // untouched.
        double result = -1;
        QCOMPARE(calculateFitDistance(width, height, angle, extentWidth, extentHeight, result), ok);
        QCOMPARE(result, ok ? distance : -1.0);
    }

    void centeredRect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");

        // About the centre (10, 20).
        QTest::newRow("odd, border") << QSize(3, 3) << QPoint(9, 21) << true;
        QTest::newRow("odd, outside") << QSize(3, 3) << QPoint(12, 20) << false;
        // A size of 4 reaches one pixel past the centre to the right and below, just as 3 does.
        // The point (10, 22) is two below the centre and therefore outside.
        QTest::newRow("even, border") << QSize(4, 4) << QPoint(11, 19) << true;
        QTest::newRow("even, one less") << QSize(4, 4) << QPoint(10, 22) << false;
    }

    void centeredRect()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QCOMPARE(isPointInCenteredRect(QPoint(10, 20), size, point), inside);
    }

    void rectAroundCentre()
    {
        QCOMPARE(rectCenteredAt(QPoint(10, 10), QSize(3, 3)), QRect(9, 9, 3, 3));
        // For an even size the centre cannot be in the middle. The rectangle covers 9 to 12, with
        // the additional pixel on the right and at the bottom.
        QCOMPARE(rectCenteredAt(QPoint(10, 10), QSize(4, 4)), QRect(9, 9, 4, 4));
    }

    void nearSegment_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");

        // Segment from (0, 0) to (10, 0).
        QTest::newRow("width 0, on the line") << 0 << QPoint(5, 0) << false;
        QTest::newRow("width 1, on the line") << 1 << QPoint(5, 0) << true;
        QTest::newRow("width 1, one off") << 1 << QPoint(5, 1) << false;
        // A width of 3 covers the line and one pixel on either side. The limit also holds past the
        // ends, where (12, 0) is two pixels away and misses.
        QTest::newRow("width 3, one off") << 3 << QPoint(5, -1) << true;
        QTest::newRow("width 3, two off") << 3 << QPoint(5, 2) << false;
        QTest::newRow("width 3, past the end") << 3 << QPoint(12, 0) << false;
    }

    void nearSegment()
    {
        QFETCH(int, width);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        QCOMPARE(isPointNearSegment(point, QPoint(0, 0), QPoint(10, 0), width), hit);
    }

    void hitRect()
    {
        // The ends are given in mixed order, so they are sorted per axis first. Both end pixels
        // count, giving 11 by 5, and width 3 adds one pixel on each side for 13 by 7.
        QCOMPARE(segmentHitRect(QPoint(10, 0), QPoint(0, 4), 3), QRect(-1, -1, 13, 7));
        QCOMPARE(segmentHitRect(QPoint(10, 0), QPoint(0, 4), 0), QRect(0, 0, 11, 5));
    }

    void triangle_data()
    {
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hit");

        // The rows repeat for both windings because a test based on the signs of edge products
        // would otherwise accept only one of them.
        for (bool clockwise : {true, false}) {
            const char *winding = clockwise ? "clockwise" : "counter-clockwise";
            QTest::addRow("%s, inside", winding) << clockwise << QPoint(3, 3) << 1 << true;
            QTest::addRow("%s, just outside, wide edge", winding)
                << clockwise << QPoint(5, -1) << 3 << true;
            // The point lies one pixel above the top edge. It is hit through the edge's width of 3
            // in the row before, but not with a width of 1.
            QTest::addRow("%s, just outside, thin edge", winding)
                << clockwise << QPoint(5, -1) << 1 << false;
            QTest::addRow("%s, far away", winding) << clockwise << QPoint(20, 20) << 3 << false;
        }
    }

    void triangle()
    {
        QFETCH(bool, clockwise);
        QFETCH(QPoint, point);
        QFETCH(int, width);
        QFETCH(bool, hit);
        const QPoint a(0, 0);
        const QPoint b(10, 0);
        const QPoint c(0, 10);
        // Swapping the last two corners reverses the winding while the triangle stays the same.
        // The first order is clockwise as seen on a screen, where y grows downwards.
        const bool result = clockwise ? isPointInTriangle(point, a, b, c, width)
                                      : isPointInTriangle(point, a, c, b, width);
        QCOMPARE(result, hit);
    }

    void circle()
    {
        // The offset (3, 4) has a length of exactly 5, so the border belongs to the circle. The
        // offset (4, 4) below is about 5.66 long and lies outside.
        QVERIFY(isPointInCircle(QPoint(1, 1), 5, QPoint(4, 5)));
        QVERIFY(!isPointInCircle(QPoint(1, 1), 5, QPoint(5, 5)));
    }
};

QTEST_GUILESS_MAIN(tst_GeometryMath)
#include "tst_GeometryMath.moc"
