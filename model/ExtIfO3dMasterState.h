#pragma once

#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrState.h"

#include <QList>
#include <QSharedPointer>

// The selection steps of the user interface on placed objects addressed by id: select one or
// several, make the chosen ones the active set, make an active one current, return objects to
// the basic state. A short-lived value made on the 3D master level or on any object whose
// links lead there; it holds handles on the master bundle and the state component only. An
// id that is not a member, or an unbound value, changes nothing and gives false.
class ExtIfO3dMasterState
{
public:
    // Binds with the normal search; a null object leaves the value unbound.
    explicit ExtIfO3dMasterState(ExtObject *object = nullptr);
    virtual ~ExtIfO3dMasterState();

    void bind(ExtObject *object, int mode = SearchNormal);
    bool isValid() const;
    bool isNull() const;

    bool contains(int id) const;
    QSharedPointer<BundleExtObject> currentObject() const;
    // Only an active member becomes current.
    bool setCurrentObject(int id);
    // True for every member, also when the state refused it (hidden) or did not add it
    // (unselectable).
    bool selectObject(int id);
    // Checks every id before selecting any; an empty list is true.
    bool selectObjects(const QList<int> &ids);
    // These three leave hidden objects alone; the first two are true also when nothing was
    // chosen.
    bool activateSelected();
    bool setSelectedToBasic();
    // False when the layout is empty or nothing is chosen or active.
    bool setSelectedAndActiveToBasic();

private:
    bool anyInState(int mask) const;

    ExtIfBase<ExtPrState> m_state;
    ExtIfBase<ExtPrBundle3d> m_bundle;
};
