#include "model/ExtIfO3dMasterTransfer.h"

#include "framework/BundleExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ParallelSlices.h"

#include <vector>

namespace {

// Objects and components span more than one cache line: both of the first two are asked for.
void prefetchTwoLines(const void *address)
{
    const char *start = static_cast<const char *>(address);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
}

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
    // Taken before the map starts; only this thread changes the selection, and it waits, so
    // the active set keeps the objects alive until their placements are taken.
    const ExtPrState::IdMap &active = m_state->activeObjects();
    if (active.isEmpty())
        return;
    std::vector<BundleExtObject *> objects;
    objects.reserve(size_t(active.size()));
    for (auto it = active.cbegin(); it != active.cend(); ++it)
        objects.push_back(it.value().data());

    // The workers change the placements and keep the signals: one cross-thread event per
    // object would cost more than the change itself. In the same pass they recompute the
    // moved objects' screen positions.
    ExtAPrBundle2d::MoveHandOver handOver(m_bundle.component());
    const size_t count = objects.size();
    std::vector<QSharedPointer<ExtPrTransfer3d>> placements(count);
    std::vector<const ExtPrTransfer3d *> changed(count, nullptr);
    std::vector<int> bits(count, 0);
    std::vector<char> passedOver(count, 0);
    constexpr int kObjectFetch = 12;
    constexpr int kTableFetch = 6;
    constexpr int kPlacementFetch = 3;
    blockingForEachSlice(int(count), kSlices, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            // Objects, their component tables and placements lie apart in memory: each is
            // fetched some objects ahead, once what leads to it has come.
            if (i + kObjectFetch < end)
                prefetchTwoLines(objects[size_t(i + kObjectFetch)]);
            if (i + kTableFetch < end)
                objects[size_t(i + kTableFetch)]->components().prefetchEntries();
            if (i + kPlacementFetch < end)
                objects[size_t(i + kPlacementFetch)]->components().prefetchComponent(
                    ExtPrTransfer3d::typeId());
            // The normal search lets a screen-position item reach its
            // placed object's placement.
            const ExtIfBase<ExtPrTransfer3d> transfer(objects[size_t(i)], SearchNormal);
            if (!transfer.isValid())
                continue;
            bits[size_t(i)] = transfer->applyRelativeUnsent(translation, scale, rotation, nullptr);
            placements[size_t(i)] = transfer.sharedComponent();
            changed[size_t(i)] = transfer.component();
        }
        handOver.follow(&changed[size_t(begin)],
                        &bits[size_t(begin)],
                        &passedOver[size_t(begin)],
                        end - begin);
    });

    // Here every object's signal goes out in the order of the active set, handled as it is
    // sent.
    std::vector<const ExtPrTransfer3d *> ahead;
    ahead.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (passedOver[i])
            ahead.push_back(changed[i]);
    }
    handOver.expect(ahead);
    // Each delivery starts at a placement, its object and the object's Qt half, which lie
    // apart in memory: they are fetched in steps some objects ahead, while the deliveries
    // before them run. Only the placements are kept alive here; an object that a handler has
    // released meanwhile is no longer their owner.
    constexpr size_t kPlacementAhead = 12;
    constexpr size_t kObjectAhead = 8;
    constexpr size_t kQtHalfAhead = 4;
    const auto ownerAt = [&placements](size_t i) -> ExtObject * {
        return placements[i] ? placements[i]->owner() : nullptr;
    };
    for (size_t i = 0; i < count; ++i) {
        if (i + kPlacementAhead < count)
            prefetchTwoLines(placements[i + kPlacementAhead].data());
        if (i + kObjectAhead < count)
            prefetchTwoLines(ownerAt(i + kObjectAhead));
        if (i + kQtHalfAhead < count) {
            if (const ExtObject *object = ownerAt(i + kQtHalfAhead))
                object->prefetchForDelivery();
        }
        if (placements[i])
            placements[i]->sendChange(bits[i]);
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
