// Times the drawing of one frame of layouts of 1,000 and 10,000 objects (cameras with their
// fields of view, people, cars and solids on a floor plate) into a 1920 x 1080 framebuffer
// with 4 samples, as the scene renderer draws them: the Basic program, both passes, glFinish
// at the end of each frame. Prints the median of repeated frames with the draw calls and
// triangles of one frame. Needs an X display with OpenGL (run it under xvfb-run, see README).
// Usage: nax_bench_render [--frames N] [--objects N] [--samples N] [--image FILE]
// --image saves the frame of the first layout as a picture, to compare versions by.

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"
#include "render/ExtIfRendering.h"
#include "render/RenderingOn3dView.h"
#include "render/ShaderProgramBasic.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr quint32 kSeed = 20240611;
const QSize kFrameSize(1920, 1080);

// A mix as a layout has it: four cameras, six people, three cars and seven solids in twenty.
const char *const kDesignMix[] = {
    "Camera::Basic",      "Camera::Dome",       "Camera::Cylinder",      "Camera::Fisheye",
    "Object::HumanBasic", "Object::HumanWoman", "Object::HumanBoy",      "Object::HumanBasic",
    "Object::HumanWoman", "Object::HumanBoy",   "Object::CarBasic",      "Object::CarTruck",
    "Object::CarBasic",   "Object::BasicCube",  "Object::BasicSphere",   "Object::BasicCube",
    "Object::BasicPot",   "Object::BasicCube",  "Object::BasicCylinder", "Object::BasicCylinder",
};

#ifndef GL_PRIMITIVES_GENERATED
#define GL_PRIMITIVES_GENERATED 0x8C87
#endif

// Counts the meshes that the passes actually draw.
class CountingProgram : public ShaderProgramBasic
{
public:
    bool beforeDraw() override
    {
        const bool drawn = ShaderProgramBasic::beforeDraw();
        draws += drawn ? 1 : 0;
        return drawn;
    }

    int draws = 0;
};

struct Layout
{
    QSharedPointer<TrunkExtObject> master = ExtObjectBuilder::createExtObjForObject3dMaster({});
    QSharedPointer<TrunkExtObject> view = ExtObjectBuilder::createExtObjForNonOperatedScene3dView(
        master);

    // The objects spread over a floor whose side grows with their number, seen at a slant.
    explicit Layout(int count)
    {
        const float side = 4.0f * std::sqrt(float(count));
        ExtIfO3dMasterCreator creator(master.data());
        const QVector3D origin(0, 0, 0);
        const auto floor = creator.makeObject(1, QStringLiteral("Object::BasicPlate"), {}, &origin);
        ExtIfBase<ExtPrTransfer3d>(floor.data(), SearchOwnOnly)->setScale({side, side, 1});
        creator.addObject(floor);
        QRandomGenerator random(kSeed);
        const int designs = int(sizeof(kDesignMix) / sizeof(kDesignMix[0]));
        for (int i = 0; i < count; ++i) {
            const QString design = QString::fromLatin1(kDesignMix[i % designs]);
            const bool camera = design.startsWith(QLatin1String("Camera::"));
            const QVector3D at(float(random.bounded(side) - side / 2),
                               float(random.bounded(side) - side / 2),
                               camera ? 3.0f : 0.0f);
            const auto object = creator.makeObject(camera ? 0 : 3, design, {}, &at);
            if (camera) {
                ExtIfCameraInfoOperator3d op(object.data());
                float value = float(random.bounded(360.0) - 180.0);
                op.setInstallationDirection(value);
                value = 30.0f;
                op.setDepressionAngle(value);
            }
            creator.addObject(object);
        }
        ExtIfBase<ExtPr3dView> scene(view.data(), SearchOwnOnly);
        scene->setViewportSize(kFrameSize);
        scene->setAll(45.0,
                      {0, -side * 0.9f, side * 0.8f},
                      {0, 0, 0},
                      {0, 0, 1},
                      1.0,
                      0.5,
                      side * 4.0);
    }
};

int drawCallsOfOneFrame(Layout &layout)
{
    CountingProgram program;
    if (!program.initialize())
        return -1;
    ExtIfBase<ExtPr3dView> view(layout.view.data(), SearchNormal);
    program.addStateKind(2);
    program.removeStateKind(1);
    program.begin(view->tileViewport(0));
    program.setViewProjectionMatrix(view->projectionViewMatrix(0));
    program.setLightVector(view->eye() - view->center());
    ExtIfRendering walk(layout.view.data());
    const Transfer3d identity(QVector3D(0, 0, 0), QVector3D(1, 1, 1), QQuaternion());
    while (program.nextPass())
        walk.drawTree(&program, identity, 0);
    program.end();
    return program.draws;
}

// Triangles (strip pieces included) that one frame hands to the GL.
long long trianglesOfOneFrame(Layout &layout, RenderingOn3dView &view)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    GLuint query = 0;
    gl->glGenQueries(1, &query);
    gl->glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    view.render(layout.view.data(), 0);
    gl->glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    gl->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    gl->glDeleteQueries(1, &query);
    return triangles;
}

// Processor time of the calling thread: the walk and what the driver does on this thread,
// which other processes on a loaded machine slow down far less than the wall clock.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(int count, int frames, QOpenGLFramebufferObject &framebuffer, const QString &image)
{
    Layout layout(count);
    RenderingOn3dView view;
    view.setShaderProgramByName(QStringLiteral("Basic"));
    view.setTileGrid(1, 1);
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    framebuffer.bind();
    // The first frame makes the GL side of the meshes.
    view.render(layout.view.data(), 0);
    gl->glFinish();
    std::vector<double> times;
    std::vector<double> issued;
    std::vector<double> ownCpu;
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        view.render(layout.view.data(), 0);
        issued.push_back(clock.nsecsElapsed() / 1e6);
        gl->glFinish();
        times.push_back(clock.nsecsElapsed() / 1e6);
        ownCpu.push_back(threadCpuMs() - cpuBefore);
    }
    const long long triangles = trianglesOfOneFrame(layout, view);
    gl->glFinish();
    const int draws = drawCallsOfOneFrame(layout);
    if (!image.isEmpty()) {
        view.render(layout.view.data(), 0);
        framebuffer.release();
        if (!framebuffer.toImage().save(image))
            std::fprintf(stderr, "cannot save %s\n", qPrintable(image));
    }
    framebuffer.release();
    std::printf("draw %6d objects: median %8.2f ms  (min %.2f, max %.2f, %d frames; "
                "%.2f ms until the last draw call, %.2f ms processor time of the drawing thread)  "
                "%d draw calls, %lld triangles per frame\n",
                count,
                median(times),
                *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()),
                frames,
                median(issued),
                median(ownCpu),
                draws,
                triangles);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&arguments](const char *name, int fallback) {
        const int at = arguments.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
    };
    const int frames = qMax(1, option("--frames", 15));
    const int objects = option("--objects", 0);
    const int samples = qMax(0, option("--samples", 4));
    const int imageAt = arguments.indexOf(QStringLiteral("--image"));
    const QString image = imageAt > 0 && imageAt + 1 < arguments.size() ? arguments.at(imageAt + 1)
                                                                        : QString();

    registerFrameworkMetaTypes();
    registerModelComponents();
    CollectionContainer::instance();

    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    std::printf("%s, %s\n",
                reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER)),
                reinterpret_cast<const char *>(context.functions()->glGetString(GL_VERSION)));
    CollectionContainer::instance()->acquire();
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(samples);
        QOpenGLFramebufferObject framebuffer(kFrameSize, format);
        std::printf("%dx%d, %d samples\n", kFrameSize.width(), kFrameSize.height(), samples);
        if (objects > 0) {
            measure(objects, frames, framebuffer, image);
        } else {
            measure(1000, frames, framebuffer, image);
            measure(10000, qMax(1, frames / 3), framebuffer, QString());
        }
    }
    CollectionContainer::instance()->release();
    context.doneCurrent();
    CollectionContainer::destroyInstance();
    return 0;
}
