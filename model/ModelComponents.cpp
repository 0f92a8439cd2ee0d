#include "model/ModelComponents.h"

#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrSettings.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCoefficient::typeId(), &createExtPr<ExtPrCoefficient>);
    registerExtPrCreator(ExtPrFloor::typeId(), &createExtPr<ExtPrFloor>);
    registerExtPrCreator(ExtPrSettings::typeId(), &createExtPr<ExtPrSettings>);
}
