/*
 * Checks the two ways of emptying the undo history: clearAllRecord refuses while a record is open,
 * forcedClearAllRecord goes ahead and closes it. The tests edit the fixture's floor between start
 * and end and compare one text of floor, origin and history state.
 */
#include "HistoryFixture.h"

#include "model/ModelComponents.h"
#include "views/HistoryDeleter.h"
#include "views/HistoryRecordRequest.h"

#include <QtTest>

class tst_HistoryDeleter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void clearingIsRefusedDuringARecord()
    {
        HistoryFixture f;
        HistoryRecordRequest request;
        HistoryDeleter deleter;
        request.start();
        f.floor->setFloorState(1);
        request.end();
        request.start();
        f.floor->setFloorState(2);
        QVERIFY(!deleter.clearAllRecord());
        request.end();
        // The undo and redo figures are flags, not counts: two steps exist here, the text says
        // undo 1, and two undos in a row succeed.
        QCOMPARE(f.state(), QStringLiteral("floor 2 origin 0 undo 1 redo 0"));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 1"));
        QVERIFY(deleter.clearAllRecord());
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 0"));
    }

    void forcedClearingClosesTheRecord()
    {
        HistoryFixture f;
        HistoryRecordRequest request;
        HistoryDeleter deleter;
        request.start();
        f.floor->setFloorState(1);
        deleter.forcedClearAllRecord();
        // Forced clearing drops the history but keeps the edit, so the floor stays at 1.
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 0 undo 0 redo 0"));
        // The record is closed: a new one makes a step of its own.
        request.start();
        f.floor->setFloorState(2);
        request.end();
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 0 undo 0 redo 1"));
    }
};

QTEST_GUILESS_MAIN(tst_HistoryDeleter)
#include "tst_HistoryDeleter.moc"
