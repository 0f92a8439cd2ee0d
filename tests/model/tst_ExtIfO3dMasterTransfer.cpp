/*
 * Exercises ExtIfO3dMasterTransfer, which moves, scales and turns the active set of a layout, one
 * member by id, or the current object about a point of its box. A typical test builds a
 * MasterLayout, gives its objects placements, makes some of them active, acts, and compares the
 * result with a reference taken or computed beforehand. The two large tests work on 3000 objects
 * and also check the change signals, through the layout's spy or a PlacementLog. The undo history
 * is reached through static calls and outlives a test, so init() empties it each time.
 */
#include "MasterLayout.h"

#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalObserver.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/mesh/Geometry3d.h"
#include "render/mesh/GeometryCollection.h"

#include <QSet>
#include <QtTest>

#include <QThread>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using Obj = MasterLayout::Obj;
using History = ExtPrHistoryRequest;

namespace {

// The helpers and tests dereference the result directly, so an object must have been through
// givePlacement() before it is passed in here.
QSharedPointer<ExtPrTransfer3d> transferOf(const Obj &object)
{
    return MasterLayout::ownComponent<ExtPrTransfer3d>(object.data());
}

// A placement that differs from object to object: pivot off the origin, uneven scale, a turn.
void givePlacement(const Obj &object, int i)
{
    // The component has to exist before transferOf() can fetch it on the next line.
    object->addComponent(ExtPrTransfer3d::typeId());
    const auto transfer = transferOf(object);
    // The moduli differ so that neighbouring objects rarely share a value. Index 3 gives the pivot
    // (0.3, 0, 0.15), the position (1.5, -0.75, 3), the scale (1.75, 1.5, 0.8) and a turn of 3
    // degrees about (1, 0, 2). The scale stays at 0.5 or more on each axis, so no object is
    // flattened.
    transfer->setCenter(QVector3D(0.1f * (i % 7), -0.2f * (i % 3), 0.05f * (i % 11)));
    const QVector3D position(0.5f * i, -0.25f * i, float(i % 13));
    const QVector3D scale(1 + 0.25f * (i % 5), 1 + 0.5f * (i % 2), 0.5f + 0.1f * (i % 4));
    // The axis cannot be zero, because its x and z are fixed at 1 and 2. Index 0 has an angle of 0
    // and so no turn.
    const QQuaternion rotation = QQuaternion::fromAxisAndAngle(1, float(i % 3), 2, float(i % 360));
    transfer->setWorldCenterScaleRotation(&position, &scale, &rotation);
}

void giveBox(const Obj &object)
{
    object->addComponent(ExtPrGeometries3d::typeId());
    auto cube = std::make_unique<Geometry3d>("BasicCube", Qt::green);
    // The shift along x and the three unequal sides keep the box from being symmetric about the
    // object's origin, so mixing up axes or corners would show in the anchor tests.
    const QVector3D offset(1, 0, 0);
    const QVector3D size(2, 4, 6);
    cube->setTransform(&offset, &size, nullptr);
    ExtPrGeometries3d::Parts parts;
    parts.push_back(std::move(cube));
    MasterLayout::ownComponent<ExtPrGeometries3d>(object.data())
        ->setGeometries("Object::BasicCube", std::move(parts));
}

// Goes through a plain choice first, because only chosen objects can be turned active. The spy is
// cleared last, so that a test counts the signals of its own action and not those of the
// preparation.
void activate(MasterLayout &layout, const QList<Obj> &objects)
{
    QVERIFY(layout.state->selectObjects(objects));
    QVERIFY(
        layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive));
    layout.spy.clear();
}

// Compares with == and no tolerance, so the parallel move must arrive at the very same floats as
// the sequential reference.
bool samePlacement(const Transfer3dCenter &a, const Transfer3dCenter &b)
{
    return a.translate() == b.translate() && a.scale() == b.scale() && a.rotation() == b.rotation()
           && a.center() == b.center() && a.worldCenter() == b.worldCenter();
}

// Rounded, so that the float noise of undoing a turn does not count.
QString number(float value)
{
    // Four decimals are kept. A value such as -0.00003 rounds to negative zero, which the
    // comparison below turns into plain 0.0; otherwise "-0.0000" and "0.0000" would differ as
    // text.
    const double rounded = std::round(double(value) * 1e4) / 1e4;
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', 4);
}

QString vectorText(const QVector3D &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
}

// The state function of the undo test: each named object's world pivot, scale and rotation.
QString placements(const MasterLayout &layout, const QList<int> &names)
{
    QStringList words;
    for (int name : names) {
        // Each named object needs a placement, since the transfer is dereferenced right away.
        const auto transfer = transferOf(layout[name]);
        const QQuaternion r = transfer->rotation();
        words << QStringLiteral("%1 %2 %3 [%4 %5 %6 %7]")
                     .arg(layout.nameOfId(layout[name]->id()))
                     .arg(vectorText(transfer->worldCenter()))
                     .arg(vectorText(transfer->scale()))
                     .arg(number(r.scalar()), number(r.x()), number(r.y()), number(r.z()));
    }
    return words.join(QStringLiteral(", "));
}

int transferSignalCount(const QSignalSpy &spy)
{
    int count = 0;
    for (const QList<QVariant> &arguments : spy) {
        // The spy records a sender and the signal data; the data at index 1 tells which component
        // type changed, so signals of other components are not counted.
        if (arguments.at(1).value<SignalDataShared>()->componentTypeId()
            == ExtPrTransfer3d::typeId())
            ++count;
    }
    return count;
}

// Every placement signal that reaches the level it observes, with the thread it ran on; it
// can run an action from inside its callback.
class PlacementLog : public SignalObserver
{
public:
    PlacementLog()
    {
        auto *handler = new SignalHandlerImpl<PlacementLog>(this);
        // Narrows the handler to signals of the placement component, so ids holds nothing else.
        handler->setFilter(SignalMatchType, ExtPrTransfer3d::typeId(), 0, 0);
        handler->setCallback(&PlacementLog::onSignal);
        addHandler(handler);
    }

    bool onSignal(ExtPrBaseObj *, const SignalDataShared &data)
    {
        // The id is noted before the action runs. When the action moves another object, that
        // object's signal nests inside this call and its id lands directly after this one.
        ids.append(data->objectId());
        // The application object lives in the main thread, so this counts callbacks that ran
        // anywhere else.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offThread;
        if (action)
            action(data->objectId());
        return false;
    }

    std::function<void(int id)> action;
    QList<int> ids;
    int offThread = 0;
};

// The screen positions of an operated view, as text, and the same computed afresh from every
// member's present placement.
QString screenPositions(const ExtAPrBundle2d &items)
{
    // Reads the points the view's items already hold, without computing anything, so a point that
    // was not updated after a move stays visible as a difference.
    QStringList words;
    for (const Obj &item : items.members()) {
        const auto center = MasterLayout::ownComponent<ExtPrCenter2d>(item.data());
        words << QStringLiteral("%1:%2,%3")
                     .arg(item->id())
                     .arg(center->point().x())
                     .arg(center->point().y());
    }
    return words.join(QLatin1Char(' '));
}

QString freshScreenPositions(const ExtPrBundle3d &bundle, const ExtPr3dView &view)
{
    QStringList words;
    for (const Obj &object : bundle.members()) {
        // A loose ExtPrCenter2d does the projection, so the view's own items are neither read nor
        // changed. The words have the same form as in screenPositions(), and the two texts match
        // only if ids and member order agree as well as the points.
        ExtPrCenter2d center(nullptr);
        center.update(view.projectionViewMatrix(-1),
                      view.viewport(),
                      transferOf(object)->worldCenter());
        words << QStringLiteral("%1:%2,%3")
                     .arg(object->id())
                     .arg(center.point().x())
                     .arg(center.point().y());
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

class tst_ExtIfO3dMasterTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }
    // QtTest calls this before each test and each data row. The undo test relies on it: it expects
    // that nothing is left to undo after one step back.
    void init() { QVERIFY(History::clearAllRecord(true)); }
    void cleanupTestCase() { GeometryCollection::instance()->flushReleasedMeshes(); }

    void validity()
    {
        MasterLayout layout;
        QVERIFY(ExtIfO3dMasterTransfer(layout.master.data()).isValid());
        ExtIfO3dMasterTransfer unbound;
        QVERIFY(unbound.isNull());
        const QVector3D offset(1, 0, 0);
        // Without a binding the move has nothing to work on and must simply return; the call by id
        // reports the same state with false.
        unbound.moveActiveObjects(&offset, nullptr, nullptr);
        QVERIFY(
            !unbound.setObjectTransform(layout[MasterLayout::A]->id(), &offset, nullptr, nullptr));
        unbound.bind(layout.master.data());
        QVERIFY(unbound.isValid());
        // Binding again replaces the old binding even when the search fails: the object a has no
        // such component of its own, so the interface ends up null instead of staying on the
        // master.
        unbound.bind(layout[MasterLayout::A].data(), SearchOwnOnly);
        QVERIFY(unbound.isNull());
    }

    // A plain choice is not an active set, and an undefined offset (what a failed projection
    // could hand on) moves nobody: nothing changes and nothing is sent.
    void moveChangesNothing_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QVector3D>("offset");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // The offsets of the first two rows are valid, so it is the missing active set that has to
        // stop the move. The last two rows have an active set, so there it is the offset.
        QTest::newRow("nothing chosen") << int(MasterLayout::Members) << QVector3D(1, 2, 3);
        QTest::newRow("a and b chosen") << int(MasterLayout::ChosenAB) << QVector3D(1, 2, 3);
        QTest::newRow("undefined offset")
            << int(MasterLayout::ActiveABCurrentA) << QVector3D(nan, 0, 0);
        QTest::newRow("infinite offset")
            << int(MasterLayout::ActiveABCurrentA) << QVector3D(0, inf, 0);
    }

    void moveChangesNothing()
    {
        QFETCH(int, setup);
        QFETCH(QVector3D, offset);
        // The column holds a plain int, which QtTest can store without a metatype declaration, so
        // it is cast back here.
        MasterLayout layout{MasterLayout::Setup(setup)};
        const QList<int> names = {MasterLayout::A, MasterLayout::B, MasterLayout::C};
        for (int name : names)
            givePlacement(layout[name], name);
        // Adding components and placing the objects may signal too; clearing now leaves just what
        // the move sends.
        layout.spy.clear();
        const QString before = placements(layout, names);
        ExtIfO3dMasterTransfer(layout.master.data()).moveActiveObjects(&offset, nullptr, nullptr);
        // Gives signals that were queued rather than delivered at once the chance to arrive before
        // they are counted.
        QCoreApplication::processEvents();
        QCOMPARE(placements(layout, names), before);
        QCOMPARE(layout.spy.count(), 0);
    }

    // The parallel move gives exactly what one applyRelative after another gives; members
    // outside the active set stay, an active member without placement is skipped, and every
    // change signal sent from the pool reaches the master level.
    void moveMatchesSequentialReference_data()
    {
        QTest::addColumn<bool>("withScale");
        QTest::addColumn<bool>("withRotation");
        QTest::newRow("translation") << false << false;
        QTest::newRow("translation, scale and rotation") << true << true;
    }

    void moveMatchesSequentialReference()
    {
        QFETCH(bool, withScale);
        QFETCH(bool, withRotation);
        // Indexes 0 to 2999 become active; the 20 after them are members that must keep their
        // placement.
        constexpr int kObjects = 3000;
        constexpr int kOutside = 20;

        MasterLayout layout(MasterLayout::Empty);
        QList<Obj> placed;
        for (int i = 0; i < kObjects + kOutside; ++i) {
            placed.append(layout.makeObject(QStringLiteral("o%1").arg(i)));
            givePlacement(placed.last(), i);
        }
        const Obj unplaced = layout.makeObject("unplaced");
        layout.bundle->addMembers(placed);
        layout.bundle->addMember(unplaced);
        // The object without a placement is part of the active set, so the move meets it and has
        // to pass over it.
        activate(layout, placed.mid(0, kObjects) + QList<Obj>{unplaced});

        const QVector3D translation(0.5f, -1.25f, 2);
        const QVector3D scale(1.5f, 0.75f, 2);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0.3f, -1, 0.5f, 30);
        // The reference has to be computed before the move, because it starts from the objects'
        // present placements. It works on value copies, which leaves the objects themselves alone.
        std::vector<Transfer3dCenter> expected;
        for (const Obj &object : placed) {
            expected.push_back(*transferOf(object));
            // The copy is already in the vector, so the size is the index plus one: index 2999
            // gives 3000 and is moved, index 3000 gives 3001 and stays as it was.
            if (expected.size() <= kObjects)
                expected.back().applyRelative(&translation,
                                              withScale ? &scale : nullptr,
                                              withRotation ? &rotation : nullptr,
                                              nullptr,
                                              false);
        }

        ExtIfO3dMasterTransfer(layout.master.data())
            .moveActiveObjects(&translation,
                               withScale ? &scale : nullptr,
                               withRotation ? &rotation : nullptr);

        for (int i = 0; i < placed.size(); ++i)
            QVERIFY2(samePlacement(*transferOf(placed.at(i)), expected.at(size_t(i))),
                     qPrintable(QStringLiteral("object %1").arg(i)));
        // Runs the event loop until the count is reached or the wait times out, since signals from
        // other threads may arrive through the queue.
        QTRY_COMPARE(transferSignalCount(layout.spy), kObjects);
        // 3000 signals from 3000 different senders mean that each moved object signalled exactly
        // once; the count alone would not rule out one object sending twice and another not at
        // all.
        QSet<int> senders;
        for (const QList<QVariant> &arguments : qAsConst(layout.spy))
            senders.insert(arguments.at(1).value<SignalDataShared>()->objectId());
        QCOMPARE(senders.size(), kObjects);
        QVERIFY(!senders.contains(placed.last()->id()));
    }

    // A move of many objects runs on the pool, yet an observer sees every moved object's
    // signal once, in the order of the active set, on the GUI thread, before the move
    // returns; the screen positions are current, also when an observer moves an object
    // whose own signal is still to come, and when the selection leaves gaps, short and long,
    // between the moved objects.
    void observersSeeEveryObjectOfAParallelMove_data()
    {
        QTest::addColumn<bool>("observerMovesTheNext");
        QTest::addColumn<bool>("withGaps");
        QTest::newRow("plain move") << false << false;
        QTest::newRow("an observer moves the next object") << true << false;
        QTest::newRow("a selection with gaps") << false << true;
    }

    void observersSeeEveryObjectOfAParallelMove()
    {
        QFETCH(bool, observerMovesTheNext);
        QFETCH(bool, withGaps);
        constexpr int kObjects = 3000;
        MasterLayout layout(MasterLayout::Empty);
        QList<Obj> placed;
        for (int i = 0; i < kObjects; ++i) {
            placed.append(layout.makeObject(QStringLiteral("o%1").arg(i)));
            givePlacement(placed.last(), i);
        }
        layout.bundle->addMembers(placed);
        // The view is created once the layout has its members, and its items hold the screen
        // positions compared at the end.
        const auto view = ExtObjectBuilder::createExtObjForScene3dView(layout.master);
        const auto view3d = MasterLayout::ownComponent<ExtPr3dView>(view.data());
        const auto items = MasterLayout::ownComponent<ExtAPrBundle2d>(view.data());
        // Size and camera are set before the move, so that the kept and the fresh positions come
        // from the same projection.
        QVERIFY(view3d->setViewportSize(QSize(1600, 900)));
        QVERIFY(view3d->setAll(
            45.0, QVector3D(0, -900, 700), QVector3D(), QVector3D(0, 0, 1), 1.0, 0.1, 5000.0));
        // Gaps of one to forty objects, growing along the layout.
        QList<Obj> active;
        // The gap is raised before the loop adds it, so the picked indexes run 0, 2, 5, 9, 14 and
        // so on. After a step of 40 it falls back to 1, which also yields neighbours without a
        // gap. Without gaps the step is 1 and all objects are active.
        for (int i = 0, gap = 1; i < kObjects; i += withGaps ? gap : 1) {
            active.append(placed.at(i));
            gap = gap % 40 + 1;
        }
        activate(layout, active);

        // Attached after activate(), so that the log holds signals of the move alone.
        PlacementLog log;
        layout.master->addHandler(&log);
        const QVector3D extra(0, 0, 3);
        QList<int> movedAgain;
        if (observerMovesTheNext) {
            // For an id divisible by 100 the object with the next id is moved while its own signal
            // is still to come. With id 100 the log reads 100, 101, 101: the nested signal first,
            // then the one from the big move. The contains() check covers an id with no member
            // after it.
            log.action = [&](int id) {
                const int next = id + 1;
                if (id % 100 != 0 || movedAgain.contains(id) || !layout.bundle->contains(next))
                    return;
                // Noted before the move, because applyRelative signals at once and the log calls
                // this action again from inside it.
                movedAgain.append(next);
                transferOf(layout.bundle->member(next))
                    ->applyRelative(&extra, nullptr, nullptr, nullptr);
            };
        }
        const QVector3D translation(4, -2, 1);
        ExtIfO3dMasterTransfer(layout.master.data())
            .moveActiveObjects(&translation, nullptr, nullptr);
        layout.master->removeHandler(&log);

        QList<int> expected;
        for (const Obj &object : qAsConst(active)) {
            // An object moved by the observer appears twice in a row, once for the extra move and
            // once for the parallel one.
            if (movedAgain.contains(object->id()))
                expected.append(object->id());
            expected.append(object->id());
        }
        QCOMPARE(log.ids.size(), expected.size());
        QCOMPARE(log.ids, expected);
        QCOMPARE(log.offThread, 0);
        // Makes sure the observer row really caused nested moves; without any, it would pass as a
        // mere repeat of the plain one.
        QCOMPARE(movedAgain.isEmpty(), !observerMovesTheNext);
        // Recomputes the points from the final placements, so the extra moves made by the observer
        // must have reached the screen positions too.
        QCOMPARE(screenPositions(*items), freshScreenPositions(*layout.bundle, *view3d));
        QCoreApplication::processEvents();
        QCOMPARE(log.ids.size(), expected.size());
    }

    void undoMoveOfSeveralObjectsInOneRecord()
    {
        MasterLayout layout;
        const QList<int> names = {MasterLayout::A, MasterLayout::B, MasterLayout::C};
        for (int name : names)
            givePlacement(layout[name], name + 1);
        activate(layout,
                 {layout[MasterLayout::A], layout[MasterLayout::B], layout[MasterLayout::C]});
        const QString before = placements(layout, names);

        const QVector3D offset(1, 2, 3);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 45);
        // The move has to lie between start and end to be recorded. The placements given above
        // come before the start, so they are not part of the step.
        History::recordStart(HistoryRecordMode::Values);
        ExtIfO3dMasterTransfer(layout.master.data()).moveActiveObjects(&offset, nullptr, &rotation);
        History::recordEnd();
        const QString after = placements(layout, names);
        QVERIFY(after != before);

        QVERIFY(History::undo());
        QCOMPARE(placements(layout, names), before);
        // One undo has restored all three objects and nothing is left, which shows that the move
        // made a single record and not one for each object.
        QVERIFY(!History::instance()->undoEnable());
        QVERIFY(History::redo());
        QCOMPARE(placements(layout, names), after);
        // The same holds forwards: a single redo brings back the whole move.
        QVERIFY(!History::instance()->redoEnable());
    }

    void setObjectTransform()
    {
        MasterLayout layout;
        givePlacement(layout[MasterLayout::A], 3);
        // X gets a placement so that its refusal below can only come from not being a member. B is
        // the opposite case, a member without a placement.
        givePlacement(layout[MasterLayout::X], 4);
        ExtIfO3dMasterTransfer transfer(layout.master.data());
        const QVector3D position(5, 6, 7);
        const QVector3D scale(2, 2, 2);

        QVERIFY(!transfer.setObjectTransform(layout[MasterLayout::X]->id(),
                                             &position,
                                             nullptr,
                                             nullptr));
        QVERIFY(!transfer.setObjectTransform(layout[MasterLayout::B]->id(),
                                             &position,
                                             nullptr,
                                             nullptr));
        // Kept for the last check: a null argument means that this part of the placement stays as
        // it is.
        const QQuaternion rotation = transferOf(layout[MasterLayout::A])->rotation();
        QVERIFY(
            transfer.setObjectTransform(layout[MasterLayout::A]->id(), &position, &scale, nullptr));
        const auto changed = transferOf(layout[MasterLayout::A]);
        // The position is where the pivot goes in the world, not an offset. With the pivot of
        // index 3 off the origin the two cannot be confused; the small tolerance is for float
        // rounding.
        QVERIFY((changed->worldCenter() - position).length() < 1e-5f);
        QCOMPARE(changed->scale(), scale);
        QCOMPARE(changed->rotation(), rotation);
    }

    void transformCurrentObjectAnchored_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("withRotation");
        // The flags choose the point that must stay fixed, and they are passed unchanged both to
        // pointOnBox() and to the transform.
        QTest::newRow("scaled about the min corner") << (0x02 | 0x04 | 0x20) << false;
        QTest::newRow("scaled and turned about the top face") << 0x10 << true;
        QTest::newRow("scaled about the pivot") << 0 << false;
    }

    // The chosen point of the box keeps its world place.
    void transformCurrentObjectAnchored()
    {
        QFETCH(int, flags);
        QFETCH(bool, withRotation);
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        const Obj current = layout[MasterLayout::A];
        givePlacement(current, 5);
        giveBox(current);
        const ExtIfCenterPos3d box(current.data());
        // Taken before the transform, as the interface reads the object's present state: the same
        // call after it gives the new place of the same point.
        const QVector3D anchor = box.pointOnBox(flags, true);
        const QVector3D farCorner = box.pointOnBox(0x01 | 0x08 | 0x10, true);
        const QVector3D scaleBefore = transferOf(current)->scale();

        const QVector3D factor(2, 3, 0.5f);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 60);
        QVERIFY(ExtIfO3dMasterTransfer(layout.master.data())
                    .transformCurrentObjectAnchored(nullptr,
                                                    &factor,
                                                    withRotation ? &rotation : nullptr,
                                                    flags));
        // The tolerance is wider than in setObjectTransform(), as the point comes from the box,
        // scale, turn and position together.
        QVERIFY2((box.pointOnBox(flags, true) - anchor).length() < 1e-4f,
                 qPrintable(vectorText(box.pointOnBox(flags, true))));
        // Without this check, a transform that did nothing at all would also keep the anchor in
        // place.
        QVERIFY((box.pointOnBox(0x01 | 0x08 | 0x10, true) - farCorner).length() > 0.1f);
        // The factor multiplies the old scale axis by axis instead of replacing it. Index 5 starts
        // at (1, 1.5, 0.6), so the factor (2, 3, 0.5) gives (2, 4.5, 0.3).
        QCOMPARE(transferOf(current)->scale(), scaleBefore * factor);
    }

    void transformCurrentObjectAnchoredNeedsCurrentWithBox()
    {
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        givePlacement(layout[MasterLayout::A], 5);
        // The box goes to b, which is active but not current. The first call must fail because a
        // has no box, and must not fall back on b.
        giveBox(layout[MasterLayout::B]);
        givePlacement(layout[MasterLayout::B], 6);
        const QVector3D factor(2, 2, 2);
        const QString before = placements(layout, {MasterLayout::A, MasterLayout::B});

        QVERIFY(!ExtIfO3dMasterTransfer(layout.master.data())
                     .transformCurrentObjectAnchored(nullptr, &factor, nullptr, 0));
        // Now there is no current object at all, and the call must be refused for that reason too.
        QVERIFY(layout.state->clearCurrent());
        QVERIFY(!ExtIfO3dMasterTransfer(layout.master.data())
                     .transformCurrentObjectAnchored(nullptr, &factor, nullptr, 0));
        // Both refusals leave the placements untouched, so a false result means that nothing was
        // half applied.
        QCOMPARE(placements(layout, {MasterLayout::A, MasterLayout::B}), before);
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfO3dMasterTransfer)
#include "tst_ExtIfO3dMasterTransfer.moc"
