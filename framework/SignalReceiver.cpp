#include "framework/SignalReceiver.h"

#include "framework/SignalObserver.h"

#include <QMetaMethod>
#include <QThread>

namespace {

// Far above any real count, so that it stays unknown however often it is lowered.
constexpr int kRelayCountUnknown = 1 << 30;

bool isRelaySignal(const QMetaMethod &signal)
{
    return signal == QMetaMethod::fromSignal(&SignalReceiver::relaySignalToParent);
}

} // namespace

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
    // Made now or before (a unique connection is made once): with one connection in all, it
    // is this one.
    auto *linked = const_cast<SignalReceiver *>(source);
    if (linked->m_relayConnections.load() == 1)
        linked->m_soleRelayTarget.store(this);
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

void SignalReceiver::prefetchForDelivery() const
{
    // The Qt half: signal blocking and the connection data.
    const char *qtHalf = reinterpret_cast<const char *>(d_ptr.data());
    __builtin_prefetch(qtHalf);
    __builtin_prefetch(qtHalf + 64);
}

void SignalReceiver::connectNotify(const QMetaMethod &signal)
{
    if (isRelaySignal(signal))
        m_relayConnections.fetch_add(1);
}

void SignalReceiver::disconnectNotify(const QMetaMethod &signal)
{
    // Also called for a receiver that is being destroyed, before its connection goes. An
    // invalid signal stands for a disconnection of several signals at once: the count is
    // then unknown, and every relay is emitted from now on.
    if (!signal.isValid()) {
        m_soleRelayTarget.store(nullptr);
        m_relayConnections.store(kRelayCountUnknown);
    } else if (isRelaySignal(signal)) {
        m_soleRelayTarget.store(nullptr);
        m_relayConnections.fetch_sub(1);
    }
}

SignalReceiver *SignalReceiver::directSoleRelayTarget() const
{
    SignalReceiver *target = m_soleRelayTarget.load(std::memory_order_relaxed);
    if (!target || m_relayConnections.load(std::memory_order_relaxed) != 1 || signalsBlocked())
        return nullptr;
    // On a thread other than this receiver's, the target could go meanwhile: there only
    // Qt's emission, which guards its connections, may reach it.
    QThread *current = QThread::currentThread();
    if (thread() != current)
        return nullptr;
    return target->thread() == current ? target : nullptr;
}

void SignalReceiver::executeHandlerAndRelaySignal(ExtPrBaseObj *sender,
                                                  const SignalDataShared &signalData)
{
    // A handler may add or remove observers, or release this object: walk a copy, skip the
    // observers removed meanwhile, and stop once this receiver has gone. Most objects have no
    // observers: their signals only travel on.
    if (!m_observers.isEmpty() && !notifyObservers(sender, signalData))
        return;
    if (SignalReceiver *target = directSoleRelayTarget()) {
        target->executeHandlerAndRelaySignal(sender, signalData);
        return;
    }
    if (m_relayConnections.load(std::memory_order_relaxed) == 0)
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
