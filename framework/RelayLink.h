#pragma once

#include <QSharedPointer>

class ExtObject;
class TrunkExtObject;

// The link of a level or relaying object to the level object it relays to. It keeps the
// target alive and connects the target's signals to the owner while it holds one.
class RelayLink
{
public:
    RelayLink(ExtObject *owner, const QSharedPointer<TrunkExtObject> &target);
    ~RelayLink();

    RelayLink(const RelayLink &) = delete;
    RelayLink &operator=(const RelayLink &) = delete;

    const QSharedPointer<TrunkExtObject> &target() const { return m_target; }
    void replace(const QSharedPointer<TrunkExtObject> &target);
    void tearDown();

private:
    ExtObject *m_owner; // not owned: the object holding the link
    QSharedPointer<TrunkExtObject> m_target;
};
