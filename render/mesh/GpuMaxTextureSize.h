#pragma once

#include <QSize>

// The largest texture edge the GPU takes, as a square. The GPU probe sets it at start-up;
// until then it holds a value that every desktop GPU of our kind supports.
QSize gpuMaxTextureSize();

// An edge below 1 means the probe could not tell: the fallback of 4096 is used.
void setGpuMaxTextureSize(int edge);
