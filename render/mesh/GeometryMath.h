#pragma once

#include <QMatrix4x4>
#include <QPoint>
#include <QPointF>
#include <QQuaternion>
#include <QRect>
#include <QSize>
#include <QVector2D>
#include <QVector3D>

// Stateless 3D and 2D helpers shared by the scene model, the renderer and the views.
// A plane is a normal n (any length) and a distance d with n·x = d. A viewport has inclusive
// corners; screen y runs down, NDC y up. Angles are in degrees unless a name says otherwise.
// Functions that can fail return false and leave their output alone, so that callers can
// tell a miss from a hit at the origin.
namespace GeometryMath {

// Degree and radian factors, in double precision and as the single-precision computations
// use them.
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr float kRadiansToDegreesF = 57.29578f;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr float kDegreesToRadiansF = 0.017453292f;

// Validity tests of values that come from outside or from long computations.
bool isFinite(const QVector3D &v);
bool isFinite(const QQuaternion &q);
bool isFinite(const QMatrix4x4 &m);
bool hasZeroComponent(const QVector3D &v);
// Same threshold as QQuaternion::inverted(), which gives a zero quaternion below it.
bool isZeroLength(const QQuaternion &q);

// base · translate(t) · rotate(r) · scale(s); a null part is left out, a null base is identity.
QMatrix4x4 buildTransformMatrix(const QVector3D *translate,
                                const QVector3D *scale,
                                const QQuaternion *rotation,
                                const QMatrix4x4 *base);
QVector3D transformPoint(const QVector3D &point,
                         const QVector3D *translate,
                         const QVector3D *scale,
                         const QQuaternion *rotation,
                         const QMatrix4x4 *base);

QVector3D multiplyVectorsScaled(const QVector3D &a, const QVector3D &b, double factor);
// b / a / divisor per component, the inverse of multiplyVectorsScaled.
QVector3D divideVectorsScaled(const QVector3D &a, double divisor, const QVector3D &b);
QVector3D scaleVector(const QVector3D &v, double factor);
QVector3D scaleVectorByRatio(double numerator, double denominator, const QVector3D &v);
QVector3D divideVector(const QVector3D &v, double divisor);
QVector3D copyVector(const QVector3D &v);

// Rx(x) · Ry(y) · Rz(z) about the world axes: applied to a vector the z turn acts first.
QQuaternion quaternionFromEulerAngles(const QVector3D &angles);
// Axis (0, 0, 0) and angle 0 for a quaternion without a turn.
void quaternionToAxisAndAngle(const QQuaternion &q, float &x, float &y, float &z, float &angle);
// Radians; 0 when either vector has length 0.
float angleBetweenVectors2d(const QVector2D &a, const QVector2D &b);
float angleBetweenVectors3d(const QVector3D &a, const QVector3D &b);
// 2·atan(tan(angle / 2) / ratio): a view angle carried across an aspect ratio.
float convertViewAngle(double angle, double ratio);

void planeFromNormalAndPoint(const QVector3D &normal,
                             const QVector3D &point,
                             QVector3D &planeNormal,
                             double &planeDistance);
// Normal (p1 - p0) × (p2 - p0), not normalised.
void planeFromThreePoints(const QVector3D &p1,
                          const QVector3D &p2,
                          const QVector3D &p0,
                          QVector3D &planeNormal,
                          double &planeDistance);
// False when the line is (nearly) parallel to the plane or p0 equals p1.
bool intersectLineWithPlane(const QVector3D &p0,
                            const QVector3D &p1,
                            const QVector3D &planeNormal,
                            double planeDistance,
                            QVector3D &point);
// The foot of the perpendicular; false when the normal is shorter than 0.001.
bool projectPointOntoPlane(const QVector3D &point,
                           const QVector3D &planeNormal,
                           double planeDistance,
                           QVector3D &foot);
// a·x + b·y + c = 0 through both points.
void lineEquation2d(const QPointF &p1, const QPointF &p2, double &a, double &b, double &c);
// The foot of the perpendicular; the point itself when a and b are both 0.
QPointF projectPointOnLine2d(const QPointF &point, double a, double b, double c);

// A viewport axis of a single pixel maps to NDC 0 on that axis.
QVector3D screenPosToNdc(const QPoint &point, const QRect &viewport);
QPointF ndcToScreenPos(const QVector3D &ndc, const QRect &viewport);
QPoint ndcToScreenPoint(const QVector3D &ndc, const QRect &viewport);
// World points under the position at NDC depth 0 and 1; a singular matrix counts as identity.
void screenPosToWorldRay(const QPointF &position,
                         const QRect &viewport,
                         const QMatrix4x4 &viewProjection,
                         QVector3D &nearPoint,
                         QVector3D &farPoint);
void screenPointToWorldRay(const QPoint &point,
                           const QRect &viewport,
                           const QMatrix4x4 &viewProjection,
                           QVector3D &nearPoint,
                           QVector3D &farPoint);
// False when the view ray is parallel to the plane.
bool screenPosToPlane(const QPointF &position,
                      const QRect &viewport,
                      const QMatrix4x4 &viewProjection,
                      const QVector3D &planeNormal,
                      double planeDistance,
                      QVector3D &point);
bool screenPointToPlane(const QPoint &point,
                        const QRect &viewport,
                        const QMatrix4x4 &viewProjection,
                        const QVector3D &planeNormal,
                        double planeDistance,
                        QVector3D &worldPoint);
// As screenPosToPlane, but also false when the ray meets the plane behind the eye (nearer
// than the near plane) or at a non-finite point; a drag must not follow such a point.
bool screenPosToPlaneInFront(const QPointF &position,
                             const QRect &viewport,
                             const QMatrix4x4 &viewProjection,
                             const QVector3D &planeNormal,
                             double planeDistance,
                             QVector3D &point);
// Eye distance, to one decimal, at which the extent fits a view with that vertical angle.
// False for a view without pixels, an angle outside (0, 180) or an extent height below 0.05.
bool calculateFitDistance(int viewWidth,
                          int viewHeight,
                          double viewAngle,
                          double extentWidth,
                          double extentHeight,
                          double &distance);
QRect rectCenteredAt(const QPoint &center, const QSize &size);

// Whole degrees, not wrapped: a remainder of 0 to 22 snaps down, 23 to 44 up.
int snapAngleTo45Degrees(float angle);
QPoint snapPointTo45Degrees(const QPoint &origin, const QPoint &target);
QVector2D snapVector2dTo45Degrees(const QVector2D &origin, const QVector2D &target);

QRect segmentHitRect(const QPoint &a, const QPoint &b, int lineWidth);
bool isPointNearSegment(const QPoint &point, const QPoint &a, const QPoint &b, int lineWidth);
bool isPointInTriangle(
    const QPoint &point, const QPoint &a, const QPoint &b, const QPoint &c, int lineWidth);
// An even size accepts one pixel less than its size on that axis.
bool isPointInCenteredRect(const QPoint &center, const QSize &size, const QPoint &point);
bool isPointInCircle(const QPoint &center, int radius, const QPoint &point);

} // namespace GeometryMath
