#include "views/MembershipRecord.h"

#include "framework/ExtPrHistoryRequest.h"

namespace {

constexpr int kMembershipMode = 1;

} // namespace

MembershipRecord::MembershipRecord()
{
    if (!canRecord())
        return;
    ExtPrHistoryRequest::recordStart(kMembershipMode);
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
    return mode < 0 || (mode & kMembershipMode) != 0;
}
