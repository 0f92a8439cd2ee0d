#include "model/ExtPrBundle3d.h"

#include "framework/ExtPrWriteLocker.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"

ExtPrBundle3d::ExtPrBundle3d(ExtObject *owner)
    : Base(owner)
{}

ExtPrBundle3d::~ExtPrBundle3d() = default;

void ExtPrBundle3d::addMember(const Member &object)
{
    recordBefore();
    Base::addMember(object);
    recordAfter();
}

void ExtPrBundle3d::addMembers(const MemberList &objects)
{
    recordBefore();
    Base::addMembers(objects);
    recordAfter();
}

void ExtPrBundle3d::removeMember(int id)
{
    recordBefore();
    Base::removeMember(id);
    recordAfter();
}

void ExtPrBundle3d::removeMembers(const QList<int> &ids)
{
    recordBefore();
    Base::removeMembers(ids);
    recordAfter();
}

void ExtPrBundle3d::clearMembers()
{
    recordBefore();
    Base::clearMembers();
    recordAfter();
}

bool ExtPrBundle3d::duplicateMember(int id, int *newId)
{
    recordBefore();
    const bool duplicated = Base::doDuplicateMember(id, newId);
    recordAfter();
    return duplicated;
}

bool ExtPrBundle3d::duplicateMembers(const QList<int> &ids, QList<int> *newIds)
{
    recordBefore();
    const bool duplicated = Base::doDuplicateMembers(ids, newIds);
    recordAfter();
    return duplicated;
}

void ExtPrBundle3d::beginEdit()
{
    Recorder::instance()->mutex().lock();
    auto unlock = qScopeGuard([] { Recorder::instance()->mutex().unlock(); });
    Base::beginEdit();
    unlock.dismiss();
}

void ExtPrBundle3d::endEdit()
{
    Base::endEdit();
    Recorder::instance()->mutex().unlock();
}

void ExtPrBundle3d::restoreForUndo(const ExtPrBundle3dHistory &before, const ExtPrBundle3dHistory &)
{
    apply(before);
}

void ExtPrBundle3d::restoreForRedo(const ExtPrBundle3dHistory &, const ExtPrBundle3dHistory &after)
{
    apply(after);
}

// Both values come ascending by id with the objects aligned, so one merge walk finds what
// went and what came between the first and the last change of the record.
bool ExtPrBundle3d::differs(ExtPrBundle3dHistory &before, ExtPrBundle3dHistory &after)
{
    if (before.ids == after.ids)
        return false;
    if (before.ids.isEmpty()) {
        before.ids = after.ids;
        after.ids.clear();
        return true;
    }
    if (after.ids.isEmpty()) {
        after.ids = before.ids;
        before.ids.clear();
        return true;
    }
    const QList<int> oldIds = before.ids;
    const MemberList oldObjects = before.objects;
    const QList<int> newIds = after.ids;
    const MemberList newObjects = after.objects;
    before = {};
    after = {};
    int i = 0;
    int j = 0;
    while (i < oldIds.size() || j < newIds.size()) {
        if (j == newIds.size() || (i < oldIds.size() && oldIds.at(i) < newIds.at(j))) {
            after.ids.append(oldIds.at(i));
            before.objects.append(oldObjects.at(i));
            ++i;
        } else if (i == oldIds.size() || oldIds.at(i) > newIds.at(j)) {
            before.ids.append(newIds.at(j));
            after.objects.append(newObjects.at(j));
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    return true;
}

ExtPrBundle3dHistory ExtPrBundle3d::snapshot() const
{
    // The write lock is recursive, so this also works for a caller inside beginEdit, where a
    // read lock would wait for ever.
    const ExtPrWriteLocker locker(this);
    return {m_members.keys(), m_members.values()};
}

void ExtPrBundle3d::recordBefore()
{
    if (!beginRecord())
        return;
    const ExtPrBundle3dHistory before = snapshot();
    storeBefore(&before);
}

// Always stores the new membership: differs decides at the closing whether it changed.
void ExtPrBundle3d::recordAfter()
{
    if (!recordedBefore())
        return;
    const ExtPrBundle3dHistory after = snapshot();
    storeAfter(&after);
}

void ExtPrBundle3d::apply(const ExtPrBundle3dHistory &value)
{
    ExtIfO3dMasterCreator creator;
    creator.bind(owner(), SearchOwnOnly);
    if (!creator.isValid())
        return;
    for (int id : value.ids)
        creator.removeObject(id);
    for (const Member &object : value.objects)
        creator.addObject(object);
}
