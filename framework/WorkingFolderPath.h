#pragma once

#include <QString>

// The absolute path of this process's working folder, into which the open document is
// unpacked; empty until start-up sets it. File-path values are resolved against it.
QString workingFolderPath();
void setWorkingFolderPath(const QString &path);
