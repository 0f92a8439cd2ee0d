/*
 * Keeps one process-wide maker function in an atomic pointer, which make() loads once, so test and
 * call agree.
 */
#include "render/mesh/GeometryGl.h"

#include <atomic>

namespace {

std::atomic<GeometryGl::Maker> s_maker{nullptr};

} // namespace

GeometryGl::GeometryGl() = default;

GeometryGl::~GeometryGl() = default;

void GeometryGl::setMaker(Maker maker)
{
    s_maker.store(maker);
}

std::unique_ptr<GeometryGl> GeometryGl::make()
{
    const Maker maker = s_maker.load();
    return maker ? maker() : nullptr;
}
