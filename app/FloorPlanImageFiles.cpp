/*
 * Keeps the rule for floor-plan image names in one place: a fixed base name plus one of the listed
 * suffixes, from which the name tests and the folder cleanup are all derived.
 */
#include "app/FloorPlanImageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FloorPlanImageFiles {

QString baseName()
{
    return QStringLiteral("floorMapImage");
}

QStringList suffixes()
{
    return {QStringLiteral(".png"),
            QStringLiteral(".jpg"),
            QStringLiteral(".jpeg"),
            QStringLiteral(".bmp"),
            QStringLiteral(".gif")};
}

QStringList fileNames()
{
    QStringList names;
    for (const QString &suffix : suffixes())
        names.append(baseName() + suffix);
    return names;
}

bool isImageName(const QString &name)
{
    const QString prefix = baseName();
    // The base name must match in exact case; letter case is ignored for the suffix alone, so
    // floorMapImage.PNG passes and floormapimage.png does not.
    if (!name.startsWith(prefix, Qt::CaseSensitive))
        return false;
    const QString suffix = name.mid(prefix.size());
    for (const QString &allowed : suffixes()) {
        if (suffix.compare(allowed, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString normalizedName(const QString &name)
{
    if (!isImageName(name))
        return name;
    return baseName() + name.mid(baseName().size()).toLower();
}

bool removeImages(const QString &folder)
{
    const QDir dir(folder);
    // A folder that does not exist holds no images, which counts as success.
    if (!dir.exists())
        return true;
    bool removed = true;
    // System also lists dangling links, which are names in the way as well.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                              | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!isImageName(entry))
            continue;
        const QFileInfo info(dir.filePath(entry));
        // A real folder with an image name is left alone. A link to a folder is removed, which
        // deletes the link and not its target.
        if (info.isDir() && !info.isSymLink())
            continue;
        // A failure is remembered and the loop goes on, so the other images are still deleted.
        if (!QFile::remove(info.filePath()))
            removed = false;
    }
    return removed;
}

} // namespace FloorPlanImageFiles
