/*
 * Converts the turn of a dragged side line about the camera into a new viewing angle. The press
 * keeps the starting angle and the press point; each drag step brings the mouse position into the
 * current view triangle, measures the signed sweep from the press point and sets the angle from
 * the starting value, so steps do not accumulate errors.
 */
#include "model/CameraOperatingSideLine.h"

#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "render/mesh/GeometryMath.h"

#include <cmath>

CameraOperatingSideLine::CameraOperatingSideLine(CameraOpInfo *info)
    : CameraOperating(info)
{}

bool CameraOperatingSideLine::press(const QPoint &point)
{
    m_pressed = false;
    if (!commonPress(point))
        return false;
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    if (info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview) {
        m_startAngle = camera->horizontalAngle();
        // Must follow commonPress, which supplies the press point; that point lies in both the
        // view triangle and the new plane.
        if (!setDragPlaneThroughPressPoint())
            return false;
    } else {
        m_startAngle = camera->verticalAngle();
    }
    m_pressed = true;
    return true;
}

bool CameraOperatingSideLine::drag(const QPoint &point)
{
    QVector3D position;
    QVector3D a;
    QVector3D b;
    if (!m_pressed || !projectOntoDragPlane(point, position)
        || !markPosition(CameraOpEnum::CameraOpMarkA, a)
        || !markPosition(CameraOpEnum::CameraOpMarkB, b))
        return false;

    // Into the plane of the view triangle as it is now.
    const QVector3D normal = QVector3D::crossProduct(a - m_centre, b - m_centre);
    // With a unit normal, its dot product with the centre is the plane's distance. A and B are
    // read again at each step because the triangle can change during the drag.
    const QVector3D unitNormal = normal.normalized();
    QVector3D onTriangle;
    if (!GeometryMath::projectPointOntoPlane(position,
                                             unitNormal,
                                             double(QVector3D::dotProduct(unitNormal, m_centre)),
                                             onTriangle))
        return false;

    const QVector3D u = m_pressPoint - m_centre;
    const QVector3D w = onTriangle - m_centre;
    if (isZeroLength(u) || isZeroLength(w))
        return false;
    float sweep = degreesBetween(w, u);
    // Both cross products are normal to the triangle, so they point the same or opposite ways and
    // 45 degrees separates the cases cleanly. The same way means that the mouse moved in the sense
    // from B to A.
    if (radiansBetween(normal, QVector3D::crossProduct(w, u)) < float(std::atan(1.0)))
        sweep = -sweep;

    // The triangle opens evenly about its axis, so one side moves by half the change. From 60
    // degrees, dragging A outwards by 5 gives a sweep of -5 and 60 + 10 = 70; dragging B outwards
    // gives +5 and also 70.
    float angle = info()->opContext() == CameraOpEnum::CameraOpCtxSideLineA
                      ? m_startAngle - 2.0f * sweep
                      : m_startAngle + 2.0f * sweep;
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    if (info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview)
        camera.setHorizontalAngle(angle);
    else
        camera.setVerticalAngle(angle);
    return true;
}
