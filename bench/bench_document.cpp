// Times saving and opening layout documents of 1,000 and 10,000 placed objects and reports the
// peak memory of each step. A layout holds the mix a user builds: one camera in five (of three
// catalogue models), people, cars and solids, and a floor plate with its image. Opening is what
// the file commands do: unpack into the working folder, load "layout.xml", apply it to an empty
// layout. Exits with 1 when a step fails or the reopened layout differs in size.
// Usage: nax_bench_document [--objects N]

#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "app/ZipArchiver.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "framework/WorkingFolderPath.h"
#include "model/CameraSpec.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/LayoutableItemsGenerator.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include <sys/resource.h>

namespace {

// One camera in every five entries: indexes 0, 5, 10 and 15. fill() picks an entry with i % 20, so
// the table must keep 20 entries unless that divisor changes with it. As fill() counts from 1,
// entry 0 is first used for object 20.
const char *const kDesignMix[] = {
    "Camera::Basic",      "Object::HumanBasic", "Object::CarBasic",    "Object::BasicCube",
    "Object::HumanWoman", "Camera::Dome",       "Object::BasicSphere", "Object::HumanBoy",
    "Object::CarTruck",   "Object::BasicPot",   "Camera::Cylinder",    "Object::BasicCylinder",
    "Object::HumanBasic", "Object::BasicCube",  "Object::CarBasic",    "Camera::Fisheye",
    "Object::HumanWoman", "Object::BasicCube",  "Object::BasicSphere", "Object::BasicCube",
};

// Member order matters here: each level is built on the one declared before it, and they are
// released in reverse. The constructor looks up the application level, so main() has to create
// that level first and keep its pointer for the whole run.
struct Levels
{
    Levels()
        : document(
            ExtObjectBuilder::createExtObjForDocOption(ExtObjectBuilder::getExtObjForAppOption()))
        , items(ExtObjectBuilder::createExtObjForLayoutableItems(document))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster(items))
    {}

    // Counts the members of the master level's own bundle, so the floor plate is included along
    // with everything placed on it.
    int objectCount() const
    {
        return ExtIfBase<ExtPrBundle3d>(master.data(), SearchOwnOnly)->count();
    }

    QSharedPointer<TrunkExtObject> document;
    QSharedPointer<TrunkExtObject> items;
    QSharedPointer<TrunkExtObject> master;
};

// Kilobytes of the process: the current resident set, or its peak since the last reset.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The colon makes the match exact for the whole field name. A line such as "VmRSS:  20480 kB"
    // is cut after the prefix, trimmed and split at the space, which gives 20480.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    // An unreadable file and an absent field both give -1, never 0.
    return -1;
}

// Milliseconds of processor time of the process: on a busy machine steadier than the clock.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and kernel time are added over all threads of the process, so the figure can exceed the
    // elapsed time. For example, 1 s and 250,000 µs come to 1250 ms.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// On Linux this write lowers VmHWM to the current resident size, so the next reading covers just
// the step that follows. If the file cannot be opened nothing changes, and the reading still
// includes earlier peaks.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Builds one catalogue entry. The sizes are multiples of 640 x 360, the first being the default:
// with three resolutions they are 640x360, 1280x720 and 1920x1080.
CameraSpec cameraModel(int id, int resolutions)
{
    CameraSpec spec;
    spec.setId(id);
    spec.setModel(QStringLiteral("Model %1").arg(id));
    spec.setType(id % 3);
    spec.setVendor(QStringLiteral("Ostrel"));
    for (int i = 0; i < resolutions; ++i) {
        CameraSpec::Resolution resolution;
        resolution.isDefault = i == 0;
        resolution.width = 640 * (i + 1);
        resolution.height = 360 * (i + 1);
        resolution.description
            = QStringLiteral("%1x%2").arg(resolution.width).arg(resolution.height);
        resolution.viewAngleMin = 3.5;
        resolution.viewAngleMax = 100;
        resolution.depressionAngleMin = -10;
        resolution.depressionAngleMax = 90;
        spec.addResolution(resolution);
    }
    return spec;
}

// Builds the test layout in dependency order: camera catalogue, plan image, floor plate, then the
// other objects. Returns false at the first step that fails, leaving the layout partly filled.
bool fill(Levels &levels, int count, const QString &folder)
{
    LayoutableItemsGenerator generator;
    generator.bind(levels.master.data());
    // The ids give 4, 5 and 6 resolutions (101 % 4 is 1, so 3 + 1), and three different types
    // through id % 3. Each model therefore has the resolution indexes 0 to 2 that the loop below
    // selects.
    for (int id : {101, 102, 103})
        generator.addOrReplaceLayoutableCameraItem(cameraModel(id, 3 + id % 4));

    const QString plan = folder + QStringLiteral("/plan.png");
    QImage image(1000, 800, QImage::Format_RGB32);
    image.fill(qRgb(230, 230, 220));
    if (!image.save(plan) || !copyFloorPlanImage(plan))
        return false;

    ExtIfO3dMasterCreator creator(levels.master.data());
    const QQuaternion rotation(1, 0, 0, 0);
    const QVector3D origin(0, 0, 0);
    // The returned id is needed to reach the plate again and set its texture; 0 means that it was
    // not created.
    const int plateId = creator.createObject(1,
                                             QStringLiteral("Object::BasicPlate"),
                                             QStringLiteral("Floor"),
                                             &origin,
                                             &rotation);
    const ExtIfBase<ExtPrBundle3d> bundle(levels.master.data(), SearchOwnOnly);
    if (!plateId
        || !ExtIfBase<ExtPrGeometries3d>(bundle->member(plateId).data(), SearchOwnOnly)
                ->setValueText(ExtPrGeometries3d::AccessorTexture, QStringLiteral("plan.png")))
        return false;

    // Starts at 1 because the plate is already the first object, so the layout ends up with
    // exactly count members.
    for (int i = 1; i < count; ++i) {
        const QString design = QString::fromLatin1(kDesignMix[i % 20]);
        const bool camera = design.startsWith(QLatin1String("Camera::"));
        // Cameras are kind 0 and people kind 2; cars share kind 3 with the solids.
        const int kind = camera ? 0 : design.contains(QLatin1String("Human")) ? 2 : 3;
        // Objects stand on a grid, 100 to a row and 0.5 apart: object 250 lands at x 25, y 1.
        // Cameras are raised to 3, the rest stay at 0.
        const QVector3D position(float(i % 100) * 0.5f, float(i / 100) * 0.5f, camera ? 3 : 0);
        const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 0, 1, float(i % 360));
        const int id = creator.createObject(kind,
                                            design,
                                            camera ? QStringLiteral("Camera")
                                                   : QStringLiteral("Object"),
                                            &position,
                                            &turn);
        if (!id)
            return false;
        if (camera) {
            ExtObject *object = bundle->member(id).data();
            // Cameras fall on multiples of 5, so the ids rotate through the catalogue: object 5
            // gets 103, object 10 gets 102 and object 15 gets 101.
            ExtIfBase<ExtPrCameraInfo3d>(object, SearchOwnOnly)->setCameraId(101 + i % 3);
            ExtIfCameraInfoOperator3d op(object);
            float value = 45.0f;
            // The index is at most 2, and 45 lies between the depression limits of -10 and 90
            // given in cameraModel().
            if (!op.setResolutionIndex(i % 3, nullptr) || !op.setDepressionAngle(value))
                return false;
        }
    }
    return levels.objectCount() == count;
}

// Removes the files that saving left behind, so that opening has to take its content from the
// document. Subfolders are left alone.
void clearWorkingFolder()
{
    QDir dir(workingFolderPath());
    for (const QString &name : dir.entryList(QDir::Files))
        dir.remove(name);
}

// Measures one layout size from creation to reopening. The document lies in a folder of its own,
// so emptying the working folder does not touch it; both folders are deleted on return.
bool run(int count)
{
    QTemporaryDir work;
    QTemporaryDir documents;
    if (!work.isValid() || !documents.isValid())
        return false;
    setWorkingFolderPath(work.path());
    const QString path = documents.filePath(QStringLiteral("bench.nax"));

    QElapsedTimer timer;
    double createMs = 0;
    double saveMs = 0;
    double saveCpuMs = 0;
    long saveBaseKb = 0;
    long savePeakKb = 0;
    {
        // The block releases the saved layout before the opening is measured, so the two layouts
        // never exist at the same time.
        Levels levels;
        timer.start();
        if (!fill(levels, count, documents.path())) {
            std::fprintf(stderr, "building the layout failed\n");
            return false;
        }
        createMs = timer.nsecsElapsed() / 1e6;

        // The base is read first, then the peak is reset and the timer started, which keeps the
        // cost of measuring out of the save time.
        saveBaseKb = statusKb("VmRSS");
        resetPeak();
        timer.start();
        const double cpuStart = cpuMs();
        if (!saveLayoutDocumentFile(path, levels.master.data())) {
            std::fprintf(stderr, "saving failed\n");
            return false;
        }
        saveMs = timer.nsecsElapsed() / 1e6;
        saveCpuMs = cpuMs() - cpuStart;
        savePeakKb = statusKb("VmHWM");
    }
    // Must be read before clearWorkingFolder() deletes the file.
    const qint64 xmlBytes = QFileInfo(work.filePath(QStringLiteral("layout.xml"))).size();
    const qint64 documentBytes = QFileInfo(path).size();

    clearWorkingFolder();
    // The empty levels are created before the base is read, so they count neither as time nor as
    // memory of the opening.
    Levels reopened;
    const long openBaseKb = statusKb("VmRSS");
    resetPeak();
    timer.start();
    const double openCpuStart = cpuMs();
    QFile file(path);
    ZipArchiver zip;
    zip.setTempFolder(workingFolderPath());
    LayoutDocumentReader reader;
    // Each stage runs only if the one before it succeeded. The timer is not restarted between
    // them: readings of 20, 70 and 100 ms mean 20 for unpacking, 50 for loading and 30 for
    // applying.
    const bool unpacked = file.open(QIODevice::ReadOnly)
                          && zip.extractAll(&file, QDir(workingFolderPath()));
    const double unpackMs = timer.nsecsElapsed() / 1e6;
    const bool loaded = unpacked
                        && reader.load(workingFolderPath() + QStringLiteral("/layout.xml"));
    const double loadMs = timer.nsecsElapsed() / 1e6;
    const bool applied = loaded && reader.apply(reopened.master.data());
    const double openMs = timer.nsecsElapsed() / 1e6;
    const double openCpuMs = cpuMs() - openCpuStart;
    const long openPeakKb = statusKb("VmHWM");
    if (!applied || reopened.objectCount() != count) {
        std::fprintf(stderr, "opening failed (%s)\n", qPrintable(reader.errorTag()));
        return false;
    }

    // Status figures are in kilobytes and file sizes in bytes, hence the divisors 1024 and
    // 1048576. The values in brackets after a peak are its growth over the base.
    std::printf("%6d objects: create %8.1f ms | save %7.1f ms (cpu %.1f), peak %6.1f MiB "
                "(+%5.1f) | open %7.1f ms (cpu %.1f; unpack %.1f, load %.1f, apply %.1f), peak "
                "%6.1f MiB (+%5.1f) | layout.xml %.1f MiB, document %.2f MiB\n",
                count,
                createMs,
                saveMs,
                saveCpuMs,
                savePeakKb / 1024.0,
                (savePeakKb - saveBaseKb) / 1024.0,
                openMs,
                openCpuMs,
                unpackMs,
                loadMs - unpackMs,
                openMs - loadMs,
                openPeakKb / 1024.0,
                (openPeakKb - openBaseKb) / 1024.0,
                xmlBytes / 1048576.0,
                documentBytes / 1048576.0);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes = {1000, 10000};
    for (int i = 1; i < argc; ++i) {
        // Replaces both default sizes with a single one. Text that is not a number becomes 0,
        // which the loop below rejects.
        if (std::strcmp(argv[i], "--objects") == 0 && i + 1 < argc)
            sizes = {QString::fromLatin1(argv[++i]).toInt()};
    }
    registerFrameworkMetaTypes();
    registerModelComponents();
    // Held until main() returns, because each Levels object looks this level up when it is built.
    const QSharedPointer<TrunkExtObject> appOption = ExtObjectBuilder::createExtObjForAppOption(
        ExtObjectBuilder::OwnerAppOptionTrunk);
    if (!registerObject3dDesigns(Object3dFactory::instance()))
        return 1;
    // Stops at the first size that fails, so the larger layout is not tried after a failed smaller
    // one.
    for (int size : sizes) {
        if (size < 1 || !run(size))
            return 1;
    }
    return 0;
}
