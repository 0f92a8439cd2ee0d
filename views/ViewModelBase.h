#pragma once

#include "framework/SignalObserver.h"

#include <QObject>
#include <QSharedPointer>

class ExtObject;
class SignalReceiver;
class Trunk;

// The binding every data view model carries: QML binds it once to one trunk of the level
// chain, and from then on the view model reaches components and receives change signals
// only through its own relay object onto that trunk's level object. GUI thread only.
class ViewModelBase
{
public:
    ViewModelBase();
    virtual ~ViewModelBase();

    ViewModelBase(const ViewModelBase &) = delete;
    ViewModelBase &operator=(const ViewModelBase &) = delete;

    // Binds to the trunk's level object through a fresh relay; a trunk that is not yet
    // initialised still yields a relay that finds nothing.
    void initializeBy(Trunk *childTrunk);

    ExtObject *getExtObj() const { return m_relay.data(); }
    QSharedPointer<SignalReceiver> signalReceiver() const;

protected:
    // Runs once after each successful binding; subscriptions are registered here.
    virtual void onInitialized();

    // Hands the observer (the view model's own SignalObserver part) to the relay.
    void subscribe(SignalObserver *observer);

private:
    QSharedPointer<ExtObject> m_relay;
};

Q_DECLARE_INTERFACE(ViewModelBase, "ViewModelBase")
Q_DECLARE_INTERFACE(SignalObserver, "SignalObserver")
