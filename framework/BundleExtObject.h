#pragma once

#include "framework/ComponentTable.h"
#include "framework/ExtObject.h"

#include <QPointer>

// An item object: a placed object, a part of one, a catalogue item or a screen-position
// proxy. It is a member of a bundle of its parent and forwards unanswered searches there.
class BundleExtObject : public ExtObject
{
public:
    BundleExtObject(miid_t id, Searcher *parent = nullptr);
    ~BundleExtObject() override;

    QSharedPointer<ExtPrBaseObj> search(int componentTypeId,
                                        int requesterId = 0,
                                        int mode = SearchNormal) override;

    bool addComponent(int componentTypeId);
    void copyComponentsFrom(const BundleExtObject &other);

    // Set by the bundle that takes this object; the parent is not kept alive, and a parent
    // that has gone is no longer climbed to (a removed member may outlive its holder).
    void setParentSearcher(Searcher *parent);
    Searcher *parentSearcher() const { return m_parentGuard ? m_parent : nullptr; }

    const ComponentTable &components() const { return m_components; }

private:
    ComponentTable m_components;
    Searcher *m_parent; // not owned
    QPointer<QObject> m_parentGuard;
};
