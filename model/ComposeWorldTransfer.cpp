/*
 * Combines an object's own placement with its parent's world transform, one relationship bit at a
 * time. The first overload looks up the two components and passes them on; the second does the
 * arithmetic and touches no object. Scale and rotation are settled before position, because the
 * position step moves the pivot of the result so far.
 */
#include "model/ComposeWorldTransfer.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/Transfer3dCenter.h"

#include <QMatrix4x4>

Transfer3d composeWorldTransfer(BundleExtObject *object, const Transfer3d &parentWorld)
{
    const Transfer3dCenter *placement = nullptr;
    int bits = ExtPrRelationship3d::InheritAll;
    ExtIfBase<ExtPrTransfer3d> transfer;
    if (object) {
        transfer.bind(object, SearchOwnOnly);
        if (transfer.isValid())
            placement = transfer.component();
        ExtIfBase<ExtPrRelationship3d> relationship(object, SearchOwnOnly);
        if (relationship.isValid())
            bits = relationship->flags();
    }
    return composeWorldTransfer(placement, bits, parentWorld);
}

Transfer3d composeWorldTransfer(const Transfer3dCenter *placement,
                                int bits,
                                const Transfer3d &parentWorld)
{
    // Works on a copy, so the object's stored placement stays unchanged.
    Transfer3dCenter local = placement
                                 ? Transfer3dCenter(*placement)
                                 : Transfer3dCenter(nullptr, nullptr, nullptr, QVector3D(0, 0, 0));

    if (bits & ExtPrRelationship3d::ParentScaleOnSize)
        local.scaleBy(parentWorld.scale());
    // The parent's rotation stands on the left, so the object's own rotation acts first; the
    // product does not commute.
    if (bits & ExtPrRelationship3d::ParentRotationOnOrientation)
        local.setRotation(parentWorld.rotation() * local.rotation());
    constexpr int kPositionBits = ExtPrRelationship3d::ParentTranslationMovesPosition
                                  | ExtPrRelationship3d::ParentScaleMovesPosition
                                  | ExtPrRelationship3d::ParentRotationMovesPosition;
    if (bits & kPositionBits) {
        // Parts whose bit is unset stay identity. The calls build translation * rotation * scale,
        // so a point is scaled first and translated last.
        QMatrix4x4 m;
        if (bits & ExtPrRelationship3d::ParentTranslationMovesPosition)
            m.translate(parentWorld.translate());
        if (bits & ExtPrRelationship3d::ParentRotationMovesPosition)
            m.rotate(parentWorld.rotation());
        if (bits & ExtPrRelationship3d::ParentScaleMovesPosition)
            m.scale(parentWorld.scale());
        const QVector3D pivot = local.center();
        // Shifts by the pivot's displacement rather than to its new place. A pivot at (1, 0, 0)
        // under parent scale 2 and translation (10, 0, 0) maps to (12, 0, 0), so the shift is (11,
        // 0, 0).
        local.translateBy(m.map(pivot) - pivot);
    }
    return Transfer3d(local.translate(), local.scale(), local.rotation());
}
