#include "StandInComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrBundle.h"
#include "framework/ExtPrWriteLocker.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalObserver.h"
#include "framework/TrunkExtObject.h"

#include <QtConcurrent>
#include <QtTest>

#include <stdexcept>

namespace {

// What one signal said, as text: "kind/bits/payload".
class Log : public SignalObserver
{
public:
    Log()
    {
        auto *handler = new SignalHandlerImpl<Log>(this);
        handler->setCallback(&Log::onSignal);
        addHandler(handler);
    }

    bool onSignal(ExtPrBaseObj *, const SignalDataShared &data)
    {
        QString payload;
        if (data->payloadKind() == SignalData::PayloadRaw)
            payload = QString::number(data->payloadId());
        // A shared payload with no ids gives "[]", while a signal without any payload gives an
        // empty string, so the expected texts can tell the two apart.
        if (data->payloadKind() == SignalData::PayloadShared) {
            QStringList ids;
            for (int id : *data->sharedPayload())
                ids.append(QString::number(id));
            payload = "[" + ids.join(',') + "]";
        }
        // The text reads component type id, kind, bits, then the payload after a colon: adding
        // 10003 alone gives "1/0/1:10003".
        entries.append(QStringLiteral("%1/%2/%3:%4")
                           .arg(data->componentTypeId())
                           .arg(data->kind())
                           .arg(data->bits())
                           .arg(payload));
        return true;
    }

    QStringList entries;
};

// The object gets a component of its own, so tests can change a value inside a member and see
// whether its signal reaches the holder.
QSharedPointer<BundleExtObject> item(int id)
{
    auto object = QSharedPointer<BundleExtObject>::create(id);
    object->addComponent(ComponentTypeId::ExtPrCoefficient);
    return object;
}

struct Fixture
{
    Fixture()
    {
        holder->addComponent(ComponentTypeId::ExtPrBundle3d);
        holder->addComponent(ComponentTypeId::ExtPrSettings);
        // The cast gives null unless the component found under this id is a TestBundle, so
        // registerStandIns() must have run before a Fixture is built.
        bundle = qSharedPointerDynamicCast<TestBundle>(
            holder->search(ComponentTypeId::ExtPrBundle3d));
        // Attached last, so nothing signalled while the components were being added ends up in the
        // log.
        holder->addHandler(&log);
    }
    // The log is declared last and therefore destroyed first, while the holder is still alive;
    // detaching it here keeps the holder from calling a dead observer.
    ~Fixture() { holder->removeHandler(&log); }

    QSharedPointer<TrunkExtObject> holder = QSharedPointer<TrunkExtObject>::create();
    QSharedPointer<TestBundle> bundle;
    Log log;
};

// SearchOwnOnly keeps the lookup inside the object. A plain search from a member also reaches
// components of its holder, which would hide a missing one.
QSharedPointer<StandInCoefficient> coefficientOf(const QSharedPointer<BundleExtObject> &object)
{
    return qSharedPointerDynamicCast<StandInCoefficient>(
        object->search(ComponentTypeId::ExtPrCoefficient, 0, SearchOwnOnly));
}

} // namespace

class tst_ExtPrBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerStandIns();
        // duplicateNeedsTheCounter() releases this object and creates it again, because later
        // tests duplicate and copy members too.
        ExtObjectBuilder::createExtObjForAppOption(0);
    }

    // Nine calls leave eight entries: adding an empty list is silent, while removing an unknown id
    // or an empty list is still announced. For adds and removes the third number is the count of
    // ids, and a list keeps the caller's order, here 10002 before 10001.
    void membershipSignals()
    {
        Fixture f;
        f.bundle->addMember(item(10003));
        f.bundle->addMembers({item(10002), item(10001)});
        f.bundle->addMembers({});
        f.bundle->removeMember(10003);
        f.bundle->removeMember(99999);
        f.bundle->removeMembers({});
        f.bundle->removeMembers({10001, 10002});
        f.bundle->addMember(item(10004));
        f.bundle->clearMembers();
        QCOMPARE(f.log.entries,
                 QStringList({"1/0/1:10003",
                              "1/0/2:[10002,10001]",
                              "1/1/1:10003",
                              "1/1/1:99999",
                              "1/1/0:[]",
                              "1/1/2:[10001,10002]",
                              "1/0/1:10004",
                              "1/2/0:"}));
        QVERIFY(f.bundle->isEmpty());
    }

    void membersInIdOrder()
    {
        Fixture f;
        f.bundle->addMembers({item(10030), item(10010), item(10020)});
        QCOMPARE(f.bundle->memberIds(), QList<int>({10010, 10020, 10030}));
        QCOMPARE(f.bundle->members().first()->id(), 10010);
        // membersOf() follows the order asked for, not id order, and leaves out unknown ids:
        // {10030, 555, 10010} gives 10030 and then 10010.
        const auto some = f.bundle->membersOf({10030, 555, 10010});
        QCOMPARE(some.size(), 2);
        QCOMPARE(some.at(0)->id(), 10030);
        QCOMPARE(f.bundle->count(), 3);
        QVERIFY(f.bundle->contains(10020));
        QVERIFY(f.bundle->member(555).isNull());
    }

    // The thread that opened the bracket can still add and query inside it; if these calls waited
    // for the bracket's own lock, the test would hang.
    void queriesInsideAnEditBracket()
    {
        Fixture f;
        f.bundle->beginEdit();
        f.bundle->addMember(item(10090));
        QVERIFY(f.bundle->contains(10090));
        QCOMPARE(f.bundle->memberIds(), QList<int>({10090}));
        f.bundle->endEdit();
        // The lock is free again for another thread.
        QVERIFY(QtConcurrent::run([&] { return f.bundle->contains(10090); }).result());
    }

    // The counts are chosen around the distances 2 and 5. With two members nothing lies ahead,
    // with four only distance 2 finds members, and with nine the first four visits find one at
    // distance 5 as well.
    void visitsLookingAhead_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("fewer than the nearest distance") << 2;
        QTest::newRow("between the distances") << 4;
        QTest::newRow("more than the farthest") << 9;
    }

    void visitsLookingAhead()
    {
        // Each member is visited once, in id order; before each visit the members two and
        // five places further on are looked at, as far as there are any.
        QFETCH(int, count);
        Fixture f;
        QList<QSharedPointer<BundleExtObject>> objects;
        // Added from the largest id down, so a visit in id order cannot come from the order of
        // insertion.
        for (int i = count; i > 0; --i)
            objects.append(item(10100 + i));
        f.bundle->addMembers(objects);
        const QList<int> ids = f.bundle->memberIds();

        QStringList expected;
        for (int i = 0; i < ids.size(); ++i) {
            // For nine members the first round expects "ahead 2: 10103", "ahead 5: 10106" and then
            // "visit 10101": nearer distance first, the visit last.
            for (int distance : {2, 5}) {
                if (i + distance < ids.size())
                    expected << QStringLiteral("ahead %1: %2")
                                    .arg(distance)
                                    .arg(ids.at(i + distance));
            }
            expected << QStringLiteral("visit %1").arg(ids.at(i));
        }
        QStringList seen;
        f.bundle->forEachMemberLookingAhead<2, 5>(
            [&seen](BundleExtObject *object) {
                seen << QStringLiteral("visit %1").arg(object->id());
            },
            [&seen](BundleExtObject *object, int distance) {
                seen << QStringLiteral("ahead %1: %2").arg(distance).arg(object->id());
            });
        QCOMPARE(seen, expected);

        QList<int> visited;
        f.bundle->forEachMember([&visited](BundleExtObject *object) { visited << object->id(); });
        QCOMPARE(visited, ids);
    }

    void otherThreadsReadDuringAVisit()
    {
        // The visit holds the read lock: readers on pool threads are not kept waiting.
        Fixture f;
        f.bundle->addMembers({item(10201), item(10202)});
        int answered = 0;
        f.bundle->forEachMember([&](BundleExtObject *object) {
            const int id = object->id();
            // result() blocks the visiting thread until the pool thread has answered, so a reader
            // kept out by the visit would hang here. Each true adds one to the sum.
            answered += QtConcurrent::run([&f, id] { return f.bundle->contains(id); }).result();
        });
        QCOMPARE(answered, 2);
    }

    // The lookup works both ways: the member reaches the holder's settings, and the holder reaches
    // the member's coefficient when given the member's id.
    void memberFindsHolderComponents()
    {
        Fixture f;
        auto object = item(10040);
        f.bundle->addMember(object);
        QCOMPARE(object->search(ComponentTypeId::ExtPrSettings)->owner(), f.holder.data());
        QCOMPARE(f.holder->search(ComponentTypeId::ExtPrCoefficient, 10040)->owner(), object.data());
        // Removal cuts the signal link but keeps the parent link.
        f.bundle->removeMember(10040);
        QCOMPARE(object->search(ComponentTypeId::ExtPrSettings)->owner(), f.holder.data());
    }

    // The removed member still points to the holder, so the holder's end must clear that link even
    // though the bundle no longer lists the object. Otherwise the search would follow a pointer to
    // a destroyed holder.
    void removedMemberOutlivingItsHolder()
    {
        auto object = item(10095);
        {
            Fixture f;
            f.bundle->addMember(object);
            f.bundle->removeMember(10095);
            QCOMPARE(object->search(ComponentTypeId::ExtPrSettings)->owner(),
                     f.holder.data()); // the link stays
        }
        QVERIFY(object->parentSearcher() == nullptr);
        QVERIFY(object->search(ComponentTypeId::ExtPrSettings).isNull());
    }

    // Adding an object under an id already present displaces the first one. Unlike removeMember(),
    // this cuts the parent link along with the signal link.
    void replacedObjectLosesItsLinks()
    {
        Fixture f;
        auto first = item(10096);
        auto second = item(10096);
        f.bundle->addMember(first);
        f.bundle->addMember(second);
        QCOMPARE(f.bundle->member(10096), second);
        QVERIFY(first->parentSearcher() == nullptr);
        f.log.entries.clear();
        coefficientOf(first)->change(1);
        QVERIFY(f.log.entries.isEmpty());
    }

    void duplicateNeedsTheCounter()
    {
        Fixture f;
        f.bundle->addMember(item(10097));
        // Without this object no copy can be made: both calls return false and the bundle keeps
        // its single member.
        ExtObjectBuilder::releaseExtObjForAppOption(0);
        int newId = -1;
        QList<int> newIds;
        QVERIFY(!f.bundle->duplicateMember(10097, &newId));
        QVERIFY(!f.bundle->duplicateMembers({10097}, &newIds));
        QCOMPARE(f.bundle->count(), 1);
        ExtObjectBuilder::createExtObjForAppOption(0);
        QVERIFY(f.bundle->duplicateMember(10097, &newId));
        QCOMPARE(f.bundle->count(), 2);
    }

    void signalLinksAfterClearAndReAdd()
    {
        Fixture f;
        auto object = item(10050);
        f.bundle->addMember(object);
        f.bundle->clearMembers();
        f.log.entries.clear();
        coefficientOf(object)->change(1);
        QVERIFY(f.log.entries.isEmpty());
        f.bundle->addMember(object);
        f.log.entries.clear();
        coefficientOf(object)->change(2);
        // After the object is added again, change(2) arrives as component type 10, kind 0, bits 2
        // and no payload.
        QCOMPARE(f.log.entries, QStringList({"10/0/2:"}));
    }

    void duplicate()
    {
        Fixture f;
        auto source = item(10060);
        coefficientOf(source)->value = 7;
        f.bundle->addMembers({source, item(10061)});
        f.log.entries.clear();

        int newId = -1;
        QVERIFY(!f.bundle->duplicateMember(555, &newId));
        QCOMPARE(newId, -1);
        QVERIFY(f.bundle->duplicateMember(10060, &newId));
        QVERIFY(newId > 10000 && newId != 10060);
        QCOMPARE(coefficientOf(f.bundle->member(newId))->value, 7);
        // The value is copied but the component is not shared, so changing the copy leaves the
        // source alone.
        QVERIFY(coefficientOf(f.bundle->member(newId)) != coefficientOf(source));

        // The list starts with an entry to show that a failed call empties it. One unknown id
        // refuses the whole batch: 10060 is not copied either, and the count stays at 3.
        QList<int> newIds = {1};
        QVERIFY(!f.bundle->duplicateMembers({10060, 555}, &newIds));
        QVERIFY(newIds.isEmpty());
        QVERIFY(!f.bundle->duplicateMembers({}, &newIds));
        QCOMPARE(f.bundle->count(), 3);

        QVERIFY(f.bundle->duplicateMembers({10061, 10060}, &newIds));
        QCOMPARE(newIds.size(), 2);
        QVERIFY(newIds.at(0) < newIds.at(1)); // the copy of the larger id was made first
        QCOMPARE(coefficientOf(f.bundle->member(newIds.at(1)))->value, 7);
        // Only the two successful calls appear in the log; the refused ones signal nothing.
        QCOMPARE(f.log.entries,
                 QStringList({QStringLiteral("1/0/1:%1").arg(newId),
                              QStringLiteral("1/0/2:[%1,%2]").arg(newIds.at(0)).arg(newIds.at(1))}));
    }

    // A throw between lock and unlock, as an allocation failure inside an edit: the lock is
    // released, and another thread reads and changes the bundle.
    void throwInsideALockedEditReleasesTheLock()
    {
        Fixture f;
        f.bundle->addMember(item(10090));
        bool thrown = false;
        try {
            // Unwinding destroys the locker before the catch block runs, which is what frees the
            // lock. The addMember() below it runs on the thread that already holds that lock.
            const ExtPrWriteLocker locker(f.bundle.data());
            f.bundle->addMember(item(10091));
            throw std::runtime_error("out of memory");
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QFuture<QList<int>> other = QtConcurrent::run([&f] {
            f.bundle->removeMember(10090);
            return f.bundle->memberIds();
        });
        // Polls up to a time limit, so a lock that is still held gives a failed check instead of
        // blocking in result().
        QTRY_VERIFY(other.isFinished());
        QCOMPARE(other.result(), QList<int>({10091}));
    }

    void copyValuesCopiesTheSubtree()
    {
        Fixture source;
        auto parent = item(10070);
        parent->addComponent(ComponentTypeId::ExtPrBundle3d);
        qSharedPointerDynamicCast<TestBundle>(parent->search(ComponentTypeId::ExtPrBundle3d))
            ->addMember(item(10071));
        source.bundle->addMember(parent);

        Fixture target;
        target.bundle->addMember(item(10080));
        target.log.entries.clear();
        // The copy replaces what the target had, so 10080 goes and the count stays at 1. Objects
        // on both levels get new ids, and the log shows one clear followed by one add.
        QVERIFY(target.bundle->copyFrom(source.bundle));
        QCOMPARE(target.bundle->count(), 1);
        const auto copy = target.bundle->members().first();
        QVERIFY(copy->id() != 10070);
        // The holder has a bundle of the same type, so the search is limited to the copy's own
        // components.
        const auto childBundle = qSharedPointerDynamicCast<TestBundle>(
            copy->search(ComponentTypeId::ExtPrBundle3d, 0, SearchOwnOnly));
        QCOMPARE(childBundle->count(), 1);
        QVERIFY(childBundle->memberIds().first() != 10071);
        QCOMPARE(target.log.entries,
                 QStringList({"1/2/0:", QStringLiteral("1/0/1:[%1]").arg(copy->id())}));

        // A copy from itself keeps the members and says nothing.
        const QList<int> before = target.bundle->memberIds();
        target.log.entries.clear();
        QVERIFY(target.bundle->copyFrom(target.bundle));
        QCOMPARE(target.bundle->memberIds(), before);
        QVERIFY(target.log.entries.isEmpty());

        // With nothing to clear and nothing to add, the copy succeeds without a signal.
        Fixture empty;
        Fixture alsoEmpty;
        QVERIFY(empty.bundle->copyFrom(alsoEmpty.bundle));
        QVERIFY(empty.log.entries.isEmpty());
    }
};

// Runs the tests without a GUI application. The moc file is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ExtPrBundle)
#include "tst_ExtPrBundle.moc"
