#pragma once

#include <QByteArray>
#include <QFile>

#include <dlfcn.h>

// Mesa unloads its driver when the X display closes, before the leak checker runs, which then
// reports the driver's globals as leaks of an unknown module. Called once OpenGL has been
// used, this keeps every loaded driver mapped to the end of the process.
inline void keepGlDriverMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0 || !line.endsWith("_dri.so"))
            continue;
        dlopen(line.mid(slash).constData(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
