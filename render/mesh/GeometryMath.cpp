/*
 * Offers stateless helpers for transforms, angles, planes, picking, view fitting, snapping and
 * pixel hit tests. Picking turns a screen position into normalised device coordinates, maps it
 * through the inverted view-projection to two world points, and cuts the line through them with a
 * plane. A plane is a normal n and a distance d with n·x = d, where n need not have unit length. A
 * function that reports failure by false leaves its output argument unwritten. Angles between
 * vectors are in radians; Euler, axis and view angles are in degrees.
 */
#include "render/mesh/GeometryMath.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace GeometryMath {

bool isFinite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool isFinite(const QQuaternion &q)
{
    return std::isfinite(q.scalar()) && std::isfinite(q.x()) && std::isfinite(q.y())
           && std::isfinite(q.z());
}

bool isFinite(const QMatrix4x4 &m)
{
    const float *data = m.constData();
    for (int i = 0; i < 16; ++i) {
        if (!std::isfinite(data[i]))
            return false;
    }
    return true;
}

bool hasZeroComponent(const QVector3D &v)
{
    return v.x() == 0.0f || v.y() == 0.0f || v.z() == 0.0f;
}

bool isZeroLength(const QQuaternion &q)
{
    const double lengthSquared = double(q.scalar()) * double(q.scalar())
                                 + double(q.x()) * double(q.x()) + double(q.y()) * double(q.y())
                                 + double(q.z()) * double(q.z());
    // The fuzzy test treats a squared length up to 1e-12 as zero, which is a length of about 1e-6.
    return qFuzzyIsNull(lengthSquared);
}

namespace {

constexpr double kParallelLimit = 0.001;
constexpr float kSnapMinimumSquaredLength = 1.1920929e-07f;

// NaN fails the comparison too, so a broken direction counts as parallel.
bool intersectAlong(const QVector3D &origin,
                    const QVector3D &direction,
                    const QVector3D &planeNormal,
                    double planeDistance,
                    QVector3D &point)
{
    const double denominator = QVector3D::dotProduct(planeNormal, direction);
    if (!(std::abs(denominator) >= kParallelLimit))
        return false;
    // Solves n·(origin + t·direction) = d for t. A negative t is accepted, so the hit may lie
    // behind the origin.
    const float t = float(-(double(QVector3D::dotProduct(planeNormal, origin)) - planeDistance)
                          / denominator);
    point = origin + t * direction;
    return true;
}

// The y term adds the top edge, as the inverse in ndcToScreenPos subtracts it.
QVector3D ndcOf(const QPointF &position, const QRect &viewport)
{
    const int w = viewport.width();
    const int h = viewport.height();
    // The first pixel maps to -1 and the last to 1, hence w - 1: with width 101 and left 0, x = 50
    // gives 0. A viewport one pixel wide or less would divide by zero or turn the axis round, so
    // it gives 0.
    const double x = w > 1 ? (position.x() - viewport.left()) / double(w - 1) * 2 - 1 : 0.0;
    const double y = h > 1 ? -((viewport.top() + position.y()) / double(h - 1) * 2 - 1) : 0.0;
    return QVector3D(float(x), float(y), 0);
}

// In double, so that equal vectors give exactly 0 and opposite ones exactly pi.
float vectorAngle(double dot, double lengthSquaredA, double lengthSquaredB)
{
    const double lengthProduct = std::sqrt(lengthSquaredA * lengthSquaredB);
    // A zero vector has no direction; the result is then 0 instead of NaN.
    if (lengthProduct == 0.0)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN. The angle is unsigned,
    // from 0 to pi, so callers that need a turning sense add the sign themselves.
    return float(std::acos(std::clamp(dot / lengthProduct, -1.0, 1.0)));
}

} // namespace

QMatrix4x4 buildTransformMatrix(const QVector3D *translate,
                                const QVector3D *scale,
                                const QQuaternion *rotation,
                                const QMatrix4x4 *base)
{
    QMatrix4x4 m;
    if (base)
        m = *base;
    // Each call multiplies from the right, so a point is scaled first, then rotated, translated
    // and finally mapped by the base. Point (1,0,0) with scale (2,1,1), 90 degrees about z and
    // translation (5,0,0) goes to (2,0,0), (0,2,0) and (5,2,0).
    if (translate)
        m.translate(*translate);
    if (rotation)
        m.rotate(*rotation);
    if (scale)
        m.scale(*scale);
    return m;
}

QVector3D transformPoint(const QVector3D &point,
                         const QVector3D *translate,
                         const QVector3D *scale,
                         const QQuaternion *rotation,
                         const QMatrix4x4 *base)
{
    return buildTransformMatrix(translate, scale, rotation, base).map(point);
}

QVector3D multiplyVectorsScaled(const QVector3D &a, const QVector3D &b, double factor)
{
    const QVector3D product = a * b;
    return QVector3D(float(product.x() * factor),
                     float(product.y() * factor),
                     float(product.z() * factor));
}

QVector3D divideVectorsScaled(const QVector3D &a, double divisor, const QVector3D &b)
{
    // The first argument is the divisor: a = (2,4,5), divisor 2 and b = (8,8,10) give (2,1,1). No
    // component of a may be zero, which hasZeroComponent() can tell beforehand.
    const QVector3D quotient = b / a;
    return QVector3D(float(quotient.x() / divisor),
                     float(quotient.y() / divisor),
                     float(quotient.z() / divisor));
}

QVector3D scaleVector(const QVector3D &v, double factor)
{
    return QVector3D(float(v.x() * factor), float(v.y() * factor), float(v.z() * factor));
}

QVector3D scaleVectorByRatio(double numerator, double denominator, const QVector3D &v)
{
    return scaleVector(v, numerator / denominator);
}

QVector3D divideVector(const QVector3D &v, double divisor)
{
    return QVector3D(float(v.x() / divisor), float(v.y() / divisor), float(v.z() / divisor));
}

QVector3D copyVector(const QVector3D &v)
{
    return v;
}

QQuaternion quaternionFromEulerAngles(const QVector3D &angles)
{
    // The rightmost factor acts first, so the turn about z is applied before y and x. This is not
    // the order of QQuaternion::fromEulerAngles, so the two cannot be exchanged.
    return QQuaternion::fromAxisAndAngle(1, 0, 0, angles.x())
           * QQuaternion::fromAxisAndAngle(0, 1, 0, angles.y())
           * QQuaternion::fromAxisAndAngle(0, 0, 1, angles.z());
}

void quaternionToAxisAndAngle(const QQuaternion &q, float &x, float &y, float &z, float &angle)
{
    // In a unit quaternion this is the squared sine of half the angle. Near zero there is no
    // usable axis, so turns below about 0.36 degrees come back as four zeros.
    const float lengthSquared = q.x() * q.x() + q.y() * q.y() + q.z() * q.z();
    if (std::abs(lengthSquared) <= 1e-5f) {
        x = y = z = angle = 0.0f;
        return;
    }
    x = q.x();
    y = q.y();
    z = q.z();
    // Scales the axis to unit length. Scalar 0.7071 with z 0.7071 has a squared length of 0.5, so
    // z becomes 1 and the angle 90 degrees.
    if (std::abs(lengthSquared - 1.0f) > 1e-5f) {
        const float length = std::sqrt(lengthSquared);
        x /= length;
        y /= length;
        z /= length;
    }
    // A quaternion that is not of unit length must not make acos give NaN.
    angle = 2.0f * std::acos(std::clamp(q.scalar(), -1.0f, 1.0f)) * kRadiansToDegreesF;
}

float angleBetweenVectors2d(const QVector2D &a, const QVector2D &b)
{
    const double ax = a.x();
    const double ay = a.y();
    const double bx = b.x();
    const double by = b.y();
    return vectorAngle(ax * bx + ay * by, ax * ax + ay * ay, bx * bx + by * by);
}

float angleBetweenVectors3d(const QVector3D &a, const QVector3D &b)
{
    const double ax = a.x();
    const double ay = a.y();
    const double az = a.z();
    const double bx = b.x();
    const double by = b.y();
    const double bz = b.z();
    return vectorAngle(ax * bx + ay * by + az * bz,
                       ax * ax + ay * ay + az * az,
                       bx * bx + by * by + bz * bz);
}

float convertViewAngle(double angle, double ratio)
{
    // Divides the tangent of the half angle by the ratio, then turns it back into a full angle: 90
    // degrees with ratio 2 gives 2·atan(0.5), about 53.13 degrees.
    const double t = std::tan(angle * 0.5 * kDegreesToRadians);
    const float x = float(ratio / t);
    const double y = std::atan(double(1.0f / x));
    return float(y) * kRadiansToDegreesF * 2;
}

void planeFromNormalAndPoint(const QVector3D &normal,
                             const QVector3D &point,
                             QVector3D &planeNormal,
                             double &planeDistance)
{
    planeNormal = normal;
    planeDistance = QVector3D::dotProduct(normal, point);
}

void planeFromThreePoints(const QVector3D &p1,
                          const QVector3D &p2,
                          const QVector3D &p0,
                          QVector3D &planeNormal,
                          double &planeDistance)
{
    // Exchanging p1 and p2 flips the normal and the distance together, which is still the same
    // plane. Points on one line give a zero normal, which the intersection functions then refuse.
    planeNormal = QVector3D::crossProduct(p1 - p0, p2 - p0);
    planeDistance = QVector3D::dotProduct(p0, planeNormal);
}

bool intersectLineWithPlane(const QVector3D &p0,
                            const QVector3D &p1,
                            const QVector3D &planeNormal,
                            double planeDistance,
                            QVector3D &point)
{
    // Unit length keeps the parallel limit independent of how far apart the points are. Equal
    // points give a zero direction and so false. The line runs on past both points.
    return intersectAlong(p0, (p1 - p0).normalized(), planeNormal, planeDistance, point);
}

bool projectPointOntoPlane(const QVector3D &point,
                           const QVector3D &planeNormal,
                           double planeDistance,
                           QVector3D &foot)
{
    if (!(planeNormal.length() >= kParallelLimit))
        return false;
    // The direction is the unit normal while the plane keeps the original one, so the denominator
    // is the normal's length. Normal (0,0,2), distance 4 and point (1,1,5) give t = -3 and the
    // foot (1,1,2).
    return intersectAlong(point, planeNormal.normalized(), planeNormal, planeDistance, foot);
}

void lineEquation2d(const QPointF &p1, const QPointF &p2, double &a, double &b, double &c)
{
    // The line is a·x + b·y + c = 0, with (a, b) as long as the segment, so a distance needs a
    // division by that length. Points (0,1) and (2,1) give 0, -2 and 2, which is y = 1. Equal
    // points give zeros.
    a = p2.y() - p1.y();
    b = -(p2.x() - p1.x());
    c = p1.y() * (p2.x() - p1.x()) - p1.x() * (p2.y() - p1.y());
}

QPointF projectPointOnLine2d(const QPointF &point, double a, double b, double c)
{
    const double lengthSquared = a * a + b * b;
    if (lengthSquared == 0.0)
        return point;
    const double t = (a * point.x() + b * point.y() + c) / lengthSquared;
    return QPointF(point.x() - t * a, point.y() - t * b);
}

QVector3D screenPosToNdc(const QPoint &point, const QRect &viewport)
{
    return ndcOf(QPointF(point), viewport);
}

QPointF ndcToScreenPos(const QVector3D &ndc, const QRect &viewport)
{
    // The right edge is the last pixel, not one past it: left 10 and width 101 put -1 at 10, 0 at
    // 60 and 1 at 110.
    const double x = viewport.left() + (ndc.x() + 1.0) * 0.5 * (viewport.width() - 1);
    const double y = (1.0 - (ndc.y() + 1.0) * 0.5) * (viewport.height() - 1) - viewport.top();
    return QPointF(x, y);
}

QPoint ndcToScreenPoint(const QVector3D &ndc, const QRect &viewport)
{
    const QPointF position = ndcToScreenPos(ndc, viewport);
    return QPoint(qRound(position.x()), qRound(position.y()));
}

void screenPosToWorldRay(const QPointF &position,
                         const QRect &viewport,
                         const QMatrix4x4 &viewProjection,
                         QVector3D &nearPoint,
                         QVector3D &farPoint)
{
    const QVector3D ndc = ndcOf(position, viewport);
    bool invertible = false;
    QMatrix4x4 inverse = viewProjection.inverted(&invertible);
    // With the identity in place of a missing inverse, the two points are the device coordinates
    // themselves, and the caller gets no sign of it.
    if (!invertible)
        inverse = QMatrix4x4();
    nearPoint = inverse.map(QVector3D(ndc.x(), ndc.y(), 0));
    farPoint = inverse.map(QVector3D(ndc.x(), ndc.y(), 1));
}

void screenPointToWorldRay(const QPoint &point,
                           const QRect &viewport,
                           const QMatrix4x4 &viewProjection,
                           QVector3D &nearPoint,
                           QVector3D &farPoint)
{
    screenPosToWorldRay(QPointF(point), viewport, viewProjection, nearPoint, farPoint);
}

bool screenPosToPlane(const QPointF &position,
                      const QRect &viewport,
                      const QMatrix4x4 &viewProjection,
                      const QVector3D &planeNormal,
                      double planeDistance,
                      QVector3D &point)
{
    QVector3D nearPoint;
    QVector3D farPoint;
    screenPosToWorldRay(position, viewport, viewProjection, nearPoint, farPoint);
    return intersectLineWithPlane(nearPoint, farPoint, planeNormal, planeDistance, point);
}

bool screenPointToPlane(const QPoint &point,
                        const QRect &viewport,
                        const QMatrix4x4 &viewProjection,
                        const QVector3D &planeNormal,
                        double planeDistance,
                        QVector3D &worldPoint)
{
    return screenPosToPlane(QPointF(point),
                            viewport,
                            viewProjection,
                            planeNormal,
                            planeDistance,
                            worldPoint);
}

bool screenPosToPlaneInFront(const QPointF &position,
                             const QRect &viewport,
                             const QMatrix4x4 &viewProjection,
                             const QVector3D &planeNormal,
                             double planeDistance,
                             QVector3D &point)
{
    QVector3D nearPoint;
    QVector3D farPoint;
    screenPosToWorldRay(position, viewport, viewProjection, nearPoint, farPoint);
    // Kept apart from the output, so a hit rejected further down does not reach the caller.
    QVector3D hit;
    if (!intersectLineWithPlane(nearPoint, farPoint, planeNormal, planeDistance, hit)
        || !isFinite(hit))
        return false;
    // The ray's points lie at depth 0 and 1; the eye side starts at the near plane, depth -1.
    bool invertible = false;
    const QMatrix4x4 inverse = viewProjection.inverted(&invertible);
    if (invertible) {
        // Mapping the near point forward recovers the cursor's x and y, which are then taken back
        // at the near plane's depth. A hit before that point, seen along the ray, is refused.
        const QVector3D ndc = viewProjection.map(nearPoint);
        const QVector3D onNearPlane = inverse.map(QVector3D(ndc.x(), ndc.y(), -1));
        if (QVector3D::dotProduct(hit - onNearPlane, farPoint - nearPoint) < 0)
            return false;
    }
    point = hit;
    return true;
}

bool calculateFitDistance(int viewWidth,
                          int viewHeight,
                          double viewAngle,
                          double extentWidth,
                          double extentHeight,
                          double &distance)
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return false;
    // Written as a negated range so that NaN is refused too. The open ends keep the sine below
    // from being zero.
    if (!(viewAngle > 0.0 && viewAngle < 180.0))
        return false;
    if (!std::isfinite(extentWidth) || !std::isfinite(extentHeight))
        return false;
    // Rounded to tenths the height must not vanish; large heights skip qRound's int range.
    const double tenths = extentHeight * 10;
    if (tenths < 1.0 && qRound(tenths) <= 0)
        return false;

    const double viewAspect = double(viewWidth) / viewHeight;
    // A wide extent is turned into the height that the view shows at that width. In a 200 by 100
    // view, 40 by 10 has ratio 4 against 2, so the height becomes 40·100/200 = 20; at 90 degrees
    // the distance is 10.
    const double fitHeight = extentWidth / extentHeight <= viewAspect
                                 ? extentHeight
                                 : extentWidth * viewHeight / viewWidth;
    const double halfAngle = viewAngle * 0.5 * kDegreesToRadians;
    const double raw = (fitHeight * 0.5) * std::cos(halfAngle) / std::sin(halfAngle);
    distance = std::round(raw * 10) / 10;
    return true;
}

QRect rectCenteredAt(const QPoint &center, const QSize &size)
{
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(center);
    return rect;
}

int snapAngleTo45Degrees(float angle)
{
    const int whole = qRound(angle);
    int remainder = whole % 45;
    // The remainder of a negative number is negative in C++. Lifted into 0 to 44 it rounds alike
    // on both sides of zero: 67 gives 45, 68 gives 90, -30 gives -45 and -20 gives 0.
    if (remainder < 0)
        remainder += 45;
    return whole - remainder + (remainder > 22 ? 45 : 0);
}

QPoint snapPointTo45Degrees(const QPoint &origin, const QPoint &target)
{
    const QPoint offset = target - origin;
    // Equal points have no direction, and the division by the length below would give NaN.
    if (offset.isNull())
        return target;
    const double dx = offset.x();
    const double dy = offset.y();
    double theta = std::acos(std::clamp(dx / std::sqrt(dx * dx + dy * dy), -1.0, 1.0));
    // acos covers only 0 to 180 degrees, so the sign of dy picks the half plane.
    if (dy < 0)
        theta = -theta;
    const double snapped = snapAngleTo45Degrees(float(theta * kRadiansToDegrees))
                           * kDegreesToRadians;
    const double c = std::cos(snapped);
    const double s = std::sin(snapped);
    // Turned back onto the x axis only the x part is kept, then turned out again.
    const int along = qRound(dx * c + dy * s);
    // The result has whole coordinates: from (0,0), target (10,6) lies at 31 degrees, snaps to 45,
    // keeps 11 along the line and ends at (8,8).
    return origin + QPoint(qRound(along * c), qRound(along * s));
}

QVector2D snapVector2dTo45Degrees(const QVector2D &origin, const QVector2D &target)
{
    const QVector2D offset = target - origin;
    // Too short an offset has no dependable direction, so the target is returned unsnapped.
    if (offset.lengthSquared() < kSnapMinimumSquaredLength)
        return target;
    float theta = angleBetweenVectors2d(offset, QVector2D(1, 0));
    if (offset.y() < 0)
        theta = -theta;
    const int snapped = snapAngleTo45Degrees(theta * kRadiansToDegreesF);
    // Turns the snapped direction onto the x axis; its conjugate turns it back. Unlike the QPoint
    // version, the coordinates are not rounded.
    const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 0, 1, float(-snapped));
    const float along = turn.rotatedVector(QVector3D(offset, 0)).x();
    const QVector3D back = turn.conjugated().rotatedVector(QVector3D(along, 0, 0));
    return origin + QVector2D(back.x(), back.y());
}

QRect segmentHitRect(const QPoint &a, const QPoint &b, int lineWidth)
{
    const int w = std::max(lineWidth, 1);
    // Widens the segment's box by the line width. From (10,10) to (20,10) with width 5, half is 2
    // and the rectangle covers x 8 to 22 and y 8 to 12.
    const int half = (w - 1) / 2;
    return QRect(std::min(a.x(), b.x()) - half,
                 std::min(a.y(), b.y()) - half,
                 std::abs(a.x() - b.x()) + w,
                 std::abs(a.y() - b.y()) + w);
}

bool isPointNearSegment(const QPoint &point, const QPoint &a, const QPoint &b, int lineWidth)
{
    // The distance below is to the endless line, so this test is what cuts it off near the end
    // points.
    if (!segmentHitRect(a, b, lineWidth).contains(point))
        return false;
    double distance = 0.0;
    // Equal end points would give 0/0, so the distance stays 0 and the rectangle alone decides.
    if (a != b) {
        double la = 0.0;
        double lb = 0.0;
        double lc = 0.0;
        lineEquation2d(QPointF(a), QPointF(b), la, lb, lc);
        distance = std::abs(la * point.x() + lb * point.y() + lc) / std::sqrt(la * la + lb * lb);
    }
    return distance <= (lineWidth - 1) * 0.5;
}

bool isPointInTriangle(
    const QPoint &point, const QPoint &a, const QPoint &b, const QPoint &c, int lineWidth)
{
    // 64 bits: the products of large screen coordinates would overflow an int.
    const auto edge = [&point](const QPoint &from, const QPoint &to) {
        return qint64(from.x() - to.x()) * (point.y() - from.y())
               - qint64(from.y() - to.y()) * (point.x() - from.x());
    };
    const qint64 e1 = edge(a, c);
    const qint64 e2 = edge(b, a);
    const qint64 e3 = edge(c, b);
    // Equal signs on the three edges mean inside, and testing both signs accepts either winding. A
    // zero, for a point on an edge or a flat triangle, is left to the segment tests.
    if ((e1 > 0 && e2 > 0 && e3 > 0) || (e1 < 0 && e2 < 0 && e3 < 0))
        return true;
    return isPointNearSegment(point, a, b, lineWidth) || isPointNearSegment(point, b, c, lineWidth)
           || isPointNearSegment(point, c, a, lineWidth);
}

bool isPointInCenteredRect(const QPoint &center, const QSize &size, const QPoint &point)
{
    // The last pixel counts as inside: width 5 gives a half of 2, so centre 10 accepts x from 8 to
    // 12.
    const int halfWidth = (size.width() - 1) / 2;
    const int halfHeight = (size.height() - 1) / 2;
    return center.x() - halfWidth <= point.x() && point.x() <= center.x() + halfWidth
           && center.y() - halfHeight <= point.y() && point.y() <= center.y() + halfHeight;
}

bool isPointInCircle(const QPoint &center, int radius, const QPoint &point)
{
    const qint64 dx = point.x() - center.x();
    const qint64 dy = point.y() - center.y();
    // Compares squares, which needs no root and includes the rim: offset (3,4) with radius 5 gives
    // 25 <= 25. The products are 64 bits wide so that they do not overflow an int.
    return dx * dx + dy * dy <= qint64(radius) * radius;
}

} // namespace GeometryMath
