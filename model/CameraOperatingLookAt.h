#pragma once

#include "model/CameraOperating.h"

// Drags the look-at handle: in the overview the camera pans to the mouse and tilts so that its
// view axis ends at the mouse on the look-at plane; in the side view it only tilts, within the
// vertical plane of its direction. The subject distance follows. A position that would put the
// subject nearer than the close-up minimum, or a clamped tilt whose view axis never reaches the
// look height, is refused (in the overview after the pan has followed the mouse).
//
// The base's centre is the camera position and its press point the pivot on the look-at plane
// below (or above) the camera. While it lives after an accepted step the document's look-at
// drag flag is set; destroying it clears the flag.
class CameraOperatingLookAt : public CameraOperating
{
public:
    explicit CameraOperatingLookAt(CameraOpInfo *info);
    ~CameraOperatingLookAt() override;

    bool press(const QPoint &point) override;
    bool drag(const QPoint &point) override;

private:
    bool dragInOverview(const QVector3D &position);
    bool dragInSideView(const QVector3D &position);
    void apply(float tilt, float distance);

    double m_lookHeight = 0;
    QVector3D m_direction;
    bool m_backwards = false;
    bool m_level = false;
};
