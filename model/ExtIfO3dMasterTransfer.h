#pragma once

#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrState.h"

#include <QQuaternion>
#include <QSharedPointer>
#include <QVector3D>

class BundleExtObject;

// Placement changes of placed objects: of the whole active set, of one member by id, and of
// the current object about a point of its box. A short-lived value made on the 3D master
// level or on any object whose links lead there; it holds handles on the state component and
// the master bundle only. Every operation first tests that both are bound and otherwise
// changes nothing. A null part (translation, scale, rotation) is not given.
//
// Moving the active set runs on the global thread pool while the calling GUI thread waits:
// each worker changes only its own object's placement, whose history capture goes through
// the placement recorder's mutex, and keeps its change signal. After the map the calling
// thread recomputes the screen positions of the moved objects once, in parallel, and sends
// every object's signal in the order of the active set, so that observers see the same
// signals as from one change after another, on the GUI thread. Everything else runs on the
// calling thread.
class ExtIfO3dMasterTransfer
{
public:
    // One object's share of a move, signal included: applies the relative change, about the
    // pivot, to the placement that the object finds with the normal search; objects without
    // one are skipped.
    struct SetRelative
    {
        SetRelative(const QVector3D *translation,
                    const QVector3D *scale,
                    const QQuaternion *rotation)
            : m_translation(translation)
            , m_scale(scale)
            , m_rotation(rotation)
        {}
        void operator()(const QSharedPointer<BundleExtObject> &object) const;

        const QVector3D *m_translation; // not owned
        const QVector3D *m_scale;       // not owned
        const QQuaternion *m_rotation;  // not owned
    };

    // Binds with the normal search; a null object leaves the value unbound.
    explicit ExtIfO3dMasterTransfer(ExtObject *object = nullptr);
    virtual ~ExtIfO3dMasterTransfer();

    void bind(ExtObject *object, int mode = SearchNormal);
    bool isValid() const;
    bool isNull() const;

    // Nothing without an active set. Returns when every object is done.
    void moveActiveObjects(const QVector3D *translation,
                           const QVector3D *scale,
                           const QQuaternion *rotation);
    // Absolute parts for the member's placement, about its pivot. False when the id is not a
    // member or the member has no placement.
    bool setObjectTransform(int id,
                            const QVector3D *position,
                            const QVector3D *scale,
                            const QQuaternion *rotation);
    // The relative change about the point of the current object's box that the box flags of
    // ExtIfCenterPos3d choose, so that point keeps its place. False when there is no current
    // object or it lacks geometries or placement.
    bool transformCurrentObjectAnchored(const QVector3D *translation,
                                        const QVector3D *scale,
                                        const QQuaternion *rotation,
                                        int boxFlags);

private:
    ExtIfBase<ExtPrState> m_state;
    ExtIfBase<ExtPrBundle3d> m_bundle;
};
