#include "model/ModelComponents.h"

#include "model/ExtPrFloor.h"
#include "model/ExtPrSettings.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrFloor::typeId(), &createExtPr<ExtPrFloor>);
    registerExtPrCreator(ExtPrSettings::typeId(), &createExtPr<ExtPrSettings>);
}
