/*
 * Checks that a record scope turns the changes inside it into one undo step and closes the record
 * when an exception leaves it. Value hands recordChange() two callbacks, either of which can throw
 * std::bad_alloc, and the tests then look at the undo state and try the recorder's mutex from a
 * second thread. The history is a shared instance, so init() clears it before each test.
 */
#include "framework/ExtPrHistoryRecordScope.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/ExtPrHistoryTarget.h"
#include "framework/HistoryRecordMode.h"

#include <QThread>
#include <QtTest>

#include <memory>
#include <new>

using History = ExtPrHistoryRequest;

namespace {

enum Failure : int { NoFailure, CaptureFails, ChangeFails };

// A recorded value whose capture or change can fail as an allocation would.
class Value : public ExtPrHistoryTarget<Value, int>
{
public:
    int value() const { return m_value; }

    void setValue(int value, Failure failure = NoFailure)
    {
        // The first callback supplies the old value, the second makes the change. The second
        // assigns before it throws, so a failed change leaves the new value 5, while a failed
        // capture leaves 0.
        recordChange(
            [this, failure] {
                if (failure == CaptureFails)
                    throw std::bad_alloc();
                return m_value;
            },
            [this, value, failure] {
                m_value = value;
                if (failure == ChangeFails)
                    throw std::bad_alloc();
            });
    }

protected:
    void restoreForUndo(const int &before, const int &) override { m_value = before; }
    void restoreForRedo(const int &, const int &after) override { m_value = after; }

private:
    int m_value = 0;
};

using Recorder = ExtPrHistoryRecorder<Value, int>;

// tryLock() returns at once, so a mutex still held shows up as false instead of a hang. The wait()
// ends the other thread before taken is read.
bool otherThreadTakesTheRecorder()
{
    bool taken = false;
    const std::unique_ptr<QThread> thread(QThread::create([&taken] {
        taken = Recorder::instance()->mutex().tryLock();
        if (taken)
            Recorder::instance()->mutex().unlock();
    }));
    thread->start();
    thread->wait();
    return taken;
}

QString history()
{
    return QStringLiteral("undo %1 redo %2")
        .arg(History::instance()->undoEnable())
        .arg(History::instance()->redoEnable());
}

} // namespace

class tst_ExtPrHistoryRecordScope : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void scopeIsOneStep()
    {
        Value value;
        {
            const ExtPrHistoryRecordScope record(HistoryRecordMode::Values);
            value.setValue(1);
            // Closing the nested scope does not end the step: one undo goes from 2 straight to 0,
            // without stopping at 1.
            const ExtPrHistoryRecordScope nested(HistoryRecordMode::Values);
            value.setValue(2);
        }
        QCOMPARE(history(), QStringLiteral("undo 1 redo 0"));
        QVERIFY(History::undo());
        QCOMPARE(value.value(), 0);
        QVERIFY(!History::undo());
        QVERIFY(History::redo());
        QCOMPARE(value.value(), 2);
    }

    // Allocation failures are caught where the event is delivered and the program goes on:
    // the record must be closed and the recorder free again, and the next edit undoes as
    // usual.
    void throwInsideARecordLeavesTheHistoryBalanced_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<int>("valueAfterThrow");
        QTest::newRow("capture before the change throws") << int(CaptureFails) << 0;
        QTest::newRow("the change throws") << int(ChangeFails) << 5;
    }
    void throwInsideARecordLeavesTheHistoryBalanced()
    {
        QFETCH(int, failure);
        QFETCH(int, valueAfterThrow);
        Value value;
        bool thrown = false;
        try {
            // Declared inside the try block, so the record is already closed when the catch block
            // runs.
            const ExtPrHistoryRecordScope record(HistoryRecordMode::Values);
            value.setValue(5, Failure(failure));
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        QVERIFY(thrown);
        QCOMPARE(value.value(), valueAfterThrow);
        QVERIFY(otherThreadTakesTheRecorder());
        QCOMPARE(history(), QStringLiteral("undo 0 redo 0"));

        {
            const ExtPrHistoryRecordScope record(HistoryRecordMode::Values);
            value.setValue(7);
        }
        QCOMPARE(history(), QStringLiteral("undo 1 redo 0"));
        QVERIFY(History::undo());
        // The failed record left no step, so undo stops at the value after the throw: 5 if the
        // change threw, 0 if the capture did.
        QCOMPARE(value.value(), valueAfterThrow);
        QVERIFY(History::redo());
        QCOMPARE(value.value(), 7);
    }

    void recorderIsFreeBetweenTheSteps()
    {
        Value value;
        const ExtPrHistoryRecordScope record(HistoryRecordMode::Values);
        value.setValue(1);
        // The record is still open here; the recorder's mutex must not stay locked between
        // changes.
        QVERIFY(otherThreadTakesTheRecorder());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrHistoryRecordScope)
#include "tst_ExtPrHistoryRecordScope.moc"
