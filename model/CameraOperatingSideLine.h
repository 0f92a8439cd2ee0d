#pragma once

#include "model/CameraOperating.h"

// Drags a side line of the view triangle (the line from the camera to A or to B): the viewing
// angle changes by twice the angle that the dragged point sweeps about the camera, the
// horizontal one in the overview and the vertical one in the side view, each fitted to the
// selected resolution.
class CameraOperatingSideLine : public CameraOperating
{
public:
    explicit CameraOperatingSideLine(CameraOpInfo *info);

    bool press(const QPoint &point) override;
    bool drag(const QPoint &point) override;

private:
    float m_startAngle = 0;
};
