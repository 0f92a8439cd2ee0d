/*
 * Exercises the working folder of a process on the real file system: taking it, locking it,
 * removing it, and moving files to and from its backup. A living WorkingFolder sets the path that
 * workingFolderPath() returns, and the static backup and restore fail without one. The program has
 * a second role: started with --hold-lock it takes a lock file and waits, which gives one test a
 * real second process to compete with.
 */
#include "app/WorkingFolder.h"

#include "framework/WorkingFolderPath.h"

#include <QLockFile>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

QString folderOf(const QString &name)
{
    return WorkingFolder::rootPath() + QLatin1Char('/') + name;
}

// A failed QVERIFY marks the test as failed but returns only from this helper; the calling test
// goes on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

QStringList filesIn(const QString &path)
{
    QStringList names = QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

} // namespace

// The working folder of one process: its lock, what it leaves behind, and the backup of the
// open document's files.
class tst_WorkingFolder : public QObject
{
    Q_OBJECT

private slots:
    // Also leaves the root missing, which the sweep test below depends on.
    void init() { QDir(WorkingFolder::rootPath()).removeRecursively(); }

    void sweepOfAMissingRootSucceeds() { QVERIFY(WorkingFolder::removeStaleFolders()); }

    void createsLocksAndRemovesItsFolder()
    {
        {
            // The inner block ends the folder's life, so the checks after it see what the
            // destructor did.
            WorkingFolder folder(QStringLiteral("4711"));
            QVERIFY(folder.isLocked());
            QCOMPARE(workingFolderPath(), folderOf("4711"));
            QVERIFY(QFileInfo::exists(folderOf("4711/lockfile")));
            touch(folderOf("4711/layout.xml"));
            QDir().mkpath(folderOf("4711/backup"));
        }
        QVERIFY(!QFileInfo::exists(folderOf("4711")));
        QVERIFY(workingFolderPath().isEmpty());
    }

    // A leftover folder that nobody has locked is taken over under its own name, after its files
    // and its backup are deleted.
    void reusedFolderIsEmptiedFirst()
    {
        QDir().mkpath(folderOf("4712/backup"));
        touch(folderOf("4712/layout.xml"));
        touch(folderOf("4712/backup/floorMapImage.png"));
        WorkingFolder folder(QStringLiteral("4712"));
        QVERIFY(folder.isLocked());
        QCOMPARE(QDir(folderOf("4712")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList("lockfile"));
    }

    void folderHeldByAnotherProcessIsNotShared()
    {
        QDir().mkpath(folderOf("4713"));
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-lock"), folderOf("4713/lockfile")});
        // Waits for the holder's output line, which it prints once it has the lock; otherwise our
        // folder could win the race.
        QVERIFY(holder.waitForReadyRead(30000));
        touch(folderOf("4713/layout.xml"));
        {
            WorkingFolder folder(QStringLiteral("4713"));
            QVERIFY(folder.isLocked());
            // The taken name gets a digit appended: "4713" becomes "47131".
            QCOMPARE(workingFolderPath(), folderOf("47131"));
        }
        // Our own folder went; the other process's folder and files stayed.
        QVERIFY(!QFileInfo::exists(folderOf("47131")));
        QVERIFY(QFileInfo::exists(folderOf("4713/layout.xml")));
        // The holder sits in an event loop without an end, so it has to be killed.
        holder.kill();
        holder.waitForFinished();
    }

    void backupAndRestoreMoveThePlainFiles()
    {
        WorkingFolder folder(QStringLiteral("4714"));
        const QString path = workingFolderPath();
        // A backup with nothing to move still succeeds.
        QVERIFY(WorkingFolder::backup());
        touch(path + "/layout.xml");
        touch(path + "/floorMapImage.png");
        QVERIFY(WorkingFolder::backup());
        QCOMPARE(filesIn(path), QStringList("lockfile"));
        QCOMPARE(filesIn(path + "/backup"), QStringList({"floorMapImage.png", "layout.xml"}));

        touch(path + "/layout.xml");
        touch(path + "/broken.xml");
        // Restore clears the plain files except the lock file, so broken.xml goes, then copies:
        // the backup keeps its files.
        QVERIFY(WorkingFolder::restore());
        QCOMPARE(filesIn(path), QStringList({"floorMapImage.png", "layout.xml", "lockfile"}));
        QCOMPARE(filesIn(path + "/backup"), QStringList({"floorMapImage.png", "layout.xml"}));
    }

    void helpersFailOnMissingFolders()
    {
        QVERIFY(!clearFolderFiles(folderOf("none")));
        QVERIFY(!copyFolderFiles(folderOf("none"), folderOf("other")));
        QVERIFY(workingFolderPath().isEmpty());
        QVERIFY(!WorkingFolder::backup());
        QVERIFY(!WorkingFolder::restore());
    }
};

int main(int argc, char *argv[])
{
    // Handled before QTest::qExec, which would take --hold-lock for a test option.
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication application(argc, argv);
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        if (!lock.tryLock(0))
            return 1;
        std::fputs("locked\n", stdout);
        // Output to a pipe is buffered, so without the flush the waiting test would see nothing.
        std::fflush(stdout);
        return application.exec();
    }
    QCoreApplication application(argc, argv);
    tst_WorkingFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WorkingFolder.moc"
