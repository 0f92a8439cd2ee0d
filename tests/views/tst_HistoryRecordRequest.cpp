/*
 * Checks how start and end of a HistoryRecordRequest turn edits into undo steps. Nested pairs join
 * into one step, and a record without an edit adds none. The fixture's state text shows the model
 * values together with the undo and redo flags.
 */
#include "HistoryFixture.h"

#include "model/ModelComponents.h"
#include "views/HistoryRecordRequest.h"

#include <QtTest>

class tst_HistoryRecordRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void nestedRecordsMakeOneStep_data()
    {
        QTest::addColumn<bool>("separate");
        QTest::newRow("ordinary edit") << false;
        QTest::newRow("each object kept separately") << true;
    }

    void nestedRecordsMakeOneStep()
    {
        QFETCH(bool, separate);
        HistoryFixture f;
        HistoryRecordRequest request;
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 0"));
        separate ? request.startSeparateInstance() : request.start();
        f.floor->setFloorState(1);
        request.start();
        f.floor->setOriginPosition(QVector3D(5, 0, 0));
        // The inner end must not finish the step: the single undo below has to take back both the
        // floor state and the origin, in either start mode.
        request.end();
        request.end();
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 5 undo 1 redo 0"));
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 1"));
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(f.state(), QStringLiteral("floor 1 origin 5 undo 1 redo 0"));
    }

    void unchangedRecordAddsNoStep()
    {
        HistoryFixture f;
        HistoryRecordRequest request;
        request.start();
        request.end();
        QCOMPARE(f.state(), QStringLiteral("floor 0 origin 0 undo 0 redo 0"));
    }
};

QTEST_GUILESS_MAIN(tst_HistoryRecordRequest)
#include "tst_HistoryRecordRequest.moc"
