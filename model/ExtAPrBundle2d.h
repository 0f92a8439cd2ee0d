#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"
#include "framework/SignalObserver.h"

#include <QMatrix4x4>
#include <QRect>
#include <QSharedPointer>

#include <vector>

class ExtPrBundle3d;
class ExtPrTransfer3d;

// The screen positions of one operated scene view: for every member of the master bundle an
// item of the same id carrying one ExtPrCenter2d, the projection of the object's pivot under
// the view's current matrix and viewport. It sits on the scene view's level object and keeps
// itself current through change signals that reach that object: the master bundle's
// membership, the view's matrices and the members' translation or pivot.
//
// Handlers run on the GUI thread (signals sent on pool threads arrive queued). A change of
// the view recomputes every item in a blocking parallel map on the global thread pool, each
// task writing only its own item. Without a master bundle it holds no items; without a view
// or a placement an item keeps the centre it had.
class ExtAPrBundle2d : public ExtPrBundle<ComponentTypeId::ExtAPrBundle2d, ExtAPrBundle2d>,
                       public SignalObserver
{
public:
    explicit ExtAPrBundle2d(ExtObject *owner);
    ~ExtAPrBundle2d() override;

    // Throws every item away and builds them anew for the current view: one clear signal,
    // then one add signal per item in ascending id order.
    void rebuildItems();

    // The observer must leave the receiver of an owner that lets go of this component.
    void clearOwner() override;

    // A move of many objects hands its screen positions over to every bundle over the master
    // bundle that has a view. Made on the GUI thread before the objects change; follow is
    // called from any thread for each changed placement with the change bits its signal will
    // carry, and recomputes that object's items at once; expect, back on the GUI thread,
    // names the placements whose signals are then passed over as they arrive in that order
    // (any other signal is handled as always); the end of the hand-over is back to normal.
    class MoveHandOver
    {
    public:
        explicit MoveHandOver(const ExtPrBundle3d *bundle3d);
        ~MoveHandOver();

        MoveHandOver(const MoveHandOver &) = delete;
        MoveHandOver &operator=(const MoveHandOver &) = delete;

        // One run of changed placements, each with its change bits (a null placement did not
        // change); marks those whose signals are to be passed over. Fastest in ascending
        // order of the objects' ids, as the items are kept.
        void follow(const ExtPrTransfer3d *const *placements,
                    const int *bits,
                    char *passedOver,
                    int count) const;
        // The caller keeps the placements alive until the hand-over ends.
        void expect(const std::vector<const ExtPrTransfer3d *> &passedOver);

    private:
        struct Follower
        {
            ExtAPrBundle2d *bundle;
            QMatrix4x4 viewProjection;
            QRect viewport;
        };
        void unlockFollowers();

        std::vector<Follower> m_followers;
        bool m_locked = false;
    };

    // The task of the parallel recomputation: one item's centre from its object's pivot. The
    // caller holds the 3D bundle's read lock while it runs.
    struct SetCenter2d
    {
        SetCenter2d(const QMatrix4x4 *viewProjection,
                    const QRect *viewport,
                    const QSharedPointer<ExtPrBundle3d> &bundle3d);
        void operator()(const QSharedPointer<BundleExtObject> &item) const;

        const QMatrix4x4 *m_viewProjection; // not owned: the caller waits for the map
        const QRect *m_viewport;            // not owned
        QSharedPointer<ExtPrBundle3d> m_bundle3d;
    };

private:
    void subscribeSignals();
    // The view's whole-view matrix and viewport; false when the owner finds no view.
    bool currentView(QMatrix4x4 &viewProjection, QRect &viewport) const;
    void recomputeAll(const QMatrix4x4 &viewProjection, const QRect &viewport);
    // Only membership signals of the mirrored bundle count: a member's own part bundle sends
    // the same kinds through the same links.
    bool isFromMasterBundle(ExtPrBaseObj *sender) const;

    bool isViewOrPlacementChange(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onObjectsAdded(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onObjectsRemoved(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onObjectsCleared(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onViewOrPlacementChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    QSharedPointer<ExtPrBundle3d> m_bundle3d;
    // The placements of a move whose signals are still to come, in their order.
    std::vector<const ExtPrTransfer3d *> m_movedAhead;
    size_t m_movedNext = 0;
};
