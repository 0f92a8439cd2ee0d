#pragma once

#include "framework/ExtPrHistoryRecordScope.h"

#include <optional>

// One history record of membership changes (objects created or deleted) around a command,
// open for the scope's lifetime. While a record is open that does not record membership, as
// the record of a drag records only values, the changes would be lost from the history and
// undoing the drag would write into objects that are gone: then no record is opened and the
// command must not run.
class MembershipRecord
{
public:
    MembershipRecord();
    ~MembershipRecord();

    MembershipRecord(const MembershipRecord &) = delete;
    MembershipRecord &operator=(const MembershipRecord &) = delete;

    bool isOpen() const { return m_scope.has_value(); }

    // False while an open record does not record membership.
    static bool canRecord();

private:
    std::optional<ExtPrHistoryRecordScope> m_scope;
};
