#pragma once

#include "framework/ExtPrHistoryRecorder.h"

// The history side of a component class T with undo values THistory. A setter of a recorded
// value follows this protocol:
//   if (beginRecord()) { const THistory before = capture(); storeBefore(&before); }
//   change the values;
//   if (const THistory *before = recordedBefore()) {
//       const THistory after = capture();
//       storeAfter(after == *before ? nullptr : &after);
//   }
// Between an accepting beginRecord or recordedBefore and its store the recorder's mutex is
// held. The recorder knows a target only through this interface, and a destroyed target is
// dropped from every stored step.
template<typename T, typename THistory>
class ExtPrHistoryTarget
{
public:
    using Recorder = ExtPrHistoryRecorder<T, THistory>;

    ExtPrHistoryTarget() { Recorder::instance(); }
    ExtPrHistoryTarget(const ExtPrHistoryTarget &) = delete;
    ExtPrHistoryTarget &operator=(const ExtPrHistoryTarget &) = delete;
    virtual ~ExtPrHistoryTarget() { Recorder::forgetTarget(this); }

    virtual bool beginRecord() { return Recorder::instance()->beginRecord(this); }
    virtual const THistory *recordedBefore() { return Recorder::instance()->recordedBefore(this); }
    virtual void storeBefore(const THistory *value)
    {
        Recorder::instance()->storeBefore(this, value);
    }
    virtual void storeAfter(const THistory *value)
    {
        Recorder::instance()->storeAfter(this, value);
    }
    virtual void undo(const THistory &before, const THistory &after)
    {
        restoreForUndo(before, after);
    }
    virtual void redo(const THistory &before, const THistory &after)
    {
        restoreForRedo(before, after);
    }
    virtual bool isChanged(THistory &before, THistory &after) { return differs(before, after); }

protected:
    virtual void restoreForUndo(const THistory &before, const THistory &after) = 0;
    virtual void restoreForRedo(const THistory &before, const THistory &after) = 0;
    // May rewrite both values into what undo and redo need; false drops the target.
    virtual bool differs(THistory &, THistory &) { return true; }
};
