#include "model/ModelComponents.h"

#include "model/ExtPrState.h"

#include "framework/ExtPrFactory.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
}
