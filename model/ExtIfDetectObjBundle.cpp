/*
 * Finds the objects whose screen centre lies in a rectangle, picks the front-most one and selects
 * all of them. The area query is the base of the other two: it takes the member ids, narrows them
 * by state and runs a parallel filter under a single read lock on the 2D bundle. Depths are read
 * afterwards, one object at a time, and selection changes the state component while its signals
 * are held back.
 */
#include "model/ExtIfDetectObjBundle.h"

#include "framework/BundleExtObject.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/Object3dUtils.h"
#include "model/ParallelSlices.h"

#include <QScopeGuard>

#include <limits>

namespace {

// An area test costs a member look-up and a component search; waking the pool pays off only
// from about two thousand of them.
constexpr SliceSizes kSlices{128, 2048};

ExtIfBase<ExtPrCenter2d> centerOf(const ExtIfBase<ExtAPrBundle2d> &bundle2d, miid_t id)
{
    const QSharedPointer<BundleExtObject> item = bundle2d->member(id);
    return ExtIfBase<ExtPrCenter2d>(item.data(), SearchNormal);
}

} // namespace

ExtIfDetectObjBundle::ExtIfDetectObjBundle(ExtObject *object)
{
    if (object)
        bind(object);
}

ExtIfDetectObjBundle::~ExtIfDetectObjBundle() = default;

void ExtIfDetectObjBundle::bind(ExtObject *object)
{
    m_state.bind(object, SearchNormal);
    m_masterState.bind(object, SearchNormal);
    m_bundle2d.bind(object, SearchNormal);
}

ExtIfDetectObjBundle::CheckInArea::CheckInArea(const ExtIfBase<ExtAPrBundle2d> *bundle2d,
                                               const QRect &rect)
    : m_bundle2d(bundle2d)
    , m_rect(rect)
{}

bool ExtIfDetectObjBundle::CheckInArea::operator()(miid_t id) const
{
    // Runs on pool threads while objectIdsInArea holds the read lock, hence the look-up meant for
    // a lock already held. The shared pointer keeps the object alive during the test.
    const QSharedPointer<BundleExtObject> item = (*m_bundle2d)->memberInHeldLock(id);
    const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchNormal);
    return center.isValid() && center->hasPosition() && center->contains(m_rect);
}

MiIdList ExtIfDetectObjBundle::objectIdsInArea(const QRect &rect, int stateMask) const
{
    if (!m_bundle2d.isValid() || !m_state.isValid())
        return {};
    MiIdList ids = m_bundle2d->memberIds();
    // Narrowing by state comes first, so that only the remaining ids cost a component search in
    // the filter.
    if (stateMask != Object3dUtils::O3DStateMaskAll)
        ids = m_state->idsInState(ids, stateMask);
    // One read lock for all the look-ups of the filter, held while it runs.
    m_bundle2d->lockForRead();
    const auto unlock = qScopeGuard([this] { m_bundle2d->unlock(); });
    // The filter has to be a blocking one: its predicate points at m_bundle2d and relies on the
    // lock, which the guard releases as soon as this function returns.
    return blockingFilteredInSlices(ids, kSlices, CheckInArea(&m_bundle2d, rect));
}

double ExtIfDetectObjBundle::depthOfObject(int id) const
{
    if (!m_bundle2d.isValid())
        return std::numeric_limits<double>::infinity();
    const ExtIfBase<ExtPrCenter2d> center = centerOf(m_bundle2d, id);
    if (!center.isValid() || !center->hasPosition())
        return std::numeric_limits<double>::infinity();
    return center->depth();
}

// The read lock is already released when the depths are read. An object that has lost its position
// since then counts as infinitely far away and cannot displace one with a finite depth.
int ExtIfDetectObjBundle::frontmostObjectInArea(const QRect &rect, int stateMask) const
{
    const MiIdList ids = objectIdsInArea(rect, stateMask);
    if (ids.isEmpty())
        return 0;
    int front = ids.first();
    double frontDepth = depthOfObject(front);
    for (int id : ids) {
        const double depth = depthOfObject(id);
        // The strict comparison over ascending ids settles ties: ids 3, 7 and 9 with depths 5, 2
        // and 2 give 7.
        if (depth < frontDepth) {
            front = id;
            frontDepth = depth;
        }
    }
    return front;
}

bool ExtIfDetectObjBundle::selectObjectsInArea(const QRect &rect, int flags)
{
    if (!m_state.isValid() || !m_bundle2d.isValid() || !m_masterState.isValid())
        return false;
    // Created before the resets and alive until the function returns, so that the resets and the
    // new selection fall under the same block.
    const std::unique_ptr<ExtPrStateSignalBlocker> blocker = m_state->createSignalBlocker();
    if (flags & ResetSelectedAndActive)
        m_masterState.setSelectedAndActiveToBasic();
    if (flags & ResetSelected)
        m_masterState.setSelectedToBasic();
    // An empty area still has its effect through the flags: the resets above are done, and the
    // result is false.
    const MiIdList ids = objectIdsInArea(rect, Object3dUtils::O3DStateMaskAll);
    if (!m_state->selectObjects(m_bundle2d->membersOf(ids)))
        return false;
    // The state accepts unselectable objects without choosing them.
    for (miid_t id : ids) {
        if (m_state->stateOfId(id) == Object3dUtils::O3DStateChoice)
            return true;
    }
    return false;
}
