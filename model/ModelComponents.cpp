#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrCameraSpec.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
}
