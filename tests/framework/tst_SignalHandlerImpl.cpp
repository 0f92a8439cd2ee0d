/*
 * Tests how SignalHandlerImpl decides whether a signal reaches its callback. A handler is tied to
 * a Probe, given a flag filter or a chain of data filters, and then asked through accepts() or
 * handle(). The probe's counters and call string show which of its methods ran and in what order.
 * Each test builds its own probe and handler, so no state passes between rows.
 */
#include "framework/ComponentTypeId.h"
#include "framework/SignalHandlerImpl.h"

#include <QtTest>

namespace {

class Probe
{
public:
    bool a(ExtPrBaseObj *, const SignalDataShared &)
    {
        // The letter is recorded before the result is returned, so calls also shows filters that
        // answered false and reveals those that were skipped.
        calls += "A";
        return resultA;
    }
    bool b(ExtPrBaseObj *, const SignalDataShared &)
    {
        calls += "B";
        return resultB;
    }
    bool c(ExtPrBaseObj *, const SignalDataShared &)
    {
        calls += "C";
        return resultC;
    }
    bool callback(ExtPrBaseObj *, const SignalDataShared &)
    {
        ++handled;
        return false;
    }

    bool resultA = true;
    bool resultB = true;
    bool resultC = true;
    QString calls;
    int handled = 0;
};

SignalDataShared signal(int typeId, int kind, int objectId, int bits)
{
    return SignalDataShared::create(typeId, kind, objectId, bits);
}

} // namespace

class tst_SignalHandlerImpl : public QObject
{
    Q_OBJECT

private slots:
    void filter_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("filterType");
        QTest::addColumn<int>("filterKind");
        QTest::addColumn<int>("filterBits");
        QTest::addColumn<int>("objectId");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("accepted");

        // The signal has type 3 and kind 1 unless a row says otherwise through its filter.
        QTest::newRow("flags 0 take everything") << 0 << 18 << 0 << 0 << 0 << 0 << true;
        // Flag 1 compares types, and 18 differs from the signal's type 3. In the row above, the
        // same 18 does no harm because flags 0 compares nothing.
        QTest::newRow("type 18 takes nothing") << 1 << 18 << 0 << 0 << 10001 << 1 << false;
        QTest::newRow("type equal") << 1 << 3 << 0 << 0 << 0 << 1 << true;
        QTest::newRow("kind differs") << 3 << 3 << 0 << 0 << 0 << 1 << false;
        QTest::newRow("kind equal") << 3 << 3 << 1 << 0 << 0 << 1 << true;
        // 7 is 1 + 2 + 4: type and kind match, but object id 0 fails the check added by 4, while
        // 10001 in the next row passes it.
        QTest::newRow("level object rejected by 4") << 7 << 3 << 1 << 0 << 0 << 1 << false;
        QTest::newRow("placed object passes 4") << 7 << 3 << 1 << 0 << 10001 << 1 << true;
        // 11 is 1 + 2 + 8, where 8 asks for equal bits. 19 below is 1 + 2 + 16, where 16 asks for
        // a shared bit: 6 and 2 share one, 6 and 1 do not.
        QTest::newRow("bits equal") << 11 << 3 << 1 << 5 << 0 << 5 << true;
        QTest::newRow("bits not equal") << 11 << 3 << 1 << 5 << 0 << 4 << false;
        QTest::newRow("bits overlap") << 19 << 3 << 1 << 6 << 0 << 2 << true;
        QTest::newRow("bits disjoint") << 19 << 3 << 1 << 6 << 0 << 1 << false;
        // 24 is 8 + 16, so both bit checks must hold. Bits 4 overlap 5 but are not equal to it,
        // and so are rejected.
        QTest::newRow("equal and overlap, 5") << 24 << 3 << 0 << 5 << 0 << 5 << true;
        QTest::newRow("equal and overlap, 4") << 24 << 3 << 0 << 5 << 0 << 4 << false;
        QTest::newRow("equal and overlap, 0") << 24 << 3 << 0 << 5 << 0 << 0 << false;
    }

    void filter()
    {
        QFETCH(int, flags);
        QFETCH(int, filterType);
        QFETCH(int, filterKind);
        QFETCH(int, filterBits);
        QFETCH(int, objectId);
        QFETCH(int, bits);
        QFETCH(bool, accepted);

        Probe probe;
        SignalHandlerImpl<Probe> handler(&probe);
        handler.setFilter(flags, filterType, filterKind, filterBits);
        handler.setCallback(&Probe::callback);
        QCOMPARE(handler.accepts(nullptr, signal(3, 1, objectId, bits)), accepted);
        // The callback must run exactly when accepts() said yes. It returns false, so the counter
        // is checked instead of the result of handle().
        handler.handle(nullptr, signal(3, 1, objectId, bits));
        QCOMPARE(probe.handled, accepted ? 1 : 0);
    }

    void resetFilter()
    {
        Probe probe;
        SignalHandlerImpl<Probe> handler(&probe);
        // This filter would refuse the signal below, whose kind is 9 and not 1, so acceptance
        // proves that the reset took effect.
        handler.setFilter(3, ComponentTypeId::ExtPrGeometries3d, 1, 2);
        handler.resetFilter();
        QCOMPARE(handler.matchFlags(), 0);
        QCOMPARE(handler.componentTypeId(), 18);
        QVERIFY(handler.accepts(nullptr, signal(9, 9, 9, 9)));
    }

    void dataFilterGroups_data()
    {
        QTest::addColumn<bool>("a");
        QTest::addColumn<bool>("b");
        QTest::addColumn<bool>("c");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("calls");

        // The filters read as (A and B) or C. A holds, B fails, so C is tried as a second group
        // and decides.
        QTest::newRow("first group fails at B, second holds")
            << true << false << true << true << "ABC";
        // A fails, which settles its group without asking B; C then fails too, leaving "AC".
        QTest::newRow("both groups fail, B skipped") << false << true << false << false << "AC";
        QTest::newRow("first group holds, C skipped") << true << true << false << true << "AB";
    }

    void dataFilterGroups()
    {
        QFETCH(bool, a);
        QFETCH(bool, b);
        QFETCH(bool, c);
        QFETCH(bool, accepted);
        QFETCH(QString, calls);

        Probe probe;
        probe.resultA = a;
        probe.resultB = b;
        probe.resultC = c;
        SignalHandlerImpl<Probe> handler(&probe);
        handler.addDataFilter(&Probe::a, false); // the first one starts a group anyway
        handler.addDataFilter(&Probe::b, false);
        handler.addDataFilter(&Probe::c, true);
        QCOMPARE(handler.accepts(nullptr, signal(1, 0, 0, 0)), accepted);
        QCOMPARE(probe.calls, calls);
    }

    void withoutCallbackHandlesNothing()
    {
        Probe probe;
        SignalHandlerImpl<Probe> handler(&probe);
        // The signal passes the empty filter, as the last check shows, so the false result comes
        // from the absent callback.
        QVERIFY(!handler.handle(nullptr, signal(1, 0, 0, 0)));
        handler.clearDataFilters();
        QVERIFY(handler.accepts(nullptr, signal(1, 0, 0, 0)));
    }
};

QTEST_GUILESS_MAIN(tst_SignalHandlerImpl)
#include "tst_SignalHandlerImpl.moc"
