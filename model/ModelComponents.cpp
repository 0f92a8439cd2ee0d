#include "model/ModelComponents.h"

#include "model/ExtPrCameraInfo3d.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrState.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
    registerExtPrCreator(ExtPrCameraInfo3d::typeId(), &createExtPr<ExtPrCameraInfo3d>);
}
