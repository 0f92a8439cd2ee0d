/*
 * Reuses the hemisphere edge drag unchanged, with AB and BA as the marks that give the measuring
 * direction.
 */
#include "model/CameraOperatingHemisphereLineABBA_BBAA.h"

CameraOperatingHemisphereLineABBA_BBAA::CameraOperatingHemisphereLineABBA_BBAA(CameraOpInfo *info)
    : CameraOperatingHemisphereLineAAAB_BABB(info,
                                             CameraOpEnum::CameraOpMarkHemisphereAB,
                                             CameraOpEnum::CameraOpMarkHemisphereBA)
{}
