#pragma once

#include "model/CameraOpEnum.h"

#include <memory>

class CameraOperating;
class CameraOpInfo;

// The handler of a handle context, owned by the caller; null for the contexts that have none
// (off, waiting, centre, hemisphere field, anything unknown) and for a null info.
std::unique_ptr<CameraOperating> createCameraOperating(CameraOpEnum::CameraOpContext context,
                                                       CameraOpInfo *info);
