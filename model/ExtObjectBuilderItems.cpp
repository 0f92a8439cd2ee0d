/*
 * Builds items in two passes: components are added by type id to a new bundle object, then found
 * again through handles and filled from the arguments. A component that is not found is passed
 * over, and the item is returned all the same. The three factories share no state and differ in
 * which components they add and where the values come from.
 */
#include "model/ExtObjectBuilderItems.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "model/CameraSpec.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/Geometry3d.h"

QSharedPointer<BundleExtObject> ExtObjectBuilderItems::createExtObjForLayoutableCamera(
    miid_t id, const CameraSpec &spec)
{
    const QSharedPointer<BundleExtObject> item = ExtObjectBuilder::createBundleExtObj(id);
    item->addComponent(ExtPrLayoutable::typeId());
    item->addComponent(ExtPrCameraSpec::typeId());

    // The handles search when they are constructed, so the components must have been added by now.
    ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchNormal);
    ExtIfBase<ExtPrCameraSpec> cameraSpec(item.data(), SearchNormal);
    if (layoutable.isValid()) {
        layoutable->setModelName(spec.model());
        // Display name and design id both derive from the camera type, so models of one type share
        // them; only the model name tells them apart here.
        layoutable->setModelType(CameraSpec::typeToDisplayName(spec.type()));
        layoutable->setLayoutableType(ExtPrLayoutable::TypeCamera);
        layoutable->setDesign(CameraSpec::typeToDesignId(spec.type()));
    }
    if (cameraSpec.isValid()) {
        cameraSpec->setCameraId(spec.id());
        cameraSpec->setCameraType(spec.type());
        cameraSpec->setVendor(spec.vendor());
        cameraSpec->setDayNight(spec.dayNight());
        cameraSpec->setAutoFlip(spec.autoFlip());
        CameraSpec::Resolution resolution;
        for (int i = 0; i < spec.resolutionCount(); ++i) {
            // An index whose resolution cannot be read is skipped and the rest keep their order:
            // of three entries with a failing second, the first and third are added. The one
            // variable is reused, so it may only be passed on after a successful read.
            if (spec.resolution(i, &resolution))
                cameraSpec->addResolution(resolution);
        }
    }
    return item;
}

QSharedPointer<BundleExtObject> ExtObjectBuilderItems::createExtObjForLayoutableItem(
    miid_t id,
    const QString &modelName,
    const QString &modelType,
    int layoutableType,
    const QString &design)
{
    // Gets the placeable-item component only; all four values come from the caller unchecked, with
    // no catalogue entry to derive them from.
    const QSharedPointer<BundleExtObject> item = ExtObjectBuilder::createBundleExtObj(id);
    item->addComponent(ExtPrLayoutable::typeId());

    ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchNormal);
    if (layoutable.isValid()) {
        layoutable->setModelName(modelName);
        layoutable->setModelType(modelType);
        layoutable->setLayoutableType(layoutableType);
        layoutable->setDesign(design);
    }
    return item;
}

// The parts come by value and are moved on into the geometry component, so a caller that moves
// them in has none left afterwards.
QSharedPointer<BundleExtObject> ExtObjectBuilderItems::createExtObjForObject3d(
    miid_t id,
    const QString &name,
    const QString &objectType,
    const QVector3D &center,
    ExtPrGeometries3d::Parts geometries)
{
    const QSharedPointer<BundleExtObject> object = ExtObjectBuilder::createBundleExtObj(id);
    object->addComponent(ExtPrCommon3d::typeId());
    object->addComponent(ExtPrGeometries3d::typeId());
    object->addComponent(ExtPrTransfer3d::typeId());
    object->addComponent(ExtPrRelationship3d::typeId());

    // The relationship component gets no handle, as nothing is written to it; the other three are
    // each filled independently, so one that is missing does not stop the rest.
    ExtIfBase<ExtPrCommon3d> common(object.data(), SearchNormal);
    ExtIfBase<ExtPrGeometries3d> parts(object.data(), SearchNormal);
    ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchNormal);
    if (common.isValid())
        common->setName(name);
    // Without the component the parts die with the argument.
    if (parts.isValid())
        parts->setGeometries(objectType, std::move(geometries));
    if (transfer.isValid())
        transfer->setCenter(center);
    return object;
}
