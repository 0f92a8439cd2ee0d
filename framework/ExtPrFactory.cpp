#include "framework/ExtPrFactory.h"

#include "framework/ExtPrCounter.h"

#include <array>

namespace {

std::array<ExtPrCreator, kComponentTypeCount> &creators()
{
    static std::array<ExtPrCreator, kComponentTypeCount> table = [] {
        std::array<ExtPrCreator, kComponentTypeCount> t{};
        t[ExtPrCounter::typeId()] = &createExtPr<ExtPrCounter>;
        return t;
    }();
    return table;
}

} // namespace

QSharedPointer<ExtPrBaseObj> createExtPrByType(int componentTypeId, ExtObject *owner)
{
    if (static_cast<unsigned>(componentTypeId) >= unsigned(kComponentTypeCount))
        return {};
    const ExtPrCreator creator = creators()[componentTypeId];
    return creator ? creator(owner) : QSharedPointer<ExtPrBaseObj>();
}

void registerExtPrCreator(int componentTypeId, ExtPrCreator creator)
{
    if (static_cast<unsigned>(componentTypeId) >= unsigned(kComponentTypeCount))
        return;
    creators()[componentTypeId] = creator;
}
