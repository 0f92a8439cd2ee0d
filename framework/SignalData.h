#pragma once

#include "framework/ComponentTypeId.h"

#include <QMetaType>
#include <QSharedPointer>

#include <QList>

// The record of one change signal. One record is made per sending and shared by every step
// of its delivery. Payloads are used by the member bundles only: the plain pointer carries
// one object id, the shared payload a list of object ids.
class SignalData
{
public:
    enum PayloadKind { PayloadNone = 0, PayloadRaw = 1, PayloadShared = 2 };

    SignalData(int componentTypeId, int kind, int objectId, int bits);
    virtual ~SignalData();

    int componentTypeId() const { return m_componentTypeId; }
    int kind() const { return m_kind; }
    int objectId() const { return m_objectId; }
    int bits() const { return m_bits; }
    int payloadKind() const { return m_payloadKind; }
    void *rawPayload() const { return m_rawPayload; }
    QSharedPointer<QList<int>> sharedPayload() const { return m_sharedPayload; }

    void setRawPayload(void *payload);
    void setSharedPayload(const QSharedPointer<QList<int>> &payload);

    // The one id of a plain payload (0 without one).
    int payloadId() const;

    bool matches(int matchFlags, int componentTypeId, int kind, int bits) const;

private:
    int m_componentTypeId;
    int m_kind;
    int m_objectId;
    int m_bits;
    int m_payloadKind = PayloadNone;
    void *m_rawPayload = nullptr;
    QSharedPointer<QList<int>> m_sharedPayload;
};

using SignalDataShared = QSharedPointer<SignalData>;

// Match flags of a signal filter.
enum SignalMatchFlag {
    SignalMatchType = 1,
    SignalMatchKind = 2,
    SignalMatchObject = 4,
    SignalMatchBitsEqual = 8,
    SignalMatchBitsOverlap = 16,
};

Q_DECLARE_METATYPE(SignalDataShared)
