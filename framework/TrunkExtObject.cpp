/*
 * Keeps the components of one level and links it to the level it relays to. A search tries the
 * components and members here first and climbs to the relay target only when they yield nothing.
 */
#include "framework/TrunkExtObject.h"

#include "framework/ExtPrBaseObj.h"

TrunkExtObject::TrunkExtObject(const QSharedPointer<TrunkExtObject> &relayTarget)
    : ExtObject(0)
    , m_relay(this, relayTarget)
    , m_components(this)
{}

TrunkExtObject::~TrunkExtObject()
{
    // Components are cleared while the relay link and the observers still stand; the observers go
    // last.
    m_components.clear();
    m_relay.tearDown();
    clearObservers();
}

QSharedPointer<ExtPrBaseObj> TrunkExtObject::search(int componentTypeId, int requesterId, int mode)
{
    if (requesterId == 0)
        requesterId = id();
    if (QSharedPointer<ExtPrBaseObj> found = m_components.searchOwnAndMembers(componentTypeId,
                                                                              requesterId,
                                                                              mode))
        return found;
    // The requester id travels upwards unchanged, but the mode starts again as normal.
    if (mode != SearchOwnOnly && m_relay.target())
        return m_relay.target()->search(componentTypeId, requesterId, SearchNormal);
    return {};
}

bool TrunkExtObject::addComponent(int componentTypeId)
{
    return m_components.add(componentTypeId);
}

void TrunkExtObject::copyFrom(const TrunkExtObject &other)
{
    if (&other == this)
        return;
    // The copy relays to the same target as the other object, not to the other object itself.
    m_relay.replace(other.m_relay.target());
    m_components.copyFrom(other.m_components);
}
