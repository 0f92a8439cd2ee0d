#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"
#include "framework/SignalObserver.h"

#include <QSharedPointer>

#include <utility>
#include <vector>

class ExtPrBundle3d;
class ExtPrTransfer3d;
class QMatrix4x4;
class QRect;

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

    // A move of many objects hands its screen positions over. begin: every bundle over the
    // master bundle recomputes the items of the moved objects at once, in a parallel map, and
    // then passes over the placement signals of those objects as they arrive in the order
    // given (any other signal is handled as always); end: back to normal. Each placement is
    // given with the change bits its signal will carry; the caller keeps them alive until
    // end. GUI thread only.
    using MovedPlacement = std::pair<const ExtPrTransfer3d *, int>;
    static void beginMoveDelivery(const ExtPrBundle3d *bundle3d,
                                  const std::vector<MovedPlacement> &moved);
    static void endMoveDelivery(const ExtPrBundle3d *bundle3d);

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
    void followMove(const std::vector<MovedPlacement> &moved);

    QSharedPointer<ExtPrBundle3d> m_bundle3d;
    // The placements of a move whose signals are still to come, in their order.
    std::vector<const ExtPrTransfer3d *> m_movedAhead;
    size_t m_movedNext = 0;
};
