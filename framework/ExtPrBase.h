#pragma once

#include "framework/ExtPrBaseObj.h"

// Typed base of the component class T: copying casts the other component to T and hands it
// to T's copyValues, which copies nothing unless T overrides it.
template<class T>
class ExtPrBase : public ExtPrBaseObj
{
public:
    using ExtPrBaseObj::ExtPrBaseObj;

    bool assignFrom(const QSharedPointer<ExtPrBaseObj> &other) override
    {
        const QSharedPointer<T> typed = qSharedPointerDynamicCast<T>(other);
        if (!typed)
            return false;
        copyValues(typed);
        return true;
    }

    virtual void copyValues(const QSharedPointer<T> &) {}
};
