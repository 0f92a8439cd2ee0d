#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// Saves a picture for a person to look at: into $NAX_SCREENSHOT_DIR when set, else into the
// test's working folder (its build folder). Returns the path written.
inline QString saveScreenshot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariableIsSet("NAX_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("NAX_SCREENSHOT_DIR")
                               : QDir::currentPath();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}
