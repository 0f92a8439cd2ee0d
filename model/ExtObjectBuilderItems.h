#pragma once

#include "framework/MiId.h"

#include <QSharedPointer>
#include <QString>

class BundleExtObject;
class CameraSpec;

// The factories of catalogue items, which fill scene-model components and so cannot live in
// the framework's ExtObjectBuilder. Each returns an item with the given id and no parent; the
// bundle that takes it becomes its parent.
class ExtObjectBuilderItems
{
public:
    ExtObjectBuilderItems() = delete;

    // An item with the placeable-item part and the catalogue entry of the camera model.
    static QSharedPointer<BundleExtObject> createExtObjForLayoutableCamera(miid_t id,
                                                                           const CameraSpec &spec);
    // An item of one fixed kind of placeable object.
    static QSharedPointer<BundleExtObject> createExtObjForLayoutableItem(miid_t id,
                                                                         const QString &modelName,
                                                                         const QString &modelType,
                                                                         int layoutableType,
                                                                         const QString &design);
};
