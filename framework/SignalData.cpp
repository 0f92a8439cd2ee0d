/*
 * Holds what one change signal says and tests it against a filter. The payload kind records which
 * payload was set last, and readers go by it.
 */
#include "framework/SignalData.h"

SignalData::SignalData(int componentTypeId, int kind, int objectId, int bits)
    : m_componentTypeId(componentTypeId)
    , m_kind(kind)
    , m_objectId(objectId)
    , m_bits(bits)
{}

SignalData::~SignalData() = default;

void SignalData::setRawPayload(void *payload)
{
    m_rawPayload = payload;
    m_payloadKind = PayloadRaw;
}

void SignalData::setSharedPayload(const QSharedPointer<QList<int>> &payload)
{
    m_sharedPayload = payload;
    m_payloadKind = PayloadShared;
}

int SignalData::payloadId() const
{
    if (m_payloadKind != PayloadRaw)
        return 0;
    // The pointer value is itself the id and is never dereferenced.
    return static_cast<int>(reinterpret_cast<quintptr>(m_rawPayload));
}

// Each set flag adds one condition and all must hold, so flags of 0 match every record.
bool SignalData::matches(int matchFlags, int componentTypeId, int kind, int bits) const
{
    if ((matchFlags & SignalMatchType) && m_componentTypeId != componentTypeId)
        return false;
    if ((matchFlags & SignalMatchKind) && m_kind != kind)
        return false;
    // This flag compares with no argument; it only demands a nonzero object id.
    if ((matchFlags & SignalMatchObject) && m_objectId == 0)
        return false;
    if ((matchFlags & SignalMatchBitsEqual) && m_bits != bits)
        return false;
    // One common bit is enough: 6 against 4 passes, 6 against 1 does not.
    if ((matchFlags & SignalMatchBitsOverlap) && (m_bits & bits) == 0)
        return false;
    return true;
}
