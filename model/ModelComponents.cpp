/*
 * Fills the component factory with one pair per component class, a type id and a pointer to the
 * function template instance that creates that class. After this has run, a component can be made
 * from its type id alone. The function keeps no state of its own and reports no result.
 */
#include "model/ModelComponents.h"

#include "framework/ExtPrFactory.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"

void registerModelComponents()
{
    // In each line the id and the template argument must name the same class. The compiler accepts
    // a mismatch, and the factory would then build the wrong class for that id. A new component
    // class needs its header above and a line here, otherwise the factory has no creator for its
    // id.
    registerExtPrCreator(ExtAPrBundle2d::typeId(), &createExtPr<ExtAPrBundle2d>);
    registerExtPrCreator(ExtPr3dView::typeId(), &createExtPr<ExtPr3dView>);
    registerExtPrCreator(ExtPrBundle3d::typeId(), &createExtPr<ExtPrBundle3d>);
    registerExtPrCreator(ExtPrBundleLayoutable::typeId(), &createExtPr<ExtPrBundleLayoutable>);
    registerExtPrCreator(ExtPrCameraInfo3d::typeId(), &createExtPr<ExtPrCameraInfo3d>);
    registerExtPrCreator(ExtPrCameraSpec::typeId(), &createExtPr<ExtPrCameraSpec>);
    registerExtPrCreator(ExtPrCenter2d::typeId(), &createExtPr<ExtPrCenter2d>);
    registerExtPrCreator(ExtPrCoefficient::typeId(), &createExtPr<ExtPrCoefficient>);
    registerExtPrCreator(ExtPrCommon3d::typeId(), &createExtPr<ExtPrCommon3d>);
    registerExtPrCreator(ExtPrFloor::typeId(), &createExtPr<ExtPrFloor>);
    registerExtPrCreator(ExtPrGeometries3d::typeId(), &createExtPr<ExtPrGeometries3d>);
    registerExtPrCreator(ExtPrLayoutable::typeId(), &createExtPr<ExtPrLayoutable>);
    registerExtPrCreator(ExtPrRelationship3d::typeId(), &createExtPr<ExtPrRelationship3d>);
    registerExtPrCreator(ExtPrSettings::typeId(), &createExtPr<ExtPrSettings>);
    registerExtPrCreator(ExtPrState::typeId(), &createExtPr<ExtPrState>);
    registerExtPrCreator(ExtPrTransfer3d::typeId(), &createExtPr<ExtPrTransfer3d>);
}
