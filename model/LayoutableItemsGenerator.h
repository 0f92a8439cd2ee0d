#pragma once

#include "framework/ExtIfBase.h"
#include "framework/ExtPrCounter.h"
#include "model/ExtPrBundleLayoutable.h"

class CameraSpec;
class ExtObject;

// Fills the catalogue of placeable items: one item per camera model of the camera catalogue,
// then the fixed kinds. Made on the stack, bound, used and dropped. It never empties the
// bundle; callers reset the layout first. Item ids come from counter 1 of the application
// counter; without that counter or a bound bundle nothing is added.
class LayoutableItemsGenerator
{
public:
    // Binds to the placeable-item bundle that a normal search from the object finds.
    void bind(ExtObject *object);

    // Reads the catalogue (beside the executable, else the built-in one) and adds its cameras
    // with non-zero ids in catalogue order, then the fixed kinds.
    void generateLayoutableItems();
    // Adds the item of one camera model; an item of the same camera id is replaced under its
    // own item id.
    void addOrReplaceLayoutableCameraItem(const CameraSpec &spec);

private:
    bool canAdd() const;
    void addCameraItem(miid_t id, const CameraSpec &spec);
    miid_t nextItemId();

    ExtIfBase<ExtPrBundleLayoutable> m_bundle;
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> m_counter;
};
