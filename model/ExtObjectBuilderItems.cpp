#include "model/ExtObjectBuilderItems.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "model/CameraSpec.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrLayoutable.h"

QSharedPointer<BundleExtObject> ExtObjectBuilderItems::createExtObjForLayoutableCamera(
    miid_t id, const CameraSpec &spec)
{
    const QSharedPointer<BundleExtObject> item = ExtObjectBuilder::createBundleExtObj(id);
    item->addComponent(ExtPrLayoutable::typeId());
    item->addComponent(ExtPrCameraSpec::typeId());

    ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchNormal);
    ExtIfBase<ExtPrCameraSpec> cameraSpec(item.data(), SearchNormal);
    if (layoutable.isValid()) {
        layoutable->setModelName(spec.model());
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
