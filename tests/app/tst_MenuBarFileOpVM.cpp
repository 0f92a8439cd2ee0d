/*
 * Runs the document commands (new, open, save, save as, load plan, quit) on a real object chain
 * and real files in temporary folders, with the user's answers scripted. Each test, and each data
 * row, gets a fresh chain and view model, but the document path, lock and read-only state are read
 * through static functions and outlive them, so New is issued both before and after a test. A test
 * sets the answers first, runs a command, then compares the recorded texts and the state. Started
 * with --hold-lock, the same executable plays a second running instance.
 */
#include "../views/ViewChain.h"
#include "DocumentFiles.h"

#include "app/DocumentPrompt.h"
#include "app/FileAccess.h"
#include "app/LayoutDocumentWriter.h"
#include "app/MenuBarFileOpVM.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/WorkingFolderPath.h"

#include <QApplication>
#include <QDomDocument>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

#include <sys/mount.h>
#include <unistd.h>

// Answers the document commands' questions from a script and records what they showed.
class ScriptedPrompt : public DocumentPrompt
{
public:
    // The prefix puts the kind of message into the compared text, so a warning shown in place of
    // an error fails the test.
    void critical(const QString &text) override { shown << QStringLiteral("critical: ") + text; }
    void warning(const QString &text) override { shown << QStringLiteral("warning: ") + text; }
    // The question is recorded before the answer is returned, so tests can check both that it was
    // asked and how it was worded.
    int askYesNo(const QString &text) override
    {
        shown << QStringLiteral("ask: ") + text;
        return answer;
    }
    QString getOpenDocumentFileName(const QString &) override { return openName; }
    QString getSaveAsFileName(const QString &) override { return saveName; }
    QString getFloorPlanFileName(const QString &start) override
    {
        // The start folder is kept apart from the messages, so that a test can check where the
        // dialog would open.
        planStart = start;
        return planName;
    }
    void showWait() override {}
    void hideWait() override {}

    QStringList shown;
    int answer = QMessageBox::No;
    QString openName;
    QString saveName;
    QString planName;
    QString planStart;
};

class tst_MenuBarFileOpVM : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_working;
    // Files stay here until the test object is destroyed, across all tests. The name nowhere.nax
    // must therefore stay unused, because two tests rely on that file being missing.
    QTemporaryDir m_files;
    ScriptedPrompt m_prompt;
    // Declared before the view model, which is given a pointer into this chain; members are
    // destroyed in reverse order, so the view model goes first here too.
    std::unique_ptr<ViewChain> m_chain;
    std::unique_ptr<MenuBarFileOpVM> m_vm;

    QString file(const QString &name) const { return m_files.filePath(name); }

    // Adds one camera to the scene, which the tests see as one more item in ExtPrBundle3d and as a
    // changed document.
    int placeCamera(const QVector3D &at)
    {
        return m_chain->place(m_chain->cameraEntry(ViewChain::kOtherBox), at);
    }

    // Exports the live scene as text for comparison. A failed export gives an empty string, so a
    // caller has to check for that first: two failures would compare as equal.
    QString sceneXml() const
    {
        QDomDocument doc;
        if (!buildLayoutDom(m_chain->object(), doc))
            return QString();
        return doc.toString(1);
    }

    // Saved under the name through Save As, the prompt cleared afterwards.
    void saveAs(const QString &path)
    {
        // The list of messages must be empty before the call, since it is compared with an empty
        // list after it. A failed check leaves only this helper; the calling test goes on, though
        // it is still counted as failed.
        m_prompt.saveName = path;
        m_vm->actionSaveAs();
        QCOMPARE(m_prompt.shown, QStringList());
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), path);
    }

private slots:
    void initTestCase()
    {
        // Qt then uses separate test locations for settings and data, so a run leaves the user's
        // own alone.
        QStandardPaths::setTestModeEnabled(true);
        ViewChain::registerTypes();
        QVERIFY(m_working.isValid() && m_files.isValid());
        setWorkingFolderPath(m_working.path());
        DocumentPrompt::setInstance(&m_prompt);
    }

    // The prompt is a member of this object, so the registered pointer is cleared before the
    // object goes.
    void cleanupTestCase() { DocumentPrompt::setInstance(nullptr); }

    void init()
    {
        // The chain comes first because the view model is initialized with its master.
        m_chain = std::make_unique<ViewChain>();
        m_vm = std::make_unique<MenuBarFileOpVM>();
        m_vm->initializeBy(&m_chain->master);
        // Yes lets New go through even if a document still counts as changed. The question it may
        // ask is then wiped from the record, and the answer goes back to No for the test itself.
        m_prompt.answer = QMessageBox::Yes;
        m_vm->actionNew();
        m_prompt.shown.clear();
        m_prompt.answer = QMessageBox::No;
        m_prompt.openName.clear();
        m_prompt.saveName.clear();
        m_prompt.planName.clear();
    }

    void cleanup()
    {
        // New has to run while view model and chain both exist: it drops the document and releases
        // its lock, which would otherwise carry over into the next test.
        m_prompt.answer = QMessageBox::Yes;
        m_vm->actionNew();
        // The view model holds a pointer to the chain's master, so it goes first.
        m_vm.reset();
        m_chain.reset();
    }

    void newDocumentHasUntitledTitle()
    {
        QCOMPARE(m_vm->title(), QStringLiteral("untitled - Nordaxis"));
        QVERIFY(m_vm->isDocumentUnchanged());
        // An unchanged document may be closed without a question, as the empty record below
        // confirms.
        QVERIFY(m_vm->beforeActionQuit());
        QVERIFY(m_prompt.shown.isEmpty());
    }

    void saveAndReopenGiveEqualContent()
    {
        placeCamera(QVector3D(1, 2, 0));
        placeCamera(QVector3D(-3, 4, 0));
        const QString expected = sceneXml();
        // Guards the comparison at the end, where two failed exports would also be equal.
        QVERIFY(!expected.isEmpty());

        QSignalSpy titles(m_vm.get(), &MenuBarFileOpVM::titleChanged);
        m_prompt.saveName = file("plan one.nax");
        // The document has no file yet, so plain Save has to take its name from the save dialog.
        m_vm->actionSave();
        QCOMPARE(m_prompt.shown, QStringList());
        QVERIFY(QFileInfo(file("plan one.nax")).size() > 0);
        QCOMPARE(m_vm->title(), QStringLiteral("plan one.nax - Nordaxis"));
        QVERIFY(!titles.isEmpty());
        QVERIFY(MenuBarFileOpVM::hasDocumentLock());
        // The lock file lies beside the document, its name built without the suffix: "plan
        // one.nax" gives ".~plan one.~".
        QVERIFY(QFileInfo::exists(file(".~plan one.~")));
        QVERIFY(m_vm->isDocumentUnchanged());

        m_vm->actionNew();
        QCOMPARE(m_chain->find<ExtPrBundle3d>()->count(), 0);
        QVERIFY(!QFileInfo::exists(file(".~plan one.~")));
        // Created after New, so that only the signal from loading is counted.
        QSignalSpy resets(m_vm.get(), &MenuBarFileOpVM::resetSceneViewCameraSetting);
        m_vm->loadByFilename(file("plan one.nax"));
        QCOMPARE(m_prompt.shown, QStringList());
        QCOMPARE(resets.count(), 1);
        // Both texts are exported from the scene, so this compares content before and after the
        // round trip and not the bytes of the file.
        QCOMPARE(sceneXml(), expected);
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), file("plan one.nax"));
        QVERIFY(MenuBarFileOpVM::hasDocumentLock());
        QVERIFY(!MenuBarFileOpVM::isDocumentReadOnly());
        QVERIFY(m_vm->isDocumentUnchanged());
    }

    // Edits, undo and redo mark the document; a save clears the mark, a failed one keeps it.
    void changesComeFromHistory()
    {
        placeCamera(QVector3D(1, 1, 0));
        saveAs(file("changes.nax"));
        QVERIFY(m_vm->isDocumentUnchanged());
        placeCamera(QVector3D(2, 2, 0));
        QVERIFY(!m_vm->isDocumentUnchanged());
        m_vm->actionSave();
        QVERIFY(m_vm->isDocumentUnchanged());
        // Undo after a save still works, so saving keeps the history. The scene now differs from
        // the file, and the document counts as changed although the step went backwards.
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(!m_vm->isDocumentUnchanged());
        m_vm->actionSave();
        QVERIFY(m_vm->isDocumentUnchanged());
        MenuBarFileOpVM::markDocumentChanged();
        QVERIFY(!m_vm->isDocumentUnchanged());
        // The scripted answer is still No here, and the load is expected to go through and clear
        // the mark.
        m_vm->loadByFilename(file("changes.nax"));
        QVERIFY(m_vm->isDocumentUnchanged());
    }

    void quitAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quits");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
        // Escape is the result of closing the question without choosing; it has to count as a
        // refusal.
        QTest::newRow("closed") << int(QMessageBox::Escape) << false;
    }

    void quitAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, quits);
        placeCamera(QVector3D(1, 1, 0));
        m_prompt.answer = answer;
        // The camera placed above is the unsaved change; without it no question would be asked.
        QCOMPARE(m_vm->beforeActionQuit(), quits);
        QCOMPARE(m_prompt.shown,
                 QStringList(QStringLiteral("ask: ")
                             + message("[MESSAGE] Not saved, close the tool?")));

        // New asks the same way and acts only on yes.
        m_prompt.shown.clear();
        // Agreeing to quit does not clear the changed mark, so New has to ask once more, even in
        // the row that answers yes.
        m_vm->actionNew();
        QCOMPARE(m_prompt.shown.size(), 1);
        // The scene holds one camera: yes empties it, the other two answers leave it.
        QCOMPARE(m_chain->find<ExtPrBundle3d>()->count(), quits ? 0 : 1);
    }

    // A second instance, here a helper process, holds the document's lock.
    void lockedDocumentOpensReadOnly()
    {
        placeCamera(QVector3D(1, 1, 0));
        saveAs(file("shared.nax"));
        // Releases this process's own lock on the file, which the helper could not take otherwise.
        m_vm->actionNew();
        const QByteArray saved = DocumentFiles::readFile(file("shared.nax"));

        QProcess helper;
        helper.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--hold-lock"), lockFilePath(file("shared.nax"))});
        // The helper prints its line only once it has the lock, so waiting for it makes sure that
        // the file is locked before it is loaded.
        QVERIFY(helper.waitForReadyRead(10000));
        QCOMPARE(helper.readLine().trimmed(), QByteArray("locked"));

        m_vm->loadByFilename(file("shared.nax"));
        QCOMPARE(m_prompt.shown,
                 QStringList(
                     QStringLiteral("warning: ")
                     + message("[MESSAGE] This file is locked for editing. open as read-only.")));
        QVERIFY(MenuBarFileOpVM::isDocumentReadOnly());
        QCOMPARE(m_vm->title(), QStringLiteral("shared.nax [Read-Only] - Nordaxis"));
        // Read-only still means fully loaded: the saved camera is there.
        QCOMPARE(m_chain->find<ExtPrBundle3d>()->count(), 1);

        placeCamera(QVector3D(2, 2, 0));
        m_prompt.shown.clear();
        // A refused save has to leave the bytes on the disk as they were, although the scene has a
        // second camera by now.
        m_vm->actionSave();
        QCOMPARE(m_prompt.shown,
                 QStringList(QStringLiteral("warning: shared.nax\n")
                             + message("[MESSAGE] read only file.")));
        QCOMPARE(DocumentFiles::readFile(file("shared.nax")), saved);

        m_prompt.shown.clear();
        // Saving under a new name ends the read-only state, and the new file gets a lock of its
        // own. The record is cleared first because saveAs() expects it to be empty.
        saveAs(file("mine.nax"));
        QVERIFY(!MenuBarFileOpVM::isDocumentReadOnly());
        QCOMPARE(m_vm->title(), QStringLiteral("mine.nax - Nordaxis"));
        QVERIFY(MenuBarFileOpVM::hasDocumentLock());
        QCOMPARE(DocumentFiles::readFile(file("shared.nax")), saved);

        // The end of its input ends the helper's read loop, and it lets go of the lock as it
        // exits.
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(10000));
    }

    void missingDocumentIsDenied()
    {
        m_vm->loadByFilename(file("nowhere.nax"));
        QCOMPARE(m_prompt.shown,
                 QStringList(QStringLiteral("critical: nowhere.nax\n")
                             + message("[MESSAGE] Access was denied.")));
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), QStringLiteral("untitled"));
    }

    // Load Plan: the plan onto the plate, the history cleared, the document changed and the
    // user asked for the scale; a failed load shows why and changes nothing.
    void loadPlanCommand_data()
    {
        // The expected texts are the untranslated keys, as no translator is installed in this
        // test. An empty name stands for a cancelled dialog and expects no message.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<QString>("message");
        // No content: a real image of 40 x 20.
        const QByteArray png;
        QTest::newRow("png") << "plan.png" << png << false << "warning: [MESSAGE] Set the scale.";
        QTest::newRow("cancelled") << QString() << png << false << QString();
        QTest::newRow("not an image")
            << "plan.jpg" << QByteArray("text") << false << "critical: [MESSAGE] Not image file.";
        QTest::newRow("too large") << "huge.png" << DocumentFiles::pngClaiming(40000, 40000)
                                   << false << "critical: [MESSAGE] Image file too large.";
        // The same image as in the first row; only the working folder is made unusable.
        QTest::newRow("copy fails")
            << "plan.png" << png << true << "critical: [MESSAGE] Failed to load the floor plan.";
    }

    void loadPlanCommand()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, copyFails);
        QFETCH(QString, message);
        if (!name.isEmpty()) {
            if (content.isEmpty())
                DocumentFiles::writePng(file(name), 40, 20, qRgb(200, 30, 30));
            else
                QVERIFY(DocumentFiles::writeFile(file(name), content));
            m_prompt.planName = file(name);
        }
        // Records one undo step, so that the checks below can tell a cleared history from one that
        // was empty all along.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        m_chain->find<ExtPrFloor>()->setOriginPosition(QVector3D(1, 2, 0));
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        QSignalSpy reset(m_vm.get(), &MenuBarFileOpVM::resetSceneViewCameraSetting);
        // A folder that does not exist makes copying the plan fail.
        if (copyFails)
            setWorkingFolderPath(file("no such folder"));
        m_vm->actionLoadPlan();
        // Restored before the checks, because a failed check leaves the function at once and the
        // wrong folder would reach later tests.
        setWorkingFolderPath(m_working.path());

        // Only the row that succeeds expects a warning, the request to set the scale, so the kind
        // of message tells which outcome the checks below expect.
        const bool loaded = message.startsWith("warning");
        // Joining also checks the number of messages: none gives an empty string, and two would
        // show a bar that no expected text contains.
        QCOMPARE(m_prompt.shown.join('|'), message);
        QCOMPARE(reset.count(), loaded ? 1 : 0);
        QCOMPARE(m_chain->find<ExtPrFloor>()->floorState(), loaded ? 1 : 0);
        QCOMPARE(m_chain->find<ExtPrBundle3d>()->count(), loaded ? 1 : 0);
        // A loaded plan clears the history, so the step recorded above can no longer be undone;
        // after a failure or a cancel it still can.
        QCOMPARE(ExtPrHistoryRequest::instance()->undoEnable(), !loaded);
        QCOMPARE(m_vm->isDocumentUnchanged(), !loaded);
        // Without a file of its own the document offers no folder, so the dialog starts in the
        // user's documents folder. This holds for every row, even the cancelled one.
        QCOMPARE(m_prompt.planStart,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    // The dialog starts in the folder of the open document.
    void loadPlanStartsBesideTheDocument()
    {
        placeCamera(QVector3D(1, 1, 0));
        saveAs(file("beside.nax"));
        QVERIFY(m_vm->isDocumentUnchanged());
        m_prompt.planName = DocumentFiles::writePng(file("beside.png"), 30, 60, qRgb(1, 2, 3));
        m_vm->actionLoadPlan();
        QCOMPARE(m_prompt.planStart, m_files.path());
        QCOMPARE(m_prompt.shown, QStringList("warning: [MESSAGE] Set the scale."));
        QVERIFY(!m_vm->isDocumentUnchanged());
    }

    void brokenDocumentLeavesUntitled_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not an archive") << QByteArray("PK\3\4 this is no archive");
        // A file of zero bytes, as opposed to a missing file, which gives another message.
        QTest::newRow("empty") << QByteArray();
    }

    void brokenDocumentLeavesUntitled()
    {
        QFETCH(QByteArray, content);
        QVERIFY(DocumentFiles::writeFile(file("broken.nax"), content));
        m_vm->loadByFilename(file("broken.nax"));
        QCOMPARE(m_prompt.shown.size(), 1);
        // Only the beginning is compared, so the message may go on after this text.
        QVERIFY2(m_prompt.shown.first().startsWith(
                     QStringLiteral("critical: ")
                     + message("[MESSAGE] Error occurred while reading nax file.")),
                 qPrintable(m_prompt.shown.first()));
        QCOMPARE(m_vm->title(), QStringLiteral("untitled - Nordaxis"));
        QVERIFY(!MenuBarFileOpVM::hasDocumentLock());
        QVERIFY(!MenuBarFileOpVM::isDocumentReadOnly());
        // Opening must not leave a lock file behind when the document could not be read.
        QVERIFY(!QFileInfo::exists(lockFilePath(file("broken.nax"))));
    }

    // The open document stays as it was: path, lock and read-only state are only committed
    // together with a document that was read.
    void brokenDocumentKeepsOpenDocument()
    {
        placeCamera(QVector3D(1, 1, 0));
        saveAs(file("good.nax"));
        QVERIFY(DocumentFiles::writeFile(file("bad.nax"), "garbage"));
        // The broken file differs from the open one in its permissions too, so a read-only state
        // taken over too early would show in the checks below.
        QVERIFY(QFile::setPermissions(file("bad.nax"), QFile::ReadOwner));
        m_vm->loadByFilename(file("bad.nax"));
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), file("good.nax"));
        QVERIFY(!MenuBarFileOpVM::isDocumentReadOnly());
        QVERIFY(MenuBarFileOpVM::hasDocumentLock());
        QCOMPARE(m_chain->find<ExtPrBundle3d>()->count(), 1);
    }

    // Another spelling of the open document (a link) saves in place and takes no second lock.
    void saveAsThroughLinkSavesInPlace()
    {
        placeCamera(QVector3D(1, 1, 0));
        saveAs(file("real.nax"));
        QVERIFY(QFile::link(file("real.nax"), file("alias.nax")));
        placeCamera(QVector3D(2, 2, 0));
        // The link names the file that is already open, so the path and lock stay with real.nax.
        m_prompt.saveName = file("alias.nax");
        m_vm->actionSaveAs();
        QCOMPARE(m_prompt.shown, QStringList());
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), file("real.nax"));
        QVERIFY(m_vm->isDocumentUnchanged());
        // The save must not replace the link with a regular file.
        QVERIFY(QFileInfo(file("alias.nax")).isSymLink());
        QVERIFY(!QFileInfo::exists(file(".~alias.~")));
    }

    // In Japanese every message and question of the commands is Japanese text, never a key.
    void messagesShowInJapanese_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("missing document") << "open missing";
        QTest::newRow("broken document") << "open broken";
        QTest::newRow("quit with changes") << "quit";
        QTest::newRow("new with changes") << "new";
    }

    void messagesShowInJapanese()
    {
        QFETCH(QString, command);
        QTranslator japanese;
        QVERIFY(japanese.load(QStringLiteral(":/lang/nax_ja.qm")));
        QVERIFY(QCoreApplication::installTranslator(&japanese));
        // An unsaved change, without which quit and new would ask nothing.
        placeCamera(QVector3D(1, 1, 0));
        if (command == QLatin1String("open missing")) {
            m_vm->loadByFilename(file("nowhere.nax"));
        } else if (command == QLatin1String("open broken")) {
            QVERIFY(DocumentFiles::writeFile(file("broken.nax"), "PK\3\4 no archive"));
            m_prompt.answer = QMessageBox::Yes;
            m_vm->loadByFilename(file("broken.nax"));
        } else if (command == QLatin1String("quit")) {
            m_vm->beforeActionQuit();
        } else {
            m_vm->actionNew();
        }
        // Taken out before the checks, because a failed check leaves the function at once.
        QCoreApplication::removeTranslator(&japanese);
        // Without this the loop would pass when nothing was shown.
        QVERIFY(!m_prompt.shown.isEmpty());
        for (const QString &shown : qAsConst(m_prompt.shown)) {
            QVERIFY2(!shown.contains(QLatin1String("[MESSAGE]")), qPrintable(shown));
            const bool japaneseText = std::any_of(shown.begin(), shown.end(), [](QChar c) {
                // The range takes in hiragana, katakana and the common kanji. One such character
                // is enough, since a message may also hold a file name in Latin letters.
                return c.unicode() >= 0x3040 && c.unicode() <= 0x9fff;
            });
            QVERIFY2(japaneseText, qPrintable(shown));
        }
    }

    void saveIntoFullDiskKeepsPreviousFile()
    {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString disk = file("disk");
        QVERIFY(QDir().mkpath(disk));
        // A file system of 256 KiB can be filled quickly and leaves the real disk alone.
        if (mount("nax", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("no tmpfs could be mounted");
        struct Unmount
        {
            QByteArray at;
            // Runs on every way out of the test, failed checks included. The detached unmount also
            // works while a file on the disk is still open.
            ~Unmount() { umount2(at.constData(), MNT_DETACH); }
        } unmount{QFile::encodeName(disk)};
        const QString path = disk + QStringLiteral("/full.nax");
        placeCamera(QVector3D(1, 1, 0));
        saveAs(path);
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), path);
        const QByteArray saved = DocumentFiles::readFile(path);
        QVERIFY(!saved.isEmpty());

        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers its writes, so a full disk may show only in flush(); the loop ends at the
        // first short write or failed flush.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();

        for (int i = 0; i < 5; ++i)
            placeCamera(QVector3D(i, -i, 0));
        m_vm->actionSave();
        QCOMPARE(m_prompt.shown,
                 QStringList(QStringLiteral("critical: ")
                             + message("[MESSAGE] Error occurred while saving nax file.")));
        // A failed save has to leave the earlier file complete, byte for byte, and the document
        // still marked as changed.
        QCOMPARE(DocumentFiles::readFile(path), saved);
        QVERIFY(!m_vm->isDocumentUnchanged());

        // Save As that cannot write keeps the document it had.
        m_prompt.shown.clear();
        m_prompt.saveName = disk + QStringLiteral("/other.nax");
        m_vm->actionSaveAs();
        QCOMPARE(m_prompt.shown.size(), 1);
        QCOMPARE(MenuBarFileOpVM::currentDocumentPath(), path);
        QCOMPARE(m_vm->title(), QStringLiteral("full.nax - Nordaxis"));
        QVERIFY(MenuBarFileOpVM::hasDocumentLock());
        // No partial file may remain under the new name either.
        QVERIFY(!QFileInfo::exists(disk + QStringLiteral("/other.nax")));

        // Closes the document and its lock before the disk under them is unmounted at the end of
        // the scope. The document has unsaved changes, so the question needs a yes.
        m_prompt.answer = QMessageBox::Yes;
        m_vm->actionNew();
    }

private:
    // Looks the text up in the same context as the commands do, so both sides of a comparison are
    // translated alike. With no translator installed it returns the key unchanged.
    static QString message(const char *text)
    {
        return QCoreApplication::translate("MenuBarFileOpVM", text);
    }
};

// "--hold-lock <path>": the helper of a second running instance, holding the lock until its
// input closes.
int main(int argc, char **argv)
{
    // Decided before a QApplication is made, so the helper needs no display.
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) {
        QCoreApplication app(argc, argv);
        QLockFile lock(QString::fromLocal8Bit(argv[2]));
        // Does not wait for the lock. If it is taken, the helper ends without its line, and the
        // waiting test fails.
        if (!lock.tryLock(0))
            return 1;
        fputs("locked\n", stdout);
        // Output to a pipe is buffered; without the flush the line would stay here while the
        // helper blocks on its input, and the test would run into its timeout.
        fflush(stdout);
        char buffer[16];
        // Blocks until the other side closes the pipe. What arrives is thrown away; returning then
        // destroys the lock object, which releases the lock.
        while (fread(buffer, 1, sizeof buffer, stdin) > 0) {
        }
        return 0;
    }
    QApplication app(argc, argv);
    tst_MenuBarFileOpVM test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MenuBarFileOpVM.moc"
