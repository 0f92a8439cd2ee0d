/*
 * Drives a Scene3dRenderer by hand through the steps Qt Quick would take: synchronize() takes the
 * settings from an item, then render() draws into the framebuffer bound at that moment. The items
 * are never shown in a window; they only carry settings or, in one case, lack them. Since
 * renderInto() first fills the target with red, a red pixel afterwards means that nothing was
 * touched, and a white one that the frame was cleared.
 */
#include "render/Scene3dRenderer.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "render/Scene3dRenderSource.h"
#include "render/ShaderProgramCollection.h"
#include "render/mesh/GeometryCollection.h"

#include <QOpenGLFunctions>
#include <QtTest>

namespace {

// An item that hands out the settings a test gives it.
class SourceItem : public QQuickFramebufferObject, public Scene3dRenderSource
{
public:
    // Has to be defined because it is pure virtual in QQuickFramebufferObject. The tests build
    // their renderer themselves, so returning null is enough.
    Renderer *createRenderer() const override { return nullptr; }
    Settings renderSettings() const override { return settings; }

    // Public so that a test can change the settings between two calls of synchronize().
    Settings settings;
};

// Does not implement Scene3dRenderSource, so the renderer can get no settings from it.
class PlainItem : public QQuickFramebufferObject
{
public:
    Renderer *createRenderer() const override { return nullptr; }
};

// Leaves the framebuffer bound on return. renderInto() depends on this, as the render() call that
// follows draws into the bound target.
void fill(QOpenGLFramebufferObject *framebuffer, const QColor &color)
{
    framebuffer->bind();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    gl->glClearColor(color.redF(), color.greenF(), color.blueF(), 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

class tst_Scene3dRenderer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GlContext> m_gl;

    QImage renderInto(Scene3dRenderer &renderer, GlScene &scene)
    {
        fill(scene.framebuffer.get(), Qt::red);
        renderer.render();
        scene.framebuffer->release();
        return scene.framebuffer->toImage();
    }

private slots:
    void initTestCase()
    {
        GlScene::setUpProcess();
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
    }

    void cleanupTestCase()
    {
        m_gl.reset();
        CollectionContainer::destroyInstance();
    }

    void framebufferHasFourSamplesAndDepth()
    {
        Scene3dRenderer renderer;
        // The caller owns the framebuffer that is returned; in Qt Quick the scene graph would take
        // it over.
        std::unique_ptr<QOpenGLFramebufferObject> framebuffer(
            renderer.createFramebufferObject(QSize(64, 32)));
        QCOMPARE(framebuffer->size(), QSize(64, 32));
        QCOMPARE(framebuffer->format().samples(), 4);
        QCOMPARE(framebuffer->attachment(), QOpenGLFramebufferObject::CombinedDepthStencil);
    }

    void copiesTheSettingsAtEverySynchronisation()
    {
        GlScene scene;
        SourceItem item;
        item.settings.updateStarted = true;
        item.settings.scene = scene.sceneView;
        item.settings.hiddenObjects = {4, 5};
        item.settings.flatFieldOfView = true;
        item.settings.noFade = true;
        Scene3dRenderer renderer;
        renderer.synchronize(&item);
        QVERIFY(renderer.isReady());
        QCOMPARE(renderer.scene(), scene.sceneView.data());
        QVERIFY(renderer.view().program());
        QCOMPARE(renderer.view().excludedIds(), QList<int>({4, 5}));
        QVERIFY(renderer.view().isFlatFieldOfView());
        QVERIFY(renderer.view().isNoFade());
        item.settings.hiddenObjects = {6};
        renderer.synchronize(&item);
        // The new list has to replace the old one: {6}, not {4, 5, 6}.
        QCOMPARE(renderer.view().excludedIds(), QList<int>({6}));
    }

    // The renderer holds its own reference: a view that goes away meanwhile leaves it a live
    // scene to draw.
    void keepsItsSceneAlive()
    {
        auto scene = std::make_unique<GlScene>();
        scene->place(QStringLiteral("Object::BasicCube"), {0, 0, 0});
        SourceItem item;
        item.settings.updateStarted = true;
        item.settings.scene = scene->sceneView;
        Scene3dRenderer renderer;
        renderer.synchronize(&item);
        // A weak pointer does not count as an owner, so it can tell whether the renderer alone
        // keeps the scene alive.
        QWeakPointer<TrunkExtObject> watched = scene->sceneView;
        item.settings.scene.reset();
        // The framebuffer is moved to a second scene because scene.reset() would otherwise destroy
        // it along with its owner.
        auto framebuffer = std::move(scene->framebuffer);
        GlScene drawTarget;
        drawTarget.framebuffer = std::move(framebuffer);
        scene.reset();
        QVERIFY(watched);
        const QImage image = renderInto(renderer, drawTarget);
        // Nothing was placed in drawTarget, so the cube's colour can only come from the first
        // scene, held by the renderer.
        QVERIFY(isNear(image.pixelColor(100, 100), QColor("#4a8787")));
    }

    void notReadyDrawsNothingAndKeepsReleasedMeshes_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("bound");
        // Each row lacks one of the two things needed for drawing: the started flag or the scene.
        QTest::newRow("not started") << false << true;
        QTest::newRow("not bound") << true << false;
    }

    void notReadyDrawsNothingAndKeepsReleasedMeshes()
    {
        QFETCH(bool, started);
        QFETCH(bool, bound);
        GlScene scene;
        SourceItem item;
        item.settings.updateStarted = started;
        if (bound)
            item.settings.scene = scene.sceneView;
        Scene3dRenderer renderer;
        renderer.synchronize(&item);
        QVERIFY(!renderer.isReady() || !renderer.scene());

        GeometryShared plate = GeometryCollection::instance()->findMesh(
            QStringLiteral("BasicPlate"));
        const QWeakPointer<GeometryInterface> watched = plate;
        // Once the mesh is released and the test's own pointer is reset, the weak pointer shows
        // when it is really freed. A render() that draws nothing must leave it alive; the first
        // one that draws, further below, has to free it.
        GeometryCollection::instance()->releaseMesh(plate);
        plate.reset();
        const QImage image = renderInto(renderer, scene);
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
        QVERIFY(watched);

        item.settings.updateStarted = true;
        item.settings.scene = scene.sceneView;
        renderer.synchronize(&item);
        renderInto(renderer, scene);
        QVERIFY(!watched);
    }

    void anItemWithoutSettingsIsNotReady()
    {
        GlScene scene;
        PlainItem item;
        Scene3dRenderer renderer;
        renderer.synchronize(&item);
        QVERIFY(!renderer.isReady());
        QCOMPARE(renderInto(renderer, scene).pixelColor(10, 10), QColor(Qt::red));
    }

    // Without a usable program the frame is cleared and nothing else drawn.
    void withoutProgramTheFrameIsCleared()
    {
        GlScene scene;
        scene.place(QStringLiteral("Object::BasicCube"), {0, 0, 0});
        SourceItem item;
        item.settings.updateStarted = true;
        item.settings.scene = scene.sceneView;
        Scene3dRenderer renderer;
        // The programs go before synchronize(), so that the settings arrive while no program is
        // available.
        ShaderProgramCollection::instance()->deleteAllPrograms();
        renderer.synchronize(&item);
        QVERIFY(!renderer.view().program());
        const QImage image = renderInto(renderer, scene);
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
        // White at the centre shows that the cube was not drawn, and white near the corner that
        // the red fill was cleared there too.
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
        // The collection is shared by the whole process, so the programs have to be restored for
        // whatever runs next.
        ShaderProgramCollection::instance()->rebuildPrograms();
    }
};

QTEST_MAIN(tst_Scene3dRenderer)
#include "tst_Scene3dRenderer.moc"
