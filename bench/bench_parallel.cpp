// Times the parallel loops of the scene model against plain sequential loops that compute the
// same results, on layouts of 1,000 and 10,000 objects built through the object factory.
// Prints one line per loop and size; exits with 1 when a parallel result differs from its
// sequential reference. Usage: nax_bench_parallel [--threads N] [--only state|area|screen|move]

#include "BenchSupport.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfDetectObjBundle.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dFactory.h"
#include "model/Object3dUtils.h"
#include "model/ParallelSlices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Obj = QSharedPointer<BundleExtObject>;

constexpr int kSamples = 15;
// Each sample repeats a loop until it has run about this long, so that short loops are not
// timed at the clock's resolution.
constexpr qint64 kSampleNs = 2'000'000;
constexpr quint32 kSeed = 20240611;

// A mix as a layout has it: four cameras, six people, three cars and seven solids in twenty.
const char *const kDesignMix[] = {
    "Camera::Basic",      "Camera::Dome",       "Camera::Cylinder",      "Camera::Fisheye",
    "Object::HumanBasic", "Object::HumanWoman", "Object::HumanBoy",      "Object::HumanBasic",
    "Object::HumanWoman", "Object::HumanBoy",   "Object::CarBasic",      "Object::CarTruck",
    "Object::CarBasic",   "Object::BasicCube",  "Object::BasicSphere",   "Object::BasicPlate",
    "Object::BasicPot",   "Object::BasicCube",  "Object::BasicCylinder", "Object::BasicCylinder",
};

const QSize kViewportSize(1600, 900);
const QVector3D kEyeA(0.0f, -40.0f, 35.0f);
const QVector3D kEyeB(3.0f, -38.0f, 36.0f);
// The middle of the view: about a third of the objects.
const QRect kArea(QPoint(500, 250), QPoint(1100, 650));

template<class T>
QSharedPointer<T> own(ExtObject *object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

bool setEye(ExtPr3dView &view, const QVector3D &eye)
{
    return view.setAll(45.0, eye, QVector3D(0, 0, 0), QVector3D(0, 0, 1), 1.0, 0.1, 1000.0);
}

// The level chain below the application options with objectCount placed objects of the mix,
// spread over a floor of 50 by 50 scene units, and one operated scene view over it.
struct Layout
{
    explicit Layout(int objectCount)
        : doc(ExtObjectBuilder::createExtObjForDocOption(ExtObjectBuilder::getExtObjForAppOption()))
        , items(ExtObjectBuilder::createExtObjForLayoutableItems(doc))
        , master(ExtObjectBuilder::createExtObjForObject3dMaster(items))
        , state(own<ExtPrState>(master.data()))
        , bundle3d(own<ExtPrBundle3d>(master.data()))
    {
        QRandomGenerator random(kSeed);
        QList<Obj> objects;
        for (int i = 0; i < objectCount; ++i) {
            const QString design = QString::fromLatin1(kDesignMix[i % 20]);
            const Obj object = Object3dFactory::instance()->create(design, QString());
            if (!object)
                continue;
            const bool camera = design.startsWith(QLatin1String("Camera::"));
            const QVector3D position(float(random.bounded(50.0) - 25.0),
                                     float(random.bounded(50.0) - 25.0),
                                     camera ? 2.5f : 0.0f);
            own<ExtPrTransfer3d>(object.data())->setWorldCenter(position);
            objects.append(object);
        }
        bundle3d->addMembers(objects);
        view = ExtObjectBuilder::createExtObjForScene3dView(master);
        view3d = own<ExtPr3dView>(view.data());
        bundle2d = own<ExtAPrBundle2d>(view.data());
        view3d->setViewportSize(kViewportSize);
        setEye(*view3d, kEyeA);
        // A view without screen positions, as a camera's own view is: it sees every signal.
        plainView = ExtObjectBuilder::createExtObjForNonOperatedScene3dView(master);
        plainView3d = own<ExtPr3dView>(plainView.data());
        plainView3d->setViewportSize(kViewportSize);
        setEye(*plainView3d, kEyeA);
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
    QSharedPointer<TrunkExtObject> plainView;
    QSharedPointer<ExtPr3dView> plainView3d;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Timing
{
    double parallelMs = 0.0;
    double sequentialMs = 0.0;
    int threads = 1; // that ran the parallel loop's slices
};

// Medians of kSamples samples of each loop, the two taken in turn so that a busy machine
// slows both alike; the repetitions per sample come from one run of each.
template<class Parallel, class Sequential>
Timing measure(Parallel parallel, Sequential sequential)
{
    QElapsedTimer timer;
    timer.start();
    sequential();
    parallel();
    const qint64 once = std::max<qint64>(timer.nsecsElapsed() / 2, 1);
    const int repeats = int(std::clamp<qint64>(kSampleNs / once, 1, 10000));

    std::vector<double> parallelMs;
    std::vector<double> sequentialMs;
    for (int sample = 0; sample < kSamples; ++sample) {
        timer.restart();
        for (int i = 0; i < repeats; ++i)
            parallel();
        parallelMs.push_back(double(timer.nsecsElapsed()) / 1e6 / repeats);
        timer.restart();
        for (int i = 0; i < repeats; ++i)
            sequential();
        sequentialMs.push_back(double(timer.nsecsElapsed()) / 1e6 / repeats);
    }
    takeLoopThreads();
    parallel();
    return {median(parallelMs), median(sequentialMs), std::max(takeLoopThreads(), 1)};
}

int s_mismatches = 0;

void check(bool equal, const char *loop, int objectCount, const char *what)
{
    if (equal)
        return;
    ++s_mismatches;
    std::fprintf(stderr,
                 "*** MISMATCH *** %s, %d objects: %s differs from the sequential loop\n",
                 loop,
                 objectCount,
                 what);
}

void report(const char *loop, int objectCount, const Timing &timing, double target)
{
    const double speedUp = timing.sequentialMs / timing.parallelMs;
    // A loop below its pool threshold runs on the calling thread alone: its figure says so.
    std::printf("%-18s %7d %12.4f %14.4f %8.2fx %8d   %s (%.0fx)%s\n",
                loop,
                objectCount,
                timing.parallelMs,
                timing.sequentialMs,
                speedUp,
                timing.threads,
                speedUp >= target ? "met" : "MISSED",
                target,
                timing.threads == 1 ? ", one thread" : "");
    std::fflush(stdout);
}

double targetFor(int objectCount)
{
    return objectCount >= 10000 ? 3.0 : 1.0;
}

// --- state queries -------------------------------------------------------------------------

const int kFilteredStates[] = {Object3dUtils::O3DStateBasic,
                               Object3dUtils::O3DStateInactive,
                               Object3dUtils::O3DStateMaskWoHidden,
                               Object3dUtils::O3DStateOpSelectable};

// Every twentieth object hidden, every twentieth unselectable, every tenth in the active set
// with the first of them current: every filtered query has something to keep and to drop.
void setUpStates(Layout &layout)
{
    ExtPrState &state = *layout.state;
    state.forget(nullptr);
    const QList<Obj> members = layout.bundle3d->members();
    for (int i = 0; i < members.size(); i += 20)
        state.select(members.at(i));
    state.convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateHidden);
    for (int i = 7; i < members.size(); i += 20)
        state.addUnselectable(members.at(i));
    for (int i = 3; i < members.size(); i += 10)
        state.select(members.at(i));
    state.convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
    state.setCurrentIfActive(members.value(3));
}

QList<MiIdList> parallelStateQueries(const ExtPrState &state, const MiIdList &ids)
{
    QList<MiIdList> results;
    for (int filtered : kFilteredStates)
        results.append(state.idsInState(ids, filtered));
    return results;
}

template<class Keep>
MiIdList keptIds(const MiIdList &ids, Keep keep)
{
    MiIdList kept;
    for (miid_t id : ids) {
        if (keep(id))
            kept.append(id);
    }
    return kept;
}

QList<MiIdList> sequentialStateQueries(const ExtPrState &state, const MiIdList &ids)
{
    return {keptIds(ids, ExtPrState::ChkBasic(&state)),
            keptIds(ids, ExtPrState::ChkInactive(&state)),
            keptIds(ids, ExtPrState::ChkNoHidden(&state)),
            keptIds(ids, ExtPrState::ChkSelectable(&state))};
}

void benchStateQueries(Layout &layout)
{
    setUpStates(layout);
    const ExtPrState &state = *layout.state;
    const MiIdList ids = layout.bundle3d->memberIds();
    const QList<MiIdList> expected = sequentialStateQueries(state, ids);
    check(parallelStateQueries(state, ids) == expected, "state queries", ids.size(), "idsInState");
    bool nonTrivial = true;
    for (int i = 1; i < expected.size(); ++i)
        nonTrivial = nonTrivial && !expected.at(i).isEmpty() && expected.at(i).size() < ids.size();
    check(nonTrivial, "state queries", ids.size(), "the set-up (a query keeps all or none)");

    QList<MiIdList> sink;
    const Timing timing = measure([&] { sink = parallelStateQueries(state, ids); },
                                  [&] { sink = sequentialStateQueries(state, ids); });
    report("state queries", ids.size(), timing, targetFor(ids.size()));
    layout.state->forget(nullptr);
}

// --- area selection ------------------------------------------------------------------------

// The plain loop over the same ids, under one read lock for all lookups.
MiIdList sequentialIdsInArea(const ExtAPrBundle2d &bundle2d, const QRect &area)
{
    const MiIdList ids = bundle2d.memberIds();
    MiIdList kept;
    bundle2d.lockForRead();
    for (miid_t id : ids) {
        const Obj item = bundle2d.memberInHeldLock(id);
        const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchNormal);
        if (center.isValid() && center->contains(area))
            kept.append(id);
    }
    bundle2d.unlock();
    return kept;
}

void benchAreaSelection(Layout &layout)
{
    setEye(*layout.view3d, kEyeA);
    const ExtIfDetectObjBundle detector(layout.view.data());
    const int n = layout.count();
    const MiIdList expected = sequentialIdsInArea(*layout.bundle2d, kArea);
    check(detector.objectIdsInArea(kArea, Object3dUtils::O3DStateMaskAll) == expected,
          "area selection",
          n,
          "objectIdsInArea");
    check(!expected.isEmpty() && expected.size() < n,
          "area selection",
          n,
          "the set-up (the area holds all or none)");

    MiIdList sink;
    const Timing timing
        = measure([&] { sink = detector.objectIdsInArea(kArea, Object3dUtils::O3DStateMaskAll); },
                  [&] { sink = sequentialIdsInArea(*layout.bundle2d, kArea); });
    report("area selection", n, timing, targetFor(n));
}

// --- screen positions after a view change --------------------------------------------------

struct ScreenPosition
{
    miid_t id;
    QPoint point;
    double depth;
    bool hasPosition;

    bool operator==(const ScreenPosition &other) const
    {
        // Depths compared bit for bit: both sides run the same arithmetic.
        return id == other.id && point == other.point && hasPosition == other.hasPosition
               && (depth == other.depth || (std::isnan(depth) && std::isnan(other.depth)));
    }
};

std::vector<ScreenPosition> storedPositions(const ExtAPrBundle2d &bundle2d)
{
    std::vector<ScreenPosition> positions;
    for (const Obj &item : bundle2d.members()) {
        const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchNormal);
        positions.push_back({item->id(), center->point(), center->depth(), center->hasPosition()});
    }
    return positions;
}

// The reference values: every item's centre from its object's pivot, written into scratch
// components in item order, so that the bundle's own items keep the parallel results.
void referenceScreenPositions(const ExtAPrBundle2d &bundle2d,
                              const ExtPrBundle3d &bundle3d,
                              const QMatrix4x4 &viewProjection,
                              const QRect &viewport,
                              std::vector<std::unique_ptr<ExtPrCenter2d>> &scratch)
{
    const MiIdList ids = bundle2d.memberIds();
    bundle3d.lockForRead();
    for (int i = 0; i < ids.size(); ++i) {
        const Obj object = bundle3d.memberInHeldLock(ids.at(i));
        const ExtIfBase<ExtPrTransfer3d> placement(object.data(), SearchNormal);
        if (placement.isValid())
            scratch[size_t(i)]->update(viewProjection, viewport, placement->worldCenter());
    }
    bundle3d.unlock();
}

std::vector<ScreenPosition> scratchPositions(
    const ExtAPrBundle2d &bundle2d, const std::vector<std::unique_ptr<ExtPrCenter2d>> &scratch)
{
    std::vector<ScreenPosition> positions;
    const MiIdList ids = bundle2d.memberIds();
    for (int i = 0; i < ids.size(); ++i) {
        const ExtPrCenter2d &center = *scratch[size_t(i)];
        positions.push_back({ids.at(i), center.point(), center.depth(), center.hasPosition()});
    }
    return positions;
}

// The sequential side is the same recomputation of the same view with the pool held to the
// calling thread, so that both sides do the same iteration and include the view change.
void benchScreenPositions(Layout &layout)
{
    ExtPr3dView &view = *layout.view3d;
    const int n = layout.count();
    QThreadPool *pool = QThreadPool::globalInstance();
    const int poolThreads = pool->maxThreadCount();
    const auto sequential = [&](const QVector3D &eye) {
        pool->setMaxThreadCount(1);
        setEye(view, eye);
        pool->setMaxThreadCount(poolThreads);
    };

    std::vector<std::unique_ptr<ExtPrCenter2d>> scratch;
    for (int i = 0; i < n; ++i)
        scratch.push_back(std::make_unique<ExtPrCenter2d>(nullptr));
    std::vector<ScreenPosition> expectedAtB;
    for (const QVector3D &eye : {kEyeB, kEyeA}) {
        setEye(view, eye);
        referenceScreenPositions(*layout.bundle2d,
                                 *layout.bundle3d,
                                 view.projectionViewMatrix(-1),
                                 view.viewport(),
                                 scratch);
        const std::vector<ScreenPosition> expected = scratchPositions(*layout.bundle2d, scratch);
        check(storedPositions(*layout.bundle2d) == expected,
              "screen positions",
              n,
              "the centres after a view change");
        if (eye == kEyeB)
            expectedAtB = expected;
    }
    // The items hold the view from A; the sequential loop must turn them to B.
    sequential(kEyeB);
    check(storedPositions(*layout.bundle2d) == expectedAtB,
          "screen positions",
          n,
          "the centres of the timed sequential loop");
    setEye(view, kEyeA);

    // Both sides turn the one view, so every call changes it.
    bool atA = true;
    const Timing timing = measure(
        [&] {
            atA = !atA;
            setEye(view, atA ? kEyeA : kEyeB);
        },
        [&] {
            atA = !atA;
            sequential(atA ? kEyeA : kEyeB);
        });
    report("screen positions", n, timing, targetFor(n));
    setEye(view, kEyeA);
}

// --- moving the selection ------------------------------------------------------------------

struct Placement
{
    QVector3D worldCenter;
    QVector3D scale;
    QQuaternion rotation;

    bool operator==(const Placement &other) const
    {
        return worldCenter == other.worldCenter && scale == other.scale
               && rotation == other.rotation;
    }
};

std::vector<Placement> placements(const ExtPrBundle3d &bundle3d)
{
    std::vector<Placement> values;
    for (miid_t id : bundle3d.memberIds()) {
        const Obj object = bundle3d.member(id);
        const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchNormal);
        values.push_back({transfer->worldCenter(), transfer->scale(), transfer->rotation()});
    }
    return values;
}

void restorePlacements(const ExtPrBundle3d &bundle3d, const std::vector<Placement> &values)
{
    const MiIdList ids = bundle3d.memberIds();
    for (int i = 0; i < ids.size(); ++i) {
        const Obj object = bundle3d.member(ids.at(i));
        const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchNormal);
        const Placement &value = values[size_t(i)];
        transfer->setTransform(&value.worldCenter, &value.scale, &value.rotation, nullptr);
    }
}

// The parallel move is done once the change signals sent from the pool threads have reached
// the objects on this thread (the screen positions among them).
void parallelMove(ExtObject *master, const QVector3D &delta)
{
    ExtIfO3dMasterTransfer(master).moveActiveObjects(&delta, nullptr, nullptr);
    QCoreApplication::sendPostedEvents();
}

// The plain loop: every active object in id order, its signals handled as they are sent.
void sequentialMove(const ExtPrState &state, const QVector3D &delta)
{
    const ExtPrState::IdMap &active = state.activeObjects();
    for (auto it = active.cbegin(); it != active.cend(); ++it) {
        const ExtIfBase<ExtPrTransfer3d> transfer(it.value().data(), SearchNormal);
        if (transfer.isValid())
            transfer->applyRelative(&delta, nullptr, nullptr, nullptr);
    }
}

void benchMove(Layout &layout)
{
    ExtPrState &state = *layout.state;
    state.forget(nullptr);
    for (const Obj &member : layout.bundle3d->members())
        state.select(member);
    state.convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
    const int n = layout.count();
    check(state.activeObjects().size() == n, "moving", n, "the set-up (not all objects active)");

    const QVector3D delta(0.25f, -0.125f, 0.0f);
    const std::vector<Placement> start = placements(*layout.bundle3d);
    parallelMove(layout.master.data(), delta);
    const std::vector<Placement> movedInParallel = placements(*layout.bundle3d);
    const std::vector<ScreenPosition> screenInParallel = storedPositions(*layout.bundle2d);
    restorePlacements(*layout.bundle3d, start);
    check(placements(*layout.bundle3d) == start, "moving", n, "the restored placements");
    sequentialMove(state, delta);
    check(movedInParallel == placements(*layout.bundle3d), "moving", n, "the placements");
    check(screenInParallel == storedPositions(*layout.bundle2d),
          "moving",
          n,
          "the screen positions of the moved objects");
    check(!(movedInParallel == start), "moving", n, "the set-up (nothing moved)");

    // Back and forth, so that the objects stay where they are.
    int parallelSteps = 0;
    int sequentialSteps = 0;
    const Timing timing
        = measure([&] { parallelMove(layout.master.data(), ++parallelSteps % 2 ? -delta : delta); },
                  [&] { sequentialMove(state, ++sequentialSteps % 2 ? -delta : delta); });
    report("moving", n, timing, targetFor(n));
    state.forget(nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    applyThreadsOption(app.arguments());
    // One loop only, for profiling: "state", "area", "screen" or "move".
    const QString only = optionValue(app.arguments(), QStringLiteral("--only"));
    const auto wanted = [&only](const char *loop) {
        return only.isEmpty() || only == QLatin1String(loop);
    };

    const auto appOption = setUpSceneModel();
    if (!appOption)
        return 2;

    QElapsedTimer total;
    total.start();
    std::printf("%d cores, %d threads in the global pool; times are medians of %d samples\n",
                QThread::idealThreadCount(),
                QThreadPool::globalInstance()->maxThreadCount(),
                kSamples);
    std::printf("%-18s %7s %12s %14s %9s %8s   %s\n",
                "loop",
                "objects",
                "parallel ms",
                "sequential ms",
                "speed-up",
                "threads",
                "target");
    for (int objectCount : {1000, 10000}) {
        QElapsedTimer built;
        built.start();
        Layout layout(objectCount);
        if (layout.count() != objectCount) {
            std::fprintf(stderr, "only %d of %d objects were built\n", layout.count(), objectCount);
            return 2;
        }
        if (wanted("state"))
            benchStateQueries(layout);
        if (wanted("area"))
            benchAreaSelection(layout);
        if (wanted("screen"))
            benchScreenPositions(layout);
        if (wanted("move"))
            benchMove(layout);
    }
    std::printf("total %.1f s\n", double(total.elapsed()) / 1000.0);

    Object3dFactory::destroyInstance();
    if (s_mismatches > 0) {
        std::fprintf(stderr,
                     "*** %d MISMATCH(ES) between parallel and sequential results ***\n",
                     s_mismatches);
        return 1;
    }
    return 0;
}
