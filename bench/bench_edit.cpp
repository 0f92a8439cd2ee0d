// Times the recorded edits of a layout as the add tool, the delete and copy commands and a
// document reader make them, on layouts of 1,000 and 10,000 objects with one operated scene
// view, and measures the memory a layout takes. Prints one line per edit and size and the
// ratio of the 10,000 figure to the 1,000 figure; exits with 1 when an edit leaves the layout
// wrong. Usage: nax_bench_edit [--threads N] [--only click|place|undo|memory]
// (--memory N is the child run that builds one layout and prints its peak resident size.)

#include "BenchSupport.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dFactory.h"
#include "model/Object3dUtils.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Obj = QSharedPointer<BundleExtObject>;
using History = ExtPrHistoryRequest;

constexpr int kMembership = HistoryRecordMode::Membership;
constexpr quint32 kSeed = 20240611;
// Clicks timed per layout size; the figure is the median of their times.
constexpr int kClicks = 41;
// Runs of every edit that is timed once per layout; the figure is the fastest, as a busy
// machine only ever adds time.
constexpr int kRuns = 3;

template<class Run>
double fastest(Run run)
{
    double best = run();
    for (int i = 1; i < kRuns; ++i)
        best = std::min(best, run());
    return best;
}

const char *const kDesignMix[] = {
    "Camera::Basic",      "Camera::Dome",       "Camera::Cylinder",      "Camera::Fisheye",
    "Object::HumanBasic", "Object::HumanWoman", "Object::HumanBoy",      "Object::HumanBasic",
    "Object::HumanWoman", "Object::HumanBoy",   "Object::CarBasic",      "Object::CarTruck",
    "Object::CarBasic",   "Object::BasicCube",  "Object::BasicSphere",   "Object::BasicPlate",
    "Object::BasicPot",   "Object::BasicCube",  "Object::BasicCylinder", "Object::BasicCylinder",
};

const QSize kViewportSize(1600, 900);

template<class T>
QSharedPointer<T> own(ExtObject *object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

int kindOf(const QString &design)
{
    if (design.startsWith(QLatin1String("Camera::")))
        return ExtPrCommon3d::TypeCamera;
    return design.contains(QLatin1String("Human")) ? ExtPrCommon3d::TypePerson
                                                   : ExtPrCommon3d::TypeSolid;
}

// The level chain below the application options, its 3D master level and one operated
// scene view over it; the layout starts empty.
struct Layout
{
    Layout()
        : doc(ExtObjectBuilder::createExtObjForDocOption(ExtObjectBuilder::getExtObjForAppOption()))
        , items(ExtObjectBuilder::createExtObjForLayoutableItems(doc))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster(items))
        , state(own<ExtPrState>(master.data()))
        , bundle3d(own<ExtPrBundle3d>(master.data()))
        , view(ExtObjectBuilder::createExtObjForScene3dView(master))
        , view3d(own<ExtPr3dView>(view.data()))
        , bundle2d(own<ExtAPrBundle2d>(view.data()))
        , random(kSeed)
    {
        view3d->setViewportSize(kViewportSize);
        view3d->setAll(45.0,
                       QVector3D(0.0f, -40.0f, 35.0f),
                       QVector3D(0, 0, 0),
                       QVector3D(0, 0, 1),
                       1.0,
                       0.1,
                       1000.0);
    }

    ~Layout() { History::clearAllRecord(true); }

    // The next object of the mix, made as the add tool makes it, not yet in the layout.
    Obj makeNext()
    {
        const QString design = QString::fromLatin1(kDesignMix[made++ % 20]);
        const int kind = kindOf(design);
        const QVector3D position(float(random.bounded(50.0) - 25.0),
                                 float(random.bounded(50.0) - 25.0),
                                 kind == ExtPrCommon3d::TypeCamera ? 2.5f : 0.0f);
        return ExtIfO3dMasterCreator(master.data()).makeObject(kind, design, QString(), &position);
    }

    // Fills the layout with objects added in one unrecorded change.
    void fill(int objectCount)
    {
        QList<Obj> objects;
        for (int i = 0; i < objectCount; ++i)
            objects.append(makeNext());
        bundle3d->addMembers(objects);
    }

    void activateAll()
    {
        state->forget(nullptr);
        for (const Obj &member : bundle3d->members())
            state->select(member);
        state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
    }

    int count() const { return bundle3d->memberIds().size(); }

    QSharedPointer<TrunkExtObject> doc;
    QSharedPointer<TrunkExtObject> items;
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<ExtPrState> state;
    QSharedPointer<ExtPrBundle3d> bundle3d;
    QSharedPointer<TrunkExtObject> view;
    QSharedPointer<ExtPr3dView> view3d;
    QSharedPointer<ExtAPrBundle2d> bundle2d;
    QRandomGenerator random;
    int made = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

int s_failures = 0;

void check(bool ok, const char *edit, int objectCount, const char *what)
{
    if (ok)
        return;
    ++s_failures;
    std::fprintf(stderr, "*** WRONG *** %s, %d objects: %s\n", edit, objectCount, what);
}

// The screen-position items follow the master bundle: same ids, same count.
bool itemsFollow(const Layout &layout)
{
    return layout.bundle2d->memberIds() == layout.bundle3d->memberIds();
}

struct Row
{
    const char *edit;
    const char *unit;
    double small;
    double large;
    double limit; // the largest acceptable ratio of large to small
};

void report(const Row &row)
{
    const double ratio = row.large / row.small;
    std::printf("%-30s %12.4f %12.4f %4s %8.2fx   %s (%.1fx)\n",
                row.edit,
                row.small,
                row.large,
                row.unit,
                ratio,
                ratio <= row.limit ? "met" : "MISSED",
                row.limit);
    std::fflush(stdout);
}

// --- one click of the add tool, one delete ------------------------------------------------

// The median time of one recorded create (make, then add in a membership record) and of one
// recorded delete of an active object, in a layout of objectCount objects.
std::pair<double, double> clickTimes(int objectCount)
{
    Layout layout;
    layout.fill(objectCount);
    ExtIfO3dMasterCreator creator(layout.master.data());
    std::vector<double> creates;
    std::vector<double> deletes;
    QElapsedTimer timer;
    for (int i = 0; i < kClicks; ++i) {
        timer.start();
        const Obj object = layout.makeNext();
        History::recordStart(kMembership);
        creator.addObject(object);
        History::recordEnd();
        creates.push_back(msSince(timer));

        layout.state->select(object);
        layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
        timer.start();
        History::recordStart(kMembership);
        creator.deleteActiveObjects();
        History::recordEnd();
        deletes.push_back(msSince(timer));
    }
    check(layout.count() == objectCount && itemsFollow(layout),
          "one click",
          objectCount,
          "the layout after the creates and deletes");
    return {median(creates), median(deletes)};
}

void benchClicks()
{
    const auto small = clickTimes(1000);
    const auto large = clickTimes(10000);
    report({"recorded create (one click)", "ms", small.first, large.first, 1.5});
    report({"recorded delete (one object)", "ms", small.second, large.second, 1.5});
}

// --- placing a whole layout ---------------------------------------------------------------

// Every object placed in a record of its own, as clicks of the add tool; the total in ms.
double placeOneRecordEach(int objectCount)
{
    Layout layout;
    ExtIfO3dMasterCreator creator(layout.master.data());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < objectCount; ++i) {
        const Obj object = layout.makeNext();
        History::recordStart(kMembership);
        creator.addObject(object);
        History::recordEnd();
    }
    const double ms = msSince(timer);
    check(layout.count() == objectCount && itemsFollow(layout),
          "placing one record each",
          objectCount,
          "the layout");
    return ms;
}

// Every object created inside one record, as a document reader would.
double createInOneRecord(int objectCount)
{
    Layout layout;
    ExtIfO3dMasterCreator creator(layout.master.data());
    QElapsedTimer timer;
    timer.start();
    History::recordStart(kMembership);
    for (int i = 0; i < objectCount; ++i)
        creator.addObject(layout.makeNext());
    History::recordEnd();
    const double ms = msSince(timer);
    check(layout.count() == objectCount && itemsFollow(layout),
          "creating in one record",
          objectCount,
          "the layout");
    check(History::undo() && layout.count() == 0 && itemsFollow(layout),
          "creating in one record",
          objectCount,
          "the undo of the record");
    return ms;
}

void benchPlacing()
{
    report({"placing, one record each",
            "ms",
            fastest([] { return placeOneRecordEach(1000); }),
            fastest([] { return placeOneRecordEach(10000); }),
            12.0});
    report({"creating in one record",
            "ms",
            fastest([] { return createInOneRecord(1000); }),
            fastest([] { return createInOneRecord(10000); }),
            12.0});
}

// --- undo and redo of deleting and copying everything --------------------------------------

struct UndoTimes
{
    double undoDelete = 0.0;
    double redoDelete = 0.0;
    double undoCopy = 0.0;
    double redoCopy = 0.0;
};

UndoTimes undoTimes(int objectCount)
{
    UndoTimes times;
    Layout layout;
    layout.fill(objectCount);
    ExtIfO3dMasterCreator creator(layout.master.data());
    const QList<int> ids = layout.bundle3d->memberIds();
    QElapsedTimer timer;

    layout.activateAll();
    History::recordStart(kMembership);
    creator.deleteActiveObjects();
    History::recordEnd();
    check(layout.count() == 0, "deleting all", objectCount, "the delete");
    timer.start();
    const bool undone = History::undo();
    times.undoDelete = msSince(timer);
    check(undone && layout.bundle3d->memberIds() == ids && itemsFollow(layout),
          "undo of deleting all",
          objectCount,
          "the members after undo");
    timer.start();
    const bool redone = History::redo();
    times.redoDelete = msSince(timer);
    check(redone && layout.count() == 0 && itemsFollow(layout),
          "redo of deleting all",
          objectCount,
          "the members after redo");
    History::undo();

    layout.activateAll();
    History::recordStart(kMembership);
    const MiIdList copies = creator.duplicateActiveObjects();
    History::recordEnd();
    check(copies.size() == objectCount, "copying all", objectCount, "the copies");
    const QList<int> withCopies = layout.bundle3d->memberIds();
    timer.start();
    const bool copyUndone = History::undo();
    times.undoCopy = msSince(timer);
    check(copyUndone && layout.bundle3d->memberIds() == ids && itemsFollow(layout),
          "undo of copying all",
          objectCount,
          "the members after undo");
    timer.start();
    const bool copyRedone = History::redo();
    times.redoCopy = msSince(timer);
    check(copyRedone && layout.bundle3d->memberIds() == withCopies && itemsFollow(layout),
          "redo of copying all",
          objectCount,
          "the members after redo");
    return times;
}

UndoTimes fastestUndoTimes(int objectCount)
{
    UndoTimes best = undoTimes(objectCount);
    for (int i = 1; i < kRuns; ++i) {
        const UndoTimes run = undoTimes(objectCount);
        best.undoDelete = std::min(best.undoDelete, run.undoDelete);
        best.redoDelete = std::min(best.redoDelete, run.redoDelete);
        best.undoCopy = std::min(best.undoCopy, run.undoCopy);
        best.redoCopy = std::min(best.redoCopy, run.redoCopy);
    }
    return best;
}

void benchUndo()
{
    const UndoTimes small = fastestUndoTimes(1000);
    const UndoTimes large = fastestUndoTimes(10000);
    report({"undo of deleting all", "ms", small.undoDelete, large.undoDelete, 12.0});
    report({"redo of deleting all", "ms", small.redoDelete, large.redoDelete, 12.0});
    report({"undo of copying all", "ms", small.undoCopy, large.undoCopy, 12.0});
    report({"redo of copying all", "ms", small.redoCopy, large.redoCopy, 12.0});
}

// --- memory ---------------------------------------------------------------------------------

// The high-water mark of this process's resident size (VmHWM): unlike getrusage's, it starts
// afresh in a child, which would otherwise inherit the parent's peak.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The child run: builds one layout of objectCount objects and prints the growth of the peak
// resident size in kB.
int memoryChild(int objectCount)
{
    const long before = peakResidentKb();
    Layout layout;
    layout.fill(objectCount);
    const long after = peakResidentKb();
    std::printf("%ld\n", after - before);
    return layout.count() == objectCount ? 0 : 2;
}

double memoryPerObjectKb(int objectCount)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory"), QString::number(objectCount)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        check(false, "memory", objectCount, "the child run failed");
        return 0.0;
    }
    return child.readAllStandardOutput().trimmed().toDouble() / objectCount;
}

void benchMemory()
{
    const double small = memoryPerObjectKb(1000);
    const double large = memoryPerObjectKb(10000);
    std::printf("%-30s %12.2f %12.2f %4s   %s (at most 12 kB at 10,000)\n",
                "peak resident size per object",
                small,
                large,
                "kB",
                large <= 12.0 ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    applyThreadsOption(app.arguments());
    const QString only = optionValue(app.arguments(), QStringLiteral("--only"));
    const auto wanted = [&only](const char *edit) {
        return only.isEmpty() || only == QLatin1String(edit);
    };

    const auto appOption = setUpSceneModel();
    if (!appOption)
        return 2;
    const int memoryCount = optionValue(app.arguments(), QStringLiteral("--memory")).toInt();
    if (memoryCount > 0)
        return memoryChild(memoryCount);

    QElapsedTimer total;
    total.start();
    std::printf("%d threads in the global pool; clicks are medians of %d, the other edits the "
                "fastest of %d runs\n",
                QThreadPool::globalInstance()->maxThreadCount(),
                kClicks,
                kRuns);
    std::printf("%-30s %12s %12s %4s %9s   %s\n",
                "edit",
                "1,000",
                "10,000",
                "unit",
                "ratio",
                "target");
    if (wanted("click"))
        benchClicks();
    if (wanted("place"))
        benchPlacing();
    if (wanted("undo"))
        benchUndo();
    if (wanted("memory"))
        benchMemory();
    std::printf("total %.1f s\n", double(total.elapsed()) / 1000.0);

    Object3dFactory::destroyInstance();
    if (s_failures > 0) {
        std::fprintf(stderr, "*** %d edit(s) left the layout wrong ***\n", s_failures);
        return 1;
    }
    return 0;
}
