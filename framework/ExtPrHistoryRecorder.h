#pragma once

#include "framework/ExtPrHistoryRecord.h"
#include "framework/ExtPrHistoryRecorderBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

#include <QList>
#include <QMap>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QScopeGuard>

#include <atomic>
#include <limits>

template<typename T, typename THistory>
class ExtPrHistoryTarget;

// The record-mode bits that make the recorder of component class T record: property values
// unless a class says otherwise, as the member bundle of 3D objects does with membership.
template<typename T>
struct ExtPrHistoryRecordMask
{
    static constexpr int value = HistoryRecordMode::Values;
};

// The history of one component class: the open record and the finished steps by history
// number. One recorder per class lives from first use (a target's constructor) until program
// exit, connected to the controller, whose mutex is always taken before this one, and this
// one before any component lock. beginRecord and recordedBefore leave the mutex held when
// they accept, for the target's capture of values, and the matching storeBefore or storeAfter
// releases it, also when storing throws.
template<typename T, typename THistory>
class ExtPrHistoryRecorder : public ExtPrHistoryRecorderBase
{
public:
    using Target = ExtPrHistoryTarget<T, THistory>;
    using Record = ExtPrHistoryRecord<T, THistory>;

    static ExtPrHistoryRecorder *instance()
    {
        static ExtPrHistoryRecorder s_instance;
        return &s_instance;
    }

    // A dying target leaves the open record and every stored step, so that no undo or redo
    // writes into it later.
    static void forgetTarget(Target *target)
    {
        if (!s_destroyed)
            instance()->forget(target);
    }

    ~ExtPrHistoryRecorder() override { s_destroyed = true; }

    int mask() const { return m_mask; }
    // Whether a record of this class's mode is open; without one a change records nothing
    // and takes no mutex.
    bool isOpen() const { return m_open.load(std::memory_order_acquire); }

    // For a caller that holds a component lock while it records: it takes this mutex first,
    // as undo and redo do.
    QRecursiveMutex &mutex() { return m_mutex; }

    bool beginRecord(Target *target)
    {
        if (!isOpen())
            return false;
        m_mutex.lock();
        auto unlock = qScopeGuard([this] { m_mutex.unlock(); });
        m_record.registerTarget(target);
        const int state = m_record.stateOf(target);
        if (state != Record::Registered && state != Record::BeforeStored)
            return false;
        m_record.setState(target, Record::Registered);
        unlock.dismiss();
        return true;
    }

    const THistory *recordedBefore(Target *target)
    {
        if (!isOpen())
            return nullptr;
        m_mutex.lock();
        const int state = m_record.stateOf(target);
        if ((state == Record::BeforeStored || state == Record::AfterStored)
            && m_record.holdsValuesOf(target)) {
            if (const THistory *before = m_record.beforeOf(target))
                return before;
        }
        m_mutex.unlock();
        return nullptr;
    }

    void storeBefore(Target *target, const THistory *value)
    {
        const auto unlock = qScopeGuard([this] { m_mutex.unlock(); });
        if (value)
            m_record.storeBefore(target, *value);
    }

    void storeAfter(Target *target, const THistory *value)
    {
        const auto unlock = qScopeGuard([this] { m_mutex.unlock(); });
        if (value)
            m_record.storeAfter(target, *value);
        else if (m_record.isRecording())
            m_record.setState(target, Record::BeforeStored);
    }

    void deleteHistorySlot(int histNo, bool reverse) override
    {
        QMutexLocker locker(&m_mutex);
        if (histNo < 0) {
            const QList<Record> dropped = takeSteps(kFirst, kLast);
            m_position = 0;
        } else if (reverse) {
            const QList<Record> dropped = takeSteps(kFirst, histNo);
        } else {
            const QList<Record> dropped = takeSteps(histNo, kLast);
        }
    }

    // Steps are looked up again after each one: a restore may change the stored steps.
    void undoRequestSlot(int toHistNo) override
    {
        QMutexLocker locker(&m_mutex);
        for (auto it = m_steps.lowerBound(m_position); it != m_steps.begin();) {
            --it;
            const int histNo = it.key();
            if (histNo < toHistNo)
                break;
            applyStep(histNo, &Target::undo);
            it = m_steps.lowerBound(histNo);
        }
        m_position = toHistNo;
    }

    void redoRequestSlot(int toHistNo) override
    {
        QMutexLocker locker(&m_mutex);
        for (auto it = m_steps.lowerBound(m_position); it != m_steps.end() && it.key() < toHistNo;) {
            const int histNo = it.key();
            applyStep(histNo, &Target::redo);
            it = m_steps.upperBound(histNo);
        }
        m_position = toHistNo;
    }

    void recordStartRequestSlot(int modeBits) override
    {
        QMutexLocker locker(&m_mutex);
        const bool recording = (modeBits & m_mask) != 0;
        startRecord(recording, recording && (modeBits & HistoryRecordMode::Separate) != 0);
    }

    void recordFinalizeRequestSlot() override
    {
        QMutexLocker locker(&m_mutex);
        QList<THistory> dropped;
        m_record.prune(dropped);
        const QList<Target *> targets = m_record.targets();
        for (Target *target : targets) {
            if (m_record.holdsValuesOf(target)
                && !target->isChanged(m_record.before(target), m_record.after(target))) {
                m_record.setState(target, Record::Registered);
            }
        }
        m_record.prune(dropped);
        if (m_record.hasTargets())
            ExtPrHistoryRequest::markChanged();
        else
            startRecord(false, false);
    }

    void recordEndRequestSlot(int histNo) override
    {
        QMutexLocker locker(&m_mutex);
        if (histNo < 0) {
            startRecord(false, false);
            return;
        }
        const QList<Record> dropped = takeSteps(histNo, kLast);
        if (m_record.hasTargets())
            m_steps.insert(histNo, m_record);
        startRecord(false, false);
        m_position = histNo + 1;
    }

private:
    static constexpr int kFirst = std::numeric_limits<int>::min();
    static constexpr int kLast = std::numeric_limits<int>::max();

    ExtPrHistoryRecorder() = default;

    // Records start and end on the GUI thread; changes on pool threads happen only while it
    // waits for them, so the flag needs no more than acquire and release.
    void startRecord(bool recording, bool separate)
    {
        m_record.start(recording, separate);
        m_open.store(recording, std::memory_order_release);
    }

    void forget(Target *target)
    {
        QMutexLocker locker(&m_mutex);
        QList<THistory> dropped;
        m_record.forget(target, dropped);
        for (Record &step : m_steps)
            step.forget(target, dropped);
    }

    // The steps leave the map before they die: their values may hold the last reference to
    // targets of this class, which then call forget on a consistent map.
    QList<Record> takeSteps(int first, int last)
    {
        QList<Record> taken;
        auto it = m_steps.lowerBound(first);
        while (it != m_steps.end() && it.key() <= last) {
            taken.append(it.value());
            it = m_steps.erase(it);
        }
        return taken;
    }

    void applyStep(int histNo, void (Target::*restore)(const THistory &, const THistory &))
    {
        // The copy keeps the values alive while targets restore; a target that dies meanwhile
        // has left the stored step and is skipped.
        const Record step = m_steps.value(histNo);
        for (Target *target : step.targets()) {
            const auto live = m_steps.constFind(histNo);
            if (live == m_steps.cend() || !live->holdsValuesOf(target))
                continue;
            (target->*restore)(step.before(target), step.after(target));
        }
    }

    static inline bool s_destroyed = false;

    QRecursiveMutex m_mutex;
    const int m_mask = ExtPrHistoryRecordMask<T>::value;
    Record m_record;
    std::atomic<bool> m_open{false};
    QMap<int, Record> m_steps;
    int m_position = 0;
};
