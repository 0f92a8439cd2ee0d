// Times the exports that render off screen: a camera view of 4096 x 4096 pixels into a PNG
// file, and the floor view onto one A3 page of a PDF at 600 dpi, both of a layout of 1,000
// objects (cameras, people, cars and solids on a floor plate). Prints the tiles, the time, the
// processor time and the peak resident size of each export and the size of its file. Needs an
// X display with OpenGL (run it under xvfb-run, see README).
// Usage: nax_bench_export [--objects N]

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"
#include "render/ImagePainter.h"
#include "render/NullProgressDialog.h"
#include "render/OffScreenPainter.h"
#include "render/PrinterPainter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <sys/resource.h>

namespace {

// Two of the ten designs are cameras, so 1,000 objects include 200 of them. main() works out the
// length with sizeof, so entries can be added without changing the loop.
const char *const kDesignMix[] = {
    "Camera::Basic",
    "Camera::Dome",
    "Object::HumanBasic",
    "Object::HumanWoman",
    "Object::HumanBoy",
    "Object::CarBasic",
    "Object::CarTruck",
    "Object::BasicCube",
    "Object::BasicSphere",
    "Object::BasicCylinder",
};

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // With the colon appended, only the complete field name matches; the number is then the first
    // word after it.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Call this after reading the base and before the work to be measured; report() reads the peak
// that has built up since.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Counts the tiles.
class CountingProgress : public NullProgressDialog
{
public:
    // The maximum announced by the painter is taken as the number of tiles; a later call replaces
    // it, and it stays 0 if none comes.
    void setRange(int, int maximum) override { tiles = maximum; }
    int tiles = 0;
};

// Reads the peak itself, so it has to be called before the next resetPeak(). The times are
// arguments, fixed before the call, so reading the status file does not add to them.
void report(const char *what, int tiles, double ms, double cpu, long baseKb, const QString &file)
{
    const long peakKb = statusKb("VmHWM");
    std::printf("%-28s %3d tiles  %8.1f ms (cpu %8.1f)  peak %7.1f MiB (+%6.1f)  file %7.1f KiB\n",
                what,
                tiles,
                ms,
                cpu,
                peakKb / 1024.0,
                (peakKb - baseKb) / 1024.0,
                QFileInfo(file).size() / 1024.0);
    std::fflush(stdout);
}

} // namespace

// Builds one scene and exports it twice, each time through a separate copy of the scene view, so
// the camera set for one export does not carry over to the other.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int objects = 1000;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--objects"));
    // Index 0 is the program name, so a real option is always found above it.
    if (at > 0 && at + 1 < args.size())
        objects = args.at(at + 1).toInt();

    registerFrameworkMetaTypes();
    registerModelComponents();
    CollectionContainer::instance();
    QQuickWindow window;
    window.resize(320, 240);
    window.show();
    // Both painters are handed this window, so it must be on screen and own an OpenGL context
    // before any export starts.
    if (!QTest::qWaitForWindowExposed(&window) || !window.openglContext()) {
        std::fprintf(stderr, "no OpenGL window\n");
        return 1;
    }

    const QSharedPointer<TrunkExtObject> master = ExtObjectBuilder::createExtObjForObject3dMaster(
        {});
    ExtIfO3dMasterCreator creator(master.data());
    const QVector3D origin(0, 0, 0);
    // The plate comes on top of the requested number: 1,000 objects make 1,001 members.
    const int plate
        = creator.createObject(3, QStringLiteral("Object::BasicPlate"), QString(), &origin, nullptr);
    ExtIfBase<ExtPrTransfer3d>(ExtIfBase<ExtPrBundle3d>(master.data(), SearchOwnOnly)
                                   ->member(plate)
                                   .data(),
                               SearchOwnOnly)
        ->setScale({60, 60, 1});
    // The fixed seed gives the same positions on every run, which keeps timings comparable.
    QRandomGenerator random(20261219);
    for (int i = 0; i < objects; ++i) {
        const char *design = kDesignMix[i % int(sizeof kDesignMix / sizeof *kDesignMix)];
        // A draw from 0 up to 56, less 28, spreads the objects evenly around the origin: a draw of
        // 40 becomes 12. Cameras hang at height 3.
        const QVector3D position(float(random.bounded(56.0) - 28.0),
                                 float(random.bounded(56.0) - 28.0),
                                 QByteArray(design).startsWith("Camera") ? 3.0f : 0.0f);
        // Cameras are kind 0; everything else, people included, is created as kind 3 here.
        creator.createObject(QByteArray(design).startsWith("Camera") ? 0 : 3,
                             QString::fromLatin1(design),
                             QString(),
                             &position,
                             nullptr);
    }
    const QSharedPointer<TrunkExtObject> sceneView = ExtObjectBuilder::createExtObjForScene3dView(
        master);
    // The exported files are needed only for their sizes and are deleted with this folder when
    // main() ends.
    QTemporaryDir folder;

    {
        const QSharedPointer<TrunkExtObject> view = cloneSceneViewForOffScreen(*sceneView);
        const ExtIfBase<ExtPr3dView> projection(view.data(), SearchOwnOnly);
        // Viewport and image both take the clamped size, so they agree even if the limit is below
        // 4096.
        const QSize size = clampOffScreenSize(QSize(4096, 4096));
        projection->setViewportSize(size);
        projection->setAll(60.0, {0, -30, 4}, {0, 0, 0}, {0, 0, 1}, 1.0, 0.1, 200.0);
        const QString path = folder.filePath(QStringLiteral("camera.png"));
        // Read before the image is allocated, so its pixels count towards the growth: at 4 bytes
        // each, 4096 x 4096 take 64 MiB.
        const long baseKb = statusKb("VmRSS");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuMs();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        CountingProgress progress;
        ImagePainter painter(&image, view);
        bool ok = painter.begin() && painter.paint(&window, &progress);
        // end() stands first so that it runs even when begin() or paint() failed; with the
        // operands swapped a failure would skip it.
        ok = painter.end() && ok;
        // Taken before the PNG is written, so the gap between this and the total is mostly
        // encoding and writing the file.
        const double renderMs = timer.nsecsElapsed() / 1e6;
        ok = ok && image.save(path);
        if (!ok) {
            std::fprintf(stderr, "camera image export failed\n");
            return 1;
        }
        std::printf("%d objects\n", objects);
        std::printf("  render only %.1f ms\n", renderMs);
        report("camera view 4096 x 4096 PNG",
               progress.tiles,
               timer.nsecsElapsed() / 1e6,
               cpuMs() - cpu,
               baseKb,
               path);
    }
    {
        const QString path = folder.filePath(QStringLiteral("layout.pdf"));
        // A fresh base: the image of the first export was released with its block.
        const long baseKb = statusKb("VmRSS");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        const double cpu = cpuMs();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setResolution(600);
        printer.setOutputFileName(path);
        // The printable area in device pixels, so page size and resolution have to be set before
        // it is read. A whole A3 sheet at 600 dpi is about 7016 x 9921 pixels.
        const QRectF page = printer.pageRect(QPrinter::DevicePixel);
        const QSharedPointer<TrunkExtObject> view = cloneSceneViewForOffScreen(*sceneView);
        // Looks straight down from a height of 70. The up direction is y, as z would run along the
        // line of sight and leave the rotation undefined.
        ExtIfBase<ExtPr3dView>(view.data(), SearchOwnOnly)
            ->setAll(45.0, {0, 0, 70}, {0, 0, 0}, {0, 1, 0}, 1.0, 0.1, 200.0);
        CountingProgress progress;
        bool ok = false;
        {
            // The inner block destroys the painter before the result is reported and the size of
            // the PDF is read.
            PrinterPainter painter(&printer, view, true);
            painter.setupPage(QSize(int(page.width()), int(page.height())));
            ok = painter.begin() && painter.paint(&window, &progress);
            ok = painter.end() && ok;
        }
        if (!ok) {
            std::fprintf(stderr, "PDF export failed\n");
            return 1;
        }
        report("floor view A3 PDF 600 dpi",
               progress.tiles,
               timer.nsecsElapsed() / 1e6,
               cpuMs() - cpu,
               baseKb,
               path);
    }
    return 0;
}
