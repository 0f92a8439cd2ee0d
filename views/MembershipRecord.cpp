#include "views/MembershipRecord.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

MembershipRecord::MembershipRecord()
{
    if (!canRecord())
        return;
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
    m_open = true;
}

MembershipRecord::~MembershipRecord()
{
    if (m_open)
        ExtPrHistoryRequest::recordEnd();
}

bool MembershipRecord::canRecord()
{
    const int mode = ExtPrHistoryRequest::openRecordMode();
    return mode < 0 || (mode & HistoryRecordMode::Membership) != 0;
}
