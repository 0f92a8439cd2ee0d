/*
 * Connects a Qt Quick framebuffer item to the scene drawing. Each synchronize replaces the ready
 * flag and the scene, and sets up the view only when both are usable; render tests the same pair
 * before it draws.
 */
#include "render/Scene3dRenderer.h"

#include "framework/ExtObject.h"
#include "render/CollectionContainer.h"
#include "render/Scene3dRenderSource.h"
#include "render/mesh/GeometryCollection.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickWindow>

namespace {

constexpr int kSamples = 4;

} // namespace

Scene3dRenderer::Scene3dRenderer()
{
    CollectionContainer::instance()->acquire();
}

Scene3dRenderer::~Scene3dRenderer()
{
    // The scene reference goes first: a view model's relay dies with its last holder.
    m_scene.reset();
    CollectionContainer::instance()->release();
}

void Scene3dRenderer::render()
{
    if (!m_ready || !m_scene)
        return;
    GeometryCollection::instance()->flushReleasedMeshes();
    if (!m_view.render(m_scene.data(), 0)) {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Drawing changed blending, culling and scissor state that Qt Quick also uses. The item may be
    // gone by now, hence the guarded pointer.
    if (m_item && m_item->window())
        m_item->window()->resetOpenGLState();
}

QOpenGLFramebufferObject *Scene3dRenderer::createFramebufferObject(const QSize &size)
{
    QOpenGLFramebufferObjectFormat format;
    // The scene's depth test needs a depth buffer, which a framebuffer object lacks by default.
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(kSamples);
    // Qt Quick takes ownership of the framebuffer object.
    return new QOpenGLFramebufferObject(size, format);
}

void Scene3dRenderer::synchronize(QQuickFramebufferObject *item)
{
    m_item = item;
    // A cross-cast: the framebuffer item class knows nothing of the source interface, so an item
    // without it yields null and unbinds the renderer.
    const auto *source = dynamic_cast<const Scene3dRenderSource *>(item);
    if (!source) {
        m_ready = false;
        m_scene.reset();
        return;
    }
    const Scene3dRenderSource::Settings settings = source->renderSettings();
    m_ready = settings.updateStarted;
    m_scene = settings.scene;
    if (!m_ready || !m_scene)
        return;
    m_view.setShaderProgramByName(QStringLiteral("Basic"));
    m_view.setExcludedIds(settings.hiddenObjects);
    m_view.setFlatFieldOfView(settings.flatFieldOfView);
    m_view.setNoFade(settings.noFade);
    m_view.setTileGrid(1, 1);
}
