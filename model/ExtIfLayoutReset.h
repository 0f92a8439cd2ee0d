#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"

// Empties a layout before a new one is started or a document is opened: every placed object
// goes, the catalogue of placeable items is emptied, the drawing scale is set back to one
// scene unit per metre and the floor state and origin are cleared. The unit system, the
// wall and camera values and the other floor options stay. Made on the stack, on an object
// from which the 3D master, the catalogue and the document are all found.
class ExtIfLayoutReset
{
public:
    explicit ExtIfLayoutReset(ExtObject *object);
    ~ExtIfLayoutReset();

    // True unless the master, the catalogue, the scale and the floor were all found.
    bool isInvalid() const;
    // False, changing nothing, when invalid. Clears the whole history first, also an open
    // record: its steps keep the removed objects alive and would bring them back.
    bool resetAll();

private:
    ExtIfO3dMasterCreator m_creator;
    ExtIfBase<ExtPrBundleLayoutable> m_items;
    ExtIfBase<ExtPrCoefficient> m_scale;
    ExtIfBase<ExtPrFloor> m_floor;
};
