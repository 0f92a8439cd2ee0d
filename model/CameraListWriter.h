#pragma once

#include "model/CameraSpec.h"

#include <QDomElement>
#include <QList>

// Appends one "camera" element per entry to the catalogue element, in the layout the
// catalogue reader reads; the type code is written as stored. Nothing for an empty list or
// a null element.
void writeCameraList(const QList<CameraSpec> &specs, QDomElement cameraList);
