/*
 * Drives undo and redo through UndoRedoControl, with HistoryRecordRequest bracketing the edits,
 * and compares the fixture's floor and step counts afterwards. The control must follow the shared
 * history by itself, emitting its change signals only when the availability of undo or redo really
 * flips.
 */
#include "HistoryFixture.h"

#include "model/ModelComponents.h"
#include "views/HistoryRecordRequest.h"
#include "views/UndoRedoControl.h"

#include <QtTest>

class tst_UndoRedoControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void undoAndRedoFollowTheHistory()
    {
        HistoryFixture f;
        UndoRedoControl control;
        HistoryRecordRequest request;
        QSignalSpy undoChanged(&control, &UndoRedoControl::undoEnableChanged);
        QSignalSpy redoChanged(&control, &UndoRedoControl::redoEnableChanged);
        QVERIFY(!control.undoEnable());
        QVERIFY(!control.redoEnable());

        request.start();
        f.floor->setFloorState(1);
        request.end();
        QVERIFY(control.undoEnable());
        QCOMPARE(undoChanged.count(), 1);

        // Takes back the only step, so both flags flip and each signal fires once more.
        control.undo();
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 1"));
        QVERIFY(!control.undoEnable());
        QVERIFY(control.redoEnable());
        QCOMPARE(undoChanged.count(), 2);
        QCOMPARE(redoChanged.count(), 1);

        // With nothing left to undo the call changes no flag, and the count stays at 2.
        control.undo();
        QCOMPARE(undoChanged.count(), 2);

        control.redo();
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 0 undo 1 redo 0"));
        QCOMPARE(redoChanged.count(), 2);
    }

    void nothingHappensDuringARecord()
    {
        HistoryFixture f;
        UndoRedoControl control;
        HistoryRecordRequest request;
        request.start();
        f.floor->setFloorState(1);
        request.end();
        request.start();
        // Undo inside an open record is ignored: the floor keeps state 1, and the empty record
        // adds no second step.
        control.undo();
        request.end();
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 0 undo 1 redo 0"));
    }
};

QTEST_GUILESS_MAIN(tst_UndoRedoControl)
#include "tst_UndoRedoControl.moc"
