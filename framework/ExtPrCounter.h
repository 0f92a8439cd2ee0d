#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"

#include <array>

// The running numbers of the process (one instance, on the application-option level):
// counter 0 numbers placed objects and their parts (10001 to 2147483647), counter 1 the
// catalogue items (1 to 10000). Each wraps to its start; the ranges never overlap.
class ExtPrCounter : public ExtPrBase<ExtPrCounter>
{
public:
    enum Counter { PlacedObjects = 0, CatalogueItems = 1 };

    explicit ExtPrCounter(ExtObject *owner);

    static int typeId() { return ComponentTypeId::ExtPrCounter; }

    // The next number of the counter; 0 for an index other than 0 or 1.
    int next(int counterIndex);

private:
    std::array<int, 2> m_current;
};
