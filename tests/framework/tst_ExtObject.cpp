/*
 * Exercises component lookup, copying and signal relay on small object trees. Most tests call
 * buildTree(), which links two trunk levels by relay target and two bundle objects by membership,
 * then search from one of the four and identify the result by its owner. Searches climb from
 * member to holder and from a trunk to its relay target, and descend only into a member whose id
 * equals the requester. Other tests count relayed signals or keep a component longer than its
 * object, to check that no link is lost, doubled or left dangling.
 */
#include "StandInComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrBundle.h"
#include "framework/NullExtObject.h"
#include "framework/RelayedExtObject.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalObserver.h"
#include "framework/TrunkExtObject.h"

#include <QtTest>

namespace {

// A master level (bundle 1, coefficient 10) under a document level (floor 11) with one
// placed object (id 20001, floor 11 of its own) that holds a part (id 20002, view 5).
struct Tree
{
    // The four pointers share ownership, so a test must keep its Tree alive while it uses raw
    // pointers taken from it.
    QSharedPointer<TrunkExtObject> doc;
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<BundleExtObject> placed;
    QSharedPointer<BundleExtObject> part;
};

Tree buildTree()
{
    Tree t;
    t.doc = QSharedPointer<TrunkExtObject>::create();
    t.doc->addComponent(ComponentTypeId::ExtPrFloor);
    t.master = QSharedPointer<TrunkExtObject>::create(t.doc);
    t.master->addComponent(ComponentTypeId::ExtPrBundle3d);
    t.master->addComponent(ComponentTypeId::ExtPrCoefficient);
    t.placed = QSharedPointer<BundleExtObject>::create(20001);
    t.placed->addComponent(ComponentTypeId::ExtPrBundle3d);
    t.placed->addComponent(ComponentTypeId::ExtPrSettings);
    t.part = QSharedPointer<BundleExtObject>::create(20002);
    t.part->addComponent(ComponentTypeId::ExtPr3dView);
    // A member can be added only through the holder's bundle, so that component has to exist
    // first. The own-only search makes sure the bundle is this object's and not one from a level
    // above.
    qSharedPointerDynamicCast<TestBundle>(
        t.placed->search(ComponentTypeId::ExtPrBundle3d, 0, SearchOwnOnly))
        ->addMember(t.part);
    qSharedPointerDynamicCast<TestBundle>(
        t.master->search(ComponentTypeId::ExtPrBundle3d, 0, SearchOwnOnly))
        ->addMember(t.placed);
    return t;
}

class Counter : public SignalObserver
{
public:
    bool onSignal(ExtPrBaseObj *, const SignalDataShared &)
    {
        ++count;
        return true;
    }
    // The relay tests expect exactly 1 after one change: 0 would mean a lost connection, 2 a
    // doubled one.
    int count = 0;
};

// Attaches a fresh counter to the object and hands it to the caller, who owns it. The callers keep
// it in a unique_ptr and call removeHandler() before it is destroyed, so that the object is not
// left with a pointer to a dead counter.
Counter *observe(ExtObject *object)
{
    auto *counter = new Counter;
    auto *handler = new SignalHandlerImpl<Counter>(counter);
    handler->setCallback(&Counter::onSignal);
    counter->addHandler(handler);
    object->addHandler(counter);
    return counter;
}

} // namespace

class tst_ExtObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStandIns(); }

    // The mode column holds raw numbers. As the rows show, 0 climbs and may descend by requester,
    // 1 stays in the object itself, 2 climbs without descending, and 3 does not climb out of a
    // member. An empty last column means that nothing may be found.
    void search_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("requester");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("found");

        QTest::newRow("own component") << "placed" << 15 << 0 << 0 << "placed";
        QTest::newRow("item climbs to master") << "placed" << 10 << 0 << 0 << "master";
        // Three steps up: part has only 5, placed has 1 and 15, master has 1 and 10, and doc
        // finally has 11.
        QTest::newRow("item climbs to document") << "part" << 11 << 0 << 0 << "doc";
        QTest::newRow("upward from part") << "part" << 10 << 0 << 2 << "master";
        QTest::newRow("own only misses") << "part" << 10 << 0 << 1 << "";
        QTest::newRow("in member does not climb") << "part" << 10 << 0 << 3 << "";
        // Requester 20001 equals the id of master's member placed, so that member is asked and its
        // own 15 is returned.
        QTest::newRow("master descends by requester") << "master" << 15 << 20001 << 0 << "placed";
        // Part does hold type 5, but master's bundle lists only placed, id 20001. Requester 20002
        // matches no direct member, so the search never gets down to part.
        QTest::newRow("descent is one level per member") << "master" << 5 << 20002 << 0 << "";
        QTest::newRow("master without requester") << "master" << 5 << 0 << 0 << "";
        // In mode 2 the requester does not matter: master can only go on to doc, which has no 5.
        QTest::newRow("master upward does not descend") << "master" << 5 << 20002 << 2 << "";
        QTest::newRow("document level has floor") << "doc" << 11 << 0 << 0 << "doc";
        QTest::newRow("nothing anywhere") << "part" << 7 << 0 << 0 << "";
    }

    void search()
    {
        QFETCH(QString, start);
        QFETCH(int, typeId);
        QFETCH(int, requester);
        QFETCH(int, mode);
        QFETCH(QString, found);

        // The table below holds raw pointers, so the tree has to stay in scope until the last
        // comparison.
        const Tree t = buildTree();
        const QHash<QString, ExtObject *> objects = {{"doc", t.doc.data()},
                                                     {"master", t.master.data()},
                                                     {"placed", t.placed.data()},
                                                     {"part", t.part.data()}};
        const QSharedPointer<ExtPrBaseObj> result = objects[start]->search(typeId, requester, mode);
        if (found.isEmpty()) {
            QVERIFY(result.isNull());
        } else {
            QVERIFY(!result.isNull());
            // Comparing owners shows which level answered, which a check for a non-null result
            // would not.
            QCOMPARE(result->owner(), objects[found]);
        }
    }

    void itemUsesOwnIdAsRequester()
    {
        // A placed object's search for a component its part holds: the placed object's
        // own id is the requester, so the part (another id) is not asked.
        const Tree t = buildTree();
        QVERIFY(t.placed->search(ComponentTypeId::ExtPr3dView).isNull());
        // With the part's id given explicitly, the placed object's bundle does ask the part, which
        // owns the view.
        QVERIFY(!t.placed->search(ComponentTypeId::ExtPr3dView, 20002).isNull());
    }

    void tableFindIsTheOwnOnlySearch()
    {
        // In place of a search of the object's own components: the same component for every
        // type id, none for what only a member or the levels above hold.
        const Tree t = buildTree();
        // The bound is inclusive, so the None id is compared as well.
        for (int typeId = 0; typeId <= ComponentTypeId::None; ++typeId) {
            QCOMPARE(t.placed->components().find(typeId),
                     t.placed->search(typeId, 0, SearchOwnOnly).data());
        }
        QVERIFY(!t.placed->components().find(ComponentTypeId::ExtPr3dView));
        QVERIFY(!t.placed->components().find(ComponentTypeId::ExtPrCoefficient));
        QVERIFY(t.placed->components().find(ComponentTypeId::ExtPrSettings));
        QVERIFY(t.placed->components().find(ComponentTypeId::ExtPrBundle3d));
    }

    void relayedAndNullObjects()
    {
        const Tree t = buildTree();
        // The relayed object passes a normal search on to master, which climbs to doc for the
        // floor. It has no components of its own, so the own-only search on the next lines finds
        // nothing.
        auto relayed = ExtObjectBuilder::createRelayedExtObj(t.master);
        QCOMPARE(relayed->search(ComponentTypeId::ExtPrFloor)->owner(), t.doc.data());
        QVERIFY(relayed->search(ComponentTypeId::ExtPrFloor, 0, SearchOwnOnly).isNull());
        // An empty target is allowed and gives an empty result.
        QVERIFY(
            ExtObjectBuilder::createRelayedExtObj({})->search(ComponentTypeId::ExtPrFloor).isNull());

        auto null = ExtObjectBuilder::getNullExtObj();
        // Both calls must return the same shared object, not two equal ones.
        QCOMPARE(null, ExtObjectBuilder::getNullExtObj());
        for (int typeId = 0; typeId <= 16; ++typeId) {
            for (int mode = 0; mode <= 3; ++mode)
                QVERIFY(null->search(typeId, 0, mode).isNull());
        }
    }

    void addComponentOnce()
    {
        BundleExtObject object(20010);
        QVERIFY(object.addComponent(ComponentTypeId::ExtPrCoefficient));
        // Kept to prove that the refused second add leaves the first component in place instead of
        // replacing it.
        const auto first = object.search(ComponentTypeId::ExtPrCoefficient);
        QVERIFY(!object.addComponent(ComponentTypeId::ExtPrCoefficient));
        QCOMPARE(object.search(ComponentTypeId::ExtPrCoefficient), first);
        QVERIFY(
            !object.addComponent(ComponentTypeId::ExtPrLayoutable)); // no class registered under 7
        QVERIFY(object.search(ComponentTypeId::ExtPrLayoutable).isNull());
    }

    void copyComponentsIsDeep()
    {
        BundleExtObject source(20011);
        source.addComponent(ComponentTypeId::ExtPrSettings);
        source.addComponent(ComponentTypeId::ExtPr3dView);
        qSharedPointerDynamicCast<StandInSettings>(source.search(ComponentTypeId::ExtPrSettings))
            ->value
            = 42;

        BundleExtObject copy(20012);
        // The floor exists only in the target, so its absence afterwards shows that copying
        // replaces the whole set and does not merge into it.
        copy.addComponent(ComponentTypeId::ExtPrFloor);
        copy.copyComponentsFrom(source);
        QVERIFY(copy.search(ComponentTypeId::ExtPrFloor, 0, SearchOwnOnly).isNull());
        const auto copied = qSharedPointerDynamicCast<StandInSettings>(
            copy.search(ComponentTypeId::ExtPrSettings));
        QVERIFY(copied);
        // The copy must be a separate component with the same value, owned by the target. Sharing
        // the source's instance would let a change in one object show up in the other.
        QVERIFY(copied != source.search(ComponentTypeId::ExtPrSettings));
        QCOMPARE(copied->value, 42);
        QCOMPARE(copied->owner(), &copy);
        // View 5 and settings 15 came from the source, and floor 11 is gone.
        QCOMPARE(copy.components().sortedTypeIds(), QList<int>({5, 15}));
    }

    // Copying replaces the target's components, so with source and target the same object,
    // clearing first would destroy what is about to be copied. The test therefore expects the very
    // same instances afterwards, not equal copies.
    void copyFromItselfChangesNothing()
    {
        const Tree t = buildTree();
        BundleExtObject object(20013);
        object.addComponent(ComponentTypeId::ExtPrSettings);
        object.addComponent(ComponentTypeId::ExtPr3dView);
        const auto settings = object.search(ComponentTypeId::ExtPrSettings);
        qSharedPointerDynamicCast<StandInSettings>(settings)->value = 42;
        object.copyComponentsFrom(object);
        QCOMPARE(object.components().sortedTypeIds(),
                 QList<int>({ComponentTypeId::ExtPr3dView, ComponentTypeId::ExtPrSettings}));
        QCOMPARE(object.search(ComponentTypeId::ExtPrSettings), settings);
        QCOMPARE(qSharedPointerDynamicCast<StandInSettings>(settings)->value, 42);

        // A trunk also has a relay target and a signal connection to it, and both must survive a
        // self-copy.
        auto level = QSharedPointer<TrunkExtObject>::create(t.master);
        level->addComponent(ComponentTypeId::ExtPr3dView);
        const auto view = level->search(ComponentTypeId::ExtPr3dView, 0, SearchOwnOnly);
        level->copyFrom(*level);
        QCOMPARE(level->relayTarget(), t.master);
        QCOMPARE(level->search(ComponentTypeId::ExtPr3dView, 0, SearchOwnOnly), view);
        std::unique_ptr<Counter> counter(observe(level.data()));
        qSharedPointerDynamicCast<StandInCoefficient>(
            t.master->search(ComponentTypeId::ExtPrCoefficient))
            ->change(1);
        QCOMPARE(counter->count, 1);
        // The counter is destroyed before the level, because it was declared later, so it has to
        // be detached here first.
        level->removeHandler(counter.get());
    }

    // Copying a trunk duplicates its components but shares its relay target. The offscreen level
    // gets a view of its own, yet still reaches the floor by way of master and doc.
    void trunkCopyTakesRelayTarget()
    {
        const Tree t = buildTree();
        auto view = QSharedPointer<TrunkExtObject>::create(t.master);
        view->addComponent(ComponentTypeId::ExtPr3dView);
        auto offscreen = ExtObjectBuilder::createEmptyTrunkExtObj();
        offscreen->copyFrom(*view);
        QCOMPARE(offscreen->relayTarget(), t.master);
        QVERIFY(offscreen->search(ComponentTypeId::ExtPr3dView)
                != view->search(ComponentTypeId::ExtPr3dView));
        QCOMPARE(offscreen->search(ComponentTypeId::ExtPrFloor)->owner(), t.doc.data());
    }

    void relayReplacedBySameTargetConnectsOnce()
    {
        const Tree t = buildTree();
        auto view = QSharedPointer<TrunkExtObject>::create(t.master);
        auto copy = QSharedPointer<TrunkExtObject>::create(t.master);
        // The target is already master, and both copies set it to master again. If each assignment
        // added a connection without dropping the old one, a single change would be counted three
        // times.
        copy->copyFrom(*view);
        copy->copyFrom(*view);
        std::unique_ptr<Counter> counter(observe(copy.data()));
        qSharedPointerDynamicCast<StandInCoefficient>(
            t.master->search(ComponentTypeId::ExtPrCoefficient))
            ->change(1);
        QCOMPARE(counter->count, 1);
        copy->removeHandler(counter.get());
    }

    // Component pointers are shared, so one can live longer than the object that owned it. The
    // object must clear the owner link as it goes, or the next change would signal through a
    // dangling pointer.
    void componentOutlivingItsObjectSendsNothing()
    {
        QSharedPointer<StandInCoefficient> kept;
        {
            auto object = QSharedPointer<BundleExtObject>::create(20013);
            object->addComponent(ComponentTypeId::ExtPrCoefficient);
            kept = qSharedPointerDynamicCast<StandInCoefficient>(
                object->search(ComponentTypeId::ExtPrCoefficient));
            QCOMPARE(kept->owner(), object.data());
        }
        QVERIFY(kept->owner() == nullptr);
        kept->change(3); // must not reach the destroyed object
        QCOMPARE(kept->value, 3);

        // A component built without an owner takes the same path: the value changes and there is
        // nobody to tell.
        StandInCoefficient orphan(nullptr);
        orphan.change(4);
        QCOMPARE(orphan.value, 4);
    }

    // The test keeps the bundle alive after its holder is gone, so the member cannot count on the
    // bundle's destruction to reset its parent link.
    void bundleKeptAfterHolderLeavesNoStaleParent()
    {
        QSharedPointer<TestBundle> bundle;
        QSharedPointer<BundleExtObject> member = QSharedPointer<BundleExtObject>::create(20020);
        {
            auto holder = QSharedPointer<BundleExtObject>::create(20021);
            holder->addComponent(ComponentTypeId::ExtPrBundle3d);
            holder->addComponent(ComponentTypeId::ExtPrCoefficient);
            bundle = qSharedPointerDynamicCast<TestBundle>(
                holder->search(ComponentTypeId::ExtPrBundle3d));
            bundle->addMember(member);
            // Confirms that the link works first, since otherwise the empty result after the scope
            // would prove nothing.
            QVERIFY(!member->search(ComponentTypeId::ExtPrCoefficient).isNull());
        }
        QVERIFY(member->parentSearcher() == nullptr);
        QVERIFY(member->search(ComponentTypeId::ExtPrCoefficient).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_ExtObject)
#include "tst_ExtObject.moc"
