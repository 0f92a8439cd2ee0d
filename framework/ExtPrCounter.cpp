/*
 * Hands out increasing numbers from two separate ranges, holding for each the last number given.
 */
#include "framework/ExtPrCounter.h"

#include <limits>

namespace {

struct CounterRange
{
    int minimum;
    int maximum;
};

constexpr CounterRange kRanges[2] = {
    {10001, std::numeric_limits<int>::max()},
    {1, 10000},
};

} // namespace

ExtPrCounter::ExtPrCounter(ExtObject *owner)
    : ExtPrBase<ExtPrCounter>(owner)
    , m_current{kRanges[0].minimum - 1, kRanges[1].minimum - 1}
{}

int ExtPrCounter::next(int counterIndex)
{
    if (counterIndex != PlacedObjects && counterIndex != CatalogueItems)
        return 0;
    int &current = m_current[counterIndex];
    const CounterRange &range = kRanges[counterIndex];
    // Testing before the increment avoids int overflow; counter 1 at 10000 goes back to 0 and
    // returns 1.
    if (current >= range.maximum)
        current = range.minimum - 1;
    return ++current;
}
