#pragma once

#include "framework/MiId.h"
#include "model/ExtPrGeometries3d.h"

#include <QSharedPointer>
#include <QString>
#include <QVector3D>

class BundleExtObject;
class CameraSpec;

// The factories of catalogue items and placed objects, which fill scene-model components and
// so cannot live in the framework's ExtObjectBuilder. Each returns an item with the given id
// and no parent; the bundle that takes it becomes its parent.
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
    // A placed object or a part of one: name and type, the parts (taken over) under the
    // object type text, and the placement with its pivot at center, in the object's own
    // coordinates. The relationship bits stay at their default.
    static QSharedPointer<BundleExtObject> createExtObjForObject3d(
        miid_t id,
        const QString &name,
        const QString &objectType,
        const QVector3D &center,
        ExtPrGeometries3d::Parts geometries);
};
