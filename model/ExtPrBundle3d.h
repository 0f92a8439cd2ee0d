#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QList>
#include <QSharedPointer>

class ExtPrBundle3d;

// The undo value of a bundle of 3D objects. As captured: all member ids ascending and the
// members in the same order. After differs: the ids to remove and the objects to add when
// the value is applied. The objects are kept alive for as long as the value lives.
struct ExtPrBundle3dHistory
{
    QList<int> ids;
    QList<QSharedPointer<BundleExtObject>> objects;
};

// Membership is recorded by membership records, not by property edits.
template<>
struct ExtPrHistoryRecordMask<ExtPrBundle3d>
{
    static constexpr int value = HistoryRecordMode::Membership;
};

// The member bundle of 3D objects: on the 3D master level it holds every placed object, on
// an object built from parts it holds the parts. Every change of membership made while a
// membership record is open is recorded; undo and redo remove and re-add the same objects
// through the master membership operations, so on a part bundle (no state component beside
// it) they do nothing. The recorder's mutex is always taken before the bundle's lock.
class ExtPrBundle3d : public ExtPrBundle<ComponentTypeId::ExtPrBundle3d, ExtPrBundle3d>,
                      public ExtPrHistoryTarget<ExtPrBundle3d, ExtPrBundle3dHistory>
{
public:
    explicit ExtPrBundle3d(ExtObject *owner);
    ~ExtPrBundle3d() override;

    void addMember(const Member &object) override;
    void addMembers(const MemberList &objects) override;
    void removeMember(int id) override;
    void removeMembers(const QList<int> &ids) override;
    void clearMembers() override;
    bool duplicateMember(int id, int *newId) override;
    bool duplicateMembers(const QList<int> &ids, QList<int> *newIds) override;
    // Undo and redo hold the recorder's mutex when they take the bundle's lock; an edit takes
    // them in the same order, so that the two never wait for each other.
    void beginEdit() override;
    void endEdit() override;

protected:
    void restoreForUndo(const ExtPrBundle3dHistory &before,
                        const ExtPrBundle3dHistory &after) override;
    void restoreForRedo(const ExtPrBundle3dHistory &before,
                        const ExtPrBundle3dHistory &after) override;
    bool differs(ExtPrBundle3dHistory &before, ExtPrBundle3dHistory &after) override;

private:
    using Base = ExtPrBundle<ComponentTypeId::ExtPrBundle3d, ExtPrBundle3d>;

    ExtPrBundle3dHistory snapshot() const;
    void recordBefore();
    void recordAfter();
    void apply(const ExtPrBundle3dHistory &value);
};
