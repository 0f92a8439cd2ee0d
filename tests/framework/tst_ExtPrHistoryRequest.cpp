#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

#include <QtTest>

using History = ExtPrHistoryRequest;

namespace {

enum class Op { Step, Undo, Redo };

struct ScriptLine
{
    Op op;
    bool result;
    bool undoEnable;
    bool redoEnable;
    int undoSignals;
    int redoSignals;
};

} // namespace

class tst_ExtPrHistoryRequest : public QObject
{
    Q_OBJECT

    // Stands in for a recorder: reports a change at every closing while set.
    bool m_reportChange = false;

    void closeRecord(bool changed)
    {
        m_reportChange = changed;
        History::recordEnd();
        m_reportChange = false;
    }

    void storeStep()
    {
        History::recordStart(HistoryRecordMode::Values);
        closeRecord(true);
    }

private slots:
    void initTestCase()
    {
        connect(History::instance(), &History::recordFinalizeRequest, this, [this] {
            if (m_reportChange)
                History::markChanged();
        });
    }

    void init() { QVERIFY(History::clearAllRecord(true)); }

    void nestedRecordsMakeOneStep()
    {
        QSignalSpy starts(History::instance(), &History::recordStartRequest);
        QSignalSpy finals(History::instance(), &History::recordFinalizeRequest);
        QSignalSpy ends(History::instance(), &History::recordEndRequest);

        History::recordStart(HistoryRecordMode::Membership);
        History::recordStart(HistoryRecordMode::Values);
        closeRecord(true);
        QCOMPARE(finals.count(), 0);
        QCOMPARE(ends.count(), 0);
        QVERIFY(!History::undo());

        closeRecord(true);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.at(0).at(0).toInt(), 1);
        QCOMPARE(finals.count(), 1);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).toInt(), 0);

        // An unmatched end does nothing.
        History::recordEnd();
        QCOMPARE(finals.count(), 1);
        QCOMPARE(ends.count(), 1);
        QVERIFY(History::undo());
    }

    void recordWithoutChangeUsesNoNumber()
    {
        storeStep();
        QSignalSpy ends(History::instance(), &History::recordEndRequest);
        QSignalSpy undoFlag(History::instance(), &History::undoEnableChanged);
        QSignalSpy redoFlag(History::instance(), &History::redoEnableChanged);

        History::recordStart(HistoryRecordMode::Values);
        closeRecord(false);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).toInt(), -1);
        QCOMPARE(undoFlag.count(), 0);
        QCOMPARE(redoFlag.count(), 0);

        storeStep();
        QCOMPARE(ends.at(1).at(0).toInt(), 1);

        QSignalSpy undos(History::instance(), &History::undoRequest);
        QVERIFY(History::undo());
        QVERIFY(History::undo());
        QVERIFY(!History::undo());
        QCOMPARE(undos.count(), 2);
        QCOMPARE(undos.at(1).at(0).toInt(), 0);
    }

    void tenStepLimit_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<int>>("deleted");

        QTest::newRow("eleven steps") << 11 << QList<int>{0};
        QTest::newRow("twelve steps") << 12 << QList<int>{0, 1};
    }

    void tenStepLimit()
    {
        QFETCH(int, steps);
        QFETCH(QList<int>, deleted);

        QSignalSpy deletes(History::instance(), &History::deleteHistoryRequest);
        for (int i = 0; i < steps; ++i)
            storeStep();
        QList<int> deletedUpTo;
        for (const QList<QVariant> &args : deletes) {
            QCOMPARE(args.at(1).toBool(), true);
            deletedUpTo.append(args.at(0).toInt());
        }
        QCOMPARE(deletedUpTo, deleted);

        QSignalSpy undos(History::instance(), &History::undoRequest);
        while (History::undo()) {
        }
        QCOMPARE(undos.count(), 10);
        QCOMPARE(undos.last().at(0).toInt(), steps - 10);

        QSignalSpy redos(History::instance(), &History::redoRequest);
        while (History::redo()) {
        }
        QCOMPARE(redos.count(), 10);
        QCOMPARE(redos.last().at(0).toInt(), steps);
    }

    void enableFlagsFollowPosition()
    {
        const QList<ScriptLine> script = {
            {Op::Undo, false, false, false, 0, 0},
            {Op::Redo, false, false, false, 0, 0},
            {Op::Step, true, true, false, 1, 0},
            {Op::Step, true, true, false, 1, 0},
            {Op::Redo, false, true, false, 1, 0},
            {Op::Undo, true, true, true, 1, 1},
            {Op::Undo, true, false, true, 2, 1},
            {Op::Undo, false, false, true, 2, 1},
            {Op::Redo, true, true, true, 3, 1},
            {Op::Redo, true, true, false, 3, 2},
            {Op::Undo, true, true, true, 3, 3},
            // A new step after an undo ends redo.
            {Op::Step, true, true, false, 3, 4},
            {Op::Redo, false, true, false, 3, 4},
            {Op::Undo, true, true, true, 3, 5},
        };
        QSignalSpy undoFlag(History::instance(), &History::undoEnableChanged);
        QSignalSpy redoFlag(History::instance(), &History::redoEnableChanged);
        QSignalSpy deletes(History::instance(), &History::deleteHistoryRequest);

        for (int line = 0; line < script.size(); ++line) {
            const ScriptLine &s = script.at(line);
            bool result = true;
            switch (s.op) {
            case Op::Step:
                storeStep();
                break;
            case Op::Undo:
                result = History::undo();
                break;
            case Op::Redo:
                result = History::redo();
                break;
            }
            const QString where = QStringLiteral("line %1").arg(line);
            QVERIFY2(result == s.result, qPrintable(where));
            QVERIFY2(History::instance()->undoEnable() == s.undoEnable, qPrintable(where));
            QVERIFY2(History::instance()->redoEnable() == s.redoEnable, qPrintable(where));
            QVERIFY2(undoFlag.count() == s.undoSignals, qPrintable(where));
            QVERIFY2(redoFlag.count() == s.redoSignals, qPrintable(where));
        }
        // The recorders drop the redo steps themselves when the new step is stored.
        QCOMPARE(deletes.count(), 0);
    }

    void refusedWhileRecordOpen()
    {
        storeStep();
        storeStep();
        QVERIFY(History::undo());
        QVERIFY(History::instance()->undoEnable());
        QVERIFY(History::instance()->redoEnable());

        QSignalSpy deletes(History::instance(), &History::deleteHistoryRequest);
        QSignalSpy undos(History::instance(), &History::undoRequest);
        QSignalSpy redos(History::instance(), &History::redoRequest);
        History::recordStart(HistoryRecordMode::Values);
        QVERIFY(!History::undo());
        QVERIFY(!History::redo());
        History::deleteRedoRecord();
        QVERIFY(!History::clearAllRecord(false));
        QCOMPARE(deletes.count(), 0);
        QCOMPARE(undos.count(), 0);
        QCOMPARE(redos.count(), 0);
        QVERIFY(History::instance()->undoEnable());
        QVERIFY(History::instance()->redoEnable());

        closeRecord(false);
        QVERIFY(History::redo());
    }

    void deleteRedoRecord()
    {
        storeStep();
        storeStep();
        storeStep();
        QVERIFY(History::undo());
        QVERIFY(History::undo());
        QSignalSpy deletes(History::instance(), &History::deleteHistoryRequest);
        QSignalSpy redoFlag(History::instance(), &History::redoEnableChanged);

        History::deleteRedoRecord();
        QCOMPARE(deletes.count(), 1);
        QCOMPARE(deletes.at(0).at(0).toInt(), 1);
        QCOMPARE(deletes.at(0).at(1).toBool(), false);
        QCOMPARE(redoFlag.count(), 1);
        QVERIFY(!History::instance()->redoEnable());
        QVERIFY(!History::redo());

        History::deleteRedoRecord();
        QCOMPARE(deletes.count(), 1);
        QVERIFY(History::undo());
    }

    void clearAllRecord_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QStringList>("requests");

        QTest::newRow("idle") << false << false << true << QStringList{"delete -1 reverse"};
        QTest::newRow("open, not forced") << true << false << false << QStringList{};
        QTest::newRow("open, forced")
            << true << true << true << QStringList{"finalize", "end 1", "delete -1 reverse"};
    }

    void clearAllRecord()
    {
        QFETCH(bool, open);
        QFETCH(bool, force);
        QFETCH(bool, cleared);
        QFETCH(QStringList, requests);

        storeStep();
        if (open) {
            History::recordStart(HistoryRecordMode::Values);
            History::recordStart(HistoryRecordMode::Values);
        }
        QObject context;
        QStringList seen;
        connect(History::instance(), &History::recordFinalizeRequest, &context, [&seen] {
            seen << "finalize";
        });
        connect(History::instance(), &History::recordEndRequest, &context, [&seen](int histNo) {
            seen << QStringLiteral("end %1").arg(histNo);
        });
        connect(History::instance(),
                &History::deleteHistoryRequest,
                &context,
                [&seen](int histNo, bool reverse) {
                    seen << QStringLiteral("delete %1 %2")
                                .arg(histNo)
                                .arg(reverse ? "reverse" : "forward");
                });

        m_reportChange = true;
        QCOMPARE(History::clearAllRecord(force), cleared);
        m_reportChange = false;
        QCOMPARE(seen, requests);
        QCOMPARE(History::instance()->undoEnable(), !cleared);
        QVERIFY(!History::instance()->redoEnable());
        if (cleared) {
            QVERIFY(!History::undo());
        } else {
            closeRecord(false);
            closeRecord(false);
            QVERIFY(History::undo());
        }
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrHistoryRequest)
#include "tst_ExtPrHistoryRequest.moc"
