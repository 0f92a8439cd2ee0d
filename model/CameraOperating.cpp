/*
 * Holds the geometry that the handle drags share. A press reads handle positions, stores a drag
 * plane and finds the press point on it; later mouse positions are projected onto that same plane
 * and compared with the press. The plane members must therefore be set before any projection.
 * Helpers report failure by returning false, which the derived handlers pass on.
 */
#include "model/CameraOperating.h"

#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/Object3dOpMarkCamera.h"
#include "render/mesh/GeometryMath.h"

#include <cmath>

namespace {

// Serves both as the shortest usable plane normal and as the length below which a vector has no
// direction to measure an angle from.
constexpr float kMinimumLength = 1e-6f;

} // namespace

// The info is dereferenced without a null check and is kept for the handler's whole life, so it
// must be non-null and outlive the handler.
CameraOperating::CameraOperating(CameraOpInfo *info)
    : m_info(info)
{}

CameraOperating::~CameraOperating() = default;

// Reads the handle afresh at each call, so a drag step sees where it is now rather than at the
// press. The output is untouched when the handle is missing.
bool CameraOperating::markPosition(int mark, QVector3D &position) const
{
    const Object3dOpMarkCamera *handle = m_info->opMark(mark);
    if (!handle)
        return false;
    position = handle->worldPosition();
    return true;
}

bool CameraOperating::hemisphereMarkPosition(int mark, QVector3D &position) const
{
    const Object3dOpMarkCamera *handle = m_info->opMarkHemisphere(mark);
    if (!handle)
        return false;
    position = handle->worldPosition();
    return true;
}

bool CameraOperating::setDragPlane(const QVector3D &normal, double distance)
{
    const double length = double(normal.length());
    if (!std::isfinite(length) || !std::isfinite(distance) || !(length >= kMinimumLength))
        return false;
    // Both parts are divided by the same length, which leaves the plane where it was: normal (0,
    // 0, 2) with distance 6 becomes (0, 0, 1) with distance 3, still z = 3.
    m_planeNormal = normal / float(length);
    m_planeDistance = distance / length;
    return true;
}

bool CameraOperating::setDragPlaneThroughPressPoint()
{
    // Only the facing plane's direction is used; its distance comes from the press point, which
    // must already be set.
    QVector3D normal;
    double distance = 0;
    GeometryMath::planeFromNormalAndPoint(m_info->opPlaneNormal(), m_pressPoint, normal, distance);
    return setDragPlane(normal, distance);
}

bool CameraOperating::projectOntoDragPlane(const QPoint &point, QVector3D &world) const
{
    return GeometryMath::screenPosToPlaneInFront(QPointF(point),
                                                 m_info->viewport(),
                                                 m_info->projectionMatrix(),
                                                 m_planeNormal,
                                                 m_planeDistance,
                                                 world);
}

bool CameraOperating::commonPress(const QPoint &point)
{
    if (m_info->cameraOperator().isInvalid())
        return false;
    QVector3D a;
    QVector3D b;
    if (!markPosition(CameraOpEnum::CameraOpMarkCenter, m_centre)
        || !markPosition(CameraOpEnum::CameraOpMarkA, a)
        || !markPosition(CameraOpEnum::CameraOpMarkB, b))
        return false;
    QVector3D normal;
    double distance = 0;
    GeometryMath::planeFromThreePoints(m_centre, a, b, normal, distance);
    // The order matters: the projection reads the plane that setDragPlane has just stored.
    return setDragPlane(normal, distance) && projectOntoDragPlane(point, m_pressPoint);
}

bool CameraOperating::isZeroLength(const QVector3D &v)
{
    // Written as a negated comparison so that a NaN length also counts as zero.
    return !(v.length() >= kMinimumLength);
}

float CameraOperating::radiansBetween(const QVector3D &a, const QVector3D &b)
{
    return GeometryMath::angleBetweenVectors3d(a, b);
}

float CameraOperating::degreesBetween(const QVector3D &a, const QVector3D &b)
{
    return GeometryMath::angleBetweenVectors3d(a, b) * GeometryMath::kRadiansToDegreesF;
}
