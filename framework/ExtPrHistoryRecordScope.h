#pragma once

#include "framework/ExtPrHistoryRequest.h"

// One history record, open for the scope's lifetime: recordStart on construction and
// recordEnd on destruction, so that a throw inside the record still closes it and the
// history stays balanced. Records nest; only the outermost one becomes an undo step.
class ExtPrHistoryRecordScope
{
public:
    explicit ExtPrHistoryRecordScope(int modeBits) { ExtPrHistoryRequest::recordStart(modeBits); }
    ~ExtPrHistoryRecordScope() { ExtPrHistoryRequest::recordEnd(); }

    ExtPrHistoryRecordScope(const ExtPrHistoryRecordScope &) = delete;
    ExtPrHistoryRecordScope &operator=(const ExtPrHistoryRecordScope &) = delete;
};
