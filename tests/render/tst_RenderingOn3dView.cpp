/*
 * Draws small scenes into an off-screen framebuffer and compares single pixels with the colours
 * expected at world points. Most tests take the same path: place objects in a GlScene, set their
 * states, configure a view from basicView(), call draw() and look up pixels through colorAt(). The
 * final test compares no pixels but the calls a RecordingProgram receives. All tests share the GL
 * context made in initTestCase, so that has to succeed first.
 */
#include "render/RenderingOn3dView.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"
#include "Screenshot.h"

#include "framework/ExtPrCounter.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "render/ExtIfRendering.h"
#include "render/ShaderProgramBasic.h"
#include "render/mesh/Geometry3d.h"

#include <QOpenGLFunctions>
#include <QTemporaryDir>
#include <QtTest>

using Obj = QSharedPointer<BundleExtObject>;

namespace {

const QColor kWhite(255, 255, 255);
// The colours the stock cube and plate are expected to show when seen from above. Cubes placed at
// z = 0 are sampled on their top, at z = 1.
const QColor kCubeColor("#4a8787");
const QColor kPlateColor("#00dd00");

// Replaces the object's parts by one cube part of the colour (alpha included).
void setSingleCubePart(const Obj &object, const QColor &color)
{
    ExtPrGeometries3d::Parts parts;
    parts.push_back(std::make_unique<Geometry3d>(QStringLiteral("BasicCube"), color));
    // The object's own colour, which it got when made, must not replace this one.
    parts.back()->setColorOverridable(false);
    // The parts are held by unique_ptr, so the vector has to be moved in and must not be used
    // after this call.
    GlScene::own<ExtPrGeometries3d>(object)->setGeometries(QStringLiteral("Object::BasicCube"),
                                                           std::move(parts));
}

// An object without parts of its own whose child bundle holds a cube design at the position.
Obj partlessGroupWithCube(GlScene &scene, const QVector3D &position)
{
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
    const Obj group = ExtObjectBuilder::createBundleExtObj(
        counter->next(ExtPrCounter::PlacedObjects));
    // The group gets a transform and a bundle but no geometry component, so the tree walk visits
    // it without finding anything to draw for the group itself.
    group->addComponent(ExtPrTransfer3d::typeId());
    group->addComponent(ExtPrBundle3d::typeId());
    ExtIfO3dMasterCreator creator(scene.master.data());
    // The position is given to the cube; none is set on the group. Tests can therefore sample the
    // cube at this point plus its height of 1.
    const Obj cube
        = creator.makeObject(3, QStringLiteral("Object::BasicCube"), QString(), &position);
    // Only the group is passed to addObject below; the cube hangs beneath it as a bundle member,
    // which is what makes it inherit the group's state.
    GlScene::own<ExtPrBundle3d>(group)->addMember(cube);
    creator.addObject(group);
    return group;
}

// The Basic program, writing down every part it is given: its transform and colour.
class RecordingProgram : public ShaderProgramBasic
{
public:
    // The base class runs first so that the matrix read afterwards already includes the transform
    // just pushed. Mapping the origin through it gives the accumulated position of the part. Only
    // that position is written down, not the pushed scale or rotation themselves.
    void pushModelTransform(const QVector3D &translate,
                            const QVector3D &scale,
                            const QQuaternion &rotation) override
    {
        ShaderProgramBasic::pushModelTransform(translate, scale, rotation);
        const QVector3D at = topMatrix(0).map(QVector3D());
        calls << QStringLiteral("at %1 %2 %3").arg(at.x()).arg(at.y()).arg(at.z());
    }
    void setColor(const QColor &color) override
    {
        ShaderProgramBasic::setColor(color);
        // HexArgb keeps the alpha, which the plain name() would drop: red at alpha 128 becomes
        // #80ff0000. The state flags are read at the moment of the call, so a part drawn in the
        // right colour but under the wrong state still makes the records differ.
        calls << QStringLiteral("colour %1 in state %2")
                     .arg(color.name(QColor::HexArgb))
                     .arg(currentStateFlags());
    }

    // One line for each recorded call, in call order. The order is part of what gets compared, so
    // entries must not be sorted or merged.
    QStringList calls;
};

} // namespace

class tst_RenderingOn3dView : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase. Each test's GlScene is a local of the test and
    // so is gone before the context is.
    std::unique_ptr<GlContext> m_gl;

    // Renders tile 0 and returns the picture. The framebuffer has to be bound around render(), as
    // the view draws into whatever is bound. The result of render() is not checked here, so a
    // refused draw shows up only in the pixel comparisons. A screenshot is saved only when a name
    // is given.
    QImage draw(GlScene &scene, RenderingOn3dView &view, const QString &shot = QString())
    {
        scene.framebuffer->bind();
        view.render(scene.sceneView.data(), 0);
        scene.framebuffer->release();
        const QImage image = scene.framebuffer->toImage();
        if (!shot.isEmpty())
            saveScreenshot(image, shot);
        return image;
    }

    // Returns a new view by value, so settings such as excluded ids or the fade flag cannot carry
    // over between tests. The result of the program lookup is ignored because initTestCase has
    // already verified it.
    static RenderingOn3dView basicView()
    {
        RenderingOn3dView view;
        view.setShaderProgramByName(QStringLiteral("Basic"));
        return view;
    }

private slots:
    void initTestCase()
    {
        GlScene::setUpProcess();
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
        CollectionContainer::instance()->acquire();
        // Tried once on a temporary view: if the Basic program cannot be set, initTestCase fails
        // and Qt Test skips all the tests instead of letting each one fail on its pixels.
        QVERIFY(RenderingOn3dView().setShaderProgramByName(QStringLiteral("Basic")));
    }

    void cleanupTestCase()
    {
        // Balances the acquire() of initTestCase while the context still exists; the container
        // itself is destroyed last.
        CollectionContainer::instance()->release();
        m_gl.reset();
        CollectionContainer::destroyInstance();
    }

    void floorCubesAndTexturedPlate()
    {
        // Declared before the scene and the view, so it is destroyed after them: the picture file
        // stays on disk for as long as anything may still load it.
        QTemporaryDir folder;
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 32; ++y)
            for (int x = 32; x < 64; ++x)
                picture.setPixelColor(x, y, Qt::blue);
        const QString file = folder.filePath(QStringLiteral("plan.png"));
        QVERIFY(picture.save(file));

        GlScene scene;
        QVERIFY(scene.place(QStringLiteral("Object::BasicPlate"), {0, 0, 0}, {6, 6, 1}));
        const Obj cube = scene.place(QStringLiteral("Object::BasicCube"), {2, 2, 0});
        const Obj red = scene.place(QStringLiteral("Object::BasicCube"), {-2, 2, 0});
        GlScene::own<ExtPrGeometries3d>(red)->setColor(Qt::red);
        // Raised half a unit above the floor plate. In the same plane the two would have equal
        // depth and the visible colour would be a matter of chance.
        const Obj plate = scene.place(QStringLiteral("Object::BasicPlate"),
                                      {0, -2, 0.5f},
                                      {4, 2, 1});
        QVERIFY(GlScene::own<ExtPrGeometries3d>(plate)->setTexture(QUrl::fromLocalFile(file)));

        RenderingOn3dView view = basicView();
        const QImage image = draw(scene, view, QStringLiteral("rendering-floor-cubes-plate"));
        QVERIFY(isNear(scene.colorAt(image, {0, 0, 0}), kPlateColor));
        // The floor, scaled to 6, has to end before x = 3.8, so the white background shows there.
        QVERIFY(isNear(scene.colorAt(image, {3.8f, 0, 0}), kWhite));
        QVERIFY(isNear(scene.colorAt(image, {2, 2, 1}), kCubeColor));
        QVERIFY(isNear(scene.colorAt(image, {-2, 2, 1}), Qt::red));
        // The texture is unlit: its own colours, left half red and right half blue.
        QVERIFY(isNear(scene.colorAt(image, {-1, -2, 0.5f}), Qt::red));
        QVERIFY(isNear(scene.colorAt(image, {1, -2, 0.5f}), Qt::blue));
    }

    void cameraViewField()
    {
        GlScene scene;
        QVERIFY(scene.place(QStringLiteral("Object::BasicPlate"), {0, 0, 0}, {8, 8, 1}));
        const Obj camera = scene.place(QStringLiteral("Camera::Basic"), {-3, 0, 2}, {1, 1, 1}, 0);
        QVERIFY(camera);
        ExtIfCameraInfoOperator3d op(camera.data());
        QVERIFY(!op.isInvalid());
        float value = 30.0f;
        op.setDepressionAngle(value);
        value = 4.0f;
        op.setCloseUpDistance(value);

        RenderingOn3dView view = basicView();
        const QImage normal = draw(scene, view, QStringLiteral("rendering-camera-view-field"));
        // The field lies in front of the camera, half transparent in the camera's yellow over
        // the floor: red comes in, green stays, blue stays low.
        const QColor field = scene.colorAt(normal, {-1.8f, 0, 0});
        QVERIFY2(field.red() > 60 && field.green() > 150 && field.blue() < 60,
                 qPrintable(field.name()));
        // A floor point away from the camera's field keeps the plain plate colour, which proves
        // that the tint above is local and not spread over the whole floor.
        QVERIFY(isNear(scene.colorAt(normal, {-3, 3, 0}), kPlateColor));

        // The same scene and view are drawn a second time, so this flag is the one thing that
        // differs between the two images. The check asks only that they differ, not what shape the
        // flat field has.
        view.setFlatFieldOfView(true);
        const QImage flat = draw(scene, view, QStringLiteral("rendering-camera-flat-field"));
        QVERIFY(flat != normal);
    }

    void inactiveObjectsFade_data()
    {
        QTest::addColumn<bool>("noFade");
        QTest::newRow("faded") << false;
        QTest::newRow("no fade") << true;
    }

    void inactiveObjectsFade()
    {
        QFETCH(bool, noFade);
        GlScene scene;
        const Obj active = scene.place(QStringLiteral("Object::BasicCube"), {-2, 0, 0});
        const Obj inactive = scene.place(QStringLiteral("Object::BasicCube"), {2, 0, 0});
        QVERIFY(scene.state->select(active));
        // The state of the other cube is not set directly. Making the selected cube active turns
        // the unselected one inactive, and the comparison below confirms this before anything is
        // drawn.
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateActive));
        QCOMPARE(int(scene.state->stateOf(inactive)), int(Object3dUtils::O3DStateInactive));

        RenderingOn3dView view = basicView();
        view.setNoFade(noFade);
        const QImage image = draw(scene, view);
        QVERIFY(isNear(scene.colorAt(image, {-2, 0, 1}), kCubeColor));
        // A faded part counts as 65 % opaque over the white background: the cube's (74, 135, 135)
        // becomes about (137, 177, 177), since 74 x 0.65 + 255 x 0.35 = 137. With noFade set the
        // colour must stay as it is.
        const QColor expected = noFade ? kCubeColor : blended(kCubeColor, 0.65, kWhite);
        const QColor actual = scene.colorAt(image, {2, 0, 1});
        QVERIFY2(isNear(actual, expected), qPrintable(actual.name() + " " + expected.name()));
    }

    // Members of a child bundle inherit their owner's state: an inactive group fades its parts.
    void childrenFadeWithTheirInactiveOwner()
    {
        GlScene scene;
        const Obj active = scene.place(QStringLiteral("Object::BasicCube"), {-2, 0, 0});
        partlessGroupWithCube(scene, {2, 0, 0});
        QVERIFY(scene.state->select(active));
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateActive));
        RenderingOn3dView view = basicView();
        const QImage image = draw(scene, view);
        const QColor child = scene.colorAt(image, {2, 0, 1});
        // The expected colour is the same as for an inactive cube placed directly, so the fade has
        // to apply once. Fading for both the owner and the child would leave an opacity of 0.65 x
        // 0.65 = 0.42 and a lighter pixel.
        QVERIFY2(isNear(child, blended(kCubeColor, 0.65, kWhite)), qPrintable(child.name()));
    }

    // The transparent cube comes first in tree order and lies above the opaque one: drawn in
    // one pass its depth would hide the opaque cube; in the second pass it blends over it.
    void transparentOverOpaque()
    {
        GlScene scene;
        const Obj glass = scene.place(QStringLiteral("Object::BasicCube"), {0, 0, 2});
        const Obj solid = scene.place(QStringLiteral("Object::BasicCube"), {0, 0, 0});
        setSingleCubePart(glass, QColor(255, 0, 0, 128));
        setSingleCubePart(solid, QColor(0, 0, 255));
        // Guards the premise of the test. Were the opaque cube drawn first, a single pass would
        // give the right colour too and the test would prove nothing.
        QVERIFY(glass->id() < solid->id());

        RenderingOn3dView view = basicView();
        const QImage image = draw(scene, view, QStringLiteral("rendering-two-passes"));
        const QColor actual = scene.colorAt(image, {0, 0, 3});
        // Red at 128 / 255 over blue gives about (128, 0, 127). This stands for exactly one layer
        // of glass: two blended layers would push red to about 192.
        QVERIFY2(isNear(actual, blended(Qt::red, 128 / 255.0, Qt::blue)), qPrintable(actual.name()));
    }

    void excludedAndHiddenAbsent()
    {
        GlScene scene;
        const Obj shown = scene.place(QStringLiteral("Object::BasicCube"), {-2, 2, 0});
        const Obj excluded = scene.place(QStringLiteral("Object::BasicCube"), {2, 2, 0});
        const Obj hidden = scene.place(QStringLiteral("Object::BasicCube"), {-2, -2, 0});
        const Obj camera = scene.place(QStringLiteral("Camera::Basic"), {2, -2, 1}, {1, 1, 1}, 0);
        // Hiding is a state of the object in the scene, whereas excluding is a list of ids held by
        // the view. The test uses both at once and expects the same white background from each.
        QVERIFY(scene.state->select(hidden));
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateHidden));

        RenderingOn3dView view = basicView();
        view.setExcludedIds({excluded->id(), camera->id()});
        const QImage image = draw(scene, view, QStringLiteral("rendering-excluded-hidden"));
        QVERIFY(isNear(scene.colorAt(image, {-2, 2, 1}), kCubeColor));
        QVERIFY(isNear(scene.colorAt(image, {2, 2, 1}), kWhite));
        QVERIFY(isNear(scene.colorAt(image, {-2, -2, 1}), kWhite));
        // An excluded camera takes its body and its field of view with it.
        for (int y = 100; y < GlScene::kSize; ++y)
            for (int x = 100; x < GlScene::kSize; ++x)
                QVERIFY(isNear(image.pixelColor(x, y), kWhite));
    }

    // The filter runs for objects without parts too, so the state a child inherits is its
    // parent's and not that of the object drawn before.
    void partlessParents()
    {
        GlScene scene;
        const Obj hidden = scene.place(QStringLiteral("Object::BasicCube"), {-2, 0, 0});
        const Obj visibleGroup = partlessGroupWithCube(scene, {0, 2, 0});
        const Obj excludedGroup = partlessGroupWithCube(scene, {0, -2, 0});
        QVERIFY(scene.state->select(hidden));
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateHidden));
        // The hidden cube has to come before the group. Otherwise its state could not be the one
        // left over when the group's child is drawn, and a missing filter call would go unnoticed.
        QVERIFY(hidden->id() < visibleGroup->id());

        RenderingOn3dView view = basicView();
        // Only the id of the group is listed, not that of the cube inside it, so the cube can
        // vanish only by inheriting the exclusion from its owner.
        view.setExcludedIds({excludedGroup->id()});
        const QImage image = draw(scene, view);
        QVERIFY(isNear(scene.colorAt(image, {-2, 0, 1}), kWhite));
        QVERIFY(isNear(scene.colorAt(image, {0, 2, 1}), kCubeColor));
        QVERIFY(isNear(scene.colorAt(image, {0, -2, 1}), kWhite));
    }

    void withoutProgramNothingIsTouched()
    {
        GlScene scene;
        scene.place(QStringLiteral("Object::BasicCube"), {0, 0, 0});
        RenderingOn3dView view;
        // An unknown name makes the setter return false and leaves this new view without a
        // program, the first of the two cases in which render() must refuse.
        QVERIFY(!view.setShaderProgramByName(QStringLiteral("Missing")));
        scene.framebuffer->bind();
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        // Red serves as a marker: neither the white background nor the cube's colour would leave
        // it in place, so a red pixel at the end means that both calls kept their hands off the
        // framebuffer.
        gl->glClearColor(1, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QVERIFY(!view.render(scene.sceneView.data(), 0));
        RenderingOn3dView drawing = basicView();
        // The second case: the program is present but the scene is null.
        QVERIFY(!drawing.render(nullptr, 0));
        scene.framebuffer->release();
        QCOMPARE(scene.framebuffer->toImage().pixelColor(100, 100), QColor(Qt::red));
    }

    void tileZeroResetsTheViewGrid()
    {
        GlScene scene;
        RenderingOn3dView view = basicView();
        view.setTileGrid(2, 3);
        QCOMPARE(view.tileCount(), 6);
        scene.framebuffer->bind();
        // Tile 1 leaves the grid of the scene's own view alone, still one tile. Only tile 0 hands
        // over the 2 by 3 grid, so a tiled picture has to begin with tile 0 for the later tiles to
        // use the right layout.
        QVERIFY(view.render(scene.sceneView.data(), 1));
        QCOMPARE(scene.view->tileCount(), 1);
        QVERIFY(view.render(scene.sceneView.data(), 0));
        QCOMPARE(scene.view->tileColumns(), 2);
        QCOMPARE(scene.view->tileRows(), 3);
        scene.framebuffer->release();
    }
    // A later pass draws again what the first one drew, without walking the tree: it must
    // hand the program the same parts, transforms, colours and states, in the same order, as
    // a second walk would.
    void laterPassDrawsWhatASecondWalkWould()
    {
        GlScene scene;
        // The mixture matters: a plain cube, a dome camera, a hidden sphere, an excluded camera, a
        // scaled transparent cube, a child inside a partless group and an object of several
        // states' interest, the selected one, each take their own route through the walk and could
        // go missing or change order in a replay.
        scene.place(QStringLiteral("Object::BasicCube"), {-2, 2, 0});
        scene.place(QStringLiteral("Camera::Dome"), {2, 2, 2}, {1, 1, 1}, 0);
        const Obj hidden = scene.place(QStringLiteral("Object::BasicSphere"), {-2, -2, 0});
        const Obj excluded = scene.place(QStringLiteral("Camera::Basic"), {2, -2, 2}, {1, 1, 1}, 0);
        const Obj glass = scene.place(QStringLiteral("Object::BasicCube"), {0, 0, 0}, {2, 1, 1});
        setSingleCubePart(glass, QColor(255, 0, 0, 128));
        partlessGroupWithCube(scene, {0, 3, 0});
        const Obj selected = scene.place(QStringLiteral("Object::HumanBasic"), {0, -3, 0});
        QVERIFY(scene.state->select(hidden));
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateHidden));
        // The rest turns inactive and fades: its opaque parts move to the later pass.
        QVERIFY(scene.state->select(selected));
        QVERIFY(scene.state->convertState(Object3dUtils::O3DStateChoice,
                                          Object3dUtils::O3DStateActive));

        ExtIfBase<ExtPr3dView> view(scene.sceneView.data(), SearchNormal);
        ExtIfRendering walk(scene.sceneView.data());
        const Transfer3d identity(QVector3D(0, 0, 0), QVector3D(1, 1, 1), QQuaternion());
        // Plays two passes on a new program and returns the records of the second. The first walk
        // fills the list of drawn parts in both variants, so everything up to the compared pass is
        // identical; then the tree is either walked again or replayed from that list.
        const auto laterPass = [&](bool walkAgain) {
            RecordingProgram program;
            program.initialize();
            program.setExcludedIds({excluded->id()});
            program.begin(view->tileViewport(0));
            program.setViewProjectionMatrix(view->projectionViewMatrix(0));
            ExtIfRendering::DrawnObjects drawn;
            // The first pass is opened by nextPass() as well, so the walk that follows is pass one
            // and the compared drawing after the next call is pass two.
            program.nextPass();
            walk.drawTree(&program, identity, 0, &drawn);
            // Drops the records of the first pass. They come from the same walk in both variants
            // and would only blur the comparison.
            program.calls.clear();
            program.nextPass();
            if (walkAgain)
                walk.drawTree(&program, identity, 0);
            else
                ExtIfRendering::redraw(&program, drawn);
            program.end();
            return program.calls;
        };
        const QStringList walked = laterPass(true);
        // Two empty records would also be equal. Asking for more than six entries makes sure that
        // the later pass drew something worth comparing.
        QVERIFY(walked.size() > 6);
        QCOMPARE(laterPass(false), walked);
    }
};

QTEST_MAIN(tst_RenderingOn3dView)
#include "tst_RenderingOn3dView.moc"
