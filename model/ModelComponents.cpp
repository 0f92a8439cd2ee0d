#include "model/ModelComponents.h"

#include "model/ExtPrCameraInfo3d.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCameraInfo3d::typeId(), &createExtPr<ExtPrCameraInfo3d>);
}
