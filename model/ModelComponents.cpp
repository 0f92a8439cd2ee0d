#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPrCommon3d.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPrCommon3d::typeId(), &createExtPr<ExtPrCommon3d>);
}
