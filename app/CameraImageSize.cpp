/*
 * Follows a placed camera to its catalogue item and from there to the selected resolution, giving
 * up with an empty size at the first link that is not there.
 */
#include "app/CameraImageSize.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/CameraSpec.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "render/OffScreenPainter.h"

QSize cameraImageSize(ExtObject *document, miid_t cameraId)
{
    const ExtIfBase<ExtPrBundle3d> bundle(document, SearchNormal);
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(document, SearchNormal);
    if (!bundle.isValid() || !catalogue.isValid())
        return {};
    const QSharedPointer<BundleExtObject> camera = bundle->member(cameraId);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    if (!info.isValid())
        return {};
    const QSharedPointer<BundleExtObject> item = catalogue->findByCameraId(info->cameraId());
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    if (!spec.isValid())
        return {};
    const int index = info->resolutionIndex();
    // The index is stored with the placed camera and the list with the catalogue item, so the
    // range must be checked before resolution is called.
    if (index < 0 || index >= spec->resolutions().size())
        return {};
    const CameraSpec::Resolution &resolution = spec->resolution(index);
    // The returned default QSize is -1 by -1, for which isEmpty is true, so callers can test every
    // failure the same way.
    if (resolution.width <= 0 || resolution.height <= 0)
        return {};
    return clampOffScreenSize(QSize(resolution.width, resolution.height));
}
