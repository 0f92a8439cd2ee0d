#pragma once

#include "framework/ExtPrHistoryRecorder.h"

#include <QScopeGuard>

#include <functional>

// The history side of a component class T with undo values THistory. A setter of a recorded
// value captures the values before the change and after it, with recordChange or with the
// two steps captureBefore and captureAfter; they follow the recorder's protocol:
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
    // The values before a change, kept when the open record asks for them. The recorder's
    // mutex is released also when the capture throws.
    template<class Capture>
    void captureBefore(const Capture &capture)
    {
        if (!beginRecord())
            return;
        auto release = qScopeGuard([this] { storeBefore(nullptr); });
        const THistory before = capture();
        release.dismiss();
        storeBefore(&before);
    }

    // The values after a change, kept when the record holds the values before and same says
    // they differ from them.
    template<class Capture, class Same = std::equal_to<THistory>>
    void captureAfter(const Capture &capture, const Same &same = Same())
    {
        const THistory *before = recordedBefore();
        if (!before)
            return;
        auto release = qScopeGuard([this] { storeAfter(nullptr); });
        const THistory after = capture();
        const bool unchanged = same(after, *before);
        release.dismiss();
        storeAfter(unchanged ? nullptr : &after);
    }

    // Both steps around change. A change that throws leaves only the values before, which the
    // closing record drops.
    template<class Capture, class Change, class Same = std::equal_to<THistory>>
    void recordChange(const Capture &capture, const Change &change, const Same &same = Same())
    {
        captureBefore(capture);
        change();
        captureAfter(capture, same);
    }

    virtual void restoreForUndo(const THistory &before, const THistory &after) = 0;
    virtual void restoreForRedo(const THistory &before, const THistory &after) = 0;
    // May rewrite both values into what undo and redo need; false drops the target.
    virtual bool differs(THistory &, THistory &) { return true; }
};
