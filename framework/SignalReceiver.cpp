#include "framework/SignalReceiver.h"

#include "framework/SignalObserver.h"

#include <QPointer>

SignalReceiver::SignalReceiver() = default;

SignalReceiver::~SignalReceiver() = default;

void SignalReceiver::connectRelaySource(const SignalReceiver *source)
{
    if (!source)
        return;
    connect(source,
            &SignalReceiver::relaySignalToParent,
            this,
            &SignalReceiver::executeHandlerAndRelaySignal,
            Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
}

void SignalReceiver::disconnectRelaySource(const SignalReceiver *source)
{
    if (!source)
        return;
    disconnect(source,
               &SignalReceiver::relaySignalToParent,
               this,
               &SignalReceiver::executeHandlerAndRelaySignal);
}

void SignalReceiver::addHandler(SignalObserver *observer)
{
    m_observers.append(observer);
}

void SignalReceiver::removeHandler(SignalObserver *observer)
{
    m_observers.removeAll(observer);
}

void SignalReceiver::clearObservers()
{
    m_observers.clear();
}

void SignalReceiver::executeHandlerAndRelaySignal(ExtPrBaseObj *sender, SignalDataShared signalData)
{
    // Most objects have no observers: their signals only travel on.
    if (m_observers.isEmpty()) {
        emit relaySignalToParent(sender, signalData);
        return;
    }
    // A handler may add or remove observers, or release this object: walk a copy, skip the
    // observers removed meanwhile, and stop once this receiver has gone.
    const QPointer<SignalReceiver> self(this);
    const QList<SignalObserver *> observers = m_observers;
    for (SignalObserver *observer : observers) {
        if (!self)
            return;
        if (m_observers.contains(observer))
            observer->notify(sender, signalData);
    }
    if (self)
        emit relaySignalToParent(sender, signalData);
}
