#include "model/ExtIfO3dMasterTransfer.h"

#include "framework/BundleExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ParallelSlices.h"

#include <QScopeGuard>
#include <QVector>

#include <vector>

namespace {

// One object costs a component search and a placement change with its history check.
constexpr SliceSizes kSlices{32, 64};

} // namespace

void ExtIfO3dMasterTransfer::SetRelative::operator()(
    const QSharedPointer<BundleExtObject> &object) const
{
    // The normal search lets a screen-position item reach its placed object's placement.
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchNormal);
    if (transfer.isValid())
        transfer->applyRelative(m_translation, m_scale, m_rotation, nullptr);
}

ExtIfO3dMasterTransfer::ExtIfO3dMasterTransfer(ExtObject *object)
{
    if (object)
        bind(object);
}

ExtIfO3dMasterTransfer::~ExtIfO3dMasterTransfer() = default;

void ExtIfO3dMasterTransfer::bind(ExtObject *object, int mode)
{
    m_state.bind(object, mode);
    m_bundle.bind(object, mode);
}

bool ExtIfO3dMasterTransfer::isValid() const
{
    return m_state.isValid() && m_bundle.isValid();
}

bool ExtIfO3dMasterTransfer::isNull() const
{
    return !isValid();
}

void ExtIfO3dMasterTransfer::moveActiveObjects(const QVector3D *translation,
                                               const QVector3D *scale,
                                               const QQuaternion *rotation)
{
    if (!isValid())
        return;
    // Taken before the map starts; only this thread changes the selection, and it waits. A
    // vector, as a list would allocate a node for every shared pointer.
    const ExtPrState::IdMap &active = m_state->activeObjects();
    if (active.isEmpty())
        return;
    QVector<QSharedPointer<BundleExtObject>> objects;
    objects.reserve(active.size());
    for (auto it = active.cbegin(); it != active.cend(); ++it)
        objects.append(it.value());

    // The workers change the placements and keep the signals: one cross-thread event per
    // object would cost more than the change itself.
    std::vector<QSharedPointer<ExtPrTransfer3d>> placements(size_t(objects.size()));
    std::vector<ExtAPrBundle2d::MovedPlacement> moved(size_t(objects.size()));
    blockingForEachSlice(objects.size(), kSlices, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            // The normal search lets a screen-position item reach its
            // placed object's placement.
            const ExtIfBase<ExtPrTransfer3d> transfer(objects.at(i).data(), SearchNormal);
            if (!transfer.isValid())
                continue;
            const int bits = transfer->applyRelativeUnsent(translation, scale, rotation, nullptr);
            placements[size_t(i)] = transfer.sharedComponent();
            moved[size_t(i)] = {transfer.component(), bits};
        }
    });

    // Here every object's signal goes out in the order of the active set, handled as it is
    // sent; the screen positions were recomputed once, in parallel, just before.
    ExtPrBundle3d *bundle3d = m_bundle.component();
    ExtAPrBundle2d::beginMoveDelivery(bundle3d, moved);
    const auto endDelivery = qScopeGuard([bundle3d] { ExtAPrBundle2d::endMoveDelivery(bundle3d); });
    for (const ExtAPrBundle2d::MovedPlacement &placement : moved) {
        if (placement.first)
            placement.first->sendChange(placement.second);
    }
}

bool ExtIfO3dMasterTransfer::setObjectTransform(int id,
                                                const QVector3D *position,
                                                const QVector3D *scale,
                                                const QQuaternion *rotation)
{
    if (!isValid())
        return false;
    const QSharedPointer<BundleExtObject> member = m_bundle->member(id);
    if (!member)
        return false;
    const ExtIfBase<ExtPrTransfer3d> transfer(member.data(), SearchNormal);
    if (!transfer.isValid())
        return false;
    transfer->setTransform(position, scale, rotation, nullptr);
    return true;
}

bool ExtIfO3dMasterTransfer::transformCurrentObjectAnchored(const QVector3D *translation,
                                                            const QVector3D *scale,
                                                            const QQuaternion *rotation,
                                                            int boxFlags)
{
    if (!isValid())
        return false;
    const QSharedPointer<BundleExtObject> current = m_state->currentObject();
    if (!current)
        return false;
    const ExtIfCenterPos3d box(current.data());
    const ExtIfBase<ExtPrTransfer3d> transfer(current.data(), SearchNormal);
    if (!box.isValid() || !transfer.isValid())
        return false;
    const QVector3D anchor = box.pointOnBox(boxFlags, false);
    transfer->applyRelative(translation, scale, rotation, &anchor);
    return true;
}
