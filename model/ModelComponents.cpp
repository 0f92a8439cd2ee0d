#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPr3dView.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPr3dView::typeId(), &createExtPr<ExtPr3dView>);
}
