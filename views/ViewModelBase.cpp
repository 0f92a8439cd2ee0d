/*
 * Ties a view model to a trunk's level object through a relay and registers observers on that
 * relay. Binding must come before subscribe, which silently does nothing without a relay.
 */
#include "views/ViewModelBase.h"

#include "framework/ExtObjectBuilder.h"
#include "framework/RelayedExtObject.h"
#include "framework/SignalReceiver.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"

ViewModelBase::ViewModelBase() = default;

ViewModelBase::~ViewModelBase() = default;

void ViewModelBase::initializeBy(Trunk *childTrunk)
{
    QSharedPointer<TrunkExtObject> target;
    if (childTrunk)
        target = childTrunk->getExtObj();
    QSharedPointer<RelayedExtObject> relay = ExtObjectBuilder::createRelayedExtObj(target);
    if (!relay)
        return;
    // Stored before the hook runs, because subscribe calls made in onInitialized need the new
    // relay.
    m_relay = relay;
    onInitialized();
}

QSharedPointer<SignalReceiver> ViewModelBase::signalReceiver() const
{
    return m_relay.staticCast<SignalReceiver>();
}

void ViewModelBase::onInitialized() {}

void ViewModelBase::subscribe(SignalObserver *observer)
{
    if (m_relay && observer)
        m_relay->addHandler(observer);
}
