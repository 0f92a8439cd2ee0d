/*
 * Keeps one locked folder per process and a backup of the files in it. The constructor takes a
 * lock and publishes the path through setWorkingFolderPath(); the destructor, backup() and
 * restore() read it back with workingFolderPath(), so both static calls fail while that path is
 * empty. The lock file lives inside the folder, which is why the clearing and copying helpers pass
 * it over. removeStaleFolders() relies on the same lock to tell an abandoned folder from one in
 * use.
 */
#include "app/WorkingFolder.h"

#include "framework/WorkingFolderPath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kLockFileName = QStringLiteral("lockfile");
const QString kBackupFolderName = QStringLiteral("backup");

// A folder without a lock file may belong to an instance that is starting right now.
constexpr qint64 kUnlockedGraceSeconds = 60;
// How many other names to try when the lock of our own name is held by another process.
constexpr int kNameAttempts = 10;

// QDir drops a trailing slash and reads an empty path as ".", so "temp/" and "" are both refused.
bool isExactPath(const QString &path)
{
    return QDir(path).path() == path;
}

bool isWorkingFolderName(const QString &name)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(name).hasMatch();
}

// Everything inside the folder except its lock file; symbolic links are removed, never
// followed.
void removeContentsExceptLock(const QString &path)
{
    const QDir dir(path);
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot,
                                                    QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == kLockFileName)
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// Subfolders are not listed, so clearing or copying the working folder leaves its "backup" folder
// alone.
QFileInfoList plainFiles(const QDir &dir)
{
    return dir.entryInfoList(QDir::Files, QDir::Unsorted);
}

} // namespace

WorkingFolder::WorkingFolder(const QString &folderName)
{
    const QString root = rootPath();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QString path = root;
        if (!folderName.isEmpty())
            path += QLatin1Char('/') + folderName;
        // For the name "1234" the tries are "1234" and then "12341" to "12349"; a digit as suffix
        // keeps the name one that removeStaleFolders() recognises.
        if (attempt > 0)
            path += QString::number(attempt);
        if (lock(path)) {
            setWorkingFolderPath(path);
            // A folder of a crashed process of the same id must not leak its files into ours.
            removeContentsExceptLock(path);
            return;
        }
    }
    m_lockFile.reset();
}

WorkingFolder::~WorkingFolder()
{
    if (!isLocked()) {
        m_lockFile.reset();
        return;
    }
    const QString path = workingFolderPath();
    removeContentsExceptLock(path);
    // The contents go while the lock is still held. Unlocking deletes the lock file, and rmdir(),
    // which takes only an empty folder, can then succeed.
    m_lockFile->unlock();
    m_lockFile.reset();
    if (isExactPath(path))
        QDir().rmdir(path);
    setWorkingFolderPath(QString());
}

bool WorkingFolder::isLocked() const
{
    return m_lockFile && m_lockFile->isLocked();
}

bool WorkingFolder::lock(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    m_lockFile = std::make_unique<QLockFile>(path + QLatin1Char('/') + kLockFileName);
    // Age alone never makes another instance's lock stale.
    m_lockFile->setStaleLockTime(0);
    // Does not wait. A lock left behind by a process that no longer runs is still taken over.
    return m_lockFile->tryLock(0);
}

QString WorkingFolder::rootPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/temp");
}

bool WorkingFolder::removeStaleFolders()
{
    const QString root = rootPath();
    if (!isExactPath(root) || QFileInfo(root).isSymLink())
        return false;
    const QDir rootDir(root);
    // A root that does not exist yet lists nothing, and the result is still true.
    const QFileInfoList entries = rootDir.entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot
                                                            | QDir::NoSymLinks,
                                                        QDir::Unsorted);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !isWorkingFolderName(entry.fileName()))
            continue;
        const QString path = rootDir.absolutePath() + QLatin1Char('/') + entry.fileName();
        const QString lockPath = path + QLatin1Char('/') + kLockFileName;
        // Without a lock file, a folder changed 59 seconds ago is left alone and one changed 60
        // seconds ago is tried.
        if (!QFileInfo::exists(lockPath)
            && entry.lastModified().toUTC().secsTo(now) < kUnlockedGraceSeconds)
            continue;
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // Removed while we hold the lock, so no instance can take the folder meanwhile.
        removeContentsExceptLock(path);
        lock.unlock();
        if (isExactPath(path))
            QDir().rmdir(path);
    }
    return true;
}

bool WorkingFolder::backup()
{
    const QString path = workingFolderPath();
    if (path.isEmpty())
        return false;
    const QString backupPath = path + QLatin1Char('/') + kBackupFolderName;
    QDir().mkpath(backupPath);
    // The old backup must go first because QFile::copy() does not overwrite. The working files are
    // deleted last, after the copying has succeeded, so a failed copy leaves them in place.
    if (!clearFolderFiles(backupPath))
        return false;
    if (!copyFolderFiles(path, backupPath))
        return false;
    return clearFolderFiles(path);
}

bool WorkingFolder::restore()
{
    const QString path = workingFolderPath();
    if (path.isEmpty())
        return false;
    // Clearing makes room for copies under the same names; the backup itself stays and can be
    // restored again.
    if (!clearFolderFiles(path))
        return false;
    return copyFolderFiles(path + QLatin1Char('/') + kBackupFolderName, path);
}

bool clearFolderFiles(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return false;
    for (const QFileInfo &file : plainFiles(dir)) {
        if (file.fileName() == kLockFileName)
            continue;
        if (!QFile::remove(file.filePath()))
            return false;
    }
    return true;
}

bool copyFolderFiles(const QString &source, const QString &destination)
{
    const QDir dir(source);
    if (!dir.exists())
        return false;
    for (const QFileInfo &file : plainFiles(dir)) {
        if (file.fileName() == kLockFileName)
            continue;
        if (!QFile::copy(file.filePath(), destination + QLatin1Char('/') + file.fileName()))
            return false;
    }
    return true;
}
