#pragma once

#include <QList>
#include <QSharedPointer>

#include <utility>
#include <vector>

class ExtObject;
class ExtPrBaseObj;

// The components of one object by type id; at most one per id. The table hands its object
// to each component it creates as the component's owner, and clears those back links when
// it releases the components, so that a component kept alive elsewhere sends nothing.
// An object holds a handful of components, kept in ascending type id in one small array: a
// look-up, made for every object a loop or a signal touches, is a short scan of memory that
// lies together instead of a hash.
class ComponentTable
{
public:
    explicit ComponentTable(ExtObject *owner);
    ~ComponentTable();

    ComponentTable(const ComponentTable &) = delete;
    ComponentTable &operator=(const ComponentTable &) = delete;

    bool add(int componentTypeId);
    QSharedPointer<ExtPrBaseObj> get(int componentTypeId) const;
    // The component without a shared reference: for a loop that reads many objects while
    // nothing removes their components, where the reference counting would cost the most.
    ExtPrBaseObj *find(int componentTypeId) const;
    QList<QSharedPointer<ExtPrBaseObj>> components() const;
    QList<int> sortedTypeIds() const;
    void clear();

    // The first steps of every search on an object with a table: its own component, then,
    // unless the mode forbids descending, the members of its bundles that hold the requester.
    QSharedPointer<ExtPrBaseObj> searchOwnAndMembers(int componentTypeId,
                                                     int requesterId,
                                                     int mode) const;

    // Ask the processor to load what a look-up reads: the entries, and then one component. A
    // loop over many objects calls them some objects ahead, the entries before the component.
    void prefetchEntries() const;
    void prefetchComponent(int componentTypeId) const;

    // Empties the table and copies the other table's components (ascending type ids).
    void copyFrom(const ComponentTable &other);

private:
    ExtObject *m_owner; // not owned: the object holding the table
    using Entry = std::pair<int, QSharedPointer<ExtPrBaseObj>>;

    std::vector<Entry> m_components;
};
