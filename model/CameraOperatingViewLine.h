#pragma once

#include "model/CameraOperating.h"

// Drags the far line of the view triangle: the subject distance scales by how much farther
// from the camera the mouse is than the press point, measured across the line. A position 45
// degrees or more from the press direction (swinging about the camera) sets the close-up
// minimum.
class CameraOperatingViewLine : public CameraOperating
{
public:
    explicit CameraOperatingViewLine(CameraOpInfo *info);

    bool press(const QPoint &point) override;
    bool drag(const QPoint &point) override;

protected:
    // The common press, the start distance and the plane through the camera with the normal.
    bool pressAcross(const QPoint &point, const QVector3D &normal);
    // The scaled distance, and whether the position lies within 45 degrees of the press
    // direction; false when the position or the press cannot be measured.
    bool scaledDistance(const QPoint &point, float &distance, bool &withinReach) const;

private:
    QVector3D m_secondNormal;
    double m_secondDistance = 0;
    float m_startDistance = 0;
};
