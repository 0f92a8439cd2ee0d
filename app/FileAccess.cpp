/*
 * Answers path questions through QFileInfo, with one shared helper that resolves a path for both
 * the lock name and the comparison.
 */
#include "app/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString resolvedFilePath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty when the file does not exist, so the cleaned absolute path
    // stands in.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

QString lockFilePath(const QString &path)
{
    const QFileInfo info(resolvedFilePath(path));
    // /docs/plan.v2.xml gives /docs/.~plan.v2.~ here.
    return info.absolutePath() + QLatin1String("/.~") + info.completeBaseName()
           + QLatin1String(".~");
}

bool canOpenForAppend(const QString &path)
{
    // Tested first, because opening for append would create the file.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    const bool opened = file.open(QIODevice::Append);
    file.close();
    return opened;
}

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

bool isReadableFile(const QString &path)
{
    return QFileInfo(path).isReadable();
}

bool isReadOnlyFile(const QString &path)
{
    return !QFileInfo(path).isWritable();
}

bool isSameFile(const QString &a, const QString &b)
{
    return resolvedFilePath(a) == resolvedFilePath(b);
}
