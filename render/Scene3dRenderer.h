#pragma once

#include "render/RenderingOn3dView.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QSharedPointer>

class ExtObject;
class QQuickItem;

// The renderer behind every 3D scene item: Qt Quick makes one per item in its rendering step
// and draws the object tree through it into the item's 4-sample framebuffer.
//
// It holds the render resources from construction to destruction (acquire and release of the
// container). synchronize copies the item's settings and a reference to its scene object while
// the GUI thread is blocked; render reads only those copies, frees the meshes the document side
// gave up and draws. A renderer whose item is not ready or not bound draws nothing and leaves
// the framebuffer as it was; without a usable shader program the frame is only cleared white.
class Scene3dRenderer : public QQuickFramebufferObject::Renderer
{
public:
    Scene3dRenderer();
    ~Scene3dRenderer() override;

    void render() override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;

    bool isReady() const { return m_ready; }
    ExtObject *scene() const { return m_scene.data(); }
    const RenderingOn3dView &view() const { return m_view; }

private:
    bool m_ready = false;
    QSharedPointer<ExtObject> m_scene;
    RenderingOn3dView m_view;
    QPointer<QQuickItem> m_item;
};
