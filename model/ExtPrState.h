#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/MiId.h"
#include "model/Object3dUtils.h"

#include <QList>
#include <QMap>
#include <QSharedPointer>

#include <memory>

class BundleExtObject;
class ExtPrStateSignalBlocker;

// The selection state of every placed object of a layout (one instance, on the 3D master
// level). No object stores its own state: it is worked out from the id sets kept here, so
// changing the selection of many objects touches only this component.
//
// All changes run on the GUI thread. idsInState spreads its predicates over the global
// thread pool (a short list stays on the calling thread) and returns when they are done;
// they only read, and nothing changes meanwhile, so the component takes no lock. A change that does not apply returns false and leaves everything
// as it was. Change signals (type 0, bits 0): kind 0 when the selection, the hidden set or
// the plain-selection flag changed, kind 1 when the current object changed; while a signal
// block is open they are held back and coalesced when the outermost block ends.
class ExtPrState : public ExtPrBase<ExtPrState>
{
public:
    using ObjectShared = QSharedPointer<BundleExtObject>;
    using IdMap = QMap<miid_t, ObjectShared>;

    enum SignalKind { SetsChanged = 0, CurrentChanged = 1 };

    explicit ExtPrState(ExtObject *owner);
    ~ExtPrState() override;

    static int typeId() { return ComponentTypeId::ExtPrState; }

    Object3dUtils::Object3dState stateOfId(miid_t id) const;
    // O3DStateUndef for a null object.
    Object3dUtils::Object3dState stateOf(const ObjectShared &object) const;
    bool hasState(const ObjectShared &object, int mask) const;
    bool isActive(const ObjectShared &object) const;
    bool haveActive() const;
    bool haveSelected() const;
    bool isCurrentSelected() const;
    bool isSelectable(const ObjectShared &object) const;
    // The selection while it is the active set, else an empty map.
    const IdMap &activeObjects() const;
    ObjectShared currentObject() const;
    // objectCount: the number of members of the master bundle.
    bool anyInState(int mask, int objectCount) const;
    // Basic, Inactive, MaskWoHidden and OpSelectable filter the given ids, keeping their
    // order; Choice, Active and Hidden give that set's ids ascending; other values nothing.
    MiIdList idsInState(const MiIdList &ids, int state) const;

    bool select(const ObjectShared &object);
    bool selectObjects(const QList<ObjectShared> &objects);
    // A null object stands for all objects in deselect, unhide, removeUnselectable, forget.
    bool deselect(const ObjectShared &object);
    bool unhide(const ObjectShared &object);
    bool addUnselectable(const ObjectShared &object);
    bool removeUnselectable(const ObjectShared &object);
    bool setCurrent(const ObjectShared &object);
    bool setCurrentIfActive(const ObjectShared &object);
    bool clearCurrent();
    bool forget(const ObjectShared &object);
    bool convertState(int fromState, int toState);

    std::unique_ptr<ExtPrStateSignalBlocker> createSignalBlocker();
    void endSignalBlock();
    void notifyChange(int kind);

    // Predicates of the parallel queries; they read the component through const access only.
    struct ChkBasic
    {
        using result_type = bool;
        explicit ChkBasic(const ExtPrState *state)
            : m_state(state)
        {}
        bool operator()(miid_t id) const;
        const ExtPrState *m_state; // not owned
    };
    struct ChkInactive
    {
        using result_type = bool;
        explicit ChkInactive(const ExtPrState *state)
            : m_state(state)
        {}
        bool operator()(miid_t id) const;
        const ExtPrState *m_state; // not owned
    };
    struct ChkNoHidden
    {
        using result_type = bool;
        explicit ChkNoHidden(const ExtPrState *state)
            : m_state(state)
        {}
        bool operator()(miid_t id) const;
        const ExtPrState *m_state; // not owned
    };
    struct ChkSelectable
    {
        using result_type = bool;
        explicit ChkSelectable(const ExtPrState *state)
            : m_state(state)
        {}
        bool operator()(miid_t id) const;
        const ExtPrState *m_state; // not owned
    };

private:
    static bool idSetsDiffer(const IdMap &a, const IdMap &b);

    bool convertFromChoice(int toState);
    bool convertFromActive(int toState);
    bool convertFromHidden(int toState);
    void addAll(IdMap &target, const IdMap &source);

    int m_blockDepth = 0;
    bool m_plainSelection = true;
    const IdMap m_empty;
    IdMap m_selection;
    IdMap m_hidden;
    ObjectShared m_current;
    bool m_snapshotPlainSelection = true;
    IdMap m_snapshotSelection;
    IdMap m_snapshotHidden;
    ObjectShared m_snapshotCurrent;
    IdMap m_unselectable;
};
