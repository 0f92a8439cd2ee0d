/*
 * Subscribes a new recorder to the one ExtPrHistoryRequest, so that a single emitted request
 * reaches the connected recorders in turn; QObject drops the connections when either side is
 * destroyed.
 */
#include "framework/ExtPrHistoryRecorderBase.h"

#include "framework/ExtPrHistoryRequest.h"

ExtPrHistoryRecorderBase::ExtPrHistoryRecorderBase()
{
    const ExtPrHistoryRequest *request = ExtPrHistoryRequest::instance();
    // The slots are pure virtual in this class, but connecting does not call them. The override is
    // looked up when a signal arrives, so the derived object must be fully built by then.
    connect(request,
            &ExtPrHistoryRequest::deleteHistoryRequest,
            this,
            &ExtPrHistoryRecorderBase::deleteHistorySlot);
    connect(request,
            &ExtPrHistoryRequest::undoRequest,
            this,
            &ExtPrHistoryRecorderBase::undoRequestSlot);
    connect(request,
            &ExtPrHistoryRequest::redoRequest,
            this,
            &ExtPrHistoryRecorderBase::redoRequestSlot);
    connect(request,
            &ExtPrHistoryRequest::recordStartRequest,
            this,
            &ExtPrHistoryRecorderBase::recordStartRequestSlot);
    connect(request,
            &ExtPrHistoryRequest::recordFinalizeRequest,
            this,
            &ExtPrHistoryRecorderBase::recordFinalizeRequestSlot);
    connect(request,
            &ExtPrHistoryRequest::recordEndRequest,
            this,
            &ExtPrHistoryRecorderBase::recordEndRequestSlot);
}
