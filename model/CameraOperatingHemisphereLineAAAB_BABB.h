#pragma once

#include "model/CameraOperatingViewLine.h"

// Drags the hemisphere edges AB-AA and BB-BA of a fisheye camera: the subject distance scales
// as for the far line, measured across the edges; a position 45 degrees or more from the
// press direction changes nothing.
class CameraOperatingHemisphereLineAAAB_BABB : public CameraOperatingViewLine
{
public:
    explicit CameraOperatingHemisphereLineAAAB_BABB(CameraOpInfo *info);

    bool press(const QPoint &point) override;
    bool drag(const QPoint &point) override;

protected:
    // The edges are measured across the direction from the second mark to the first.
    CameraOperatingHemisphereLineAAAB_BABB(CameraOpInfo *info, int firstMark, int secondMark);

private:
    int m_firstMark;
    int m_secondMark;
};
