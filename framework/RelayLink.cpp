/*
 * Holds at most one relay target and keeps the owner's signal connection in step with it: an old
 * target is disconnected before the pointer to it is dropped.
 */
#include "framework/RelayLink.h"

#include "framework/TrunkExtObject.h"

RelayLink::RelayLink(ExtObject *owner, const QSharedPointer<TrunkExtObject> &target)
    : m_owner(owner)
    , m_target(target)
{
    if (m_target)
        m_owner->connectRelaySource(m_target.data());
}

RelayLink::~RelayLink()
{
    tearDown();
}

void RelayLink::replace(const QSharedPointer<TrunkExtObject> &target)
{
    if (m_target)
        m_owner->disconnectRelaySource(m_target.data());
    m_target = target;
    if (m_target)
        m_owner->connectRelaySource(m_target.data());
}

// May run twice: the first call empties the pointer, so the destructor's call finds nothing to
// disconnect.
void RelayLink::tearDown()
{
    if (m_target)
        m_owner->disconnectRelaySource(m_target.data());
    m_target.reset();
}
