#include "model/ComposeWorldTransfer.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/Transfer3dCenter.h"

#include <QMatrix4x4>

Transfer3d composeWorldTransfer(BundleExtObject *object, const Transfer3d &parentWorld)
{
    const QVector3D origin(0, 0, 0);
    Transfer3dCenter local(nullptr, nullptr, nullptr, origin);
    int bits = ExtPrRelationship3d::InheritAll;
    if (object) {
        ExtIfBase<ExtPrTransfer3d> transfer(object, SearchOwnOnly);
        if (transfer.isValid())
            local = static_cast<const Transfer3dCenter &>(*transfer.component());
        ExtIfBase<ExtPrRelationship3d> relationship(object, SearchOwnOnly);
        if (relationship.isValid())
            bits = relationship->flags();
    }

    if (bits & ExtPrRelationship3d::ParentScaleOnSize)
        local.scaleBy(parentWorld.scale());
    if (bits & ExtPrRelationship3d::ParentRotationOnOrientation)
        local.setRotation(parentWorld.rotation() * local.rotation());
    constexpr int kPositionBits = ExtPrRelationship3d::ParentTranslationMovesPosition
                                  | ExtPrRelationship3d::ParentScaleMovesPosition
                                  | ExtPrRelationship3d::ParentRotationMovesPosition;
    if (bits & kPositionBits) {
        QMatrix4x4 m;
        if (bits & ExtPrRelationship3d::ParentTranslationMovesPosition)
            m.translate(parentWorld.translate());
        if (bits & ExtPrRelationship3d::ParentRotationMovesPosition)
            m.rotate(parentWorld.rotation());
        if (bits & ExtPrRelationship3d::ParentScaleMovesPosition)
            m.scale(parentWorld.scale());
        const QVector3D pivot = local.center();
        local.translateBy(m.map(pivot) - pivot);
    }
    return Transfer3d(local.translate(), local.scale(), local.rotation());
}
