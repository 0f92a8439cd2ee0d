#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>

#include <dlfcn.h>

// Keeps the OpenGL drivers and Qt's plugins mapped until the process ends. They are unloaded
// when the application object or the display goes, before LeakSanitizer reports at exit, and
// leaks inside them would then show as unknown modules that no suppression can name.
inline void keepLibrariesMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    QSet<QByteArray> done;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int start = line.indexOf('/');
        if (start < 0)
            continue;
        const QByteArray path = line.mid(start).trimmed();
        const bool driver = path.contains("/dri/") && path.endsWith("_dri.so");
        const bool plugin = path.contains("/qt5/plugins/") && path.endsWith(".so");
        if ((driver || plugin) && !done.contains(path)) {
            done.insert(path);
            dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}
