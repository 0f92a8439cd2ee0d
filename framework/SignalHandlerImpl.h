/*
 * Binds a signal subscription to member functions of one observing class. A signal passes the
 * plain filter first, then the predicate groups, and only then reaches the callback. Within a
 * group all predicates must hold, and one passing group is enough. The helper at the end builds a
 * handler, sets it up and hands it to its owner.
 */
#pragma once

#include "framework/SignalHandler.h"

#include <QList>

#include <memory>
#include <vector>

// A subscription whose predicates and callback are member functions of the observing class T.
template<class T>
class SignalHandlerImpl : public SignalHandler
{
public:
    using Member = bool (T::*)(ExtPrBaseObj *sender, const SignalDataShared &data);

    // One predicate with the object to call it on and its place in the grouping.
    struct DataFunc
    {
        virtual ~DataFunc() = default;
        T *owner = nullptr;
        bool startsGroup = true;
        Member predicate = nullptr;
    };

    explicit SignalHandlerImpl(T *owner)
        : m_owner(owner)
    {}

    void setFilter(int matchFlags, int componentTypeId, int kind, int bits) override
    {
        m_matchFlags = matchFlags;
        m_componentTypeId = componentTypeId;
        m_kind = kind;
        m_bits = bits;
    }

    // With no flags set, every non-null record passes the filter; the predicates stay in force
    // until clearDataFilters.
    void resetFilter() override { setFilter(0, ComponentTypeId::None, 0, 0); }

    void clearDataFilters() override { m_dataFilters.clear(); }

    // Predicates form groups, each opened by one that starts a group; the first predicate
    // always starts one.
    void addDataFilter(Member predicate, bool startNewGroup)
    {
        auto filter = std::make_unique<DataFunc>();
        filter->owner = m_owner;
        // Forcing the first predicate to open a group matters because accepts skips predicates
        // that no group has opened.
        filter->startsGroup = startNewGroup || m_dataFilters.empty();
        filter->predicate = predicate;
        m_dataFilters.push_back(std::move(filter));
    }

    void setCallback(Member callback) { m_callback = callback; }

    // Evaluates the groups in the order added. With groups (A, B) and (C), A true and B false
    // close the first group, and the result is C's; with A and B both true, the start of C's group
    // returns true and C is not called.
    bool accepts(ExtPrBaseObj *sender, const SignalDataShared &data) const override
    {
        if (!data || !data->matches(m_matchFlags, m_componentTypeId, m_kind, m_bits))
            return false;
        if (m_dataFilters.empty())
            return true;
        bool running = false;
        for (const auto &filter : m_dataFilters) {
            if (filter->startsGroup) {
                // The previous group ended with every predicate passed, so the later ones need not
                // run.
                if (running)
                    return true;
                running = true;
            } else if (!running) {
                // The current group has already failed; skip ahead to the next group start.
                continue;
            }
            // A null predicate counts as passed.
            if (filter->predicate && !(filter->owner->*(filter->predicate))(sender, data))
                running = false;
        }
        // Reports the last group, which has no following group start to do so.
        return running;
    }

    bool handle(ExtPrBaseObj *sender, const SignalDataShared &data) override
    {
        // False means either that the signal was not accepted or that the callback itself returned
        // false.
        if (!m_callback || !accepts(sender, data))
            return false;
        return (m_owner->*m_callback)(sender, data);
    }

    int matchFlags() const { return m_matchFlags; }
    int componentTypeId() const { return m_componentTypeId; }
    int kind() const { return m_kind; }
    int bits() const { return m_bits; }

private:
    T *m_owner; // not owned: the observing object
    int m_componentTypeId = ComponentTypeId::None;
    int m_matchFlags = 0;
    int m_kind = 0;
    int m_bits = 0;
    std::vector<std::unique_ptr<DataFunc>> m_dataFilters;
    Member m_callback = nullptr;
};

// Adds to the owner's subscriptions a handler with this filter and callback.
template<class T>
SignalHandlerImpl<T> *addSignalHandler(T *owner,
                                       int matchFlags,
                                       int componentTypeId,
                                       int kind,
                                       int bits,
                                       typename SignalHandlerImpl<T>::Member callback)
{
    auto *handler = new SignalHandlerImpl<T>(owner);
    handler->setFilter(matchFlags, componentTypeId, kind, bits);
    handler->setCallback(callback);
    // Ownership passes here. The returned pointer is for further set-up, such as adding
    // predicates, and must not be deleted by the caller.
    owner->addHandler(handler);
    return handler;
}
