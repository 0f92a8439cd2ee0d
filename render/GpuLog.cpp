/*
 * Locates the log and appends text to it, opening the file anew for each call and ending each
 * addition with a line break.
 */
#include "render/GpuLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

QString gpuLogFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(QStringLiteral("gpu_information.log"));
}

void appendToGpuLog(const QString &text)
{
    const QString path = gpuLogFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Has to be asked before open creates the file: the byte order mark belongs only at the very
    // start.
    const bool fresh = !file.exists() || file.size() == 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(fresh);
    stream << text;
    if (!text.endsWith(QLatin1Char('\n')))
        stream << '\n';
}
