#pragma once

#include "model/CameraOperating.h"

// Drags the inside of the view triangle: the camera pans by the angle that the mouse sweeps
// about it in the overview, and tilts by it in the side view.
class CameraOperatingViewField : public CameraOperating
{
public:
    explicit CameraOperatingViewField(CameraOpInfo *info);

    bool press(const QPoint &point) override;
    bool drag(const QPoint &point) override;

private:
    bool towardViewer(QVector3D &direction) const;

    float m_startAngle = 0;
};
