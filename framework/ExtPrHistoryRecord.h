#pragma once

#include <QHash>
#include <QList>

template<typename T, typename THistory>
class ExtPrHistoryTarget;

// What one component class recorded in one record: the targets that changed, in the order
// they were registered, each with its values before its first and after its last change.
// Every target keeps its own values, with or without the separate bit: a shared value is
// right only for a change that is the same for all objects, and own values restore that case
// just as well.
//
// Values taken out of the record are handed back to the caller and die only after the record
// is consistent again: a value may hold the last reference to objects whose targets then
// remove themselves from this very record.
template<typename T, typename THistory>
class ExtPrHistoryRecord
{
public:
    using Target = ExtPrHistoryTarget<T, THistory>;

    enum TargetState { NotRecording = 0, Registered = 1, BeforeStored = 2, AfterStored = 3 };

    ExtPrHistoryRecord() = default;
    ExtPrHistoryRecord(const ExtPrHistoryRecord &) = default;
    ExtPrHistoryRecord &operator=(const ExtPrHistoryRecord &) = default;
    virtual ~ExtPrHistoryRecord() = default;

    void start(bool recording, bool separate)
    {
        const ExtPrHistoryRecord dropped = *this;
        m_recording = recording;
        m_separate = separate;
        m_targets.clear();
        m_states.clear();
        m_before.clear();
        m_after.clear();
    }

    bool isRecording() const { return m_recording; }
    bool isSeparate() const { return m_separate; }
    bool hasTargets() const { return m_recording && !m_targets.isEmpty(); }
    const QList<Target *> &targets() const { return m_targets; }

    void registerTarget(Target *target)
    {
        if (!m_recording || m_states.contains(target))
            return;
        m_targets.append(target);
        m_states.insert(target, Registered);
    }

    int stateOf(Target *target) const
    {
        if (!m_recording)
            return NotRecording;
        if (m_targets.isEmpty())
            return Registered;
        return m_states.value(target, Registered);
    }

    bool holdsValuesOf(Target *target) const { return m_recording && m_states.contains(target); }

    void setState(Target *target, TargetState state)
    {
        const auto it = m_states.find(target);
        if (it != m_states.end())
            *it = state;
    }

    void storeBefore(Target *target, const THistory &value)
    {
        if (!holdsValuesOf(target))
            return;
        m_before.insert(target, value);
        m_states.insert(target, BeforeStored);
    }

    void storeAfter(Target *target, const THistory &value)
    {
        if (!holdsValuesOf(target))
            return;
        m_after.insert(target, value);
        m_states.insert(target, AfterStored);
    }

    const THistory *beforeOf(Target *target) const
    {
        const auto it = m_before.constFind(target);
        return it == m_before.cend() ? nullptr : &*it;
    }

    // Both values exist for every target in state AfterStored, so for every target of a
    // finished step.
    THistory &before(Target *target) { return m_before[target]; }
    THistory &after(Target *target) { return m_after[target]; }
    const THistory &before(Target *target) const { return *m_before.constFind(target); }
    const THistory &after(Target *target) const { return *m_after.constFind(target); }

    // Drops every target that holds no change.
    void prune(QList<THistory> &dropped)
    {
        if (!hasTargets())
            return;
        const QList<Target *> targets = m_targets;
        for (Target *target : targets) {
            if (m_states.value(target) != AfterStored)
                forget(target, dropped);
        }
    }

    void forget(Target *target, QList<THistory> &dropped)
    {
        if (!m_states.remove(target))
            return;
        m_targets.removeOne(target);
        auto it = m_before.find(target);
        if (it != m_before.end()) {
            dropped.append(*it);
            m_before.erase(it);
        }
        it = m_after.find(target);
        if (it != m_after.end()) {
            dropped.append(*it);
            m_after.erase(it);
        }
    }

private:
    bool m_recording = false;
    bool m_separate = false;
    QList<Target *> m_targets;
    QHash<Target *, int> m_states;
    QHash<Target *, THistory> m_before;
    QHash<Target *, THistory> m_after;
};
