#pragma once

#include "framework/ExtIfBase.h"
#include "framework/MiId.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrState.h"

#include <QRect>

// Finds placed objects by where their centres lie on the screen of one scene view, from the
// positions that the view's ExtAPrBundle2d keeps: the objects in a rectangle (edges
// included), the front-most of them, and area selection. Bound to a scene view's level
// object, which reaches the master components through its relay. An object whose centre is at
// or behind the eye has no screen position and is never found. The area filter runs as a
// blocking parallel filter on the global thread pool; it only reads. An unbound value finds
// nothing.
class ExtIfDetectObjBundle
{
public:
    // A null object leaves every handle unbound.
    explicit ExtIfDetectObjBundle(ExtObject *object = nullptr);
    virtual ~ExtIfDetectObjBundle();

    void bind(ExtObject *object);

    // Ascending ids; a state mask of 31 takes every state (see ExtPrState::idsInState).
    MiIdList objectIdsInArea(const QRect &rect, int stateMask) const;
    // +infinity, behind everything, for an id without a screen position.
    double depthOfObject(int id) const;
    // The smallest depth wins, ties the smaller id; 0 for an empty area.
    int frontmostObjectInArea(const QRect &rect, int stateMask) const;
    // Flag bit 1 returns chosen and active objects to basic first, bit 2 chosen ones; then
    // every object in the area is selected. Subscribers hear at most one signal of each kind.
    // True when at least one object of the area is chosen afterwards.
    bool selectObjectsInArea(const QRect &rect, int flags);

    // The predicate of the area filter; the caller holds the 2D bundle's read lock while it
    // runs.
    struct CheckInArea
    {
        using result_type = bool;
        CheckInArea(const ExtIfBase<ExtAPrBundle2d> *bundle2d, const QRect &rect);
        bool operator()(miid_t id) const;

        const ExtIfBase<ExtAPrBundle2d> *m_bundle2d; // not owned
        QRect m_rect;
    };

    enum AreaFlag { ResetSelectedAndActive = 1, ResetSelected = 2 };

private:
    ExtIfBase<ExtPrState> m_state;
    ExtIfO3dMasterState m_masterState;
    ExtIfBase<ExtAPrBundle2d> m_bundle2d;
};
