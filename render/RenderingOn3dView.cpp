/*
 * Draws one tile of a view by driving a shader program through its passes. The setters only store
 * values; render pushes them into the program each time, then brackets the passes with begin and
 * end. The program belongs to ShaderProgramCollection, so the pointer kept here is borrowed.
 */
#include "render/RenderingOn3dView.h"

#include "framework/ExtIfBase.h"
#include "model/ExtPr3dView.h"
#include "render/ExtIfRendering.h"
#include "render/ShaderProgramCollection.h"
#include "render/mesh/ShaderProgramInterface.h"
#include "render/mesh/StateKind.h"

RenderingOn3dView::RenderingOn3dView() = default;

RenderingOn3dView::~RenderingOn3dView() = default;

bool RenderingOn3dView::render(ExtObject *scene, int tileIndex)
{
    const ExtIfBase<ExtPr3dView> view(scene, SearchNormal);
    ExtIfRendering walk(scene);
    // Leaving here comes before begin, so there is no frame to end.
    if (!m_program || !view.isValid() || walk.isNull())
        return false;

    m_program->setNoFade(m_noFade);
    m_program->setExcludedIds(m_excludedIds);
    if (m_flatFieldOfView) {
        m_program->addStateKind(StateKind::PyramidFieldOfView);
        m_program->removeStateKind(StateKind::FlatFieldOfView);
    } else {
        m_program->addStateKind(StateKind::FlatFieldOfView);
        m_program->removeStateKind(StateKind::PyramidFieldOfView);
    }
    // The grid reaches the view object with tile 0 only, so a run over several tiles has to start
    // there.
    if (tileIndex == 0)
        view->setTileGrid(m_tileColumns, m_tileRows);
    // begin comes first: it binds the program, which the uniform uploads below need.
    m_program->begin(view->tileViewport(tileIndex));
    m_program->setViewProjectionMatrix(view->projectionViewMatrix(tileIndex));
    // The light points from the centre to the eye and so follows the camera.
    m_program->setLightVector(view->eye() - view->center());
    const Transfer3d identity(QVector3D(0, 0, 0), QVector3D(1, 1, 1), QQuaternion());
    // The first pass walks the tree; later ones draw what it drew again, in the same order,
    // and need not walk and compose it anew: nothing changes the tree within a frame.
    m_drawn.clear();
    // With two passes this walks the tree once and replays the list once.
    for (bool first = true; m_program->nextPass(); first = false) {
        if (first)
            walk.drawTree(m_program, identity, 0, &m_drawn);
        else
            ExtIfRendering::redraw(m_program, m_drawn);
    }
    m_drawn.clear();
    m_program->end();
    return true;
}

void RenderingOn3dView::setExcludedIds(const QList<int> &ids)
{
    m_excludedIds = ids;
}

void RenderingOn3dView::setNoFade(bool noFade)
{
    m_noFade = noFade;
}

void RenderingOn3dView::setFlatFieldOfView(bool flat)
{
    if (m_flatFieldOfView != flat)
        m_flatFieldOfView = flat;
}

ShaderProgramInterface *RenderingOn3dView::setShaderProgramByName(const QString &name)
{
    // Looked up by name again on each call, because rebuilding the collection destroys the
    // programs it held.
    m_program = ShaderProgramCollection::instance()->findProgram(name);
    return m_program;
}

void RenderingOn3dView::setTileGrid(int columns, int rows)
{
    m_tileColumns = columns;
    m_tileRows = rows;
    m_tileCount = columns * rows;
}
