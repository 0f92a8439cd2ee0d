#include "views/HistoryRecordRequest.h"

#include "framework/ExtPrHistoryRequest.h"

namespace {

constexpr int kPropertyValues = 0x2;
constexpr int kPropertyValuesPerObject = 0x1002;

} // namespace

HistoryRecordRequest::HistoryRecordRequest(QObject *parent)
    : QObject(parent)
{}

void HistoryRecordRequest::start()
{
    ExtPrHistoryRequest::recordStart(kPropertyValues);
}

void HistoryRecordRequest::startSeparateInstance()
{
    ExtPrHistoryRequest::recordStart(kPropertyValuesPerObject);
}

void HistoryRecordRequest::end()
{
    ExtPrHistoryRequest::recordEnd();
}
