#pragma once

#include "framework/SignalData.h"

#include <QList>
#include <QObject>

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

public slots:
    void executeHandlerAndRelaySignal(ExtPrBaseObj *sender, SignalDataShared signalData);

signals:
    void relaySignalToParent(ExtPrBaseObj *sender, SignalDataShared signalData);

protected:
    void clearObservers();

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

    QList<SignalObserver *> m_observers; // not owned
    Delivery *m_delivery = nullptr;
};

Q_DECLARE_OPAQUE_POINTER(ExtPrBaseObj *)
Q_DECLARE_METATYPE(ExtPrBaseObj *)
