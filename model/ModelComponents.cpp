#include "model/ModelComponents.h"

#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrTransfer3d.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCommon3d::typeId(), &createExtPr<ExtPrCommon3d>);
    registerExtPrCreator(ExtPrTransfer3d::typeId(), &createExtPr<ExtPrTransfer3d>);
    registerExtPrCreator(ExtPrCoefficient::typeId(), &createExtPr<ExtPrCoefficient>);
    registerExtPrCreator(ExtPrFloor::typeId(), &createExtPr<ExtPrFloor>);
    registerExtPrCreator(ExtPrSettings::typeId(), &createExtPr<ExtPrSettings>);
}
