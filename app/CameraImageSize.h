#pragma once

#include "framework/MiId.h"

#include <QSize>

class ExtObject;

// The image size of a camera's view export: the selected resolution of the camera's catalogue
// model, limited to the largest off-screen size. An empty size when the id names no camera or
// the catalogue item or the resolution is missing (as after a failed open), so that nothing is
// allocated for it.
QSize cameraImageSize(ExtObject *document, miid_t cameraId);
