#include "model/ParallelSlices.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace {

// Slices per taking thread: enough for threads that wake late to share the work evenly.
constexpr int kSlicesPerThread = 4;
// How long the calling thread spins for the slices still running before it sleeps: they
// mostly end sooner than a sleeping thread would be woken.
constexpr qint64 kSpinNs = 100'000;

// What the threads of one loop share. A helper that runs after the loop has ended holds it
// alive, finds no slice left and touches nothing else.
struct Loop
{
    int count = 0;
    int slices = 0;
    const std::function<void(int, int)> *slice = nullptr; // not owned: valid while slices remain
    std::atomic<int> next{0};
    std::atomic<int> finished{0};
    std::atomic<int> helpersToStart{0};
    std::atomic<int> takingThreads{1};
    QSemaphore allFinished;
    QMutex failureMutex;
    std::exception_ptr failure;
};

void startHelpers(const std::shared_ptr<Loop> &loop);

class Helper : public QRunnable
{
public:
    explicit Helper(std::shared_ptr<Loop> loop)
        : m_loop(std::move(loop))
    {}

    void run() override;

private:
    std::shared_ptr<Loop> m_loop;
};

thread_local int t_loopThreads = 0;

void noteLoopThreads(int threads)
{
    t_loopThreads = std::max(t_loopThreads, threads);
}

void runSlices(Loop &loop, bool helper)
{
    for (bool first = true;; first = false) {
        const int index = loop.next.fetch_add(1);
        if (index >= loop.slices)
            return;
        if (first && helper)
            loop.takingThreads.fetch_add(1);
        const int begin = int(qint64(loop.count) * index / loop.slices);
        const int end = int(qint64(loop.count) * (index + 1) / loop.slices);
        try {
            (*loop.slice)(begin, end);
        } catch (...) {
            const QMutexLocker locker(&loop.failureMutex);
            if (!loop.failure)
                loop.failure = std::current_exception();
        }
        if (loop.finished.fetch_add(1) + 1 == loop.slices)
            loop.allFinished.release();
    }
}

void startHelpers(const std::shared_ptr<Loop> &loop)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int i = 0; i < 2; ++i) {
        if (loop->next.load() >= loop->slices || loop->helpersToStart.fetch_sub(1) <= 0)
            return;
        Helper *helper = nullptr;
        try {
            helper = new Helper(loop);
        } catch (...) {
            // Without memory for a helper the threads already taking part do the work.
            return;
        }
        // A pool busy with other work gets no helper either.
        if (!pool->tryStart(helper)) {
            delete helper;
            return;
        }
    }
}

void Helper::run()
{
    startHelpers(m_loop);
    runSlices(*m_loop, true);
}

} // namespace

int takeLoopThreads()
{
    const int threads = t_loopThreads;
    t_loopThreads = 0;
    return threads;
}

void noteLoopRanAlone()
{
    noteLoopThreads(1);
}

void blockingForEachSlice(int count,
                          const SliceSizes &sizes,
                          const std::function<void(int begin, int end)> &slice)
{
    if (count <= 0)
        return;
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    const int slices = std::min(count / std::max(sizes.itemsPerSlice, 1),
                                threads * kSlicesPerThread);
    if (count < sizes.minCountForPool || slices < 2 || threads < 2) {
        noteLoopThreads(1);
        slice(0, count);
        return;
    }
    auto loop = std::make_shared<Loop>();
    loop->count = count;
    loop->slices = slices;
    loop->slice = &slice;
    loop->helpersToStart = std::min(threads, slices) - 1;
    startHelpers(loop);
    runSlices(*loop, false);

    QElapsedTimer spin;
    spin.start();
    while (loop->finished.load() < slices && spin.nsecsElapsed() < kSpinNs) {
    }
    loop->allFinished.acquire();
    noteLoopThreads(loop->takingThreads.load());
    if (loop->failure)
        std::rethrow_exception(loop->failure);
}
