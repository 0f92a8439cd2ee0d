/*
 * Opens a history scope on construction only if canRecord() allows it.
 */
#include "views/MembershipRecord.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

MembershipRecord::MembershipRecord()
{
    if (canRecord())
        m_scope.emplace(HistoryRecordMode::Membership);
}

MembershipRecord::~MembershipRecord() = default;

bool MembershipRecord::canRecord()
{
    const int mode = ExtPrHistoryRequest::openRecordMode();
    // A negative mode means no record is open.
    return mode < 0 || (mode & HistoryRecordMode::Membership) != 0;
}
