#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QList>
#include <QSharedPointer>

#include <vector>

class ExtPrBundle3d;

// The undo value of a bundle of 3D objects. As captured: nothing, the bundle follows the
// changes of the open record itself. After differs: the ids to remove and the objects to add
// when the value is applied, both ascending by id. The objects are kept alive for as long as
// the value lives.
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
// membership record is open is recorded as the objects that left and came, so a change costs
// what it changes, not the size of the bundle. Undo and redo remove and re-add the same
// objects through the master membership operations, all of one step in one removal and one
// addition that name each object in a signal of its own, so on a part bundle (no state
// component beside it) they do nothing. The recorder's mutex is always taken before the
// bundle's lock.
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
    // One change of membership each, announced object by object (one signal per id).
    void addEachMember(const MemberList &objects);
    void removeEachMember(const QList<int> &ids);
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

    void memberChanging(const Member &leaving, const Member &coming) override;

private:
    using Base = ExtPrBundle<ComponentTypeId::ExtPrBundle3d, ExtPrBundle3d>;

    // One member that left or came (the other null), or one replaced by another of its id.
    struct Change
    {
        Member leaving;
        Member coming;
    };

    // Brackets one operation: the changes it makes join the open record's.
    void beginChange();
    void endChange();
    void apply(const ExtPrBundle3dHistory &value);

    bool m_capturing = false;
    std::vector<Change> m_change;  // of the running operation
    std::vector<Change> m_pending; // of the open record, in the order made
};
