#include "framework/SignalReceiver.h"

#include "framework/SignalObserver.h"

SignalReceiver::SignalReceiver() = default;

SignalReceiver::~SignalReceiver()
{
    for (Delivery *delivery = m_delivery; delivery; delivery = delivery->outer)
        delivery->alive = false;
}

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
    if (!notifyObservers(sender, signalData))
        return;
    emit relaySignalToParent(sender, signalData);
}

bool SignalReceiver::notifyObservers(ExtPrBaseObj *sender, const SignalDataShared &signalData)
{
    struct Scope
    {
        explicit Scope(SignalReceiver *receiver)
            : m_receiver(receiver)
        {
            delivery.outer = receiver->m_delivery;
            receiver->m_delivery = &delivery;
        }
        ~Scope()
        {
            if (delivery.alive)
                m_receiver->m_delivery = delivery.outer;
        }
        SignalReceiver *m_receiver;
        Delivery delivery;
    } scope(this);

    const QList<SignalObserver *> observers = m_observers;
    for (SignalObserver *observer : observers) {
        if (!scope.delivery.alive)
            return false;
        if (m_observers.contains(observer))
            observer->notify(sender, signalData);
    }
    return scope.delivery.alive;
}
