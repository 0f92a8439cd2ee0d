#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrBundleBase.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrReadLocker.h"
#include "framework/ExtPrWriteLocker.h"

// A member bundle component of type id N (class T): it makes its holder the parent of every
// member for component lookup, links every member's signals to the holder and announces
// every change of membership (kind 0 add, 1 remove, 2 clear). Changes take the component's
// write lock, queries its read lock, both through scope lockers so that an exception leaves
// no lock held; signals are sent after the lock is released.
template<int N, class T>
class ExtPrBundle : public ExtPrBundleBase, public ExtPrBase<T>
{
public:
    using Member = QSharedPointer<BundleExtObject>;
    using MemberList = QList<Member>;

    enum Kind { KindAdd = 0, KindRemove = 1, KindClear = 2 };

    explicit ExtPrBundle(ExtObject *owner)
        : ExtPrBase<T>(owner)
    {}

    ~ExtPrBundle() override { cutAllLinks(); }

    static int typeId() { return N; }

    bool isEmpty() const override
    {
        return locked([&] { return ExtPrBundleBase::isEmpty(); });
    }
    bool contains(int id) const override
    {
        return locked([&] { return ExtPrBundleBase::contains(id); });
    }
    bool hasMembers() const override
    {
        return locked([&] { return ExtPrBundleBase::hasMembers(); });
    }
    Member member(int id) const override
    {
        return locked([&] { return ExtPrBundleBase::member(id); });
    }
    MemberList members() const override
    {
        return locked([&] { return ExtPrBundleBase::members(); });
    }
    MemberList membersOf(const QList<int> &ids) const override
    {
        return locked([&] { return ExtPrBundleBase::membersOf(ids); });
    }
    QList<int> memberIds() const override
    {
        return locked([&] { return ExtPrBundleBase::memberIds(); });
    }
    // For a loop that holds the read lock around many look-ups from several threads at once:
    // the lock, recursive and so serialised on one mutex, is not taken again per look-up.
    Member memberInHeldLock(int id) const { return ExtPrBundleBase::member(id); }
    // Calls visit with each member object in the bundle's order, under the read lock for the
    // whole visit and without copying the member list. visit must not change this bundle.
    template<class F>
    void forEachMember(F &&visit) const
    {
        const ExtPrReadLocker locker(this);
        for (const Member &object : m_members)
            visit(object.data());
    }
    // The same, and before each visit lookAhead (object, distance) for each of the given
    // distances (ascending) with the member that many places further on, where there is one:
    // a long loop asks the processor there to load what it reads of the members to come.
    template<int... Distances, class F, class A>
    void forEachMemberLookingAhead(F &&visit, A &&lookAhead) const
    {
        constexpr int kDistances[] = {Distances...};
        constexpr int kCount = int(sizeof...(Distances));
        // The members from the one visited to the farthest looked at, read from the map once.
        constexpr int kWindow = kDistances[kCount - 1] + 1;
        const ExtPrReadLocker locker(this);
        BundleExtObject *window[kWindow];
        auto next = m_members.cbegin();
        const int total = m_members.size();
        int read = 0;
        for (int i = 0; i < total; ++i) {
            for (; read < total && read < i + kWindow; ++read, ++next)
                window[read % kWindow] = next->data();
            for (int k = 0; k < kCount; ++k) {
                if (i + kDistances[k] < total)
                    lookAhead(window[(i + kDistances[k]) % kWindow], kDistances[k]);
            }
            visit(window[i % kWindow]);
        }
    }

    void addMember(const Member &object) override
    {
        if (!object)
            return;
        {
            const ExtPrWriteLocker locker(this);
            attachMember(object);
        }
        sendId(KindAdd, 1, object->id());
    }

    void addMembers(const MemberList &objects) override
    {
        if (objects.isEmpty())
            return;
        QList<int> ids;
        {
            const ExtPrWriteLocker locker(this);
            for (const Member &object : objects) {
                if (!object)
                    continue;
                attachMember(object);
                ids.append(object->id());
            }
        }
        sendIdList(KindAdd, ids.size(), ids);
    }

    void removeMember(int id) override
    {
        {
            const ExtPrWriteLocker locker(this);
            detachMember(id);
        }
        sendId(KindRemove, 1, id);
    }

    void removeMembers(const QList<int> &ids) override
    {
        {
            const ExtPrWriteLocker locker(this);
            for (int id : ids)
                detachMember(id);
        }
        sendIdList(KindRemove, ids.size(), ids);
    }

    void clearMembers() override
    {
        {
            const ExtPrWriteLocker locker(this);
            for (const Member &object : qAsConst(m_members))
                memberChanging(object, Member());
            cutAllLinks();
            m_members.clear();
        }
        this->signalSender().send(N, KindClear, 0);
    }

    // The holder is going away: members kept alive elsewhere must not climb to it.
    void clearOwner() override
    {
        const ExtPrWriteLocker locker(this);
        ExtObject *holder = this->owner();
        for (const Member &object : qAsConst(m_members)) {
            if (object->parentSearcher() == static_cast<Searcher *>(holder))
                object->setParentSearcher(nullptr);
        }
        cutAllLinks();
        ExtPrBase<T>::clearOwner();
    }

    void beginEdit() override { this->lockForWrite(); }
    void endEdit() override { this->unlock(); }

    void copyValues(const QSharedPointer<T> &other) override
    {
        // Clearing first would leave nothing to copy.
        if (!other || static_cast<const ExtPrBundle *>(other.data()) == this)
            return;
        ExtPrWriteLocker locker(this);
        if (!m_members.isEmpty()) {
            cutAllLinks();
            m_members.clear();
            locker.unlock();
            this->signalSender().send(N, KindClear, 0);
            locker.relock();
        }
        // Without the application counter copies could not get ids of their own.
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        if (counter.isValid()) {
            for (const Member &source : other->members())
                duplicateObject(*counter.component(), source, nullptr);
        }
        const bool filled = !m_members.isEmpty();
        const QList<int> ids = m_members.keys();
        locker.unlock();
        if (filled)
            sendIdList(KindAdd, ids.size(), ids);
    }

protected:
    // Called under the write lock before each member leaves, comes or replaces another of
    // its id (one of the two null for a plain removal or addition), in the order of the
    // changes; a history can follow membership from it without copying the members.
    virtual void memberChanging(const Member &leaving, const Member &coming)
    {
        Q_UNUSED(leaving)
        Q_UNUSED(coming)
    }

    // One change of membership under one lock, announced with one signal per object in the
    // given order, as the single-object operations announce theirs.
    void attachEach(const MemberList &objects)
    {
        QList<int> ids;
        ids.reserve(objects.size());
        {
            const ExtPrWriteLocker locker(this);
            for (const Member &object : objects) {
                if (!object)
                    continue;
                attachMember(object);
                ids.append(object->id());
            }
        }
        for (int id : qAsConst(ids))
            sendId(KindAdd, 1, id);
    }

    void detachEach(const QList<int> &ids)
    {
        {
            const ExtPrWriteLocker locker(this);
            for (int id : ids)
                detachMember(id);
        }
        for (int id : ids)
            sendId(KindRemove, 1, id);
    }

    bool doDuplicateMember(int id, int *newId) override
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        ExtPrWriteLocker locker(this);
        if (!m_members.contains(id) || !counter.isValid())
            return false;
        int created = 0;
        duplicateObject(*counter.component(), m_members.value(id), &created);
        if (newId)
            *newId = created;
        locker.unlock();
        sendId(KindAdd, 1, created);
        return true;
    }

    bool doDuplicateMembers(const QList<int> &ids, QList<int> *newIds) override
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        ExtPrWriteLocker locker(this);
        if (newIds)
            newIds->clear();
        bool allMembers = !ids.isEmpty();
        for (int id : ids)
            allMembers = allMembers && m_members.contains(id);
        if (!allMembers || !counter.isValid())
            return false;
        QList<int> created;
        for (int id : ids) {
            int newId = 0;
            duplicateObject(*counter.component(), m_members.value(id), &newId);
            created.append(newId);
        }
        if (newIds)
            *newIds = created;
        locker.unlock();
        sendIdList(KindAdd, created.size(), created);
        return true;
    }

    void attachMember(const Member &object)
    {
        // An object replaced under the same id is no longer a member: cut its links.
        const Member replaced = m_members.value(object->id());
        if (replaced != object)
            memberChanging(replaced, object);
        if (replaced && replaced != object) {
            if (ExtObject *holder = this->owner()) {
                holder->disconnectRelaySource(replaced.data());
                if (replaced->parentSearcher() == static_cast<Searcher *>(holder))
                    replaced->setParentSearcher(nullptr);
            }
        }
        ExtPrBundleBase::addMember(object);
        object->setParentSearcher(this->owner());
        if (ExtObject *holder = this->owner())
            holder->connectRelaySource(object.data());
    }

    void detachMember(int id)
    {
        const Member object = m_members.value(id);
        if (!object)
            return;
        memberChanging(object, Member());
        if (ExtObject *holder = this->owner())
            holder->disconnectRelaySource(object.data());
        ExtPrBundleBase::removeMember(id);
    }

    void duplicateObject(ExtPrCounter &counter, const Member &source, int *newId)
    {
        const int id = counter.next(ExtPrCounter::PlacedObjects);
        const Member copy = ExtObjectBuilder::createBundleExtObj(id);
        copy->copyComponentsFrom(*source);
        attachMember(copy);
        if (newId)
            *newId = id;
    }

    void sendIdList(int kind, int count, const QList<int> &ids)
    {
        this->signalSender().sendWithSharedPointer(N,
                                                   kind,
                                                   count,
                                                   QSharedPointer<QList<int>>::create(ids));
    }

private:
    void sendId(int kind, int bits, int id)
    {
        this->signalSender().sendWithPointer(N, kind, bits, reinterpret_cast<void *>(quintptr(id)));
    }

    void cutAllLinks()
    {
        ExtObject *holder = this->owner();
        if (!holder)
            return;
        for (const Member &object : qAsConst(m_members))
            holder->disconnectRelaySource(object.data());
    }

    template<class F>
    auto locked(F f) const
    {
        const ExtPrReadLocker locker(this);
        return f();
    }
};
