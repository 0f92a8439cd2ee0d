#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrTransfer3d.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCommon3d::typeId(), &createExtPr<ExtPrCommon3d>);
    registerExtPrCreator(ExtPrTransfer3d::typeId(), &createExtPr<ExtPrTransfer3d>);
}
