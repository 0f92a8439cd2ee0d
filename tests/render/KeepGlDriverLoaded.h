#pragma once

#include <QFile>
#include <QSet>
#include <QString>

#include <dlfcn.h>

// Mesa unloads its driver when the display closes, before LeakSanitizer looks at the heap;
// the driver's reachable memory would then show as leaks of an unknown module. Call once a
// context exists: the loaded drivers stay mapped until the process ends.
inline void keepGlDriverLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QSet<QString> drivers;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int slash = line.indexOf('/');
        if (slash >= 0 && line.endsWith("_dri.so"))
            drivers.insert(QString::fromLocal8Bit(line.mid(slash)));
    }
    for (const QString &driver : qAsConst(drivers))
        dlopen(driver.toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
