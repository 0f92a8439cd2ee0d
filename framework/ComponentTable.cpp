/*
 * Keeps the components in a vector sorted by type id: add finds the place by binary search,
 * look-ups scan from the front. A search asks the table itself first, then the members of those
 * components that are bundles. Components are released through clear, which the destructor and
 * copyFrom also use, so each one loses its link to the owner before the table lets go of it.
 */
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

// Returns false both for an id already present and for one that yields no component. With ids 1, 3
// and 5 in the table, adding 4 places it before 5, and adding 3 changes nothing.
bool ComponentTable::add(int componentTypeId)
{
    const auto at = std::lower_bound(m_components.begin(),
                                     m_components.end(),
                                     componentTypeId,
                                     [](const Entry &entry, int id) { return entry.first < id; });
    if (at != m_components.end() && at->first == componentTypeId)
        return false;
    QSharedPointer<ExtPrBaseObj> component = createExtPrByType(componentTypeId, m_owner);
    // A type id without a class stays absent, so searches and copies never see it.
    if (!component)
        return false;
    // Found again: the new component's constructor may have added others to this table.
    const auto place = std::lower_bound(m_components.begin(),
                                        m_components.end(),
                                        componentTypeId,
                                        [](const Entry &entry, int id) { return entry.first < id; });
    m_components.insert(place, Entry(componentTypeId, component));
    return true;
}

QSharedPointer<ExtPrBaseObj> ComponentTable::get(int componentTypeId) const
{
    for (const Entry &entry : m_components) {
        if (entry.first == componentTypeId)
            return entry.second;
    }
    return {};
}

ExtPrBaseObj *ComponentTable::find(int componentTypeId) const
{
    for (const Entry &entry : m_components) {
        if (entry.first == componentTypeId)
            return entry.second.data();
    }
    return nullptr;
}

void ComponentTable::prefetchEntries() const
{
    // An empty table may give a null address here; a prefetch is only a hint and does not fault on
    // it.
    __builtin_prefetch(m_components.data());
}

void ComponentTable::prefetchComponent(int componentTypeId) const
{
    for (const Entry &entry : m_components) {
        if (entry.first == componentTypeId) {
            __builtin_prefetch(entry.second.data());
            return;
        }
    }
}

QList<QSharedPointer<ExtPrBaseObj>> ComponentTable::components() const
{
    QList<QSharedPointer<ExtPrBaseObj>> list;
    list.reserve(int(m_components.size()));
    for (const Entry &entry : m_components)
        list.append(entry.second);
    return list;
}

QList<int> ComponentTable::sortedTypeIds() const
{
    QList<int> ids;
    ids.reserve(int(m_components.size()));
    for (const Entry &entry : m_components)
        ids.append(entry.first);
    return ids;
}

void ComponentTable::clear()
{
    std::vector<Entry> components;
    // Swapped out first, so the table is already empty while clearOwner and the component
    // destructors run: a look-up made from them finds nothing, and the loop's vector cannot change
    // under it.
    components.swap(m_components);
    for (const Entry &entry : components) {
        if (entry.second)
            entry.second->clearOwner();
    }
}

QSharedPointer<ExtPrBaseObj> ComponentTable::searchOwnAndMembers(int componentTypeId,
                                                                 int requesterId,
                                                                 int mode) const
{
    if (QSharedPointer<ExtPrBaseObj> own = get(componentTypeId))
        return own;
    // The modes that forbid descending end here, as does requester id 0, which names no member to
    // look for.
    if (mode == SearchOwnOnly || mode == SearchUpward || requesterId == 0)
        return {};
    for (const Entry &entry : m_components) {
        auto *bundle = dynamic_cast<ExtPrBundleBase *>(entry.second.data());
        if (!bundle || !bundle->contains(requesterId))
            continue;
        // A member without the component does not end the search: later bundles that hold the
        // requester are still tried, in ascending type id.
        if (QSharedPointer<Searcher> member = bundle->member(requesterId)) {
            QSharedPointer<ExtPrBaseObj> found = member->search(componentTypeId,
                                                                requesterId,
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
    // Values are copied into newly made components, so the two tables share none. An id that add
    // refuses is skipped, which keeps get from returning null here.
    for (int typeId : other.sortedTypeIds()) {
        if (add(typeId))
            get(typeId)->copyFrom(other.get(typeId));
    }
}
