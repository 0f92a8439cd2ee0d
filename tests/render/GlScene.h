#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <memory>

// An OpenGL context on an off-screen surface, current while the fixture lives, with the render
// resources acquired as a renderer would.
struct GlContext
{
    GlContext()
    {
        surface.create();
        context.create();
        context.makeCurrent(&surface);
    }
    ~GlContext()
    {
        if (context.isValid())
            context.makeCurrent(&surface);
        context.doneCurrent();
    }

    bool isValid() const { return context.isValid() && QOpenGLContext::currentContext(); }

    QOffscreenSurface surface;
    QOpenGLContext context;
};

// A layout seen from above: a master level with its bundle and states and a view level whose
// 200 x 200 view looks straight down from 10 m onto the origin (x to the right, y up the
// picture), drawn into a 4-sample framebuffer and read back.
class GlScene
{
public:
    static constexpr int kSize = 200;

    GlScene()
        : master(ExtObjectBuilder::createExtObjForObject3dMaster({}))
        , sceneView(ExtObjectBuilder::createExtObjForNonOperatedScene3dView(master))
        , view(sceneView.data(), SearchOwnOnly)
        , state(master.data(), SearchOwnOnly)
        , bundle(master.data(), SearchOwnOnly)
    {
        view->setViewportSize(QSize(kSize, kSize));
        view->setAll(45.0, {0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 1.0, 0.1, 100.0);
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(4);
        framebuffer = std::make_unique<QOpenGLFramebufferObject>(QSize(kSize, kSize), format);
    }

    // Once per test program, before any scene.
    static void setUpProcess()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        CollectionContainer::instance();
    }

    // The object made from the design with its pivot at the position, added to the layout.
    // Kind 0 makes a camera, with its camera settings.
    QSharedPointer<BundleExtObject> place(const QString &design,
                                          const QVector3D &position,
                                          const QVector3D &scale = {1, 1, 1},
                                          int kind = 3)
    {
        ExtIfO3dMasterCreator creator(master.data());
        const QSharedPointer<BundleExtObject> object
            = creator.makeObject(kind, design, QString(), &position);
        if (!object)
            return {};
        ExtIfBase<ExtPrTransfer3d>(object.data(), SearchOwnOnly)->setScale(scale);
        creator.addObject(object);
        return object;
    }

    template<class T>
    static QSharedPointer<T> own(const QSharedPointer<BundleExtObject> &object)
    {
        return ExtIfBase<T>(object.data(), SearchOwnOnly).sharedComponent();
    }

    // The pixel of the read-back image (top row first) that shows the world point.
    QPoint pixelOf(const QVector3D &world) const
    {
        const QVector3D ndc = view->projectionViewMatrix().map(world);
        const int x = int((ndc.x() + 1.0f) / 2.0f * kSize);
        const int y = int((ndc.y() + 1.0f) / 2.0f * kSize);
        return QPoint(x, kSize - 1 - y);
    }

    QColor colorAt(const QImage &image, const QVector3D &world) const
    {
        return image.pixelColor(pixelOf(world));
    }

    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<TrunkExtObject> sceneView;
    ExtIfBase<ExtPr3dView> view;
    ExtIfBase<ExtPrState> state;
    ExtIfBase<ExtPrBundle3d> bundle;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

// Colours match when no channel differs by more than the tolerance.
inline bool isNear(const QColor &actual, const QColor &expected, int tolerance = 2)
{
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

inline QColor blended(const QColor &top, qreal alpha, const QColor &below)
{
    auto channel = [&](int a, int b) { return qRound(a * alpha + b * (1.0 - alpha)); };
    return QColor(channel(top.red(), below.red()),
                  channel(top.green(), below.green()),
                  channel(top.blue(), below.blue()));
}
