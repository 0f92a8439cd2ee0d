#pragma once

#include "framework/SignalData.h"

class ExtPrBaseObj;

// One subscription to change signals, selected by a filter and by predicates over the data.
class SignalHandler
{
public:
    virtual ~SignalHandler() = default;

    virtual void setFilter(int matchFlags, int componentTypeId, int kind, int bits) = 0;
    virtual void resetFilter() = 0;
    virtual void clearDataFilters() = 0;
    virtual bool accepts(ExtPrBaseObj *sender, const SignalDataShared &data) const = 0;
    virtual bool handle(ExtPrBaseObj *sender, const SignalDataShared &data) = 0;
};
