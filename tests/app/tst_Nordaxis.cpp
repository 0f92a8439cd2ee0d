/*
 * Starts the built program as a child process, steers it from outside and judges it by its exit
 * code, its standard error text and the files left on disk. init wipes the data folder and the
 * settings, then a test builds a Run, waits for a window or a log line, lets the program end and
 * looks at what remains. Run gathers the error stream piece by piece, so errors() holds only what
 * waitForError or finish has read so far. main has a second role: with --hold-lock it becomes the
 * lock holder that the sweep test starts.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <sys/time.h>
#include <utime.h>

// Drives the real program under the X display: its three ways of ending, the stale sweep of
// working folders at start, and what it leaves behind. Key presses go through xdotool.
namespace {

constexpr int kTimeoutMs = 90000;

QString dataFolder()
{
    // XDG_DATA_HOME must point to a scratch location before the tests run, because init deletes
    // this folder with everything in it.
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Nordaxis");
}

QString workingRoot()
{
    return dataFolder() + QStringLiteral("/temp");
}

QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Nordaxis/settings.ini");
}

QStringList xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(30000);
    return QString::fromLatin1(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList visibleWindows(qint64 pid)
{
    return xdotool({QStringLiteral("search"),
                    QStringLiteral("--onlyvisible"),
                    QStringLiteral("--pid"),
                    QString::number(pid),
                    QStringLiteral("--name"),
                    QStringLiteral(".")});
}

// The window list is taken anew on each call, so a box opened since the last press gets the key
// too. Focus and key go in one xdotool command, and --sync holds the key back until the focus has
// moved.
void pressOnEveryWindow(qint64 pid, const QString &key)
{
    for (const QString &window : visibleWindows(pid))
        xdotool({QStringLiteral("windowfocus"),
                 QStringLiteral("--sync"),
                 window,
                 QStringLiteral("key"),
                 key});
}

// The program's run, with everything it printed on the standard error stream.
class Run
{
public:
    explicit Run(const QByteArray &fault = QByteArray())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Leaving the engine alive is what two of the paths do on purpose; Mesa's driver
        // unloading hides the rest from the leak checker anyway.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        if (!fault.isEmpty())
            environment.insert(QStringLiteral("NAX_TEST_FAULT"), QString::fromLatin1(fault));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(NORDAXIS_PATH), QStringList());
        m_process.waitForStarted(kTimeoutMs);
        // Kept in a member because QProcess reports 0 once the process has ended, while
        // workingFolder() is still asked for afterwards.
        m_pid = m_process.processId();
    }

    bool waitForWindow()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs && m_process.state() == QProcess::Running) {
            if (!visibleWindows(m_pid).isEmpty())
                return true;
            // Serves as the pause between two polls and also lets QProcess notice an exit, so a
            // program that dies early ends the loop well before the time limit.
            m_process.waitForFinished(200);
        }
        return false;
    }

    // Each read is appended to m_errors and the whole of it is searched, so a line that arrives in
    // two pieces is still found. What was read stays there for later checks.
    bool waitForError(const QByteArray &text)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kTimeoutMs) {
            m_errors += m_process.readAllStandardError();
            if (m_errors.contains(text))
                return true;
            if (m_process.state() != QProcess::Running)
                return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }

    // Ends with a last read, so text printed just before the exit is in errors() too. A process
    // killed by a signal gives -1000, which no exit code from 0 to 255 can be mistaken for.
    int finish()
    {
        m_process.waitForFinished(kTimeoutMs);
        m_errors += m_process.readAllStandardError();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1000;
    }

    // Presses a key on the program's windows until it ends.
    int finishByPressing(const QString &key)
    {
        // The key is repeated about every half second, since a press may come before the window
        // takes input. When the time is up, finish() still waits once more for the same limit.
        QElapsedTimer timer;
        timer.start();
        while (m_process.state() == QProcess::Running && timer.elapsed() < kTimeoutMs) {
            pressOnEveryWindow(m_pid, key);
            m_process.waitForFinished(500);
        }
        return finish();
    }

    QByteArray errors() const { return m_errors; }
    QString workingFolder() const
    {
        // The folder carries the process id as its name: process 4321 works in temp/4321 below the
        // data folder.
        return workingRoot() + QLatin1Char('/') + QString::number(m_pid);
    }

private:
    QProcess m_process;
    qint64 m_pid = 0;
    QByteArray m_errors;
};

// A failed check returns from this helper alone; the calling test is marked as failed but runs on.
// The keys are sorted and compared as a whole list, so an extra key fails just as a missing one
// does.
void checkSettingsSaved()
{
    QVERIFY(QFileInfo::exists(settingsFile()));
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    keys.sort();
    QCOMPARE(keys,
             QStringList({"CAMERAHEIGHT",
                          "LANGUAGE",
                          "UNITSYSTEM",
                          "WALLCOLOR",
                          "WALLHEIGHT",
                          "WALLTHICKNESS"}));
}

// Sets access and modification time alike. Call it after the last entry was put into a folder,
// because creating an entry renews the folder's own modification time.
void setAge(const QString &path, int seconds)
{
    const time_t then = time(nullptr) - seconds;
    struct utimbuf times = {then, then};
    utime(QFile::encodeName(path).constData(), &times);
}

// Gives the id of a process that has really existed and ended. The id is read before
// waitForFinished, since afterwards QProcess would return 0.
qint64 deadPid()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace

class tst_Nordaxis : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(dataFolder()).removeRecursively();
        QFile::remove(settingsFile());
    }

    void quitEndsWithZeroAndCleansUp()
    {
        Run run;
        QVERIFY(run.waitForWindow());
        // Looked at while the program runs, because the whole folder has to be gone after a
        // regular end.
        QVERIFY(QFileInfo(run.workingFolder() + "/lockfile").exists());
        QCOMPARE(run.finishByPressing(QStringLiteral("ctrl+q")), 0);
        QVERIFY(!QFileInfo::exists(run.workingFolder()));
        checkSettingsSaved();
        QVERIFY(QFileInfo::exists(dataFolder() + "/gpu_information.log"));
        QVERIFY2(!run.errors().contains("[Critical]"), run.errors().constData());
    }

    void failureBoxEndsWithOne_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QByteArray>("logged");
        QTest::newRow("exception")
            << QByteArray("throw") << QByteArray("[Critical]Exception String : test fault\n");
        QTest::newRow("memory") << QByteArray("badalloc")
                                << QByteArray("[Critical]Exception String : std::bad_alloc\n");
    }

    void failureBoxEndsWithOne()
    {
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, logged);
        Run run(fault);
        // The log line is awaited before any key is sent, so the fault has certainly been reported
        // by the time Return is pressed.
        QVERIFY2(run.waitForError(logged), run.errors().constData());
        // The box waits for its OK.
        QCOMPARE(run.finishByPressing(QStringLiteral("Return")), 1);
        QVERIFY2(run.errors().contains("\n[Critical]main :rtnvalue= 1\n"), run.errors().constData());
        QVERIFY(!QFileInfo::exists(run.workingFolder()));
        checkSettingsSaved();
    }

    void secondFailureWhileTheBoxIsOpenEndsAtOnce()
    {
        Run run("throw-twice");
        // No key is pressed here: finish() merely waits, so a program that stayed at its box would
        // run into the time limit.
        QCOMPARE(run.finish(), 1);
        QCOMPARE(run.errors().count("[Critical]Exception String : test fault\n"), 2);
        QVERIFY(run.errors().contains("[Critical]main :rtnvalue= 1\n"));
        checkSettingsSaved();
    }

    void missingWindowEndsWith255()
    {
        Run run("nowindow");
        QCOMPARE(run.finish(), 255);
        QVERIFY(!QFileInfo::exists(run.workingFolder()));
        QVERIFY(QDir(workingRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        checkSettingsSaved();
    }

    void processorFaultIsReportedAndSweptAtTheNextStart()
    {
        Run crashed("segv");
        // A plain 1, not -1000, shows that the program ended itself after the fault instead of
        // being killed by the signal.
        QCOMPARE(crashed.finish(), 1);
        const QByteArray errors = crashed.errors();
        QVERIFY2(errors.contains("[Critical]== SEH Exception Information ==\n"
                                 "[Critical]Exception Code    : C0000005\n"
                                 "[Critical]Exception Address : "),
                 errors.constData());
        QVERIFY(errors.contains("[Critical]- Context -\n[Critical]EIP "));
        QVERIFY(QFileInfo::exists(crashed.workingFolder()));

        Run next;
        QVERIFY(next.waitForWindow());
        QVERIFY(!QFileInfo::exists(crashed.workingFolder()));
        QCOMPARE(next.finishByPressing(QStringLiteral("ctrl+q")), 0);
    }

    void staleSweepRemovesOnlyFoldersOfEndedInstances()
    {
        // Six entries lie in the folder before the start, each differing from the others in what
        // decides its fate: a held lock, a dead owner's lock, an old folder without a lock, a new
        // one without a lock, a link and a name that is no number.
        const QString root = workingRoot();
        QDir().mkpath(root);

        const QString live = root + "/424242";
        QDir().mkpath(live);
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-lock"), live + "/lockfile"});
        // Waiting for the holder's line makes sure the lock is in place before the program starts
        // its sweep.
        QVERIFY(holder.waitForReadyRead(kTimeoutMs));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));

        const QString stale = root + "/515151";
        QDir().mkpath(stale);
        QFile lock(stale + "/lockfile");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Written in the layout QLockFile uses: process id, application name, host name. The host
        // must be this one, since an id can be checked for life only on its own machine.
        lock.write(QByteArray::number(deadPid()) + "\nNordaxis\n"
                   + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile(stale + "/layout.xml").open(QIODevice::WriteOnly);

        const QString oldUnlocked = root + "/626262";
        QDir().mkpath(oldUnlocked);
        setAge(oldUnlocked, 120);

        const QString young = root + "/737373";
        // Has no lock but was made just now, as an instance looks that has created its folder and
        // not yet its lock.
        QDir().mkpath(young);

        const QString outside = dataFolder() + "/outside";
        QDir().mkpath(outside);
        QFile(outside + "/keep.txt").open(QIODevice::WriteOnly);
        setAge(outside, 120);
        // The name is a number like the others, so only being a link sets it apart. Both the link
        // and the file behind it must survive.
        const QString link = root + "/848484";
        QVERIFY(QFile::link(outside, link));

        const QString named = root + "/notes";
        QDir().mkpath(named);
        setAge(named, 120);

        Run run;
        QVERIFY(run.waitForWindow());
        QVERIFY(QFileInfo::exists(live + "/lockfile"));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(!QFileInfo::exists(oldUnlocked));
        QVERIFY(QFileInfo::exists(young));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFileInfo::exists(outside + "/keep.txt"));
        QVERIFY(QFileInfo::exists(named));
        QCOMPARE(run.finishByPressing(QStringLiteral("ctrl+q")), 0);

        // Stopped only now, since the lock has to be held by a living process during the whole
        // run.
        holder.kill();
        holder.waitForFinished();
    }
};

// Started with "--hold-lock <file>", the program only holds that lock until it is killed:
// a live instance as the sweep sees it.
int main(int argc, char *argv[])
{
    // Decided before QTest sees the arguments, because it would reject the unknown option.
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication application(argc, argv);
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        // With 0 the lock does not become stale through age, however long the test takes.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            return 1;
        std::fputs("locked\n", stdout);
        // Standard output to a pipe is block buffered; without the flush the line would stay in
        // this process and the waiting test would time out.
        std::fflush(stdout);
        return application.exec();
    }
    QCoreApplication application(argc, argv);
    tst_Nordaxis test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Nordaxis.moc"
