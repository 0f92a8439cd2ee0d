#include "framework/ComponentTable.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtPrBaseObj.h"
#include "framework/ExtPrBundleBase.h"
#include "framework/ExtPrFactory.h"
#include "framework/Searcher.h"

#include <algorithm>

ComponentTable::ComponentTable(ExtObject *owner)
    : m_owner(owner)
{}

ComponentTable::~ComponentTable()
{
    clear();
}

bool ComponentTable::add(int componentTypeId)
{
    if (m_components.contains(componentTypeId))
        return false;
    QSharedPointer<ExtPrBaseObj> component = createExtPrByType(componentTypeId, m_owner);
    // A type id without a class stays absent, so searches and copies never see it.
    if (!component)
        return false;
    m_components.insert(componentTypeId, component);
    return true;
}

QSharedPointer<ExtPrBaseObj> ComponentTable::get(int componentTypeId) const
{
    return m_components.value(componentTypeId);
}

QList<QSharedPointer<ExtPrBaseObj>> ComponentTable::components() const
{
    return m_components.values();
}

QList<int> ComponentTable::sortedTypeIds() const
{
    QList<int> ids = m_components.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ComponentTable::clear()
{
    const auto components = m_components;
    m_components.clear();
    for (const QSharedPointer<ExtPrBaseObj> &component : components) {
        if (component)
            component->clearOwner();
    }
}

QSharedPointer<ExtPrBaseObj> ComponentTable::searchOwnAndMembers(int componentTypeId,
                                                                 int requesterId, int mode) const
{
    if (QSharedPointer<ExtPrBaseObj> own = get(componentTypeId))
        return own;
    if (mode == SearchOwnOnly || mode == SearchUpward || requesterId == 0)
        return {};
    for (const QSharedPointer<ExtPrBaseObj> &component : m_components) {
        auto *bundle = dynamic_cast<ExtPrBundleBase *>(component.data());
        if (!bundle || !bundle->contains(requesterId))
            continue;
        if (QSharedPointer<Searcher> member = bundle->member(requesterId)) {
            QSharedPointer<ExtPrBaseObj> found = member->search(componentTypeId, requesterId,
                                                                SearchInMember);
            if (found)
                return found;
        }
    }
    return {};
}

void ComponentTable::copyFrom(const ComponentTable &other)
{
    // Clearing first would empty both tables.
    if (&other == this)
        return;
    clear();
    for (int typeId : other.sortedTypeIds()) {
        if (add(typeId))
            m_components.value(typeId)->copyFrom(other.get(typeId));
    }
}
