/*
 * Turns the whole view by dragging inside the view triangle: the pan in the overview, the tilt in
 * the side view. The press stores the starting angle and the arm from the centre to the press
 * point. Each drag step measures the angle from that arm to the one through the mouse, then gives
 * it a sign from the triangle's normal, the drag's own normal and, in the overview, the direction
 * to the viewer. The result is added to or subtracted from the starting angle.
 */
#include "model/CameraOperatingViewField.h"

#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/Object3dOpMarkCamera.h"
#include "render/mesh/GeometryMath.h"

#include <QVector4D>

#include <cmath>

CameraOperatingViewField::CameraOperatingViewField(CameraOpInfo *info)
    : CameraOperating(info)
{}

bool CameraOperatingViewField::press(const QPoint &point)
{
    m_pressed = false;
    if (!commonPress(point))
        return false;
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    if (info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview) {
        m_startAngle = camera->installationDirection();
        if (!setDragPlaneThroughPressPoint())
            return false;
        // The centre is moved into the new drag plane so that both arms lie in it and the sweep is
        // a pure turn within that plane. From here on it may differ from the centre handle's
        // position.
        QVector3D centre;
        if (!GeometryMath::projectPointOntoPlane(m_centre, m_planeNormal, m_planeDistance, centre))
            return false;
        m_centre = centre;
    } else {
        m_startAngle = camera->depressionAngle();
    }
    m_pressed = true;
    return true;
}

// From the far end of the view ray under the centre handle to its near end.
bool CameraOperatingViewField::towardViewer(QVector3D &direction) const
{
    const Object3dOpMarkCamera *centre = info()->opMark(CameraOpEnum::CameraOpMarkCenter);
    if (!centre)
        return false;
    bool invertible = false;
    const QMatrix4x4 inverse = info()->projectionMatrix().inverted(&invertible);
    if (!invertible)
        return false;
    const QVector3D ndc = GeometryMath::screenPosToNdc(centre->posOnView(), info()->viewport());
    // Depths 0 and 1 are the two ends of the view ray. The inverse projection gives homogeneous
    // points, so each must be divided by its w, and a zero w has no finite point.
    const QVector4D nearPoint = inverse * QVector4D(ndc.x(), ndc.y(), 0, 1);
    const QVector4D farPoint = inverse * QVector4D(ndc.x(), ndc.y(), 1, 1);
    if (nearPoint.w() == 0.0f || farPoint.w() == 0.0f)
        return false;
    direction = nearPoint.toVector3D() / nearPoint.w() - farPoint.toVector3D() / farPoint.w();
    return std::isfinite(direction.x()) && std::isfinite(direction.y())
           && std::isfinite(direction.z());
}

bool CameraOperatingViewField::drag(const QPoint &point)
{
    QVector3D position;
    QVector3D a;
    QVector3D b;
    QVector3D viewer;
    if (!m_pressed || !projectOntoDragPlane(point, position)
        || !markPosition(CameraOpEnum::CameraOpMarkA, a)
        || !markPosition(CameraOpEnum::CameraOpMarkB, b) || !towardViewer(viewer))
        return false;
    const QVector3D u = m_pressPoint - m_centre;
    const QVector3D w = position - m_centre;
    if (isZeroLength(u) || isZeroLength(w))
        return false;
    const QVector3D triangleNormal = QVector3D::crossProduct(a - m_centre, b - m_centre);
    const QVector3D dragNormal = QVector3D::crossProduct(u, w);
    // Four times atan(1) is pi, so this is 90 degrees in radians; below it two directions count as
    // facing the same way.
    const float rightAngle = float(2.0 * std::atan(1.0));

    // The measured angle has no sign; the tests below supply it.
    float sweep = degreesBetween(u, w);
    const bool overview = info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview;
    if (overview) {
        // Seen from below the turn reads the other way round.
        const float upTowardViewer = radiansBetween(viewer, info()->cameraUpAxis());
        const float triangleTowardViewer = radiansBetween(triangleNormal, viewer);
        // Flips when the up axis and the triangle's normal lie on the same side as seen by the
        // viewer, both towards or both away.
        if (upTowardViewer < rightAngle ? triangleTowardViewer < rightAngle
                                        : triangleTowardViewer >= rightAngle)
            sweep = -sweep;
    }
    // In the overview this can cancel the first flip. Seen from above with the up axis upwards, a
    // quarter turn from x to y flips twice if the triangle's normal points up and not at all if it
    // points down, giving +90 either way.
    if (radiansBetween(triangleNormal, dragNormal) < rightAngle)
        sweep = -sweep;

    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    if (overview) {
        // The sum is not wrapped here: a start of 350 with a sweep of 20 is passed on as 370.
        float direction = m_startAngle + sweep;
        camera.setInstallationDirection(direction);
    } else {
        // A drag of 10 degrees in the sense from A to B has a sweep of -10, so a depression of 30
        // becomes 40.
        float depression = m_startAngle - sweep;
        camera.setDepressionAngle(depression);
    }
    return true;
}
