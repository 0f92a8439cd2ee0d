#include "model/ExtAPrBundle2d.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ParallelSlices.h"

#include <QMatrix4x4>
#include <QRect>
#include <QScopeGuard>
#include <QVector>

#include <algorithm>

namespace {

// The tile index that stands for the whole view.
constexpr int kWholeView = -1;

// One item costs a member look-up, two component searches and a projection; the pool pays
// off from a few thousand items.
constexpr SliceSizes kSlices{64, 2048};

// Every bundle with an owner, for the moves that hand their screen positions over. Bundles
// are made and destroyed on the GUI thread, where the moves hand over too. Never destroyed,
// so that a bundle that outlives the program's statics can still leave it.
std::vector<ExtAPrBundle2d *> &liveBundles()
{
    static auto *s_bundles = new std::vector<ExtAPrBundle2d *>;
    return *s_bundles;
}

void forgetBundle(ExtAPrBundle2d *bundle)
{
    std::vector<ExtAPrBundle2d *> &bundles = liveBundles();
    bundles.erase(std::remove(bundles.begin(), bundles.end(), bundle), bundles.end());
}

void updateCenter(const QSharedPointer<BundleExtObject> &item,
                  const QSharedPointer<BundleExtObject> &object,
                  const QMatrix4x4 &viewProjection,
                  const QRect &viewport)
{
    if (!item || !object)
        return;
    const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchNormal);
    const ExtIfBase<ExtPrTransfer3d> placement(object.data(), SearchNormal);
    if (center.isValid() && placement.isValid())
        center->update(viewProjection, viewport, placement->worldCenter());
}

} // namespace

ExtAPrBundle2d::ExtAPrBundle2d(ExtObject *owner)
    : ExtPrBundle<16, ExtAPrBundle2d>(owner)
{
    // A component made without an owner is only asked about its text accessors.
    if (!owner)
        return;
    m_bundle3d = qSharedPointerDynamicCast<ExtPrBundle3d>(
        owner->search(ExtPrBundle3d::typeId(), 0, SearchNormal));
    rebuildItems();
    subscribeSignals();
    liveBundles().push_back(this);
}

ExtAPrBundle2d::~ExtAPrBundle2d()
{
    forgetBundle(this);
    if (ExtObject *holder = owner())
        holder->removeHandler(this);
    m_bundle3d.reset();
}

void ExtAPrBundle2d::clearOwner()
{
    forgetBundle(this);
    if (ExtObject *holder = owner())
        holder->removeHandler(this);
    ExtPrBundle<16, ExtAPrBundle2d>::clearOwner();
}

ExtAPrBundle2d::MoveHandOver::MoveHandOver(const ExtPrBundle3d *bundle3d)
{
    for (ExtAPrBundle2d *bundle : liveBundles()) {
        Follower follower{bundle, QMatrix4x4(), QRect()};
        if (bundle->m_bundle3d.data() == bundle3d
            && bundle->currentView(follower.viewProjection, follower.viewport))
            m_followers.push_back(follower);
    }
    // Held while the pool threads look the items up, once for all of them.
    for (const Follower &follower : m_followers)
        follower.bundle->lockForRead();
    m_locked = true;
}

ExtAPrBundle2d::MoveHandOver::~MoveHandOver()
{
    unlockFollowers();
    // A handler may have destroyed a bundle meanwhile: only the live ones are touched.
    for (ExtAPrBundle2d *bundle : liveBundles()) {
        for (const Follower &follower : m_followers) {
            if (follower.bundle == bundle) {
                bundle->m_movedAhead.clear();
                bundle->m_movedNext = 0;
            }
        }
    }
}

void ExtAPrBundle2d::MoveHandOver::unlockFollowers()
{
    if (!m_locked)
        return;
    m_locked = false;
    for (const Follower &follower : m_followers)
        follower.bundle->unlock();
}

void ExtAPrBundle2d::MoveHandOver::follow(const ExtPrTransfer3d *const *placements,
                                          const int *bits,
                                          char *passedOver,
                                          int count) const
{
    // Only the signals that reach onViewOrPlacementChanged are passed over.
    const int moving = ExtPrTransfer3d::TranslateChanged | ExtPrTransfer3d::CenterChanged;
    for (int k = 0; k < count; ++k) {
        const ExtObject *object = placements[k] ? placements[k]->owner() : nullptr;
        passedOver[k] = !m_followers.empty() && object && object->id() != 0
                        && (bits[k] & moving) != 0;
    }
    // Ascending ids mostly find their items a step or two after the one before: a walk
    // along the items instead of a search from the root for each.
    constexpr int kMostSteps = 8;
    for (const Follower &follower : m_followers) {
        const QMap<int, Member> &items = follower.bundle->m_members;
        auto item = items.cend();
        for (int k = 0; k < count; ++k) {
            if (!passedOver[k])
                continue;
            const ExtPrTransfer3d *placement = placements[k];
            const int id = placement->owner()->id();
            int steps = 0;
            while (item != items.cend() && item.key() < id && steps < kMostSteps) {
                ++item;
                ++steps;
            }
            if (item == items.cend() || item.key() != id)
                item = items.lowerBound(id);
            if (item == items.cend() || item.key() != id)
                continue;
            const ExtIfBase<ExtPrCenter2d> center(item.value().data(), SearchNormal);
            if (center.isValid())
                center->update(follower.viewProjection, follower.viewport, placement->worldCenter());
        }
    }
}

void ExtAPrBundle2d::MoveHandOver::expect(const std::vector<const ExtPrTransfer3d *> &passedOver)
{
    unlockFollowers();
    for (const Follower &follower : m_followers) {
        follower.bundle->m_movedAhead = passedOver;
        follower.bundle->m_movedNext = 0;
    }
}

void ExtAPrBundle2d::rebuildItems()
{
    clearMembers();
    if (!m_bundle3d)
        return;
    for (int id : m_bundle3d->memberIds())
        addMember(ExtObjectBuilder::createExtObjForCenter2d(id));
    QMatrix4x4 viewProjection;
    QRect viewport;
    if (currentView(viewProjection, viewport) && hasMembers())
        recomputeAll(viewProjection, viewport);
}

ExtAPrBundle2d::SetCenter2d::SetCenter2d(const QMatrix4x4 *viewProjection,
                                         const QRect *viewport,
                                         const QSharedPointer<ExtPrBundle3d> &bundle3d)
    : m_viewProjection(viewProjection)
    , m_viewport(viewport)
    , m_bundle3d(bundle3d)
{}

void ExtAPrBundle2d::SetCenter2d::operator()(const QSharedPointer<BundleExtObject> &item) const
{
    if (!item || !m_bundle3d)
        return;
    updateCenter(item, m_bundle3d->memberInHeldLock(item->id()), *m_viewProjection, *m_viewport);
}

void ExtAPrBundle2d::subscribeSignals()
{
    using Handler = SignalHandlerImpl<ExtAPrBundle2d>;
    const auto membership = [this](int kind, Handler::Member callback) {
        auto *handler = new Handler(this);
        handler->setFilter(SignalMatchType | SignalMatchKind, ExtPrBundle3d::typeId(), kind, 0);
        handler->setCallback(callback);
        addHandler(handler);
    };
    membership(KindAdd, &ExtAPrBundle2d::onObjectsAdded);
    membership(KindRemove, &ExtAPrBundle2d::onObjectsRemoved);
    membership(KindClear, &ExtAPrBundle2d::onObjectsCleared);

    auto *changes = new Handler(this);
    changes->addDataFilter(&ExtAPrBundle2d::isViewOrPlacementChange, true);
    changes->setCallback(&ExtAPrBundle2d::onViewOrPlacementChanged);
    addHandler(changes);

    owner()->addHandler(this);
}

bool ExtAPrBundle2d::currentView(QMatrix4x4 &viewProjection, QRect &viewport) const
{
    const ExtIfBase<ExtPr3dView> view(owner(), SearchNormal);
    if (!view.isValid())
        return false;
    viewProjection = view->projectionViewMatrix(kWholeView);
    viewport = view->viewport();
    return true;
}

void ExtAPrBundle2d::recomputeAll(const QMatrix4x4 &viewProjection, const QRect &viewport)
{
    // Both bundles stay read-locked for the whole map, once, instead of once per look-up from
    // every thread. The items are addressed in place: a list of them would allocate a node
    // for every shared pointer.
    lockForRead();
    m_bundle3d->lockForRead();
    const auto unlock = qScopeGuard([this] {
        m_bundle3d->unlock();
        this->unlock();
    });
    QVector<const Member *> items;
    items.reserve(m_members.size());
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it)
        items.append(&it.value());
    const SetCenter2d setCenter(&viewProjection, &viewport, m_bundle3d);
    blockingForEachSlice(items.size(), kSlices, [&items, &setCenter](int begin, int end) {
        for (int i = begin; i < end; ++i)
            setCenter(*items.at(i));
    });
}

bool ExtAPrBundle2d::isFromMasterBundle(ExtPrBaseObj *sender) const
{
    return m_bundle3d && sender == static_cast<ExtPrBaseObj *>(m_bundle3d.data());
}

bool ExtAPrBundle2d::isViewOrPlacementChange(ExtPrBaseObj *, const SignalDataShared &data)
{
    if (!data)
        return false;
    const int viewMatrices = SignalMatchType | SignalMatchKind | SignalMatchBitsEqual;
    const int movedObject = SignalMatchType | SignalMatchKind | SignalMatchObject
                            | SignalMatchBitsOverlap;
    return data->matches(viewMatrices, ExtPr3dView::typeId(), 0, ExtPr3dView::MatricesChanged)
           || data->matches(movedObject,
                            ExtPrTransfer3d::typeId(),
                            0,
                            ExtPrTransfer3d::TranslateChanged | ExtPrTransfer3d::CenterChanged);
}

bool ExtAPrBundle2d::onObjectsAdded(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    if (!isFromMasterBundle(sender))
        return false;
    QList<int> ids;
    if (data->payloadId() > 0)
        ids.append(data->payloadId());
    else if (data->sharedPayload())
        ids = *data->sharedPayload();
    if (ids.isEmpty())
        return false;

    QMatrix4x4 viewProjection;
    QRect viewport;
    const bool haveView = currentView(viewProjection, viewport);
    QList<QSharedPointer<BundleExtObject>> items;
    for (int id : qAsConst(ids)) {
        const QSharedPointer<BundleExtObject> item = ExtObjectBuilder::createExtObjForCenter2d(id);
        // Centred before joining, so that the add signal already finds current positions.
        if (haveView)
            updateCenter(item, m_bundle3d->member(id), viewProjection, viewport);
        items.append(item);
    }
    addMembers(items);
    return true;
}

bool ExtAPrBundle2d::onObjectsRemoved(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    if (!isFromMasterBundle(sender))
        return false;
    if (data->payloadId() > 0) {
        removeMember(data->payloadId());
        return true;
    }
    if (!data->sharedPayload())
        return false;
    removeMembers(*data->sharedPayload());
    return true;
}

bool ExtAPrBundle2d::onObjectsCleared(ExtPrBaseObj *sender, const SignalDataShared &)
{
    if (!isFromMasterBundle(sender))
        return false;
    clearMembers();
    return true;
}

bool ExtAPrBundle2d::onViewOrPlacementChanged(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    // A moved object whose item the move's hand-over has already recomputed.
    if (m_movedNext < m_movedAhead.size()
        && sender == static_cast<const ExtPrBaseObj *>(m_movedAhead[m_movedNext])) {
        ++m_movedNext;
        return true;
    }
    QMatrix4x4 viewProjection;
    QRect viewport;
    if (!m_bundle3d || !currentView(viewProjection, viewport))
        return false;
    if (data->componentTypeId() == ExtPr3dView::typeId()) {
        if (!hasMembers())
            return false;
        recomputeAll(viewProjection, viewport);
        return true;
    }
    // The sender is the placement that moved, of the master member of the item's id (only
    // members' signals reach the view): the member need not be looked up. A part of a placed
    // object is no master member and has no item.
    const QSharedPointer<BundleExtObject> item = member(data->objectId());
    const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchNormal);
    const auto *placement = dynamic_cast<const ExtPrTransfer3d *>(sender);
    if (!center.isValid() || !placement)
        return false;
    center->update(viewProjection, viewport, placement->worldCenter());
    return true;
}
