#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrState.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCameraInfo3d::typeId(), &createExtPr<ExtPrCameraInfo3d>);
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
}
