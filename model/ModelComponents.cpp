#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
    registerExtPrCreator(ExtPrLayoutable::typeId(), &createExtPr<ExtPrLayoutable>);
    registerExtPrCreator(ExtPrBundleLayoutable::typeId(), &createExtPr<ExtPrBundleLayoutable>);
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
}
