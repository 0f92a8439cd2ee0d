#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrRelationship3d.h"

void registerModelComponents()
{
    registerExtPrCreator(ExtPr3dView::typeId(), &createExtPr<ExtPr3dView>);
    registerExtPrCreator(ExtPrCenter2d::typeId(), &createExtPr<ExtPrCenter2d>);
    registerExtPrCreator(ExtPrRelationship3d::typeId(), &createExtPr<ExtPrRelationship3d>);
}
