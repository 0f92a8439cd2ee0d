/*
 * Turns a component's change into a signal record and hands it to the component's owner object.
 * The three send variants differ only in the payload they attach. Each builds a fresh record
 * stamped with the owner's id, then makes a direct call, so the owner's observers have run by the
 * time a send returns.
 */
#include "framework/SignalSender.h"

#include "framework/ExtObject.h"
#include "framework/ExtPrBaseObj.h"

SignalSender::SignalSender(ExtPrBaseObj *source)
    : m_source(source)
{}

SignalSender::~SignalSender() = default;

SignalDataShared SignalSender::makeSignalData(int componentTypeId,
                                              int kind,
                                              int objectId,
                                              int bits) const
{
    return SignalDataShared::create(componentTypeId, kind, objectId, bits);
}

int SignalSender::ownerId() const
{
    ExtObject *owner = m_source->owner();
    // Id 0 stands for no owner, and such a record fails a filter that asks for an object.
    return owner ? owner->id() : 0;
}

void SignalSender::deliver(const SignalDataShared &data) const
{
    if (ExtObject *owner = m_source->owner())
        owner->executeHandlerAndRelaySignal(m_source, data);
}

void SignalSender::send(int componentTypeId, int kind, int bits) const
{
    // Leaves before a record is allocated that nobody would receive.
    if (!m_source->owner())
        return;
    deliver(makeSignalData(componentTypeId, kind, ownerId(), bits));
}

void SignalSender::sendWithPointer(int componentTypeId, int kind, int bits, void *payload) const
{
    if (!m_source->owner())
        return;
    SignalDataShared data = makeSignalData(componentTypeId, kind, ownerId(), bits);
    // The payload must be set before delivery, since observers read it during the call and queued
    // receivers share the same record later.
    data->setRawPayload(payload);
    deliver(data);
}

void SignalSender::sendWithSharedPointer(int componentTypeId,
                                         int kind,
                                         int bits,
                                         const QSharedPointer<QList<int>> &payload) const
{
    if (!m_source->owner())
        return;
    SignalDataShared data = makeSignalData(componentTypeId, kind, ownerId(), bits);
    data->setSharedPayload(payload);
    deliver(data);
}
