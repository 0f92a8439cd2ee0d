#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrState.h"

#include <QSharedPointer>

// The way placed objects enter and leave a layout: it works on the master bundle and on the
// state component beside it, which must forget an object that goes. A short-lived value made
// on the 3D master level or on any object whose links lead there. Every operation first
// tests that both handles are bound and otherwise changes nothing.
class ExtIfO3dMasterCreator
{
public:
    // Binds with the normal search; a null object leaves the creator unbound.
    explicit ExtIfO3dMasterCreator(ExtObject *object = nullptr);
    virtual ~ExtIfO3dMasterCreator();

    void bind(ExtObject *object, int mode);
    bool isValid() const;
    bool isNull() const;

    // The object's id; 0, adding nothing, for a null object, an id not above 0 or an unbound
    // creator. The object keeps its state: adding selects nothing.
    int addObject(const QSharedPointer<BundleExtObject> &object);
    // False, touching nothing, when the id is not a member or the creator is unbound.
    bool removeObject(int id);
    void removeAllObjects();

private:
    ExtIfBase<ExtPrState> m_state;
    ExtIfBase<ExtPrBundle3d> m_bundle;
};
