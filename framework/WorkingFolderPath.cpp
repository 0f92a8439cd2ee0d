/*
 * Keeps one process-wide path behind a mutex, so that threads can read or replace it without a
 * race.
 */
#include "framework/WorkingFolderPath.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex s_mutex;
QString s_workingFolderPath;

} // namespace

QString workingFolderPath()
{
    QMutexLocker locker(&s_mutex);
    return s_workingFolderPath;
}

void setWorkingFolderPath(const QString &path)
{
    QMutexLocker locker(&s_mutex);
    s_workingFolderPath = path;
}
