/*
 * Makes scripted membership changes to a bundle, then steps the history back and forth and
 * compares the layout's text, ids, object instances and signals. A data row names an Edit value,
 * edit() turns it into bundle or creator calls, and recordEdit() wraps those calls in one record.
 * The history outlives the layouts and is shared by the tests, so it is emptied before each row,
 * while each test builds its own MasterLayout. Later tests cover which record modes count, how
 * long steps keep objects alive, lock order, and bundles whose master is absent or gone.
 */
#include "MasterLayout.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundle3d.h"
#include "model/ModelComponents.h"

#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

using History = ExtPrHistoryRequest;
using Obj = MasterLayout::Obj;

namespace {

constexpr int kMembership = HistoryRecordMode::Membership;
constexpr int kProperties = HistoryRecordMode::Values;
constexpr int kPropertiesSeparate = HistoryRecordMode::ValuesSeparate;

// The letters in a name give the order in which the objects are passed or changed, so AddYX passes
// y before x. Data rows carry the values in int columns and the tests cast them back.
enum Edit : int {
    AddX,
    AddYX,
    AddXInsideEdit,
    RemoveB,
    RemoveAC,
    RemoveAB,
    Clear,
    RemoveAll,
    AddXRemoveAAddYRemoveX,
    AddXRemoveX,
    RemoveX,
    DuplicateA,
    DuplicateCA,
    DuplicateAX,
};

// QVERIFY and QCOMPARE return from this function only. After a failure here the test is marked as
// failed, but the caller still carries on with its next statement.
void edit(MasterLayout &layout, Edit edit)
{
    ExtPrBundle3d &bundle = *layout.bundle;
    ExtIfO3dMasterCreator creator(layout.master.data());
    const int a = layout[MasterLayout::A]->id();
    const int b = layout[MasterLayout::B]->id();
    const int c = layout[MasterLayout::C]->id();
    const int x = layout[MasterLayout::X]->id();
    QList<int> newIds;
    switch (edit) {
    case AddX:
        bundle.addMember(layout[MasterLayout::X]);
        break;
    case AddYX:
        // Y is passed before X, yet the rows expect "a b c x y", so a bundle that kept the
        // argument order would fail.
        bundle.addMembers({layout[MasterLayout::Y], layout[MasterLayout::X]});
        break;
    case AddXInsideEdit:
        bundle.beginEdit();
        bundle.addMember(layout[MasterLayout::X]);
        bundle.endEdit();
        break;
    case RemoveB:
        bundle.removeMember(b);
        break;
    case RemoveAC:
        bundle.removeMembers({a, c});
        break;
    // Two separate creator calls, which together must form one step: a single undo brings back
    // both a and b.
    case RemoveAB:
        creator.removeObject(a);
        creator.removeObject(b);
        break;
    case Clear:
        bundle.clearMembers();
        break;
    case RemoveAll:
        creator.removeAllObjects();
        break;
    // Within the record x comes and goes, so the net change is a removed and y added: "a b c"
    // becomes "b c y", and undo must not mention x.
    case AddXRemoveAAddYRemoveX:
        creator.addObject(layout[MasterLayout::X]);
        creator.removeObject(a);
        creator.addObject(layout[MasterLayout::Y]);
        creator.removeObject(x);
        break;
    case AddXRemoveX:
        bundle.addMember(layout[MasterLayout::X]);
        bundle.removeMember(x);
        break;
    case RemoveX:
        bundle.removeMember(x);
        break;
    case DuplicateA:
        // The null argument covers a caller that does not want the id of the copy.
        QVERIFY(bundle.duplicateMember(a, nullptr));
        break;
    case DuplicateCA:
        QVERIFY(bundle.duplicateMembers({c, a}, &newIds));
        QCOMPARE(newIds.size(), 2);
        // The sources are given as c, a, but the ids of the copies must still come back in
        // ascending order.
        QVERIFY(newIds.at(0) < newIds.at(1));
        break;
    case DuplicateAX:
        // x is not a member in this setup, so the whole call must fail. The row expects "a b c"
        // afterwards, which means that a must not be copied on its own either.
        QVERIFY(!bundle.duplicateMembers({a, x}, &newIds));
        break;
    }
}

// The record is closed even when a check inside edit() fails, because that check only leaves
// edit(). An open record would otherwise leak into the following steps of the test.
void recordEdit(MasterLayout &layout, Edit change, int mode = kMembership)
{
    History::recordStart(mode);
    edit(layout, change);
    History::recordEnd();
}

// undone is null where the record leaves no step.
void membershipRow(const char *name,
                   MasterLayout::Setup setup,
                   Edit edit,
                   const char *before,
                   const char *after,
                   const char *undone)
{
    // The last column is needed because QString turns both a null pointer and "" into an empty
    // text. "add to an empty bundle" expects "" after undo and does leave a step, while the null
    // rows leave none.
    QTest::newRow(name) << int(setup) << int(edit) << QString(before) << QString(after)
                        << QString(undone) << (undone != nullptr);
}

// Pushes one more step onto the history. Each call makes a new object, so each one really changes
// the membership and cannot cancel out an earlier call.
void recordAddition(MasterLayout &layout)
{
    History::recordStart(kMembership);
    layout.bundle->addMember(layout.makeObject("filler"));
    History::recordEnd();
}

} // namespace

class tst_ExtPrBundle3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Without this, a step left by an earlier row would make undo available in the rows that
    // expect no step, and would shift the count in the ten-step test.
    void init() { History::clearAllRecord(true); }

    void undoAndRedoMembership_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("undone");
        QTest::addColumn<bool>("recorded");

        membershipRow("add one", MasterLayout::Members, AddX, "a b c", "a b c x", "a b c");
        membershipRow("add to an empty bundle", MasterLayout::Empty, AddX, "", "x", "");
        membershipRow("add several", MasterLayout::Members, AddYX, "a b c", "a b c x y", "a b c");
        membershipRow("add inside an edit bracket",
                      MasterLayout::Members,
                      AddXInsideEdit,
                      "a b c",
                      "a b c x",
                      "a b c");
        membershipRow("remove one", MasterLayout::Members, RemoveB, "a b c", "a c", "a b c");
        membershipRow("remove several", MasterLayout::Members, RemoveAC, "a b c", "b", "a b c");
        // Undo restores membership but not the selection: a and b come back without the ^ and *
        // marks they had before.
        membershipRow("remove the active set, back unselected",
                      MasterLayout::ActiveABCurrentA,
                      RemoveAB,
                      "a^ b* c",
                      "c",
                      "a b c");
        membershipRow("clear", MasterLayout::Members, Clear, "a b c", "", "a b c");
        membershipRow("remove all with a selection",
                      MasterLayout::ActiveABCurrentA,
                      RemoveAll,
                      "a^ b* c",
                      "",
                      "a b c");
        membershipRow("several changes in one record",
                      MasterLayout::Members,
                      AddXRemoveAAddYRemoveX,
                      "a b c",
                      "b c y",
                      "a b c");
        membershipRow("copy one", MasterLayout::Members, DuplicateA, "a b c", "a b c copy1", "a b c");
        membershipRow("copy several",
                      MasterLayout::Members,
                      DuplicateCA,
                      "a b c",
                      "a b c copy1 copy2",
                      "a b c");
        // The record compares start with end rather than counting calls: adding and then removing
        // x leaves nothing to undo.
        membershipRow("added and removed again",
                      MasterLayout::Members,
                      AddXRemoveX,
                      "a b c",
                      "a b c",
                      nullptr);
        membershipRow("remove a non-member",
                      MasterLayout::Members,
                      RemoveX,
                      "a b c",
                      "a b c",
                      nullptr);
        membershipRow("failed copy", MasterLayout::Members, DuplicateAX, "a b c", "a b c", nullptr);
    }

    // Goes edit, undo, redo, undo. The second undo shows that redo leaves the step usable, not
    // just that it restores the text.
    void undoAndRedoMembership()
    {
        QFETCH(int, setup);
        QFETCH(int, edit);
        QFETCH(QString, after);
        QFETCH(QString, undone);
        QFETCH(bool, recorded);
        MasterLayout layout{MasterLayout::Setup(setup)};
        QTEST(layout.text(), "before");

        recordEdit(layout, Edit(edit));
        QCOMPARE(layout.text(), after);
        const QList<int> idsAfter = layout.bundle->memberIds();

        if (!recorded) {
            // The history was empty before this row, so an available undo could only come from the
            // record just closed.
            QVERIFY(!History::instance()->undoEnable());
            QVERIFY(!History::undo());
            return;
        }
        QVERIFY(History::undo());
        QCOMPARE(layout.text(), undone);
        QVERIFY(History::redo());
        QCOMPARE(layout.text(), after);
        // For the copy rows this means that redo puts the copies back under the ids they had,
        // instead of making new copies with new ids.
        QCOMPARE(layout.bundle->memberIds(), idsAfter);
        QVERIFY(History::undo());
        QCOMPARE(layout.text(), undone);
    }

    void undoAndRedoSignalEachObject_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("undoSignals");
        QTest::addColumn<QString>("redoSignals");

        // The signals name what happens to the bundle now, not the original edit, so undoing an
        // addition is announced as a removal.
        QTest::newRow("add one") << int(AddX) << "remove x"
                                 << "add x";
        QTest::newRow("clear") << int(Clear) << "add a, add b, add c"
                               << "remove a, remove b, remove c";
    }

    void undoAndRedoSignalEachObject()
    {
        QFETCH(int, edit);
        MasterLayout layout;
        recordEdit(layout, Edit(edit));
        // Discards the signals of the edit itself, so that the next call returns only those sent
        // by undo.
        layout.takeSignals();

        QVERIFY(History::undo());
        QTEST(layout.takeSignals(), "undoSignals");
        QVERIFY(History::redo());
        QTEST(layout.takeSignals(), "redoSignals");
    }

    // A change of many members in one call comes back exactly: the same instances in the
    // same order, each named once in its own signal, ascending by id.
    void undoAndRedoOfABatchRestoreMembersAndOrder_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("undoSignals");
        QTest::addColumn<QString>("redoSignals");

        QTest::newRow("remove several") << int(RemoveAC) << "add a, add c"
                                        << "remove a, remove c";
        QTest::newRow("add several, given out of order") << int(AddYX) << "remove x, remove y"
                                                         << "add x, add y";
        QTest::newRow("copy several") << int(DuplicateCA) << "remove copy1, remove copy2"
                                      << "add copy1, add copy2";
        // Removals are announced before additions in both directions: undo takes y out before a
        // returns, and redo takes a out before y returns.
        QTest::newRow("several changes in one record")
            << int(AddXRemoveAAddYRemoveX) << "remove y, add a"
            << "remove a, add y";
    }

    void undoAndRedoOfABatchRestoreMembersAndOrder()
    {
        QFETCH(int, edit);
        MasterLayout layout;
        // Obj is a shared pointer, so comparing these lists compares instances. An object rebuilt
        // with the same id and name would pass a text check but fail this one.
        const QList<Obj> before = layout.bundle->members();
        recordEdit(layout, Edit(edit));
        layout.text();
        const QList<Obj> after = layout.bundle->members();
        layout.takeSignals();

        QVERIFY(History::undo());
        QCOMPARE(layout.bundle->members(), before);
        QTEST(layout.takeSignals(), "undoSignals");
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        QVERIFY(History::redo());
        QCOMPARE(layout.bundle->members(), after);
        QTEST(layout.takeSignals(), "redoSignals");
        QVERIFY(History::undo());
        QCOMPARE(layout.bundle->members(), before);
    }

    // The same for a batch large enough that the history must not copy the member list per
    // change: a thousand objects removed in one call, given in descending id order, and a
    // thousand added one call each within one record.
    void undoAndRedoOfALargeBatch()
    {
        MasterLayout layout;
        QList<Obj> extra;
        for (int i = 0; i < 1000; ++i)
            extra.append(layout.makeObject(QStringLiteral("e%1").arg(i)));
        // Step one is the thousand single additions, step two further down is the one large
        // removal. The undo and redo calls at the end walk over both.
        History::recordStart(kMembership);
        for (const Obj &object : qAsConst(extra))
            layout.bundle->addMember(object);
        History::recordEnd();
        const QList<Obj> filled = layout.bundle->members();
        // The three members of the default layout plus the thousand new ones.
        QCOMPARE(filled.size(), 1003);

        QList<int> descending;
        // Walks the objects backwards from creation order, so the removal request runs against the
        // order expected in the signals.
        for (int i = extra.size() - 1; i >= 0; --i)
            descending.append(extra.at(i)->id());
        History::recordStart(kMembership);
        layout.bundle->removeMembers(descending);
        History::recordEnd();
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        // Leaves the spy empty, so that what it holds after undo comes from undo alone.
        layout.spy.clear();

        QVERIFY(History::undo());
        QCOMPARE(layout.bundle->members(), filled);
        QList<int> signalled;
        // The second signal argument carries the shared data. Comparing the whole id list
        // afterwards also proves the count: a missing, doubled or extra signal would change the
        // list.
        for (const QList<QVariant> &arguments : qAsConst(layout.spy)) {
            const auto data = arguments.at(1).value<SignalDataShared>();
            QCOMPARE(data->kind(), int(ExtPrBundle3d::KindAdd));
            QCOMPARE(data->payloadKind(), int(SignalData::PayloadRaw));
            signalled.append(data->payloadId());
        }
        QList<int> ascending = descending;
        std::reverse(ascending.begin(), ascending.end());
        QCOMPARE(signalled, ascending);

        // The removal is already undone, so this undoes the additions and leaves a b c. The two
        // redos add the thousand and remove them again, which also ends at a b c, and the last
        // undo brings back the full list.
        QVERIFY(History::undo());
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        QVERIFY(History::redo());
        QVERIFY(History::redo());
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        QVERIFY(History::undo());
        QCOMPARE(layout.bundle->members(), filled);
    }

    void onlyMembershipRecordsRecord_data()
    {
        QTest::addColumn<int>("mode"); // 0: no record
        QTest::addColumn<bool>("recorded");

        QTest::newRow("outside any record") << 0 << false;
        QTest::newRow("property record") << kProperties << false;
        QTest::newRow("separate property record") << kPropertiesSeparate << false;
        QTest::newRow("membership record") << kMembership << true;
    }

    // The edit has to take effect in every mode, inside a record or not. Only whether undo finds a
    // step afterwards may differ.
    void onlyMembershipRecordsRecord()
    {
        QFETCH(int, mode);
        QFETCH(bool, recorded);
        MasterLayout layout;
        if (mode != 0)
            recordEdit(layout, AddX, mode);
        else
            edit(layout, AddX);
        QCOMPARE(layout.text(), QStringLiteral("a b c x"));

        // The result of undo() is the check itself: it returns false when there is no step to take
        // back.
        QCOMPARE(History::undo(), recorded);
        QCOMPARE(layout.text(), QString(recorded ? "a b c" : "a b c x"));
    }

    // A step keeps the objects it removed or added; deleting the step must let them go.
    void deletedStepsReleaseTheirObjects_data()
    {
        QTest::addColumn<QString>("drop");
        for (const char *drop :
             {"ten-step limit", "forced clear", "forced clear in a record", "redo tail"})
            QTest::newRow(drop) << QString::fromLatin1(drop);
    }

    void deletedStepsReleaseTheirObjects()
    {
        QFETCH(QString, drop);
        MasterLayout layout;
        // A weak pointer does not keep the object alive, so it turns null as soon as the last
        // owner lets go.
        QWeakPointer<BundleExtObject> kept;
        {
            Obj x;
            // Swapping empties the layout's own slot for x, and the end of this block drops the
            // local pointer. After that neither can hide a step that has wrongly let go, or keep x
            // alive once the step is gone.
            x.swap(layout.objects[MasterLayout::X]);
            kept = x;
            // x carries a part bundle of its own, whose history target dies with it.
            QVERIFY(x->addComponent(ExtPrBundle3d::typeId()));
            MasterLayout::ownComponent<ExtPrBundle3d>(x.data())->addMember(
                layout.makeObject("part"));
            // A removal needs x to be a member first. This addition happens before the record
            // starts, so it makes no step of its own.
            if (drop != "redo tail")
                layout.bundle->addMember(x);
            History::recordStart(kMembership);
            if (drop == "redo tail")
                layout.bundle->addMember(x);
            else
                layout.bundle->removeMember(x->id());
            // In that one case the record stays open, so the clear further down must also release
            // what an unfinished record holds.
            if (drop != "forced clear in a record")
                History::recordEnd();
            // The undo takes x out of the bundle again, which leaves it held only by the step now
            // waiting for redo.
            if (drop == "redo tail")
                QVERIFY(History::undo());
        }
        QVERIFY2(!kept.isNull(), "the step keeps the object");
        // x is not a member in any of the four cases, so the bundle is not what keeps it alive.
        QCOMPARE(layout.text(), QStringLiteral("a b c"));

        if (drop == "ten-step limit") {
            // The removal of x is step 1 and the loop adds steps 2 to 10, which fills the limit
            // without dropping anything. The addition after the check is the eleventh step and
            // pushes out the oldest.
            for (int step = 2; step <= 10; ++step)
                recordAddition(layout);
            QVERIFY2(!kept.isNull(), "the oldest of ten steps keeps the object");
            recordAddition(layout);
        } else if (drop == "redo tail") {
            // A new record made after an undo deletes the steps that could still be redone, and x
            // with them.
            recordAddition(layout);
        } else {
            QVERIFY(History::clearAllRecord(true));
            QVERIFY(!History::undo());
        }
        QVERIFY(kept.isNull());
    }

    // Undo holds the recorder's mutex when it takes the bundle's lock. An open edit holds both
    // in the same order, so no other thread can take the mutex and then wait for the lock.
    void editTakesTheRecorderBeforeTheBundle()
    {
        MasterLayout layout;
        // The probe needs a second thread because the mutex is recursive: a try from this thread
        // would succeed even while the edit holds it. tryLock() never blocks, so a held mutex
        // gives false instead of a hang, and wait() keeps the captured locals alive until the
        // thread is done.
        const auto otherThreadTakesTheRecorder = [] {
            QRecursiveMutex &mutex
                = ExtPrHistoryRecorder<ExtPrBundle3d, ExtPrBundle3dHistory>::instance()->mutex();
            bool taken = false;
            const std::unique_ptr<QThread> thread(QThread::create([&mutex, &taken] {
                taken = mutex.tryLock();
                if (taken)
                    mutex.unlock();
            }));
            thread->start();
            thread->wait();
            return taken;
        };
        // Shows that the mutex is free to begin with, so the failed try below can be put down to
        // the open record and edit.
        QVERIFY(otherThreadTakesTheRecorder());
        History::recordStart(kMembership);
        layout.bundle->beginEdit();
        // Checked before the first change: the mutex must already be held once beginEdit() has
        // returned, not only when a member is added.
        QVERIFY(!otherThreadTakesTheRecorder());
        layout.bundle->addMember(layout[MasterLayout::X]);
        layout.bundle->endEdit();
        History::recordEnd();
        QVERIFY(otherThreadTakesTheRecorder());
        QVERIFY(History::undo());
        QVERIFY(!layout.bundle->contains(layout[MasterLayout::X]->id()));
    }

    // A bundle sitting on an object instead of on the master still yields a step, as undo() and
    // redo() return true, but neither changes its members: body stays in throughout.
    void partBundleRestoresNothing()
    {
        MasterLayout layout;
        const Obj camera = layout[MasterLayout::X];
        QVERIFY(camera->addComponent(ExtPrBundle3d::typeId()));
        const auto parts = MasterLayout::ownComponent<ExtPrBundle3d>(camera.data());
        const Obj body = layout.makeObject("body");

        History::recordStart(kMembership);
        parts->addMember(body);
        History::recordEnd();

        QVERIFY(History::undo());
        QCOMPARE(parts->memberIds(), QList<int>{body->id()});
        QVERIFY(History::redo());
        QCOMPARE(parts->memberIds(), QList<int>{body->id()});
    }

    // The bundle's target leaves the history with it, or, kept by a handle without its
    // object, has no master to restore into.
    void undoAfterTheMasterIsGone_data()
    {
        QTest::addColumn<bool>("bundleKept");
        QTest::newRow("bundle gone too") << false;
        QTest::newRow("bundle kept by a handle") << true;
    }

    // The layout is destroyed at the end of the inner block, while its step stays in the history.
    // x is held outside so that it can be inspected afterwards.
    void undoAfterTheMasterIsGone()
    {
        QFETCH(bool, bundleKept);
        QSharedPointer<ExtPrBundle3d> kept;
        Obj x;
        {
            MasterLayout layout;
            x = layout[MasterLayout::X];
            recordEdit(layout, AddX);
            if (bundleKept)
                kept = layout.bundle;
        }
        // Both calls must still report success: a step whose target is gone is passed over without
        // blocking the history.
        QVERIFY(History::undo());
        QVERIFY(History::redo());
        if (bundleKept)
            QVERIFY(kept->contains(x->id()));
        // x must not be left attached to the master that died, nor be attached anew by redo.
        QVERIFY(!x->parentSearcher());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ExtPrBundle3d)

#include "tst_ExtPrBundle3d.moc"
