#pragma once

#include "framework/SignalData.h"

#include <QList>
#include <QObject>

#include <atomic>

class ExtPrBaseObj;
class SignalObserver;

// The Qt half of every object: it runs the observers registered on the object and passes
// each signal on to the receivers linked to it. Links are automatic connections, so a signal
// sent on a worker thread reaches the GUI-thread receivers queued, in the order sent.
class SignalReceiver : public QObject
{
    Q_OBJECT

public:
    SignalReceiver();
    ~SignalReceiver() override;

    // Links the source's relay signal to this receiver (once, however often called).
    void connectRelaySource(const SignalReceiver *source);
    void disconnectRelaySource(const SignalReceiver *source);

    void addHandler(SignalObserver *observer);
    void removeHandler(SignalObserver *observer);

    // Asks the processor to load what a delivery on this receiver reads first. A loop that
    // sends for many objects in turn calls it a few objects ahead, after the object itself
    // has been fetched.
    void prefetchForDelivery() const;

public slots:
    void executeHandlerAndRelaySignal(ExtPrBaseObj *sender, const SignalDataShared &signalData);

signals:
    void relaySignalToParent(ExtPrBaseObj *sender, const SignalDataShared &signalData);

protected:
    void clearObservers();

    // Count the connections of the relay signal, whoever makes them (links, spies).
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    // One running delivery of this receiver (deliveries nest when a handler sends); the
    // destructor marks every one, so that none touches the receiver after a handler has
    // released it. Cheaper than a guarded pointer, which every signal would pay for.
    struct Delivery
    {
        bool alive = true;
        Delivery *outer = nullptr;
    };

    // False once this receiver has gone.
    bool notifyObservers(ExtPrBaseObj *sender, const SignalDataShared &signalData);

    // The one linked receiver when it is the only connection of the relay signal and this
    // thread owns it: the emission would call it directly, so it is called without one.
    SignalReceiver *directSoleRelayTarget() const;

    QList<SignalObserver *> m_observers; // not owned
    Delivery *m_delivery = nullptr;
    std::atomic<int> m_relayConnections{0};
    // Set by the link that made the only connection; cleared by any disconnection, as Qt
    // does not tell which receiver went.
    std::atomic<SignalReceiver *> m_soleRelayTarget{nullptr};
};

Q_DECLARE_OPAQUE_POINTER(ExtPrBaseObj *)
Q_DECLARE_METATYPE(ExtPrBaseObj *)
