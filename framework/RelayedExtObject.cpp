/*
 * Answers a search by handing it to the relay target, and returns an empty pointer without a
 * target or for an own-only search.
 */
#include "framework/RelayedExtObject.h"

#include "framework/ExtPrBaseObj.h"
#include "framework/TrunkExtObject.h"

RelayedExtObject::RelayedExtObject(const QSharedPointer<TrunkExtObject> &relayTarget)
    : ExtObject(0)
    , m_relay(this, relayTarget)
{}

RelayedExtObject::~RelayedExtObject()
{
    m_relay.tearDown();
    clearObservers();
}

QSharedPointer<ExtPrBaseObj> RelayedExtObject::search(int componentTypeId, int requesterId, int mode)
{
    if (requesterId == 0)
        requesterId = id();
    // The incoming mode is not passed on: the target starts a normal search of its own.
    if (mode != SearchOwnOnly && m_relay.target())
        return m_relay.target()->search(componentTypeId, requesterId, SearchNormal);
    return {};
}
