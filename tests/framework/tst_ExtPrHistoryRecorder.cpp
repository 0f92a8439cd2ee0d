/*
 * Checks undo and redo of changes made between recordStart() and recordEnd(). Value, Offset and
 * Holder wrap a change in the same way: beginRecord() and storeBefore() ahead of it,
 * recordedBefore() and storeAfter() behind it. Undo and redo come back through the restore
 * functions, which call the same setters. The classes differ in what they record: a plain value, a
 * relative move, or a shared pointer that keeps its target alive. The history is shared by the
 * tests, so init() clears it before each one.
 */
#include "framework/ExtPrHistoryRequest.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QtTest>

#include <memory>

using History = ExtPrHistoryRequest;

namespace {

// A property component with one value; undo and redo set the recorded value again.
class Value : public ExtPrHistoryTarget<Value, int>
{
public:
    explicit Value(int value)
        : m_value(value)
    {}

    int value() const { return m_value; }
    int restores() const { return m_restores; }

    void setValue(int value)
    {
        if (value == m_value)
            return;
        // Must come before the assignment, while m_value still holds the old value.
        if (beginRecord())
            storeBefore(&m_value);
        m_value = value;
        // The value compared is the one from the start of the record, not from the last call: b
        // going 2, 20, 21 is undone to 2. A null pointer says the component is back where it
        // began, as with 4, 5, 4, and takes it out of the step.
        if (const int *before = recordedBefore())
            storeAfter(*before == m_value ? nullptr : &m_value);
    }

protected:
    void restoreForUndo(const int &before, const int &) override
    {
        ++m_restores;
        setValue(before);
    }
    void restoreForRedo(const int &, const int &after) override
    {
        ++m_restores;
        setValue(after);
    }

private:
    int m_value;
    int m_restores = 0;
};

// Positions are stored in absolute form while recording; the relative part stays 0 until differs()
// fills it in.
struct OffsetHistory
{
    int absolute = 0;
    int relative = 0;
};

// Restores like a placement: undo and redo move by the recorded difference from wherever the
// component is.
class Offset : public ExtPrHistoryTarget<Offset, OffsetHistory>
{
public:
    explicit Offset(int position)
        : m_position(position)
    {}

    int position() const { return m_position; }

    void moveBy(int delta)
    {
        if (delta == 0)
            return;
        if (beginRecord()) {
            const OffsetHistory before{m_position, 0};
            storeBefore(&before);
        }
        m_position += delta;
        if (const OffsetHistory *before = recordedBefore()) {
            const OffsetHistory after{m_position, 0};
            storeAfter(before->absolute == m_position ? nullptr : &after);
        }
    }

protected:
    // Turns the two positions into moves. From 100 to 70, before.relative becomes 30 and
    // after.relative -30, so undo adds 30 and redo takes it away again. It can return true without
    // comparing, because moveBy() has already passed null for an unchanged position.
    bool differs(OffsetHistory &before, OffsetHistory &after) override
    {
        before.relative = before.absolute - after.absolute;
        after.relative = after.absolute - before.absolute;
        return true;
    }
    void restoreForUndo(const OffsetHistory &before, const OffsetHistory &) override
    {
        moveBy(before.relative);
    }
    void restoreForRedo(const OffsetHistory &, const OffsetHistory &after) override
    {
        moveBy(after.relative);
    }

private:
    int m_position;
};

class Holder;
using HolderPtr = QSharedPointer<Holder>;

} // namespace

// Limits Holder to records whose mode has bit 1. The specialization has to be in the namespace of
// its template, so the unnamed namespace is closed around it, and it has to come before the Holder
// class, whose base may already use the mask.
template<>
struct ExtPrHistoryRecordMask<Holder>
{
    static constexpr int value = 1;
};

namespace {

// Like a member bundle: records membership (mode bit 1), and its history keeps the member
// alive.
class Holder : public ExtPrHistoryTarget<Holder, HolderPtr>
{
public:
    HolderPtr member() const { return m_member; }

    void setMember(const HolderPtr &member)
    {
        if (member == m_member)
            return;
        if (beginRecord())
            storeBefore(&m_member);
        m_member = member;
        if (const HolderPtr *before = recordedBefore())
            storeAfter(*before == m_member ? nullptr : &m_member);
    }

protected:
    void restoreForUndo(const HolderPtr &before, const HolderPtr &) override { setMember(before); }
    void restoreForRedo(const HolderPtr &, const HolderPtr &after) override { setMember(after); }

private:
    HolderPtr m_member;
};

// Starts and ends must balance, so the edit has to return normally for recordEnd() to run.
template<typename Edit>
void inRecord(int modeBits, Edit edit)
{
    History::recordStart(modeBits);
    edit();
    History::recordEnd();
}

struct Scene
{
    Value a{1};
    Value b{2};
    Value c{3};
};

// The two flags become 0 or 1, so one comparison covers the values and the undo state together.
QList<int> state(const Scene &scene)
{
    return {scene.a.value(),
            scene.b.value(),
            scene.c.value(),
            History::instance()->undoEnable(),
            History::instance()->redoEnable()};
}

} // namespace

class tst_ExtPrHistoryRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void editUndoRedo()
    {
        Scene scene;
        const QList<int> before = state(scene);
        QCOMPARE(before, (QList<int>{1, 2, 3, false, false}));

        inRecord(2, [&scene] {
            scene.a.setValue(10);
            scene.b.setValue(20);
            scene.b.setValue(21);
            scene.c.setValue(7);
            scene.c.setValue(3);
        });
        const QList<int> after = state(scene);
        QCOMPARE(after, (QList<int>{10, 21, 3, true, false}));

        QVERIFY(History::undo());
        QCOMPARE(state(scene), (QList<int>{1, 2, 3, false, true}));
        QVERIFY(History::redo());
        QCOMPARE(state(scene), after);
        // c came back within the record and is not part of the step.
        QCOMPARE(scene.c.restores(), 0);
    }

    void changeOutsideRecordLeavesNoStep()
    {
        Value a(1);
        a.setValue(5);
        QVERIFY(!History::undo());
        QCOMPARE(a.value(), 5);
    }

    void changeAndChangeBackIsDropped()
    {
        Value a(1);
        inRecord(2, [&a] { a.setValue(4); });
        // Created after the first record, so it counts only the end of the second one, which
        // reports -1 because no step was left.
        QSignalSpy ends(History::instance(), &History::recordEndRequest);

        inRecord(2, [&a] {
            a.setValue(5);
            a.setValue(4);
        });
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).toInt(), -1);

        // Undoes the first record, from 4 to 1; the second added nothing, so no further undo is
        // possible.
        QVERIFY(History::undo());
        QCOMPARE(a.value(), 1);
        QVERIFY(!History::undo());
    }

    void recordsOnlyMatchingModes_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("valueRecorded");
        QTest::addColumn<bool>("memberRecorded");

        // When records are nested, the outermost mode decides: {1, 2} records the member only and
        // {2, 1} the value only. The mode 0x1002 lacks bit 1 but contains bit 2, so it records
        // values just as 2 does.
        QTest::newRow("membership") << QList<int>{1} << false << true;
        QTest::newRow("values") << QList<int>{2} << true << false;
        QTest::newRow("separate values") << QList<int>{0x1002} << true << false;
        QTest::newRow("values inside membership") << QList<int>{1, 2} << false << true;
        QTest::newRow("membership inside values") << QList<int>{2, 1} << true << false;
    }

    void recordsOnlyMatchingModes()
    {
        QFETCH(QList<int>, modes);
        QFETCH(bool, valueRecorded);
        QFETCH(bool, memberRecorded);

        Value value(1);
        Holder holder;
        const HolderPtr member(new Holder);
        for (int mode : modes)
            History::recordStart(mode);
        value.setValue(2);
        holder.setMember(member);
        for (int i = 0; i < modes.size(); ++i)
            History::recordEnd();

        QVERIFY(History::undo());
        // What was not recorded keeps its new state through the undo.
        QCOMPARE(value.value(), valueRecorded ? 1 : 2);
        QCOMPARE(holder.member(), memberRecorded ? HolderPtr() : member);
    }

    void ownValuesPerObject_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("moveA");
        QTest::addColumn<int>("moveB");

        QTest::newRow("uniform, shared") << 2 << 5 << 5;
        QTest::newRow("uneven, shared") << 2 << 5 << -30;
        QTest::newRow("uniform, separate") << 0x1002 << 5 << 5;
        QTest::newRow("uneven, separate") << 0x1002 << 5 << -30;
    }

    // Objects changed in one record must get back their own values, whatever the mode. In the
    // uneven rows b goes from 100 to 70, returns to 100 on undo and to 70 on redo, while a moves
    // between 0 and 5.
    void ownValuesPerObject()
    {
        QFETCH(int, mode);
        QFETCH(int, moveA);
        QFETCH(int, moveB);

        Offset a(0);
        Offset b(100);
        inRecord(mode, [&] {
            a.moveBy(moveA);
            b.moveBy(moveB);
        });

        QVERIFY(History::undo());
        QCOMPARE(a.position(), 0);
        QCOMPARE(b.position(), 100);
        QVERIFY(History::redo());
        QCOMPARE(a.position(), moveA);
        QCOMPARE(b.position(), 100 + moveB);
    }

    // Undoing the Offset step must not call the restore functions of Value. The final count of 2
    // is one undo and one redo of the value's own step.
    void stepOfOtherClassLeavesComponents()
    {
        Value a(1);
        Offset offset(0);
        inRecord(2, [&a] { a.setValue(5); });
        inRecord(2, [&offset] { offset.moveBy(3); });

        QVERIFY(History::undo());
        QCOMPARE(offset.position(), 0);
        QCOMPARE(a.restores(), 0);
        QVERIFY(History::undo());
        QCOMPARE(a.value(), 1);
        QVERIFY(History::redo());
        QCOMPARE(a.value(), 5);
        QCOMPARE(offset.position(), 0);
        QVERIFY(History::redo());
        QCOMPARE(offset.position(), 3);
        QCOMPARE(a.restores(), 2);
    }

    void newStepAfterUndoDropsRedoSteps()
    {
        Value a(1);
        Offset offset(0);
        inRecord(2, [&offset] { offset.moveBy(3); });
        inRecord(2, [&offset] { offset.moveBy(4); });
        // Takes the offset from 7 back to 3 and leaves the second move open for redo. The new step
        // takes its place, so the undos that follow restore the value first and then move the
        // offset from 3 to 0.
        QVERIFY(History::undo());

        // Only the value changes in the new step; the offset's old step of that number goes.
        inRecord(2, [&a] { a.setValue(5); });
        QVERIFY(!History::redo());
        QVERIFY(History::undo());
        QCOMPARE(a.value(), 1);
        QCOMPARE(offset.position(), 3);
        QVERIFY(History::undo());
        QCOMPARE(offset.position(), 0);
    }

    void tenStepLimit_data()
    {
        QTest::addColumn<int>("steps");

        QTest::newRow("eleven steps") << 11;
        QTest::newRow("twelve steps") << 12;
    }

    void tenStepLimit()
    {
        QFETCH(int, steps);

        Holder holder;
        QList<QWeakPointer<Holder>> members;
        for (int i = 0; i < steps; ++i) {
            // This pointer ends with the loop pass; after that only the holder and the recorded
            // steps keep the member alive.
            const HolderPtr member(new Holder);
            members.append(member);
            inRecord(1, [&] { holder.setMember(member); });
        }
        // Member k is kept by the steps k and k + 1 alone; the dropped steps release theirs.
        const int oldest = steps - 11;
        for (int k = 0; k < steps; ++k)
            QCOMPARE(members.at(k).isNull(), k < oldest);

        for (int i = 0; i < 10; ++i)
            QVERIFY(History::undo());
        QVERIFY(!History::undo());
        QCOMPARE(holder.member(), members.at(oldest).toStrongRef());
    }

    void destroyedTargetIsSkipped()
    {
        Value a(1);
        auto b = std::make_unique<Value>(2);
        inRecord(2, [&] {
            a.setValue(5);
            b->setValue(6);
        });
        // The step still lists b, yet undo and redo must succeed and restore a alone.
        b.reset();
        QVERIFY(History::undo());
        QCOMPARE(a.value(), 1);
        QVERIFY(History::redo());
        QCOMPARE(a.value(), 5);

        // Destroyed while its record is open.
        inRecord(2, [&a] {
            a.setValue(7);
            // Destroyed when the edit returns, which is before recordEnd() closes the record.
            Value gone(3);
            gone.setValue(4);
        });
        QVERIFY(History::undo());
        QCOMPARE(a.value(), 5);
        QVERIFY(History::redo());
        QCOMPARE(a.value(), 7);
    }

    void stepValuesReleaseTheirTargets_data()
    {
        QTest::addColumn<bool>("clear");

        QTest::newRow("history cleared") << true;
        QTest::newRow("holder destroyed") << false;
    }

    // The last reference to a target of the same class dies while the recorder drops a step
    // or a target: the dying target then removes itself from that recorder's steps.
    void stepValuesReleaseTheirTargets()
    {
        QFETCH(bool, clear);

        auto holder = std::make_unique<Holder>();
        QWeakPointer<Holder> weakMember;
        QWeakPointer<Holder> weakInner;
        {
            const HolderPtr member(new Holder);
            const HolderPtr inner(new Holder);
            weakMember = member;
            weakInner = inner;
            // The references form a chain: the holder's steps keep member, and member's steps keep
            // inner. The second record sets both pointers to null, so after this block only the
            // history keeps the two objects alive.
            inRecord(1, [&] {
                holder->setMember(member);
                member->setMember(inner);
            });
            inRecord(1, [&] {
                holder->setMember({});
                member->setMember({});
            });
        }
        QVERIFY(!weakMember.isNull());

        if (clear)
            QVERIFY(History::clearAllRecord(false));
        else
            holder.reset();
        // Dropping the holder's values destroys member, whose own recorded values then go too and
        // release inner.
        QVERIFY(weakMember.isNull());
        QVERIFY(weakInner.isNull());
        // Clearing removes the steps themselves. Destroying the holder only empties them, so both
        // still count: two undos succeed with nothing to restore, and the third fails.
        QCOMPARE(History::undo(), !clear);
        QCOMPARE(History::undo(), !clear);
        QVERIFY(!History::undo());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrHistoryRecorder)
#include "tst_ExtPrHistoryRecorder.moc"
