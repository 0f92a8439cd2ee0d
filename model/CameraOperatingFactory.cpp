/*
 * Maps the handle that was hit to the class that drags it, handing the info on to the new handler,
 * which keeps the pointer without owning it.
 */
#include "model/CameraOperatingFactory.h"

#include "model/CameraOperatingHemisphereLineAAAB_BABB.h"
#include "model/CameraOperatingHemisphereLineABBA_BBAA.h"
#include "model/CameraOperatingLookAt.h"
#include "model/CameraOperatingSideLine.h"
#include "model/CameraOperatingViewField.h"
#include "model/CameraOperatingViewLine.h"

std::unique_ptr<CameraOperating> createCameraOperating(CameraOpEnum::CameraOpContext context,
                                                       CameraOpInfo *info)
{
    // Checked here because the handlers use the pointer without testing it.
    if (!info)
        return nullptr;
    switch (context) {
    case CameraOpEnum::CameraOpCtxLookAt:
        return std::make_unique<CameraOperatingLookAt>(info);
    case CameraOpEnum::CameraOpCtxSideLineA:
    // Both sides share one class, which asks the info for the context during the drag to choose
    // the sign of the angle change.
    case CameraOpEnum::CameraOpCtxSideLineB:
        return std::make_unique<CameraOperatingSideLine>(info);
    case CameraOpEnum::CameraOpCtxViewLine:
        return std::make_unique<CameraOperatingViewLine>(info);
    case CameraOpEnum::CameraOpCtxViewField:
        return std::make_unique<CameraOperatingViewField>(info);
    case CameraOpEnum::CameraOpCtxHemisphereLine_AAAB:
        return std::make_unique<CameraOperatingHemisphereLineAAAB_BABB>(info);
    case CameraOpEnum::CameraOpCtxHemisphereLine_ABBA:
        return std::make_unique<CameraOperatingHemisphereLineABBA_BBAA>(info);
    default:
        return nullptr;
    }
}
