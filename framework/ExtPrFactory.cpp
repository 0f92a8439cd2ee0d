/*
 * Maps component type ids to creator functions in one process-wide table, which registration fills
 * and creation reads without a lock.
 */
#include "framework/ExtPrFactory.h"

#include "framework/ExtPrCounter.h"

#include <array>

namespace {

std::array<ExtPrCreator, ComponentTypeId::Count> &creators()
{
    // Built on the first call, so registration during static initialisation finds it ready.
    static std::array<ExtPrCreator, ComponentTypeId::Count> table = [] {
        std::array<ExtPrCreator, ComponentTypeId::Count> t{};
        t[ExtPrCounter::typeId()] = &createExtPr<ExtPrCounter>;
        return t;
    }();
    return table;
}

} // namespace

QSharedPointer<ExtPrBaseObj> createExtPrByType(int componentTypeId, ExtObject *owner)
{
    // As unsigned, -1 becomes 4294967295, so one comparison rejects negative ids too.
    if (static_cast<unsigned>(componentTypeId) >= unsigned(ComponentTypeId::Count))
        return {};
    const ExtPrCreator creator = creators()[componentTypeId];
    return creator ? creator(owner) : QSharedPointer<ExtPrBaseObj>();
}

void registerExtPrCreator(int componentTypeId, ExtPrCreator creator)
{
    if (static_cast<unsigned>(componentTypeId) >= unsigned(ComponentTypeId::Count))
        return;
    creators()[componentTypeId] = creator;
}
