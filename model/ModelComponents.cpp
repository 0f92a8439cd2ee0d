#include "model/ModelComponents.h"

#include "model/ExtPrFloor.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrFloor::typeId(), &createExtPr<ExtPrFloor>);
}
