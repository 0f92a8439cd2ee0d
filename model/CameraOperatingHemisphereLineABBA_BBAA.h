#pragma once

#include "model/CameraOperatingHemisphereLineAAAB_BABB.h"

// Drags the hemisphere edges BA-AB and AA-BB of a fisheye camera, measured across them.
class CameraOperatingHemisphereLineABBA_BBAA : public CameraOperatingHemisphereLineAAAB_BABB
{
public:
    explicit CameraOperatingHemisphereLineABBA_BBAA(CameraOpInfo *info);
};
