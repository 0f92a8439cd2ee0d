/*
 * Records the membership edits of a bundle as undo values and plays those values back. The
 * membership overrides run the base operation between beginChange and endChange; meanwhile
 * memberChanging collects the single changes in m_change, and endChange moves them on to
 * m_pending. When the record closes, differs reduces that list to one value for undo and one for
 * redo. Playing back goes through apply, which hands ids and objects to the master creator instead
 * of editing the member list itself.
 */
#include "model/ExtPrBundle3d.h"

#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

ExtPrBundle3d::ExtPrBundle3d(ExtObject *owner)
    : Base(owner)
{}

ExtPrBundle3d::~ExtPrBundle3d() = default;

void ExtPrBundle3d::addMember(const Member &object)
{
    beginChange();
    Base::addMember(object);
    endChange();
}

void ExtPrBundle3d::addMembers(const MemberList &objects)
{
    beginChange();
    Base::addMembers(objects);
    endChange();
}

void ExtPrBundle3d::removeMember(int id)
{
    beginChange();
    Base::removeMember(id);
    endChange();
}

void ExtPrBundle3d::removeMembers(const QList<int> &ids)
{
    beginChange();
    Base::removeMembers(ids);
    endChange();
}

void ExtPrBundle3d::clearMembers()
{
    beginChange();
    Base::clearMembers();
    endChange();
}

bool ExtPrBundle3d::duplicateMember(int id, int *newId)
{
    beginChange();
    // The result waits in a local so that endChange runs after a failed duplicate as well.
    const bool duplicated = Base::doDuplicateMember(id, newId);
    endChange();
    return duplicated;
}

bool ExtPrBundle3d::duplicateMembers(const QList<int> &ids, QList<int> *newIds)
{
    beginChange();
    const bool duplicated = Base::doDuplicateMembers(ids, newIds);
    endChange();
    return duplicated;
}

void ExtPrBundle3d::addEachMember(const MemberList &objects)
{
    beginChange();
    attachEach(objects);
    endChange();
}

void ExtPrBundle3d::removeEachMember(const QList<int> &ids)
{
    beginChange();
    detachEach(ids);
    endChange();
}

void ExtPrBundle3d::beginEdit()
{
    Recorder::instance()->mutex().lock();
    // The mutex stays locked on return and is released by endEdit, so the two calls must be
    // paired. The guard unlocks it only if the base call throws.
    auto unlock = qScopeGuard([] { Recorder::instance()->mutex().unlock(); });
    Base::beginEdit();
    unlock.dismiss();
}

void ExtPrBundle3d::endEdit()
{
    // Released in the reverse order of beginEdit: the base edit ends while the recorder's mutex is
    // still held.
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

void ExtPrBundle3d::memberChanging(const Member &leaving, const Member &coming)
{
    if (m_capturing)
        m_change.push_back({leaving, coming});
}

// The changes of the record collapse into one difference between the membership at its
// first and at its last change: per id the object it had before the first change and the one
// it has after the last. An object added and removed again leaves no trace.
bool ExtPrBundle3d::differs(ExtPrBundle3dHistory &before, ExtPrBundle3dHistory &after)
{
    // Taking the list over leaves m_pending empty, so a second call without new changes finds no
    // difference.
    const std::vector<Change> changes = std::move(m_pending);
    m_pending.clear();

    QHash<int, std::pair<Member, Member>> firstAndLast;
    firstAndLast.reserve(int(changes.size()));
    for (const Change &change : changes) {
        // At least one side must be set; for a replacement both carry the same id.
        const int id = (change.leaving ? change.leaving : change.coming)->id();
        const auto it = firstAndLast.find(id);
        // Only the first entry supplies the starting object. Adding A as id 7 and removing it
        // gives (null, null), skipped below; removing A and then adding B as id 7 gives (A, B).
        if (it == firstAndLast.end())
            firstAndLast.insert(id, {change.leaving, change.coming});
        else
            it->second = change.coming;
    }
    // A hash has no useful order; sorting makes the ids ascend.
    QList<int> ids = firstAndLast.keys();
    std::sort(ids.begin(), ids.end());

    before = {};
    after = {};
    for (int id : qAsConst(ids)) {
        const std::pair<Member, Member> &ends = *firstAndLast.constFind(id);
        if (ends.first == ends.second)
            continue;
        // An object present at the start is removed by redo and put back by undo. If B replaced A
        // under id 7, both values list id 7, and before carries A while after carries B.
        if (ends.first) {
            after.ids.append(id);
            before.objects.append(ends.first);
        }
        if (ends.second) {
            before.ids.append(id);
            after.objects.append(ends.second);
        }
    }
    return !before.ids.isEmpty() || !after.ids.isEmpty();
}

// Nothing is captured before the first change: the record's changes are followed as they
// are made, and no bundle lock is taken while the recorder's mutex is held.
void ExtPrBundle3d::beginChange()
{
    m_capturing = Recorder::instance()->isOpen();
    m_change.clear();
    if (!m_capturing)
        return;
    if (beginRecord()) {
        m_pending.clear();
        const ExtPrBundle3dHistory nothing;
        storeBefore(&nothing);
    }
}

// Always stores: differs decides at the closing whether membership changed.
void ExtPrBundle3d::endChange()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    if (recordedBefore()) {
        // The order must be kept, since differs takes the first and last entry of an id as its two
        // ends.
        m_pending.insert(m_pending.end(),
                         std::make_move_iterator(m_change.begin()),
                         std::make_move_iterator(m_change.end()));
        const ExtPrBundle3dHistory nothing;
        storeAfter(&nothing);
    }
    m_change.clear();
}

void ExtPrBundle3d::apply(const ExtPrBundle3dHistory &value)
{
    ExtIfO3dMasterCreator creator;
    creator.bind(owner(), SearchOwnOnly);
    if (!creator.isValid())
        return;
    // Removal comes first, so that the id of a replaced object is free when the other object
    // returns.
    if (!value.ids.isEmpty())
        creator.removeObjects(value.ids);
    if (!value.objects.isEmpty())
        creator.addObjects(value.objects);
}
