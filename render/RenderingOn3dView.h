#pragma once

#include "render/ExtIfRendering.h"

#include <QList>
#include <QString>

class ExtObject;
class ShaderProgramInterface;

// Draws one view of the scene: the scene-view object gives the view (viewport, projection,
// eye) and, through its links, the 3D bundle and the states; the program runs its passes over
// the tree. The renderer calls it with tile 0 of a 1 x 1 grid; the off-screen tile renderer
// sets a grid and calls it per tile.
//
// Lives in its renderer; the setters run in the renderer's synchronisation step, render in the
// render step with the context current. It holds no GPU resources.
class RenderingOn3dView
{
public:
    RenderingOn3dView();
    virtual ~RenderingOn3dView();

    // False, with no GL call made, without a program, a view or a scene.
    bool render(ExtObject *scene, int tileIndex);

    void setExcludedIds(const QList<int> &ids);
    void setNoFade(bool noFade);
    void setFlatFieldOfView(bool flat);
    // Null when no program has the name.
    ShaderProgramInterface *setShaderProgramByName(const QString &name);
    void setTileGrid(int columns, int rows);

    ShaderProgramInterface *program() const { return m_program; }
    const QList<int> &excludedIds() const { return m_excludedIds; }
    bool isFlatFieldOfView() const { return m_flatFieldOfView; }
    bool isNoFade() const { return m_noFade; }
    int tileCount() const { return m_tileCount; }
    int tileColumns() const { return m_tileColumns; }
    int tileRows() const { return m_tileRows; }

private:
    ShaderProgramInterface *m_program = nullptr; // not owned
    QList<int> m_excludedIds;
    bool m_flatFieldOfView = false;
    bool m_noFade = false;
    int m_tileCount = 1;
    int m_tileColumns = 1;
    int m_tileRows = 1;
    // What the first pass of a frame drew, for the later passes; empty between frames, kept
    // only for its capacity.
    ExtIfRendering::DrawnObjects m_drawn;
};
