/*
 * Looks up a catalogue item by a property of one of its components, walking the members in order
 * and returning the first match.
 */
#include "model/ExtPrBundleLayoutable.h"

#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrLayoutable.h"

namespace {

template<class T>
QSharedPointer<T> ownComponent(const QSharedPointer<BundleExtObject> &item)
{
    // The search covers the item itself only; a result that is not a T becomes null, and both
    // finders skip such an item.
    return qSharedPointerDynamicCast<T>(item->search(T::typeId(), 0, SearchOwnOnly));
}

} // namespace

QSharedPointer<BundleExtObject> ExtPrBundleLayoutable::findByCameraId(int cameraId) const
{
    for (const Member &item : members()) {
        const QSharedPointer<ExtPrCameraSpec> spec = ownComponent<ExtPrCameraSpec>(item);
        if (spec && spec->cameraId() == cameraId)
            return item;
    }
    return {};
}

QSharedPointer<BundleExtObject> ExtPrBundleLayoutable::findByDesign(const QString &design) const
{
    for (const Member &item : members()) {
        const QSharedPointer<ExtPrLayoutable> layoutable = ownComponent<ExtPrLayoutable>(item);
        if (layoutable && layoutable->design() == design)
            return item;
    }
    return {};
}
