#pragma once

#include <QString>

#include <memory>

class QLockFile;

// This process's working folder, "temp/<name>" in the application-data folder, in which the
// open document lives unpacked. It is locked for the life of the process so that a later
// instance can tell it from the folder of a crashed one, which that instance sweeps away.
// GUI thread only. Nothing is reported: a folder that cannot be made or locked leaves the
// program running and the document commands fail on their own.
class WorkingFolder
{
public:
    // Makes the folder and takes its lock. When another live process holds the lock of that
    // name, the next free name of the same digits with a suffix is used instead.
    explicit WorkingFolder(const QString &folderName);
    // Releases the lock and removes the folder, only when this process held its lock.
    virtual ~WorkingFolder();

    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool isLocked() const;

    // "temp" in the application-data folder.
    static QString rootPath();
    // Removes the folders of instances that no longer run. False when the root is unusable.
    static bool removeStaleFolders();
    static bool backup();
    static bool restore();

private:
    bool lock(const QString &path);

    std::unique_ptr<QLockFile> m_lockFile;
};

// The plain files of the folder, "lockfile" aside, are deleted; false at the first failure.
bool clearFolderFiles(const QString &folder);
// The plain files of the source, "lockfile" aside, are copied into the destination, where no
// file of the same name may exist; false at the first failure.
bool copyFolderFiles(const QString &source, const QString &destination);
