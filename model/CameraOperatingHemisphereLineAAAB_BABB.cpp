/*
 * Changes the close-up distance by dragging a hemisphere edge. The press derives a measuring
 * direction from two hemisphere marks and passes it to the view-line base, which also supplies the
 * scaled distance for each drag step. The marks are constructor parameters, so a derived class can
 * reuse the whole drag for another pair of edges.
 */
#include "model/CameraOperatingHemisphereLineAAAB_BABB.h"

#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"

CameraOperatingHemisphereLineAAAB_BABB::CameraOperatingHemisphereLineAAAB_BABB(CameraOpInfo *info)
    : CameraOperatingHemisphereLineAAAB_BABB(info,
                                             CameraOpEnum::CameraOpMarkHemisphereAA,
                                             CameraOpEnum::CameraOpMarkHemisphereAB)
{}

CameraOperatingHemisphereLineAAAB_BABB::CameraOperatingHemisphereLineAAAB_BABB(CameraOpInfo *info,
                                                                               int firstMark,
                                                                               int secondMark)
    : CameraOperatingViewLine(info)
    , m_firstMark(firstMark)
    , m_secondMark(secondMark)
{}

bool CameraOperatingHemisphereLineAAAB_BABB::press(const QPoint &point)
{
    m_pressed = false;
    QVector3D first;
    QVector3D second;
    if (!hemisphereMarkPosition(m_firstMark, first) || !hemisphereMarkPosition(m_secondMark, second))
        return false;
    m_pressed = pressAcross(point, first - second);
    return m_pressed;
}

bool CameraOperatingHemisphereLineAAAB_BABB::drag(const QPoint &point)
{
    float distance = 0;
    bool withinReach = false;
    if (!scaledDistance(point, distance, withinReach))
        return false;
    // A position out of reach leaves the distance alone but still counts as a handled step, unlike
    // a failed measurement, which returns false.
    if (withinReach)
        info()->cameraOperator().setCloseUpDistance(distance);
    return true;
}
