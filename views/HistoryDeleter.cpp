/*
 * Forwards to the shared history's static clear call, whose flag chooses between the refusing and
 * the forced form.
 */
#include "views/HistoryDeleter.h"

#include "framework/ExtPrHistoryRequest.h"

HistoryDeleter::HistoryDeleter(QObject *parent)
    : QObject(parent)
{}

bool HistoryDeleter::clearAllRecord()
{
    return ExtPrHistoryRequest::clearAllRecord(false);
}

void HistoryDeleter::forcedClearAllRecord()
{
    ExtPrHistoryRequest::clearAllRecord(true);
}
