#pragma once

#include "framework/Trunk.h"

// The level chain of the running program with one scene view below the 3D master, as QML
// builds it.
struct SceneViewChain
{
    SceneViewChain()
    {
        app.initializeBy(&app);
        doc.initializeBy(&app);
        items.initializeBy(&doc);
        master.initializeBy(&items);
        view.initializeBy(&master);
    }
    AppOptionTrunk app;
    DocOptionTrunk doc;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;
    Scene3dViewTrunk view;
};
