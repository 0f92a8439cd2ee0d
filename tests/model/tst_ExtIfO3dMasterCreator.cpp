/*
 * Drives ExtIfO3dMasterCreator, which adds, makes, copies and deletes placed objects in a master's
 * bundle and keeps the selection state in step with it. Each test builds a fresh MasterLayout with
 * the objects a, b, c, x and y, calls the creator and compares texts for members, states and sent
 * signals. Undo tests put the call inside a membership record, because only membership is restored
 * by the history, not the selection. The id counter, the history and the design factory are shared
 * by the whole process, so ids are checked relative to a known one and the history is cleared
 * before each row.
 */
#include "MasterLayout.h"

#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/RelayedExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QtTest>

#include <limits>

using Obj = MasterLayout::Obj;
using History = ExtPrHistoryRequest;

namespace {

constexpr int kMembership = HistoryRecordMode::Membership;

// Looks only at the object itself, not at its surroundings, and gives a null pointer when the
// component is not there. Callers use that as a test, as makeObject() does for the camera data.
template<class T>
QSharedPointer<T> own(const Obj &object)
{
    return MasterLayout::ownComponent<T>(object.data());
}

// Draws a number of the placed-object counter: two draws around a call tell how many ids the
// call took.
int drawId()
{
    // The draw uses up an id itself. If a first draw gave 50 and the call in between took 7 ids
    // (51 to 57), the next draw gives 58; if the call took none, it gives 51.
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
    return counter->next(ExtPrCounter::PlacedObjects);
}

// The state function of an edit: every member as name@id:state in id order, the id counted
// from a's, then the current object; or the first broken rule of the layout.
QString stateText(MasterLayout &layout)
{
    // A layout that breaks a rule is reported as such, so the comparison fails with the reason and
    // not with a list of states.
    const QString text = layout.text();
    if (text.startsWith(QLatin1String("broken")))
        return text;
    // Absolute ids depend on how many objects earlier tests have drawn. Counted from a they are
    // stable: the layout's own objects take 0 to 4, and the first object made afterwards gets 5.
    const int base = layout[MasterLayout::A]->id();
    QStringList words;
    for (const Obj &member : layout.bundle->members())
        words.append(QStringLiteral("%1@%2:%3")
                         .arg(layout.nameOfId(member->id()))
                         .arg(member->id() - base)
                         .arg(int(layout.state->stateOf(member))));
    // The current object is kept apart from the members' states and may be missing, in which case
    // the word is "none".
    const Obj current = layout.state->currentObject();
    words.append(QStringLiteral("current ")
                 + (current ? layout.nameOfId(current->id()) : QStringLiteral("none")));
    return words.join(QLatin1Char(' '));
}

// What the user interface does after adding or copying: under one block, everything back to
// basic, then the given objects chosen, made the active set and the first one current.
void makeOnlyActive(MasterLayout &layout, const QList<Obj> &objects)
{
    // The blocker has to live until the last step. It is released at the end of the function, and
    // the whole change then shows up as a single "current, sets" in place of a signal per step.
    const std::unique_ptr<ExtPrStateSignalBlocker> block = layout.state->createSignalBlocker();
    layout.state->clearCurrent();
    // The empty list stands for all objects, not for none: the former active objects a and b end
    // up in the same state as c.
    layout.state->deselect({});
    layout.state->selectObjects(objects);
    layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
    // The list must not be empty, as constFirst() has no element to return then. The object is
    // offered as current only after the conversion has made it active.
    layout.state->setCurrentIfActive(objects.constFirst());
}

// Gives an object of the layout a placement of its own, so that copies can be compared.
void place(const Obj &object, const QVector3D &position, float degrees)
{
    // The component has to be added before own() is dereferenced in the last line, since a lookup
    // without it returns null.
    object->addComponent(ExtPrTransfer3d::typeId());
    // Three different factors, so a copy that mixed up the axes would be noticed.
    const QVector3D scale(1.5f, 2.0f, 0.5f);
    const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, degrees);
    own<ExtPrTransfer3d>(object)->setWorldCenterScaleRotation(&position, &scale, &rotation);
}

// False when either object lacks the transform component, so a copy made without one fails too.
// The values are compared exactly, because a copy has to carry over the same numbers and not
// recompute them.
bool sameTransform(const Obj &a, const Obj &b)
{
    const auto ta = own<ExtPrTransfer3d>(a);
    const auto tb = own<ExtPrTransfer3d>(b);
    return ta && tb && ta->translate() == tb->translate() && ta->scale() == tb->scale()
           && ta->rotation() == tb->rotation() && ta->center() == tb->center();
}

// Used as an index into the objects array in validity(). Both lists must keep the same order, with
// NoObject on the null pointer at the end.
enum Target : int { Master, Member, Relayed, PartOwner, EmptyLevel, NoObject };

// A camera-like object outside the layout that holds its parts in a bundle of its own.
Obj objectWithParts(MasterLayout &layout)
{
    // The result has a bundle of its own but no state component: half of the pair that a creator
    // needs.
    const Obj owner = layout.makeObject("camera");
    owner->addComponent(ExtPrBundle3d::typeId());
    MasterLayout::ownComponent<ExtPrBundle3d>(owner.data())->addMember(layout.makeObject("body"));
    return owner;
}

} // namespace

class tst_ExtIfO3dMasterCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        // The designs go into the factory instance from which makeObject() also takes its
        // reference object. A failed registration stops the run here and not in each later test.
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // Steps of an earlier row would make undoEnable() true and spoil the refusal checks.
    void init() { History::clearAllRecord(true); }

    void cleanupTestCase()
    {
        // Undo steps can be the last owners of made objects, so they are dropped before the
        // factory is destroyed.
        History::clearAllRecord(true);
        Object3dFactory::destroyInstance();
    }

    void validity_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("valid");

        QTest::newRow("master") << int(Master) << int(SearchNormal) << true;
        QTest::newRow("master, own components") << int(Master) << int(SearchOwnOnly) << true;
        // A member does not hold both components itself. The normal search goes on beyond the
        // object and finds the pair at the master; the search limited to own components has to
        // fail in the next row.
        QTest::newRow("member, normal search") << int(Member) << int(SearchNormal) << true;
        QTest::newRow("member, own components") << int(Member) << int(SearchOwnOnly) << false;
        QTest::newRow("relayed object") << int(Relayed) << int(SearchNormal) << true;
        // The bundle is found here but no state, and half a pair does not count as valid.
        QTest::newRow("part bundle without state") << int(PartOwner) << int(SearchOwnOnly) << false;
        QTest::newRow("level without the components")
            << int(EmptyLevel) << int(SearchNormal) << false;
        QTest::newRow("no object") << int(NoObject) << int(SearchNormal) << false;
    }

    void validity()
    {
        QFETCH(int, target);
        QFETCH(int, mode);
        QFETCH(bool, valid);
        MasterLayout layout;
        const QSharedPointer<RelayedExtObject> relayed = ExtObjectBuilder::createRelayedExtObj(
            layout.master);
        const QSharedPointer<TrunkExtObject> emptyLevel = ExtObjectBuilder::createEmptyTrunkExtObj();
        const Obj partOwner = objectWithParts(layout);
        ExtObject *const objects[] = {layout.master.data(),
                                      layout[MasterLayout::A].data(),
                                      relayed.data(),
                                      partOwner.data(),
                                      emptyLevel.data(),
                                      nullptr};

        // Starts from a valid binding on purpose: binding again to an unsuitable object must drop
        // the old pair, not leave the creator working on the former master.
        ExtIfO3dMasterCreator creator(layout.master.data());
        QVERIFY(creator.isValid());
        creator.bind(objects[target], mode);
        QCOMPARE(creator.isValid(), valid);
        QCOMPARE(creator.isNull(), !valid);
        // The constructor without a mode must behave like the normal search, so it is compared in
        // those rows only.
        if (mode == SearchNormal)
            QCOMPARE(ExtIfO3dMasterCreator(objects[target]).isValid(), valid);
    }

    // Neither half of the pair is touched while the other is missing.
    void unboundCreatorRefuses_data()
    {
        QTest::addColumn<bool>("boundToParts");
        QTest::newRow("unbound") << false;
        QTest::newRow("bound to a part bundle") << true;
    }

    void unboundCreatorRefuses()
    {
        QFETCH(bool, boundToParts);
        MasterLayout layout;
        const Obj camera = objectWithParts(layout);
        const auto parts = MasterLayout::ownComponent<ExtPrBundle3d>(camera.data());
        const QList<int> partIds = parts->memberIds();
        // Watches the camera directly, because it stands outside the layout and its signals would
        // not turn up in layout.takeSignals().
        QSignalSpy partSignals(camera.data(), &SignalReceiver::relaySignalToParent);
        ExtIfO3dMasterCreator creator;
        if (boundToParts)
            creator.bind(camera.data(), SearchOwnOnly);

        QCOMPARE(creator.addObject(layout[MasterLayout::X]), 0);
        // The id does belong to the part bundle, so a creator that used the bundle without a state
        // would succeed here and be caught.
        QVERIFY(!creator.removeObject(partIds.constFirst()));
        creator.removeAllObjects();

        QCOMPARE(parts->memberIds(), partIds);
        QCOMPARE(partSignals.count(), 0);
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        QCOMPARE(layout.takeSignals(), QString());
    }

    void addObject_data()
    {
        QTest::addColumn<int>("id"); // 0: no object
        QTest::addColumn<bool>("added");

        QTest::newRow("placed object") << 20001 << true;
        QTest::newRow("id 0") << 0 << false;
        QTest::newRow("negative id") << -5 << false;
        QTest::newRow("no object") << -1 << false;
    }

    // Adding only concerns membership: a success returns the id and sends one signal, a refusal
    // returns 0 and sends nothing. The active set of the setup must stay as it is.
    void addObject()
    {
        QFETCH(int, id);
        QFETCH(bool, added);
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        // An id of -1 in the row selects a null pointer. The rows with 0 and -5 do build objects
        // with these ids, and they are refused for the id.
        const Obj object = id == -1 ? Obj() : ExtObjectBuilder::createBundleExtObj(id);
        // Read before the call, because the object may have a state although it is not a member
        // yet, and adding must not change it.
        const int stateBefore = object ? layout.state->stateOf(object) : 0;
        ExtIfO3dMasterCreator creator(layout.master.data());

        QCOMPARE(creator.addObject(object), added ? id : 0);
        QCOMPARE(layout.takeSignals(), added ? QStringLiteral("add %1").arg(id) : QString());
        QCOMPARE(layout.bundle->count(), added ? 4 : 3);
        if (object)
            QCOMPARE(int(layout.state->stateOf(object)), stateBefore);
    }

    // In the layout texts ^ marks the current object, * a chosen or active one and ~ a hidden one.
    // The signal lists fix the order: the state lets go of the object first, then the bundle
    // removes it, so no listener finds a selected object that is no longer a member.
    void removeObject_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("signalsSent");
        QTest::addColumn<QString>("after");

        QTest::newRow("basic") << int(MasterLayout::Members) << int(MasterLayout::B) << true
                               << "remove b"
                               << "a c";
        QTest::newRow("current of the active set")
            << int(MasterLayout::ActiveABCurrentA) << int(MasterLayout::A) << true
            << "current, sets, remove a"
            << "b* c";
        QTest::newRow("chosen") << int(MasterLayout::ChosenAB) << int(MasterLayout::B) << true
                                << "sets, remove b"
                                << "a* c";
        QTest::newRow("hidden") << int(MasterLayout::HiddenC) << int(MasterLayout::C) << true
                                << "sets, remove c"
                                << "a b";
        // Being unselectable is not part of the signalled sets, so only the removal is announced
        // here, unlike for the hidden object above.
        QTest::newRow("unselectable")
            << int(MasterLayout::UnselectableC) << int(MasterLayout::C) << true << "remove c"
            << "a b";
        QTest::newRow("not a member")
            << int(MasterLayout::ActiveABCurrentA) << int(MasterLayout::X) << false << ""
            << "a^ b* c";
    }

    void removeObject()
    {
        QFETCH(int, setup);
        QFETCH(int, target);
        MasterLayout layout{MasterLayout::Setup(setup)};
        ExtIfO3dMasterCreator creator(layout.master.data());

        // QTEST compares with the column of the given name in the current row, which is why these
        // three columns are not fetched above.
        QTEST(creator.removeObject(layout[target]->id()), "removed");
        QTEST(layout.takeSignals(), "signalsSent");
        QTEST(layout.text(), "after");
    }

    void removeAllObjects()
    {
        // Brings all kinds of state together in one layout: a is current, b active, c hidden and y
        // unselectable. Clearing has to forget each of them.
        MasterLayout layout(MasterLayout::HiddenC);
        layout.state->select(layout[MasterLayout::A]);
        layout.state->select(layout[MasterLayout::B]);
        layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
        layout.state->setCurrentIfActive(layout[MasterLayout::A]);
        const Obj floor = layout[MasterLayout::Y];
        layout.state->addUnselectable(floor);
        layout.bundle->addMember(floor);
        QCOMPARE(layout.text(), QStringLiteral("a^ b* c~ y"));
        layout.takeSignals();
        ExtIfO3dMasterCreator creator(layout.master.data());

        creator.removeAllObjects();

        // State signals may come first in any number, so only the bundle's signals are pinned
        // down: exactly one clear, no separate removals, and the clear as the very last signal.
        const QStringList sent = layout.takeSignals().split(QStringLiteral(", "));
        QCOMPARE(sent.filter(QRegularExpression("^(add|remove|clear)")), QStringList{"clear"});
        QCOMPARE(sent.constLast(), QStringLiteral("clear"));
        QCOMPARE(layout.text(), QString());
        // The object still exists through the local pointer, so it can be asked whether the state
        // has forgotten its unselectable mark.
        QVERIFY(layout.state->isSelectable(floor));
        QVERIFY(!layout.state->currentObject());
    }

    // The nodes column is the number of ids the object takes, itself and its parts together. The
    // components column lists type ids in ascending order.
    void makeObject_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<QList<int>>("components");

        const QList<int> solid{2, 3, 4, 9};
        const QList<int> withParts{1, 2, 3, 4, 9};
        QTest::newRow("camera") << 0 << "Camera::Dome"
                                << "Camera" << true << 7 << QList<int>{1, 2, 3, 4, 9, 13};
        // The same design made with another kind: still 7 nodes, but without the type 13 that the
        // camera row has. The kind decides about that component, not the design.
        QTest::newRow("camera design as a solid") << 3 << "Camera::Dome"
                                                  << "Object" << true << 7 << withParts;
        QTest::newRow("floor plate") << 1 << "Object::BasicPlate"
                                     << "Floor" << false << 1 << solid;
        QTest::newRow("person, placed as designed") << 2 << "Object::HumanBasic"
                                                    << "Object" << false << 1 << solid;
        QTest::newRow("no name") << 3 << "Object::BasicCube"
                                 << "" << true << 1 << solid;
    }

    // A made object is complete but stays outside the layout; nothing in the layout moves.
    void makeObject()
    {
        QFETCH(int, kind);
        QFETCH(QString, design);
        QFETCH(QString, name);
        QFETCH(bool, placed);
        QFETCH(int, nodes);
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        const QString before = stateText(layout);
        // The reference object is created before the first draw below, so ids it may take do not
        // enter the count.
        const Obj designed = Object3dFactory::instance()->create(design, QString());
        const QVector3D position(2.0f, -3.0f, 2.5f);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 30);
        ExtIfO3dMasterCreator creator(layout.master.data());

        const int probe = drawId();
        // Null pointers for position and rotation mean that the placement of the design is kept.
        const Obj object = creator.makeObject(kind,
                                              design,
                                              name,
                                              placed ? &position : nullptr,
                                              placed ? &rotation : nullptr);
        QVERIFY(object);
        QCOMPARE(object->id(), probe + 1);
        // With 7 nodes the object has probe + 1, its parts follow up to probe + 7, and this draw
        // must give probe + 8. A lower or higher number means that ids were shared or wasted.
        QCOMPARE(drawId(), probe + 1 + nodes);
        QTEST(object->components().sortedTypeIds(), "components");
        QCOMPARE(own<ExtPrCommon3d>(object)->objectType(), kind);
        // An empty name is replaced by the last part of the design name plus the id. BasicCube can
        // be written out here because it is the design of the only row without a name.
        QCOMPARE(own<ExtPrCommon3d>(object)->name(),
                 name.isEmpty() ? QStringLiteral("BasicCube%1").arg(object->id()) : name);
        // Floor plates are marked unselectable as soon as they are made, even though the object is
        // not a member yet.
        QCOMPARE(layout.state->isSelectable(object), kind != ExtPrCommon3d::TypeFloorPlate);

        const auto transfer = own<ExtPrTransfer3d>(object);
        const auto designedTransfer = own<ExtPrTransfer3d>(designed);
        QCOMPARE(transfer->scale(), designedTransfer->scale());
        QCOMPARE(transfer->center(), designedTransfer->center());
        // Only position and rotation can be replaced by the caller. Scale and centre, checked
        // above, come from the design in each row.
        QCOMPARE(transfer->worldCenter(), placed ? position : designedTransfer->worldCenter());
        QCOMPARE(transfer->rotation(), placed ? rotation : designedTransfer->rotation());

        const auto geometries = own<ExtPrGeometries3d>(object);
        // The colour equals that of the design, but it is stored as an override on the object.
        QVERIFY(geometries->optionBits() & ExtPrGeometries3d::ColorOverride);
        QCOMPARE(geometries->color(), own<ExtPrGeometries3d>(designed)->color());

        // Entered only for the camera row, as own() gives null for the others. The values must
        // equal those of a freshly constructed component that belongs to no object.
        if (const auto info = own<ExtPrCameraInfo3d>(object)) {
            const ExtPrCameraInfo3d defaults(nullptr);
            QCOMPARE(info->cameraId(), defaults.cameraId());
            QCOMPARE(info->resolutionIndex(), -1);
            QCOMPARE(info->horizontalAngle(), defaults.horizontalAngle());
            QCOMPARE(info->verticalAngle(), defaults.verticalAngle());
            QCOMPARE(info->depressionAngle(), defaults.depressionAngle());
            QCOMPARE(info->closeUpDistance(), defaults.closeUpDistance());
            QCOMPARE(info->horizontalAngleMax(), defaults.horizontalAngleMax());
            QCOMPARE(info->depressionAngleMin(), defaults.depressionAngleMin());
        }

        QCOMPARE(stateText(layout), before);
        QCOMPARE(layout.takeSignals(), QString());
    }

    // The placing tool's road: create inside a membership record, then make the new object
    // the only active one and the current one.
    void createObjectUndoRedo()
    {
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        ExtIfO3dMasterCreator creator(layout.master.data());
        const QString before = stateText(layout);
        // The number after the colon is the raw state. While an active set exists, members outside
        // it show 8; without one they show 1, as in the texts after undo.
        QCOMPARE(before, QStringLiteral("a@0:4100 b@1:4 c@2:8 current a"));
        const QVector3D position(1.0f, 1.0f, 2.5f);

        History::recordStart(kMembership);
        const int id = creator.createObject(0, "Camera::Dome", "Camera", &position);
        History::recordEnd();
        // y is the last object the layout makes, and nothing draws an id in between, so the new
        // camera gets the very next one.
        QCOMPARE(id, layout[MasterLayout::Y]->id() + 1);
        const Obj camera = layout.bundle->member(id);
        QVERIFY(camera);
        // Done after the record is closed, so the selection is not part of the undo step.
        makeOnlyActive(layout, {camera});
        const QString after = stateText(layout);
        QCOMPARE(after, QStringLiteral("a@0:8 b@1:8 c@2:8 copy1@5:4100 current copy1"));
        QCOMPARE(layout.takeSignals(), QStringLiteral("add copy1, current, sets"));

        QVERIFY(History::undo());
        // Undo takes the camera out, and with it the only active and current object. The earlier
        // selection of a and b does not come back, and with no active set left the three members
        // fall from 8 to 1.
        QCOMPARE(stateText(layout), QStringLiteral("a@0:1 b@1:1 c@2:1 current none"));
        QCOMPARE(layout.takeSignals(), QStringLiteral("current, sets, remove copy1"));

        QVERIFY(History::redo());
        QCOMPARE(stateText(layout), QStringLiteral("a@0:1 b@1:1 c@2:1 copy1@5:1 current none"));
        QCOMPARE(layout.takeSignals(), QStringLiteral("add copy1"));
        // Redo brings back the same object, not a new one made from the design, so its components
        // and its position are still there.
        QCOMPARE(layout.bundle->member(id), camera);
        QVERIFY(own<ExtPrCameraInfo3d>(camera));
        QCOMPARE(own<ExtPrTransfer3d>(camera)->worldCenter(), position);
    }

    void duplicateActiveObjectsUndoRedo()
    {
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        // The two placements differ in position and angle, so a copy that took its transform from
        // the wrong original would be found. The signals caused by placing are dropped afterwards.
        place(layout[MasterLayout::A], {1, 2, 0}, 30);
        place(layout[MasterLayout::B], {-4, 0.5f, 1}, -75);
        layout.takeSignals();
        ExtIfO3dMasterCreator creator(layout.master.data());
        const QString before = stateText(layout);
        QCOMPARE(before, QStringLiteral("a@0:4100 b@1:4 c@2:8 current a"));

        History::recordStart(kMembership);
        const MiIdList copies = creator.duplicateActiveObjects();
        History::recordEnd();
        const int base = layout[MasterLayout::A]->id();
        // The copies come in the order of the originals, a before b, and take one id each: offsets
        // 5 and 6 after the layout's own 0 to 4.
        QCOMPARE(copies, (MiIdList{base + 5, base + 6}));
        const QString after = stateText(layout);
        // The copies join as plain members. The originals stay active and a stays current until
        // the user interface selects otherwise.
        QCOMPARE(after, QStringLiteral("a@0:4100 b@1:4 c@2:8 copy1@5:8 copy2@6:8 current a"));
        QCOMPARE(layout.takeSignals(), QStringLiteral("add copy1 copy2"));
        const Obj copyOfA = layout.bundle->member(copies.at(0));
        const Obj copyOfB = layout.bundle->member(copies.at(1));
        QVERIFY(sameTransform(copyOfA, layout[MasterLayout::A]));
        QVERIFY(sameTransform(copyOfB, layout[MasterLayout::B]));

        QVERIFY(History::undo());
        QCOMPARE(stateText(layout), before);
        // The duplication announces both copies in one signal, whereas undo and redo announce one
        // object at a time.
        QCOMPARE(layout.takeSignals(), QStringLiteral("remove copy1, remove copy2"));

        QVERIFY(History::redo());
        QCOMPARE(stateText(layout), after);
        QCOMPARE(layout.takeSignals(), QStringLiteral("add copy1, add copy2"));
        QCOMPARE(layout.bundle->member(copies.at(0)), copyOfA);
    }

    void deleteActiveObjectsUndoRedo()
    {
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        ExtIfO3dMasterCreator creator(layout.master.data());
        QCOMPARE(stateText(layout), QStringLiteral("a@0:4100 b@1:4 c@2:8 current a"));

        History::recordStart(kMembership);
        creator.deleteActiveObjects();
        History::recordEnd();
        const QString after = stateText(layout);
        QCOMPARE(after, QStringLiteral("c@2:1 current none"));
        // The state is emptied before the bundle removes both objects with a single signal. c then
        // shows 1, because no active set is left.
        QCOMPARE(layout.takeSignals(), QStringLiteral("current, sets, remove a b"));

        QVERIFY(History::undo());
        // The deleted objects return as members in the basic state. Their former active and
        // current marks are not restored.
        QCOMPARE(stateText(layout), QStringLiteral("a@0:1 b@1:1 c@2:1 current none"));
        QCOMPARE(layout.takeSignals(), QStringLiteral("add a, add b"));

        QVERIFY(History::redo());
        QCOMPARE(stateText(layout), after);
        QCOMPARE(layout.takeSignals(), QStringLiteral("remove a, remove b"));
    }

    // Every refusal leaves the layout, the signals, the counter and the history untouched.
    void refusals_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("bound");

        // Most rows start from a valid active set, so that the named cause is the only reason for
        // the refusal.
        const int active = MasterLayout::ActiveABCurrentA;
        QTest::newRow("unknown design") << active << int(Create) << true;
        QTest::newRow("unknown design, made only") << active << int(Make) << true;
        QTest::newRow("non-finite position") << active << int(CreateAtNan) << true;
        QTest::newRow("rotation of length 0") << active << int(CreateTurnedByZero) << true;
        QTest::newRow("unbound, create") << active << int(CreateCube) << false;
        QTest::newRow("unbound, duplicate") << active << int(Duplicate) << false;
        QTest::newRow("unbound, delete") << active << int(Delete) << false;
        QTest::newRow("nothing chosen, duplicate")
            << int(MasterLayout::Members) << int(Duplicate) << true;
        QTest::newRow("nothing chosen, delete")
            << int(MasterLayout::Members) << int(Delete) << true;
        // Being chosen is not enough: the two operations act on the active set, which stays empty
        // until a choice is converted.
        QTest::newRow("plain choice, duplicate")
            << int(MasterLayout::ChosenAB) << int(Duplicate) << true;
        QTest::newRow("plain choice, delete") << int(MasterLayout::ChosenAB) << int(Delete) << true;
        // One active object that is no member spoils the whole call. The member a is not copied or
        // deleted on its own either.
        QTest::newRow("active non-member, duplicate") << kActiveWithX << int(Duplicate) << true;
        QTest::newRow("active non-member, delete") << kActiveWithX << int(Delete) << true;
    }

    void refusals()
    {
        QFETCH(int, setup);
        QFETCH(int, operation);
        QFETCH(bool, bound);
        // kActiveWithX is no value of MasterLayout::Setup, so it is replaced by Members before the
        // cast and the active set is built by hand below.
        MasterLayout layout{
            MasterLayout::Setup(setup == kActiveWithX ? MasterLayout::Members : setup)};
        if (setup == kActiveWithX) {
            layout.state->select(layout[MasterLayout::A]);
            layout.state->select(layout[MasterLayout::X]);
            layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
            layout.takeSignals();
        }
        ExtIfO3dMasterCreator creator;
        if (bound)
            creator.bind(layout.master.data(), SearchNormal);
        const QString before = stateText(layout);
        // One coordinate that is not a number is enough to reject the position. The quaternion
        // below has length 0 and so describes no rotation.
        const QVector3D nowhere(std::numeric_limits<float>::quiet_NaN(), 0, 0);
        const QQuaternion zero(0, 0, 0, 0);
        const int probe = drawId();

        // The record is opened and closed around the refused call as in real use. Nothing may be
        // noted in it, so no undo step is offered at the end.
        History::recordStart(kMembership);
        switch (operation) {
        case Create:
            QCOMPARE(creator.createObject(3, "Object::NoSuchThing", "Object"), 0);
            break;
        case Make:
            QVERIFY(!creator.makeObject(0, "Camera::NoSuchThing", "Camera"));
            break;
        case CreateAtNan:
            QCOMPARE(creator.createObject(3, "Object::BasicCube", "Object", &nowhere), 0);
            break;
        case CreateTurnedByZero:
            QCOMPARE(creator.createObject(3, "Object::BasicCube", "Object", nullptr, &zero), 0);
            break;
        case CreateCube:
            QCOMPARE(creator.createObject(3, "Object::BasicCube", "Object"), 0);
            break;
        case Duplicate:
            QCOMPARE(creator.duplicateActiveObjects(), MiIdList());
            break;
        case Delete:
            creator.deleteActiveObjects();
            break;
        }
        History::recordEnd();

        // The very next number: a refusal must come before any id is drawn, not after a half-made
        // object has used some up.
        QCOMPARE(drawId(), probe + 1);
        QCOMPARE(stateText(layout), before);
        QCOMPARE(layout.takeSignals(), QString());
        QVERIFY(!History::instance()->undoEnable());
    }

private:
    // Stored as an int in the rows, with one case for each value in the switch of refusals(). A
    // new operation needs a case there, or its row would pass without calling the creator.
    enum Operation : int {
        Create,
        Make,
        CreateAtNan,
        CreateTurnedByZero,
        CreateCube,
        Duplicate,
        Delete
    };
    // A setup of this test only: a and x (not a member) form the active set.
    static constexpr int kActiveWithX = 100;
};

// Runs on a QCoreApplication, so objects are made and compared without a window or a display.
QTEST_GUILESS_MAIN(tst_ExtIfO3dMasterCreator)

#include "tst_ExtIfO3dMasterCreator.moc"
