#pragma once

#include <QList>
#include <QSharedPointer>

class ExtObject;

// What a 3D scene item hands its renderer in the synchronisation step, while the GUI thread is
// blocked. The renderer keeps its own reference to the scene object, so an item or view that
// goes away meanwhile leaves it nothing dangling.
class Scene3dRenderSource
{
public:
    struct Settings
    {
        // Repaints are enabled and the item is bound; else nothing is drawn.
        bool updateStarted = false;
        QSharedPointer<ExtObject> scene;
        QList<int> hiddenObjects;
        bool flatFieldOfView = false;
        bool noFade = false;
    };

    virtual ~Scene3dRenderSource();

    virtual Settings renderSettings() const = 0;
};
