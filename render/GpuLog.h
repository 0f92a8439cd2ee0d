#pragma once

#include <QString>

// The GPU information log, "gpu_information.log" in the user's application-data folder: the
// probe writes it at start-up, and failures of the GPU side found later are added to it.

QString gpuLogFilePath();

// Adds the text as lines at the end, creating the folder and the file when missing. A log
// that cannot be written is skipped silently: the caller has reported the failure already.
void appendToGpuLog(const QString &text);
