#include "render/mesh/GpuMaxTextureSize.h"

#include <atomic>

namespace {

constexpr int kDefaultMaxTextureEdge = 4096;

// Read by texture loading on the GUI thread and by the render step.
std::atomic<int> s_maxTextureEdge{kDefaultMaxTextureEdge};

} // namespace

QSize gpuMaxTextureSize()
{
    const int edge = s_maxTextureEdge.load();
    return QSize(edge, edge);
}

void setGpuMaxTextureSize(int edge)
{
    s_maxTextureEdge.store(edge < 1 ? kDefaultMaxTextureEdge : edge);
}
