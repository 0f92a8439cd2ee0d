#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"

#include <QString>

// The catalogue of placeable items, held by the layoutable-items level: one item per camera
// model of the catalogue, then the fixed kinds. Placed cameras find their model here by
// camera id.
class ExtPrBundleLayoutable
    : public ExtPrBundle<ComponentTypeId::ExtPrBundleLayoutable, ExtPrBundleLayoutable>
{
public:
    using ExtPrBundle::ExtPrBundle;

    // The first item in id order whose catalogue entry has the camera id; null when none.
    QSharedPointer<BundleExtObject> findByCameraId(int cameraId) const;
    // The first item in id order whose own design name equals the text exactly.
    QSharedPointer<BundleExtObject> findByDesign(const QString &design) const;
};
