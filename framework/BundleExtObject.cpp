/*
 * Answers a component search from the object's own table and its bundles' members, and climbs to
 * the parent only when these have nothing. The table is built with this object as owner, and the
 * destructor empties it, so components that outlive the object lose that link.
 */
#include "framework/BundleExtObject.h"

#include "framework/ExtPrBaseObj.h"

BundleExtObject::BundleExtObject(miid_t id, Searcher *parent)
    : ExtObject(id)
    , m_components(this)
    , m_parent(nullptr)
{
    setParentSearcher(parent);
}

BundleExtObject::~BundleExtObject()
{
    m_components.clear();
    clearObservers();
}

QSharedPointer<ExtPrBaseObj> BundleExtObject::search(int componentTypeId, int requesterId, int mode)
{
    if (requesterId == 0)
        requesterId = id();
    if (QSharedPointer<ExtPrBaseObj> found = m_components.searchOwnAndMembers(componentTypeId,
                                                                              requesterId,
                                                                              mode))
        return found;
    // A SearchInMember request came down from the holder, which carries on by itself after a miss.
    // SearchUpward stops a parent's table from descending again.
    if (mode != SearchOwnOnly && mode != SearchInMember) {
        if (Searcher *parent = parentSearcher())
            return parent->search(componentTypeId, requesterId, SearchUpward);
    }
    return {};
}

bool BundleExtObject::addComponent(int componentTypeId)
{
    return m_components.add(componentTypeId);
}

void BundleExtObject::copyComponentsFrom(const BundleExtObject &other)
{
    m_components.copyFrom(other.m_components);
}

void BundleExtObject::setParentSearcher(Searcher *parent)
{
    m_parent = parent;
    // A parent that is no QObject leaves the guard null, so parentSearcher() then returns null.
    m_parentGuard = dynamic_cast<QObject *>(parent);
}
