#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
    registerExtPrCreator(ExtPrBundle3d::typeId(), &createExtPr<ExtPrBundle3d>);
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
    registerExtPrCreator(ExtPrGeometries3d::typeId(), &createExtPr<ExtPrGeometries3d>);
}
