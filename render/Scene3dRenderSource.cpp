/*
 * Anchors the interface by defining its virtual destructor outside the header.
 */
#include "render/Scene3dRenderSource.h"

Scene3dRenderSource::~Scene3dRenderSource() = default;
