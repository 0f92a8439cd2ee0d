/*
 * Runs the slice loop and the slice filter on the global thread pool and checks that each index is
 * visited exactly once, that filtering keeps the input order, and that exceptions, a busy pool and
 * nested loops leave no caller stuck. The pool belongs to the whole process, so a test that
 * depends on its size holds a PoolSize, whose destructor restores the old size even when a failed
 * check returns early. Counters are atomic because slices may run on several threads at once.
 */
#include "model/ParallelSlices.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// How often each index of [0, count) was visited by a loop with these sizes.
std::vector<int> visits(int count, const SliceSizes &sizes)
{
    // The vector gets its final size here because atomics can be neither copied nor moved. A
    // negative count becomes 0 before the cast, which would otherwise wrap to a huge size.
    std::vector<std::atomic<int>> seen(size_t(std::max(count, 0)));
    blockingForEachSlice(count, sizes, [&seen](int begin, int end) {
        for (int i = begin; i < end; ++i)
            seen[size_t(i)].fetch_add(1);
    });
    std::vector<int> result;
    for (const std::atomic<int> &value : seen)
        result.push_back(value.load());
    return result;
}

// Keeps the pool size of the test's own choice and puts the machine's back afterwards.
class PoolSize
{
public:
    explicit PoolSize(int threads)
        : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolSize() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }

private:
    int m_saved;
};

} // namespace

class tst_ParallelSlices : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexOnce_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("itemsPerSlice");
        QTest::addColumn<int>("minCountForPool");

        QTest::newRow("empty") << 8 << 0 << 16 << 0;
        QTest::newRow("one item") << 8 << 1 << 16 << 0;
        QTest::newRow("below the pool's minimum") << 8 << 999 << 16 << 1000;
        // 31 is one short of two full slices of 16.
        QTest::newRow("one slice only") << 8 << 31 << 16 << 0;
        QTest::newRow("uneven slices") << 8 << 1001 << 16 << 0;
        QTest::newRow("more slices than the threads take") << 8 << 100000 << 1 << 0;
        QTest::newRow("a pool of one thread") << 1 << 5000 << 16 << 0;
    }

    void everyIndexOnce()
    {
        QFETCH(int, threads);
        QFETCH(int, count);
        QFETCH(int, itemsPerSlice);
        QFETCH(int, minCountForPool);
        const PoolSize pool(threads);
        const std::vector<int> seen = visits(count, {itemsPerSlice, minCountForPool});
        QCOMPARE(int(seen.size()), count);
        for (int i = 0; i < count; ++i)
            QVERIFY2(seen[size_t(i)] == 1, qPrintable(QStringLiteral("index %1").arg(i)));
    }

    void filterKeepsTheGivenOrder()
    {
        MiIdList ids;
        // 7919 and 20011 share no factor, so the 20000 ids are distinct, and they come unsorted:
        // 0, 7919, 15838, 3746. Joining the slices in order of completion could therefore not pass
        // for the given order.
        for (int i = 0; i < 20000; ++i)
            ids.append((i * 7919) % 20011);
        const auto keep = [](int id) { return id % 3 != 0; };
        MiIdList expected;
        for (int id : qAsConst(ids)) {
            if (keep(id))
                expected.append(id);
        }
        QCOMPARE(blockingFilteredInSlices(ids, {16, 0}, keep), expected);
        QCOMPARE(blockingFilteredInSlices(MiIdList(), {16, 0}, keep), MiIdList());
    }

    // The slices that did not throw still ran, and the loop ended before the exception came
    // back, so that no helper uses the loop's function after it is gone.
    void exceptionComesBackAfterEverySlice()
    {
        const PoolSize pool(8);
        constexpr int kCount = 64000;
        std::atomic<int> done{0};
        bool thrown = false;
        try {
            blockingForEachSlice(kCount, {100, 0}, [&done](int begin, int end) {
                if (begin == 0)
                    throw std::runtime_error("first slice");
                done.fetch_add(end - begin);
            });
        } catch (const std::runtime_error &) {
            thrown = true;
        }
        QVERIFY(thrown);
        // The slice that begins at 0 throws before adding its size, so the sum lacks one slice:
        // 64000 / 8 / 4 = 2000, which leaves 62000. The number rests on four slices per thread and
        // on the pool size of 8 set above.
        QCOMPARE(done.load(), kCount - kCount / 8 / 4);
    }

    // A pool whose threads are all busy, or a loop started from inside a loop, must not
    // leave the caller waiting for helpers that never start.
    void busyPoolAndNestedLoops()
    {
        const PoolSize pool(2);
        QSemaphore release;
        QSemaphore started;
        QList<QFuture<void>> blockers;
        for (int i = 0; i < 2; ++i) {
            blockers.append(QtConcurrent::run([&release, &started] {
                started.release();
                release.acquire();
            }));
        }
        // Both pool threads must be occupied before the loop starts, and they are freed only after
        // it returns, so visits() can end only if the calling thread works through the slices
        // itself.
        started.acquire(2);
        const std::vector<int> seen = visits(10000, {16, 0});
        release.release(2);
        for (QFuture<void> &blocker : blockers)
            blocker.waitForFinished();
        // The L suffix matters: QCOMPARE needs both sides to have one type, and std::count returns
        // a signed type as wide as a pointer difference.
        QCOMPARE(std::count(seen.cbegin(), seen.cend(), 1), 10000L);

        QThreadPool::globalInstance()->setMaxThreadCount(4);
        std::atomic<int> inner{0};
        blockingForEachSlice(64, {8, 0}, [&inner](int begin, int end) {
            for (int i = begin; i < end; ++i) {
                blockingForEachSlice(256, {16, 0}, [&inner](int from, int to) {
                    inner.fetch_add(to - from);
                });
            }
        });
        QCOMPARE(inner.load(), 64 * 256);
    }
};

QTEST_GUILESS_MAIN(tst_ParallelSlices)
#include "tst_ParallelSlices.moc"
