/*
 * Checks a counter that hands out ids from two separate sequences, chosen by index, and answers 0
 * for other indexes. The tests build their own counters, so the expected first values do not
 * depend on which tests ran before.
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrCounter.h"

#include <QtTest>

class tst_ExtPrCounter : public QObject
{
    Q_OBJECT

private slots:
    void startsAtMinimumAndCountsIndependently()
    {
        ExtPrCounter counter(nullptr);
        QCOMPARE(counter.next(0), 10001);
        QCOMPARE(counter.next(1), 1);
        QCOMPARE(counter.next(0), 10002);
        QCOMPARE(counter.next(1), 2);
    }

    void wrapsAtMaximum()
    {
        ExtPrCounter counter(nullptr);
        int last = 0;
        // The loop uses up 1 to 10000, so the following call starts again at 1.
        for (int i = 0; i < 10000; ++i)
            last = counter.next(1);
        QCOMPARE(last, 10000);
        QCOMPARE(counter.next(1), 1);
    }

    void copyKeepsStartValues()
    {
        ExtPrCounter counter(nullptr);
        const auto source = QSharedPointer<ExtPrCounter>::create(nullptr);
        // Moves the source on, so a copied position would make the counter below give 10002.
        source->next(0);
        QVERIFY(counter.copyFrom(source));
        QCOMPARE(counter.next(0), 10001);
    }

    void invalidIndexIsRefused_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("2") << 2;
        QTest::newRow("large") << 1000000;
    }

    void invalidIndexIsRefused()
    {
        QFETCH(int, index);
        ExtPrCounter counter(nullptr);
        // The refused call must not advance a valid sequence either.
        QCOMPARE(counter.next(index), 0);
        QCOMPARE(counter.next(0), 10001);
    }

    void hasNoTextAccessors()
    {
        ExtPrCounter counter(nullptr);
        QString text = "x";
        // The text is emptied even though the call reports failure.
        QVERIFY(!counter.getValueText(0, text));
        QVERIFY(text.isEmpty());
        QCOMPARE(counter.valueType(0), 0);
        QCOMPARE(ExtPrCounter::typeId(), int(ComponentTypeId::ExtPrCounter));
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrCounter)
#include "tst_ExtPrCounter.moc"
