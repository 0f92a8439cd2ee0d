#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>

class BundleExtObject;

// The member container of a bundle component: member objects by id, in ascending id order.
// The bundle shares ownership of its members. ExtPrBundle<N, T> adds the lock, the links and
// the change signals.
class ExtPrBundleBase
{
public:
    ExtPrBundleBase();
    virtual ~ExtPrBundleBase();

    virtual bool isEmpty() const;
    virtual bool contains(int id) const;
    virtual bool hasMembers() const;
    virtual int count() const;
    virtual QSharedPointer<BundleExtObject> member(int id) const;
    virtual QList<QSharedPointer<BundleExtObject>> members() const;
    virtual QList<QSharedPointer<BundleExtObject>> membersOf(const QList<int> &ids) const;
    virtual QList<int> memberIds() const;
    virtual void addMember(const QSharedPointer<BundleExtObject> &object);
    virtual void addMembers(const QList<QSharedPointer<BundleExtObject>> &objects);
    virtual void removeMember(int id);
    virtual void removeMembers(const QList<int> &ids);
    virtual void clearMembers();
    virtual bool duplicateMember(int id, int *newId);
    virtual bool duplicateMembers(const QList<int> &ids, QList<int> *newIds);
    virtual void beginEdit();
    virtual void endEdit();

protected:
    virtual bool doDuplicateMember(int id, int *newId) = 0;
    virtual bool doDuplicateMembers(const QList<int> &ids, QList<int> *newIds) = 0;

    QMap<int, QSharedPointer<BundleExtObject>> m_members;
};
