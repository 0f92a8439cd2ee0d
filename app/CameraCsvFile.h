#pragma once

#include <QString>

class ExtObject;

// Writes the placed-camera list of the document that the object reaches: UTF-8 with a
// byte-order mark, every line ending in CR LF. False when the file cannot be opened or a
// write fails; the caller removes a partly written file.
bool writeCameraCsvFile(const QString &path, ExtObject *document);
