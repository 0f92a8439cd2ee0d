#pragma once

#include "framework/MiId.h"

#include <functional>
#include <vector>

// The blocking parallel loops of the scene model run through these two functions.
// QtConcurrent's own map and filter hand out items one at a time at first and synchronise on
// every handout and result, which costs far more than the cheap per-item work of these loops,
// and the calling thread only waits. Here the range is cut into contiguous slices that the
// calling thread and up to all but one of the global pool's threads claim one after another.
// The calling thread starts on the first slice at once and wakes at most two helpers, each
// helper wakes up to two more, so that no one thread pays for waking them all; helpers that
// wake late find little or nothing left to do.

// How a loop is cut, chosen by the cost of one item: a slice should outweigh claiming it,
// and a range shorter than minCountForPool runs on the calling thread alone, as waking a pool
// thread takes tens of microseconds.
struct SliceSizes
{
    int itemsPerSlice;
    int minCountForPool;
};

// Runs slice(begin, end) over [0, count) and returns when every slice has run. An exception
// from a slice is thrown again once all slices are done.
void blockingForEachSlice(int count,
                          const SliceSizes &sizes,
                          const std::function<void(int begin, int end)> &slice);

// The most threads that ran slices of one loop among the loops the calling thread started
// since the last call (1 when all ran on it alone; 0 without a loop), for benchmarks that
// print where their figures come from.
int takeLoopThreads();
// Counts a loop that ran on the calling thread without blockingForEachSlice.
void noteLoopRanAlone();

// The ids that keep accepts, in their given order; keep is called once per id, from any of
// the threads taking part.
template<class Keep>
MiIdList blockingFilteredInSlices(const MiIdList &ids, const SliceSizes &sizes, const Keep &keep)
{
    const int count = ids.size();
    MiIdList result;
    if (count < sizes.minCountForPool) {
        noteLoopRanAlone();
        for (miid_t id : ids) {
            if (keep(id))
                result.append(id);
        }
        return result;
    }
    // One byte per id: slices write disjoint bytes, and only those at slice borders share a
    // cache line.
    std::vector<char> kept(size_t(count), 0);
    blockingForEachSlice(count, sizes, [&ids, &keep, &kept](int begin, int end) {
        for (int i = begin; i < end; ++i)
            kept[size_t(i)] = keep(ids.at(i)) ? 1 : 0;
    });
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (kept[size_t(i)])
            result.append(ids.at(i));
    }
    return result;
}
