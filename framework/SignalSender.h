#pragma once

#include "framework/SignalData.h"

#include <QList>

class ExtPrBaseObj;

// The sending end inside every component. A signal goes to the component's owner object,
// directly and on the calling thread; a component without an owner sends nothing.
class SignalSender
{
public:
    explicit SignalSender(ExtPrBaseObj *source);
    virtual ~SignalSender();

    SignalDataShared makeSignalData(int componentTypeId, int kind, int objectId, int bits) const;

    void send(int componentTypeId, int kind, int bits) const;
    void sendWithPointer(int componentTypeId, int kind, int bits, void *payload) const;
    void sendWithSharedPointer(int componentTypeId,
                               int kind,
                               int bits,
                               const QSharedPointer<QList<int>> &payload) const;

private:
    void deliver(const SignalDataShared &data) const;
    int ownerId() const;

    ExtPrBaseObj *m_source; // not owned: the component that contains this sender
};
