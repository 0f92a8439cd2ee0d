/*
 * Passes record brackets on to the shared history; the two start methods differ only in the record
 * mode, and both are closed by end.
 */
#include "views/HistoryRecordRequest.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

HistoryRecordRequest::HistoryRecordRequest(QObject *parent)
    : QObject(parent)
{}

void HistoryRecordRequest::start()
{
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
}

void HistoryRecordRequest::startSeparateInstance()
{
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::ValuesSeparate);
}

void HistoryRecordRequest::end()
{
    ExtPrHistoryRequest::recordEnd();
}
