/*
 * Turns a mouse drag into a new close-up distance by comparing two lengths measured from the
 * camera. A successful press must come first: it stores the start distance and a plane through
 * m_centre whose normal runs along the line between marks A and B. drag then projects the press
 * point and the current position onto that plane, so movement along the line changes nothing. Each
 * drag scales the distance stored at the press, not the last one written, so errors do not add up.
 */
#include "model/CameraOperatingViewLine.h"

#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "render/mesh/GeometryMath.h"

#include <cmath>

namespace {

constexpr float kMinimumDistance = 0.1f;

} // namespace

CameraOperatingViewLine::CameraOperatingViewLine(CameraOpInfo *info)
    : CameraOperating(info)
{}

bool CameraOperatingViewLine::press(const QPoint &point)
{
    // Cleared first, so that a press without both marks leaves drag refusing instead of using an
    // earlier press's plane.
    m_pressed = false;
    QVector3D a;
    QVector3D b;
    if (!markPosition(CameraOpEnum::CameraOpMarkA, a)
        || !markPosition(CameraOpEnum::CameraOpMarkB, b))
        return false;
    m_pressed = pressAcross(point, a - b);
    return m_pressed;
}

bool CameraOperatingViewLine::pressAcross(const QPoint &point, const QVector3D &normal)
{
    if (!commonPress(point))
        return false;
    m_startDistance = info()->cameraOperator()->closeUpDistance();
    const QVector3D unitNormal = normal.normalized();
    // Coinciding marks give a zero normal, which normalized() leaves at zero and which defines no
    // plane.
    if (isZeroLength(unitNormal))
        return false;
    GeometryMath::planeFromNormalAndPoint(unitNormal, m_centre, m_secondNormal, m_secondDistance);
    return true;
}

bool CameraOperatingViewLine::scaledDistance(const QPoint &point,
                                             float &distance,
                                             bool &withinReach) const
{
    QVector3D position;
    QVector3D pressFoot;
    QVector3D foot;
    if (!m_pressed || !projectOntoDragPlane(point, position)
        || !GeometryMath::projectPointOntoPlane(m_pressPoint,
                                                m_secondNormal,
                                                m_secondDistance,
                                                pressFoot)
        || !GeometryMath::projectPointOntoPlane(position, m_secondNormal, m_secondDistance, foot))
        return false;
    const QVector3D r1 = pressFoot - m_centre;
    const QVector3D r2 = foot - m_centre;
    // A press on the camera's own line across the far line gives no length to scale by.
    if (isZeroLength(r1))
        return false;
    withinReach = radiansBetween(r1, r2) < float(std::atan(1.0));
    // With a start distance of 4, a press 2 from the camera and a position now 3 away, the result
    // is 4 * 3 / 2 = 6.
    distance = m_startDistance * r2.length() / r1.length();
    return std::isfinite(distance);
}

bool CameraOperatingViewLine::drag(const QPoint &point)
{
    float distance = 0;
    bool withinReach = false;
    if (!scaledDistance(point, distance, withinReach))
        return false;
    float value = withinReach ? distance : kMinimumDistance;
    info()->cameraOperator().setCloseUpDistance(value);
    return true;
}
