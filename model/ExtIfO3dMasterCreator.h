#pragma once

#include "framework/ExtIfBase.h"
#include "framework/MiId.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrState.h"

#include <QQuaternion>
#include <QSharedPointer>
#include <QString>
#include <QVector3D>

// The way placed objects enter and leave a layout: it makes them from designs, adds, copies
// and removes them, working on the master bundle and on the state component beside it, which
// must forget an object that goes. A short-lived value made on the 3D master level or on any
// object whose links lead there. Every operation first tests that both handles are bound; an
// operation that fails changes nothing in the layout.
class ExtIfO3dMasterCreator
{
public:
    // Binds with the normal search; a null object leaves the creator unbound.
    explicit ExtIfO3dMasterCreator(ExtObject *object = nullptr);
    virtual ~ExtIfO3dMasterCreator();

    void bind(ExtObject *object, int mode);
    bool isValid() const;
    bool isNull() const;

    // A new object of the design, not yet in the bundle, with the kind as its object type: a
    // camera (kind 0) gets its camera settings with their defaults, a floor plate (kind 1) is
    // made unselectable, the pivot goes to the position with the rotation (absent: as the
    // design made it), and the displayed colour becomes the object's own. Null, with no id
    // drawn, for an unknown design, a non-finite position or rotation, a rotation of length 0
    // or an unbound creator.
    QSharedPointer<BundleExtObject> makeObject(int kind,
                                               const QString &designName,
                                               const QString &name,
                                               const QVector3D *position = nullptr,
                                               const QQuaternion *rotation = nullptr);
    // makeObject, then addObject: the new id, or 0 when nothing was made.
    int createObject(int kind,
                     const QString &designName,
                     const QString &name,
                     const QVector3D *position = nullptr,
                     const QQuaternion *rotation = nullptr);

    // The object's id; 0, adding nothing, for a null object, an id not above 0 or an unbound
    // creator. The object keeps its state: adding selects nothing.
    int addObject(const QSharedPointer<BundleExtObject> &object);
    // False, touching nothing, when the id is not a member or the creator is unbound.
    bool removeObject(int id);
    // A whole list in one change of membership that names each object in a signal of its
    // own, in the list's order; entries that addObject or removeObject would refuse are left
    // out, and the state's signals of a removal come as one. addObjects gives the number
    // added, removeObjects false when no id is a member.
    int addObjects(const QList<QSharedPointer<BundleExtObject>> &objects);
    bool removeObjects(const MiIdList &ids);
    void removeAllObjects();

    // Copies of the active set in the master bundle, each with a new id; empty, copying
    // nothing, without an active set or when one of its objects is not a member.
    MiIdList duplicateActiveObjects();
    // The active set returns to the basic state and leaves the bundle in one removal; nothing
    // happens without an active set or when one of its objects is not a member.
    void deleteActiveObjects();

private:
    ExtIfBase<ExtPrState> m_state;
    ExtIfBase<ExtPrBundle3d> m_bundle;
};
