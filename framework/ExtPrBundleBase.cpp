/*
 * Keeps members in a map keyed by the id each object reports on insertion, and answers queries
 * straight from it. Nothing here locks or signals: ExtPrBundle calls these versions by qualified
 * name with its lock held. Duplication goes through virtual hooks to the derived class.
 */
#include "framework/ExtPrBundleBase.h"

#include "framework/BundleExtObject.h"

ExtPrBundleBase::ExtPrBundleBase() = default;

ExtPrBundleBase::~ExtPrBundleBase()
{
    m_members.clear();
}

bool ExtPrBundleBase::isEmpty() const
{
    return m_members.isEmpty();
}

bool ExtPrBundleBase::contains(int id) const
{
    return m_members.contains(id);
}

bool ExtPrBundleBase::hasMembers() const
{
    return !m_members.isEmpty();
}

int ExtPrBundleBase::count() const
{
    return m_members.size();
}

QSharedPointer<BundleExtObject> ExtPrBundleBase::member(int id) const
{
    return m_members.value(id);
}

QList<QSharedPointer<BundleExtObject>> ExtPrBundleBase::members() const
{
    return m_members.values();
}

QList<QSharedPointer<BundleExtObject>> ExtPrBundleBase::membersOf(const QList<int> &ids) const
{
    QList<QSharedPointer<BundleExtObject>> result;
    result.reserve(ids.size());
    // Unknown ids are skipped and repeats kept: with only 7 held, {7, 99, 7} gives member 7 twice.
    for (int id : ids) {
        const auto it = m_members.constFind(id);
        if (it != m_members.constEnd())
            result.append(it.value());
    }
    return result;
}

QList<int> ExtPrBundleBase::memberIds() const
{
    return m_members.keys();
}

void ExtPrBundleBase::addMember(const QSharedPointer<BundleExtObject> &object)
{
    // An entry with the same id is replaced, which drops this map's reference to the old object.
    if (object)
        m_members.insert(object->id(), object);
}

void ExtPrBundleBase::addMembers(const QList<QSharedPointer<BundleExtObject>> &objects)
{
    // The qualified call bypasses an override, which would lock and signal for each object.
    for (const auto &object : objects)
        ExtPrBundleBase::addMember(object);
}

void ExtPrBundleBase::removeMember(int id)
{
    m_members.remove(id);
}

void ExtPrBundleBase::removeMembers(const QList<int> &ids)
{
    for (int id : ids)
        m_members.remove(id);
}

void ExtPrBundleBase::clearMembers()
{
    m_members.clear();
}

bool ExtPrBundleBase::duplicateMember(int id, int *newId)
{
    return doDuplicateMember(id, newId);
}

bool ExtPrBundleBase::duplicateMembers(const QList<int> &ids, QList<int> *newIds)
{
    return doDuplicateMembers(ids, newIds);
}

void ExtPrBundleBase::beginEdit() {}

void ExtPrBundleBase::endEdit() {}
