#pragma once

#include <QSize>

// The largest texture edge the GPU takes, as a square. The GPU probe sets it at start-up;
// until then it holds a value that every desktop GPU of our kind supports.
QSize gpuMaxTextureSize();

// Edges below 1 are ignored.
void setGpuMaxTextureSize(int edge);
