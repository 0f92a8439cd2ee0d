/*
 * Tests the helpers that place a document's lock file, compare paths, take a file name from a path
 * and report access rights. Before each test row init() builds a fresh folder tree, and the rows
 * that need documents or links create them below that root. For relative paths the test moves the
 * process's working folder to the root and puts it back before checking the result. Permission
 * rows set a mode, probe the file in a forked child and compare the bits in its exit code with the
 * expected ones.
 */
#include "app/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first three are bits that accessAsUser() combines, so an answer lies between 0 and 7; a
// readable and writable file gives 1 + 4 = 5. The codes from 100 up lie outside that range, so a
// child that could not run the checks is not mistaken for an answer.
constexpr int kReadable = 1;
constexpr int kReadOnly = 2;
constexpr int kAppendable = 4;
constexpr int kNoAccessToFolder = 100;
constexpr int kCannotDropPrivileges = 101;

// Creates or truncates the file; a short write counts as failure. The local QFile closes the file
// on return.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The marker text keeps a file that cannot be opened apart from an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The three answers for the path as an unprivileged user sees them: root may write anything,
// so as root the checks run in a child that has dropped to "nobody". The answers come back as
// the child's exit code.
int accessAsUser(const QString &path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The group has to change first: once setuid() has given up root, setgid() would be
        // refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(kCannotDropPrivileges);
        // Behind a folder this user may not enter, the file would look missing whatever its own
        // mode is, so that case gets its own code.
        if (!QFileInfo::exists(QFileInfo(path).absolutePath()))
            _exit(kNoAccessToFolder);
        int answers = 0;
        if (isReadableFile(path))
            answers |= kReadable;
        if (isReadOnlyFile(path))
            answers |= kReadOnly;
        if (canOpenForAppend(path))
            answers |= kAppendable;
        // _exit() skips the exit handlers and buffers that the child inherited from the test
        // process.
        _exit(answers);
    }
    int status = 0;
    // A failed fork or wait, or a child ended by a signal, gives -1, which no row expects.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

class tst_FileAccess : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the old object removes its folder, so files, links and modes do not carry over
        // from the previous row.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // The temporary folder may itself lie behind a link. Expected paths are built from this
        // root, so it has to be in resolved form to match results that follow links.
        m_root = QFileInfo(m_dir->path()).canonicalFilePath();
        QVERIFY(QDir(m_root).mkpath(QStringLiteral("plans/sub")));
    }

    void lockFilePathIsBesideTheDocument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lock");

        QTest::newRow("document") << "/plans/floor2.nax"
                                  << "/plans/.~floor2.~";
        // Just the last suffix is dropped, so a.b.nax keeps its inner dot and gives .~a.b.~.
        QTest::newRow("dots in the name") << "/plans/a.b.nax"
                                          << "/plans/.~a.b.~";
        QTest::newRow("no suffix") << "/plans/floor"
                                   << "/plans/.~floor.~";
        QTest::newRow("climbing spelling") << "/plans/sub/../floor2.nax"
                                           << "/plans/.~floor2.~";
        QTest::newRow("relative") << "@plans/floor2.nax"
                                  << "/plans/.~floor2.~";
        // The lock belongs in the folder of the link's target, not in plans/sub, so both ways of
        // opening the document meet the same lock.
        QTest::newRow("link to a document") << "/plans/sub/link.nax"
                                            << "/plans/.~floor2.~";
    }

    void lockFilePathIsBesideTheDocument()
    {
        QFETCH(QString, path);
        QFETCH(QString, lock);

        QVERIFY(writeFile(m_root + "/plans/floor2.nax", "x"));
        QVERIFY(QFile::link(m_root + "/plans/floor2.nax", m_root + "/plans/sub/link.nax"));
        // '@' marks a path relative to the working folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root));
        const QString given = path.startsWith('@') ? path.mid(1) : m_root + path;
        const QString result = lockFilePath(given);
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave later tests in the wrong folder.
        QDir::setCurrent(previous);
        QCOMPARE(result, m_root + lock);
    }

    void sameFileFollowsLinksAndLetterCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");

        QTest::newRow("one spelling") << "/plans/Plan.nax"
                                      << "/plans/Plan.nax" << true;
        QTest::newRow("relative and absolute") << "@plans/Plan.nax"
                                               << "/plans/Plan.nax" << true;
        QTest::newRow("climbing spelling") << "/plans/sub/../Plan.nax"
                                           << "/plans/Plan.nax" << true;
        QTest::newRow("link and its file") << "/plans/sub/link.nax"
                                           << "/plans/Plan.nax" << true;
        // Two files that differ only in letter case are two documents here.
        QTest::newRow("letter case, both exist") << "/plans/plan.nax"
                                                 << "/plans/Plan.nax" << false;
        // Neither path exists in this row or the next, so there is no file on disk to settle the
        // answer.
        QTest::newRow("letter case, new file") << "/plans/NEW.nax"
                                               << "/plans/new.nax" << false;
        QTest::newRow("new file, two spellings") << "/plans/sub/../new.nax"
                                                 << "@plans/new.nax" << true;
        QTest::newRow("other file") << "/plans/plan.nax"
                                    << "/plans/sub/link.nax" << false;
    }

    void sameFileFollowsLinksAndLetterCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);

        QVERIFY(writeFile(m_root + "/plans/Plan.nax", "upper"));
        QVERIFY(writeFile(m_root + "/plans/plan.nax", "lower"));
        QVERIFY(QFile::link(m_root + "/plans/Plan.nax", m_root + "/plans/sub/link.nax"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_root));
        const auto given = [this](const QString &path) {
            return path.startsWith('@') ? path.mid(1) : m_root + path;
        };
        const bool result = isSameFile(given(a), given(b));
        // The answer must not depend on the order of the arguments.
        const bool reverse = isSameFile(given(b), given(a));
        QDir::setCurrent(previous);
        QCOMPARE(result, same);
        QCOMPARE(reverse, same);
    }

    void fileNameIsTheLastComponent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");

        QTest::newRow("absolute") << "/plans/floor2.nax"
                                  << "floor2.nax";
        QTest::newRow("relative") << "floor2.nax"
                                  << "floor2.nax";
        QTest::newRow("folder") << "/plans/"
                                << "";
    }

    void fileNameIsTheLastComponent()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(fileNameOf(path), name);
    }

    void missingFileMayBeCreated()
    {
        const QString path = m_root + "/plans/new.nax";
        QVERIFY(canOpenForAppend(path));
        // Asking about append access must not leave a new file behind.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!isReadableFile(path));
        // A missing file counts as read-only even though it could be created, so the two answers
        // are not opposites.
        QVERIFY(isReadOnlyFile(path));
    }

    void folderCannotBeWritten() { QVERIFY(!canOpenForAppend(m_root + "/plans")); }

    void accessFollowsThePermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answers");

        QTest::newRow("read and write") << 0666 << (kReadable | kAppendable);
        QTest::newRow("read only") << 0444 << (kReadable | kReadOnly);
        // Read-only here means not writable and says nothing about reading: mode 0000 gives 2
        // alone, while 0444 gives 1 + 2 = 3.
        QTest::newRow("no access") << 0000 << kReadOnly;
    }

    // The append test asks for write access and never alters the document.
    void accessFollowsThePermissions()
    {
        QFETCH(int, mode);
        QFETCH(int, answers);

        const QString path = m_root + "/plans/floor2.nax";
        QVERIFY(writeFile(path, "contents"));
        // QTemporaryDir creates its folder for the owner alone. Others need read and search rights
        // on both folders, or the child would stop at kNoAccessToFolder.
        const auto traversable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                 | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                 | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(m_root, traversable));
        QVERIFY(QFile::setPermissions(m_root + "/plans", traversable));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(permissionBits(mode))));

        const int result = accessAsUser(path);
        if (result == kCannotDropPrivileges)
            QSKIP("cannot drop root privileges for the check");
        if (result == kNoAccessToFolder)
            QSKIP("the temporary folder is closed to other users");
        QCOMPARE(result, answers);
        // Owner access has to come back first, or an ordinary user could not read the file after
        // the 0000 row.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(path), QByteArray("contents"));
    }

private:
    // Unix mode bits as the toolkit's permission flags (owner bits are given twice there).
    static int permissionBits(int mode)
    {
        // Each octal digit becomes one hexadecimal digit, the owner's twice: 0640 splits into 6, 4
        // and 0 and gives 0x6640.
        const int owner = (mode >> 6) & 7;
        const int group = (mode >> 3) & 7;
        const int other = mode & 7;
        return (owner << 12) | (owner << 8) | (group << 4) | other;
    }

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_root;
};

QTEST_GUILESS_MAIN(tst_FileAccess)
#include "tst_FileAccess.moc"
