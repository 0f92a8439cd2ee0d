/*
 * Tests a component on its own: creation by type id, access to its value as text, copying and
 * locking. Most components here have a null owner, so no object tree is needed. Text access goes
 * by row position in the component's accessor table, and copying works only between components of
 * the same class. The locking test runs two threads against a fresh component, since its lock does
 * not exist until first use.
 */
#include "StandInComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrFactory.h"

#include <QThread>
#include <QtTest>

#include <atomic>

class tst_ExtPrBaseObj : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStandIns(); }

    void factoryIds_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<bool>("created");
        QTest::newRow("negative") << -1 << false;
        QTest::newRow("min int") << std::numeric_limits<int>::min() << false;
        QTest::newRow("17") << 17 << false;
        // Id 14 is not among those registerStandIns() registers, yet the factory must be able to
        // create it.
        QTest::newRow("counter") << 14 << true;
        QTest::newRow("registered stand-in") << 10 << true;
        QTest::newRow("not registered") << 7 << false;
    }

    void factoryIds()
    {
        QFETCH(int, typeId);
        QFETCH(bool, created);
        // A null owner is accepted. An id that is out of range or has no creator gives a null
        // pointer.
        QCOMPARE(!createExtPrByType(typeId, nullptr).isNull(), created);
    }

    void factoryMakesDistinctComponentsWithOwner()
    {
        BundleExtObject owner(10001);
        auto a = createExtPrByType(ComponentTypeId::ExtPrCounter, &owner);
        // Two components of one type may name the same owner, because the factory does not check
        // what that owner already holds.
        auto b = createExtPrByType(ComponentTypeId::ExtPrCounter, &owner);
        QVERIFY(a != b);
        QCOMPARE(a->owner(), &owner);
        QVERIFY(qSharedPointerDynamicCast<ExtPrCounter>(a));
        // The factory does not insert into the owner's table.
        QVERIFY(owner.search(ComponentTypeId::ExtPrCounter).isNull());
    }

    void textAccess_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("getOk");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("valueType");
        QTest::newRow("negative") << -1 << false << "" << 0;
        // The value type is the first number of the table row: 3 for row 0 and 1 for row 1.
        // Outside the two rows it is 0.
        QTest::newRow("read-write") << 0 << true << "7" << 3;
        QTest::newRow("read-only") << 1 << true << "7" << 1;
        QTest::newRow("equal to count") << 2 << false << "" << 0;
    }

    void textAccess()
    {
        QFETCH(int, index);
        QFETCH(bool, getOk);
        QFETCH(QString, text);
        QFETCH(int, valueType);

        StandInFloor component(nullptr);
        component.value = 7;
        // A failed read must clear the text, not leave it alone. With index 2, "stale" has to
        // become empty.
        QString got = "stale";
        QCOMPARE(component.getValueText(index, got), getOk);
        QCOMPARE(got, text);
        QCOMPARE(component.valueType(index), valueType);
    }

    void setValueText()
    {
        StandInFloor component(nullptr);
        QVERIFY(component.setValueText(0, "12"));
        QCOMPARE(component.value, 12);
        // A text that is not a number is refused and 12 stays. Storing the result of the failed
        // parse would have set 0.
        QVERIFY(!component.setValueText(0, "x"));
        QCOMPARE(component.value, 12);
        QVERIFY(component.setValueText(1, "99")); // read-only: accepted, nothing changes
        QCOMPARE(component.value, 12);
        // The table has two rows, so index 2 is the first one past the end and is refused.
        QVERIFY(!component.setValueText(2, "1"));
    }

    // With no accessor rows, even index 0 is out of range and gets the same answers as a bad index
    // elsewhere.
    void componentWithoutAccessors()
    {
        ExtPrCounter counter(nullptr);
        QString text;
        QVERIFY(!counter.getValueText(0, text));
        QVERIFY(!counter.setValueText(0, "1"));
        QCOMPARE(counter.valueType(0), 0);
    }

    void copyFrom()
    {
        auto source = QSharedPointer<StandInFloor>::create(nullptr);
        source->value = 5;
        StandInFloor target(nullptr);
        QVERIFY(target.copyFrom(source));
        QCOMPARE(target.value, 5);

        // Another class is refused and changes nothing.
        auto other = QSharedPointer<StandInCoefficient>::create(nullptr);
        other->value = 9;
        QVERIFY(!target.copyFrom(other));
        QVERIFY(!target.copyFrom({}));
        QCOMPARE(target.value, 5);
    }

    // The lock is made at the first locking; two threads that lock a fresh component at the
    // same moment must still exclude each other, and its own writer may read it.
    void firstLockingsShareOneLock()
    {
        // The critical moment is the creation of the lock, which happens once per component. Each
        // round therefore takes a new component, and many rounds raise the chance that both
        // threads meet there.
        for (int round = 0; round < 200; ++round) {
            StandInFloor component(nullptr);
            std::atomic<bool> go{false};
            std::atomic<int> inside{0};
            std::atomic<int> overlaps{0};
            const auto writer = [&] {
                // Both threads spin until released together, so that their first lockings fall as
                // close as possible.
                while (!go.load()) {
                }
                component.lockForWrite();
                // A count other than 0 means the other thread is inside too, as happens if each
                // one locked a lock of its own.
                if (inside.fetch_add(1) != 0)
                    overlaps.fetch_add(1);
                // Yielding while holding the lock gives the other thread time to enter if
                // exclusion does not work.
                QThread::yieldCurrentThread();
                inside.fetch_sub(1);
                component.unlock();
            };
            std::unique_ptr<QThread> first(QThread::create(writer));
            std::unique_ptr<QThread> second(QThread::create(writer));
            first->start();
            second->start();
            go.store(true);
            // The threads use this round's locals by reference, so both must finish before the
            // round ends.
            first->wait();
            second->wait();
            QCOMPARE(overlaps.load(), 0);
        }
        StandInFloor component(nullptr);
        // The writing thread may take a read lock on top of its own. Each locking needs its own
        // unlock, hence two.
        component.lockForWrite();
        component.lockForRead();
        component.unlock();
        component.unlock();
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrBaseObj)
#include "tst_ExtPrBaseObj.moc"
