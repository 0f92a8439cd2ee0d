/*
 * Handles the menu commands that create, open, save, export and print the layout document, and
 * holds what the process knows about it: path, lock, read-only and changed flags. That state lives
 * in one DocumentState shared by all instances, so a change made through one view model is
 * signalled on the others too. Opening runs from an access check through locking and unpacking to
 * applying the scene, and the path, lock and flags are replaced only once the scene is in. Saving
 * takes the reverse way and clears the changed flag after a successful write. Exports render an
 * off-screen copy of a view, so the document state stays as it is.
 */
#include "app/MenuBarFileOpVM.h"

#include "app/CameraCsvFile.h"
#include "app/CameraImageSize.h"
#include "app/DocumentPrompt.h"
#include "app/ExtIfFloorMapLoader.h"
#include "app/FileAccess.h"
#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "app/WorkingFolder.h"
#include "app/ZipArchiver.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/Searcher.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtIf3dViewVarious.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfLayoutReset.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrTransfer3d.h"
#include "model/LayoutableItemsGenerator.h"
#include "render/ImagePainter.h"
#include "render/NullProgressDialog.h"
#include "render/OffScreenPainter.h"
#include "render/PrinterPainter.h"
#include "render/mesh/GeometryMath.h"
#include "views/MembershipRecord.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

const QString kUntitled = QStringLiteral("untitled");

// One document per process, whichever instance runs the command.
struct DocumentState
{
    // The untitled name is a label, not a file. Code that needs to know whether the document is on
    // disk asks hasFile(path), which also turns false when the file is deleted while it is open.
    QString path = kUntitled;
    // Null for an untitled document. Destroying or replacing the QLockFile releases the lock, so
    // assigning here is also how the previous document is let go.
    std::unique_ptr<QLockFile> lock;
    bool readOnly = false;
    // Set by history steps, undo, redo and a new floor plan; cleared by a reset, a load or a
    // successful save. isDocumentUnchanged() consults it only when the document has a file on
    // disk.
    bool changed = false;
    bool watchingHistory = false;
    // The last answer found by onBundleChanged(), kept so that the signal goes out only when the
    // answer flips.
    bool layoutedCameraExceptFisheye = false;
    // Not owned. The constructor adds an instance and the destructor takes it out, so the pointers
    // stay valid for the signal loops.
    std::vector<MenuBarFileOpVM *> instances;
};

DocumentState &documentState()
{
    static DocumentState s;
    return s;
}

// The free helpers here are outside the class and cannot use its own tr(). Naming the class as
// context lets them share its translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("MenuBarFileOpVM", text);
}

bool hasFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void critical(const QString &text)
{
    DocumentPrompt::instance()->critical(text);
}

void warning(const QString &text)
{
    DocumentPrompt::instance()->warning(text);
}

// Takes the untranslated text and translates it here, unlike critical() and warning(), which
// expect text that is already translated. An answer other than Yes counts as a refusal.
bool askedYes(const char *question)
{
    return DocumentPrompt::instance()->askYesNo(tr(question)) == QMessageBox::Yes;
}

// The title derives from shared state, so every live instance has to announce it. A slot connected
// to titleChanged must not create or destroy an instance, since that would change the vector
// during the loop.
void emitTitleChanged()
{
    for (MenuBarFileOpVM *vm : documentState().instances)
        emit vm->titleChanged();
}

void setPath(const QString &path)
{
    if (documentState().path == path)
        return;
    documentState().path = path;
    emitTitleChanged();
}

// Signals the title because the read-only mark is part of it. Setting the same value again is
// silent.
void setReadOnly(bool readOnly)
{
    if (documentState().readOnly == readOnly)
        return;
    documentState().readOnly = readOnly;
    emitTitleChanged();
}

QString readingError(const QString &name)
{
    return tr("[MESSAGE] Error occurred while reading nax file.") + QLatin1Char(' ') + name;
}

// Every recorded step, undo and redo changes the document.
void watchHistory()
{
    DocumentState &s = documentState();
    if (s.watchingHistory)
        return;
    // The history object is shared by the process, so one set of connections serves all instances.
    // Without this flag each new instance would add another set.
    s.watchingHistory = true;
    ExtPrHistoryRequest *history = ExtPrHistoryRequest::instance();
    QObject::connect(history, &ExtPrHistoryRequest::recordEndRequest, history, [](int histNo) {
        // A negative number is not taken as a recorded step and leaves the document unchanged; 0
        // and above mark it changed.
        if (histNo >= 0)
            documentState().changed = true;
    });
    QObject::connect(history, &ExtPrHistoryRequest::undoRequest, history, [] {
        documentState().changed = true;
    });
    QObject::connect(history, &ExtPrHistoryRequest::redoRequest, history, [] {
        documentState().changed = true;
    });
}

// Where the save dialogs of the exports start, and the base of the names they propose.
struct ExportStart
{
    QString folder;
    QString baseName;
};

// For an open document the exports start beside it. baseName() stops at the first dot, so
// "site.v2.nax" proposes "site". A document without a file starts in the documents folder as
// "layout_file".
ExportStart exportStart()
{
    const QString path = documentState().path;
    if (hasFile(path)) {
        const QFileInfo info(path);
        return {info.absolutePath(), info.baseName()};
    }
    return {documentsFolder(), QStringLiteral("layout_file")};
}

// Through a temporary file, so that a failed write leaves no partial image behind and an
// image that was there stays whole. The format follows the suffix, as the dialog's filter asks.
bool saveImage(const QImage &image, const QString &path)
{
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    QSaveFile file(path);
    // A file the user may overwrite in a folder he may not add to is written in place.
    file.setDirectWriteFallback(true);
    // A name without a suffix gives no format to write, so it is refused before anything is
    // opened.
    if (format.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    // Without cancelWriting() the half-written data could still be committed over the target.
    // commit() is what puts the finished image in place, and its result reports errors that show
    // up as late as the final flush.
    if (!image.save(&file, format.constData())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The path, or the path with "_N" before its suffix for the first N that names nothing; empty
// when every N up to the largest int is taken.
QString unusedPath(const QString &stem, const QString &suffix)
{
    QString path = stem + suffix;
    // Wider than int so that the count can step past INT_MAX and be compared, rather than
    // overflow.
    qint64 n = 0;
    // exists() follows links and is false for a link whose target is gone. The second test treats
    // such a link as taken, so that nothing is written through it.
    while (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (++n > INT_MAX)
            return QString();
        path = stem + QLatin1Char('_') + QString::number(n) + suffix;
    }
    return path;
}

// Returns null when there is no trunk or it has no object, and callers must test for that. Exports
// change viewport and camera on this copy, which keeps the view on the screen as the user left it.
QSharedPointer<TrunkExtObject> offScreenCopyOf(Trunk *trunk)
{
    if (!trunk || !trunk->getExtObj())
        return {};
    return cloneSceneViewForOffScreen(*trunk->getExtObj());
}

// The id is the catalogue's camera id, as ExtPrCameraInfo3d::cameraId() gives it, and not the id
// of the placed member in the bundle. A missing catalogue, item or spec counts as no flip.
bool autoFlipOf(ExtObject *document, int cameraId)
{
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(document, SearchNormal);
    if (!catalogue.isValid())
        return false;
    const QSharedPointer<BundleExtObject> item = catalogue->findByCameraId(cameraId);
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    return spec.isValid() && spec->autoFlip();
}

// The page rectangle leaves out the margins and depends on page size, orientation and resolution,
// so those must be set on the printer first. Fractions of a pixel are cut off, which keeps the
// size within the page.
QSize pagePixels(const QPrinter &printer)
{
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    return QSize(int(page.width()), int(page.height()));
}

} // namespace

MenuBarFileOpVM::MenuBarFileOpVM(QQuickItem *parent)
    : ViewModelItem(parent)
{
    watchHistory();
    documentState().instances.push_back(this);
}

MenuBarFileOpVM::~MenuBarFileOpVM()
{
    std::vector<MenuBarFileOpVM *> &instances = documentState().instances;
    instances.erase(std::remove(instances.begin(), instances.end(), this), instances.end());
}

QString MenuBarFileOpVM::title() const
{
    return projectFilenameNameOnly() + QStringLiteral(" - ") + ExtPrSettings::applicationTitle();
}

void MenuBarFileOpVM::projectFilename() {}

// The mark follows the file name directly, so title() reads as name, mark, separator and then
// application title.
QString MenuBarFileOpVM::projectFilenameNameOnly() const
{
    QString name = fileNameOf(documentState().path);
    if (documentState().readOnly)
        name += tr(" [Read-Only]");
    return name;
}

QString MenuBarFileOpVM::currentDocumentPath()
{
    return documentState().path;
}

bool MenuBarFileOpVM::isDocumentReadOnly()
{
    return documentState().readOnly;
}

// An existing lock object is not enough: the lock must actually be held.
bool MenuBarFileOpVM::hasDocumentLock()
{
    return documentState().lock && documentState().lock->isLocked();
}

void MenuBarFileOpVM::markDocumentChanged()
{
    documentState().changed = true;
}

// A scene without a bundle counts as empty, so the prompts about unsaved work do not appear for
// it.
bool MenuBarFileOpVM::bundleIsEmpty()
{
    ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), SearchNormal);
    return !bundle.isValid() || bundle->count() == 0;
}

// Without a file on disk the changed flag says nothing about what would be lost, so the question
// becomes whether anything has been placed. With a file, the flag decides.
bool MenuBarFileOpVM::isDocumentUnchanged()
{
    if (!hasFile(documentState().path))
        return bundleIsEmpty();
    return !documentState().changed;
}

void MenuBarFileOpVM::actionNew()
{
    // A drag's record is open: the objects it records must stay until it ends.
    if (!MembershipRecord::canRecord())
        return;
    if (!isDocumentUnchanged() && !askedYes("[MESSAGE] Not saved, create a new file?"))
        return;
    DocumentWaitScope wait;
    resetToNewDocument();
}

// Asks nothing, so callers must have settled the question of unsaved work before. loadByFilename()
// reaches it through checkReadAccess(), and readDocument() uses it to recover from a scene that
// was applied halfway.
void MenuBarFileOpVM::resetToNewDocument()
{
    WorkingFolder::backup();
    ExtPrHistoryRequest::clearAllRecord(false);
    ExtIfLayoutReset(getExtObj()).resetAll();
    // resetAll() is followed by generating the layoutable items anew; readDocument() runs the same
    // pair before it applies a file.
    LayoutableItemsGenerator generator;
    generator.bind(getExtObj());
    generator.generateLayoutableItems();
    setPath(kUntitled);
    // Gives up the old file's lock, so that this or another process can lock it again.
    documentState().lock.reset();
    setReadOnly(false);
    // Comes after the reset steps, so that a history signal sent while they run cannot leave the
    // new document marked as changed.
    documentState().changed = false;
    emit resetSceneViewCameraSetting();
}

void MenuBarFileOpVM::actionLoad()
{
    if (!MembershipRecord::canRecord())
        return;
    const QString start = hasFile(documentState().path) ? documentState().path : documentsFolder();
    if (!isDocumentUnchanged() && !askedYes("[MESSAGE] Not saved, load the file?"))
        return;
    // An empty choice needs no test here: checkReadAccess() turns it away without a message.
    loadByFilename(DocumentPrompt::instance()->getOpenDocumentFileName(start));
}

void MenuBarFileOpVM::loadByFilename(const QString &filename)
{
    // Tested again although actionLoad() did so, because prompts and a file dialog have run since
    // then.
    if (!MembershipRecord::canRecord())
        return;
    if (!checkReadAccess(filename))
        return;
    // The file stays open, and the new lock stays local, until the document has been read. Any
    // early return therefore closes the one and releases the other while the shared state is
    // untouched.
    QFile file(filename);
    auto lock = std::make_unique<QLockFile>(lockFilePath(filename));
    bool readOnly = false;
    if (!lockAndOpenDocument(file, lock.get(), readOnly))
        return;
    if (!readDocument(&file))
        return;
    // Path, lock and read-only state change together, only for a document that was read.
    documentState().lock = lock->isLocked() ? std::move(lock) : nullptr;
    setPath(filename);
    setReadOnly(readOnly);
    documentState().changed = false;
    // Sent last, when path, flags and scene already belong to the new document.
    emit resetSceneViewCameraSetting();
}

bool MenuBarFileOpVM::checkReadAccess(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Opening the current document again first resets it, which releases its lock. Otherwise
    // tryLock() would find the file locked by this very process and the document would come up
    // read-only.
    if (hasFile(documentState().path) && isSameFile(documentState().path, path))
        resetToNewDocument();
    if (isReadableFile(path))
        return true;
    critical(fileNameOf(path) + QLatin1Char('\n') + tr("[MESSAGE] Access was denied."));
    return false;
}

// Tries for an editable document first and falls back to read-only, with a warning unless the file
// itself is read-only. False means that the file could not be opened at all, and the user has been
// told.
bool MenuBarFileOpVM::lockAndOpenDocument(QFile &file, QLockFile *lock, bool &readOnly)
{
    const QString name = file.fileName();
    // The tests run left to right, so a read-only file never takes a lock, and a timeout of 0
    // means that a lock held elsewhere is not waited for. Append opens for writing without
    // truncating, which proves write access and keeps the contents.
    if (!isReadOnlyFile(name) && lock->tryLock(0)
        && file.open(QIODevice::ReadOnly | QIODevice::Append)) {
        // Append mode starts at the end of the file, while the archive has to be read from its
        // beginning.
        file.seek(0);
        readOnly = false;
        return true;
    }
    if (!isReadOnlyFile(name))
        warning(tr("[MESSAGE] This file is locked for editing. open as read-only."));
    if (!file.open(QIODevice::ReadOnly)) {
        critical(readingError(name));
        return false;
    }
    readOnly = true;
    return true;
}

// Works in two stages. Until layout.xml has been parsed, a failure restores the working folder and
// leaves the scene alone. Once the scene has been reset there is nothing to go back to, and a
// failure ends in a new document.
bool MenuBarFileOpVM::readDocument(QIODevice *device)
{
    DocumentWaitScope wait;
    WorkingFolder::backup();
    const QString folder = workingFolderPath();
    ZipArchiver archiver;
    archiver.setTempFolder(folder);
    if (!archiver.extractAll(device, QDir(folder))) {
        WorkingFolder::restore();
        // The wait scope lasts until the function returns, so the wait is ended by hand before a
        // message asks for the user's attention.
        DocumentPrompt::instance()->hideWait();
        // The device is a file when it comes from loadByFilename(); for another kind of device the
        // message simply carries no name.
        const auto *file = qobject_cast<QFile *>(device);
        critical(readingError(file ? file->fileName() : QString()));
        return false;
    }
    LayoutDocumentReader reader;
    if (!reader.load(folder + QStringLiteral("/layout.xml"))) {
        WorkingFolder::restore();
        DocumentPrompt::instance()->hideWait();
        QString text;
        if (reader.isUnsupportedVersion() == 1) {
            text = tr("[MESSAGE] unsupported nax file version.");
        } else {
            text = tr("[MESSAGE] Error occurred while reading nax file.");
            if (!reader.errorTag().isEmpty())
                text += QLatin1Char('\n') + tr("[MESSAGE] Invalid nax file.") + QStringLiteral(" <")
                        + reader.errorTag() + QStringLiteral("> ")
                        + tr("[MESSAGE] tags not found or invalid value.");
        }
        critical(text);
        return false;
    }
    // The file has been parsed by now, so the old scene and its history can go. The history goes
    // first because its steps refer to the scene being removed.
    ExtPrHistoryRequest::clearAllRecord(false);
    ExtIfLayoutReset(getExtObj()).resetAll();
    LayoutableItemsGenerator generator;
    generator.bind(getExtObj());
    generator.generateLayoutableItems();
    if (!reader.apply(getExtObj())) {
        DocumentPrompt::instance()->hideWait();
        // A partly applied scene must not be saved over any document: start afresh.
        resetToNewDocument();
        critical(tr("[MESSAGE] Error occurred while loading nax file.") + QLatin1Char('\n')
                 + tr("[MESSAGE] A new layout was started."));
        return false;
    }
    // Reads the settings from the document, so it has to follow a successful apply().
    ExtIfSyncSettings sync(getExtObj());
    sync.syncUnitSystemFromDocument();
    sync.syncWallHeightFromDocument();
    sync.syncWallThicknessFromDocument();
    sync.syncWallColorFromDocument();
    sync.syncCameraHeightFromDocument();
    return true;
}

void MenuBarFileOpVM::actionSave()
{
    if (hasFile(documentState().path))
        saveInPlace();
    else
        actionSaveAs();
}

// Keeps path and lock as they are, and is also the way taken when Save As picks the current file.
void MenuBarFileOpVM::saveInPlace()
{
    const QString path = documentState().path;
    if (documentState().readOnly) {
        warning(fileNameOf(path) + QLatin1Char('\n') + tr("[MESSAGE] read only file."));
        return;
    }
    if (!canOpenForAppend(path)) {
        warning(tr("[MESSAGE] Error occurred while saving nax file."));
        return;
    }
    if (!writeDocumentTo(path))
        critical(tr("[MESSAGE] Error occurred while saving nax file."));
}

void MenuBarFileOpVM::actionSaveAs()
{
    const QString start = hasFile(documentState().path)
                              ? documentState().path
                              : documentsFolder() + QStringLiteral("/layout_file.nax");
    const QString chosen = DocumentPrompt::instance()->getSaveAsFileName(start);
    // This process may already hold the lock of the current file, and a second tryLock() on it
    // would fail as if someone else were editing. Saving in place avoids locking it twice.
    if (!chosen.isEmpty() && hasFile(documentState().path)
        && isSameFile(documentState().path, chosen)) {
        saveInPlace();
        return;
    }
    if (!checkWriteAccess(chosen))
        return;
    auto lock = std::make_unique<QLockFile>(lockFilePath(chosen));
    // The new file is locked before it is written, and the old lock is still held at this point. A
    // failure up to the end of the write releases just the new one.
    if (!lock->tryLock(0) || !canOpenForAppend(chosen)) {
        warning(tr("[MESSAGE] This file is locked for editing."));
        return;
    }
    if (!writeDocumentTo(chosen)) {
        // The document stays the one it was, with its own title and lock.
        critical(tr("[MESSAGE] Error occurred while saving nax file."));
        return;
    }
    // The assignment releases the lock of the previous file. It waits for a successful write, so
    // the document is never left without the file it belongs to.
    documentState().lock = std::move(lock);
    setReadOnly(false);
    setPath(chosen);
}

// Shared by Save As and the exports. An empty path is refused silently; the other refusals have
// shown their message, so callers just return.
bool MenuBarFileOpVM::checkWriteAccess(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A new name has nothing to protect. Whether its folder can be written to shows when the file
    // is created.
    if (!QFileInfo::exists(path))
        return true;
    if (isReadableFile(path)) {
        // The order picks the message: a read-only file is reported as such, and a file that is
        // writable by its attributes but cannot be opened for append is reported as locked.
        if (isReadOnlyFile(path)) {
            warning(fileNameOf(path) + QLatin1Char('\n') + tr("[MESSAGE] read only file."));
            return false;
        }
        if (canOpenForAppend(path))
            return true;
        warning(tr("[MESSAGE] This file is locked for editing."));
        return false;
    }
    critical(fileNameOf(path) + QLatin1Char('\n') + tr("[MESSAGE] Access was denied."));
    return false;
}

// Shows no error itself, since the callers do that. It does end the wait before returning false,
// so that their message is not shown under it.
bool MenuBarFileOpVM::writeDocumentTo(const QString &path)
{
    DocumentWaitScope wait;
    // Redo steps are dropped before the write, whether or not the write then succeeds.
    ExtPrHistoryRequest::deleteRedoRecord();
    // Written beside the file and renamed over it, so a failure keeps the previous document.
    if (!saveLayoutDocumentFile(path, getExtObj())) {
        DocumentPrompt::instance()->hideWait();
        return false;
    }
    documentState().changed = false;
    return true;
}

void MenuBarFileOpVM::actionLoadPlan()
{
    // Loading a plan clears the history, which a drag's open record would survive.
    if (!MembershipRecord::canRecord())
        return;
    const QString path = documentState().path;
    const QString start = hasFile(path) ? QFileInfo(path).absoluteDir().absolutePath()
                                        : documentsFolder();
    const QString chosen = DocumentPrompt::instance()->getFloorPlanFileName(start);
    if (chosen.isEmpty())
        return;
    if (!loadFloorPlan(QUrl::fromLocalFile(chosen)))
        return;
    emit resetSceneViewCameraSetting();
    warning(tr("[MESSAGE] Set the scale."));
}

// The history is cleared only after the image has loaded, so a refused file costs the user no undo
// steps. An empty address returns false without a message.
bool MenuBarFileOpVM::loadFloorPlan(const QUrl &url)
{
    if (url.isEmpty())
        return false;
    DocumentWaitScope wait;
    ExtIfFloorMapLoader loader;
    loader.bind(getExtObj());
    if (!loader.load(url)) {
        DocumentPrompt::instance()->hideWait();
        switch (loader.errorCode()) {
        case ExtIfFloorMapLoader::NotImage:
            critical(tr("[MESSAGE] Not image file."));
            break;
        case ExtIfFloorMapLoader::TooLarge:
            critical(tr("[MESSAGE] Image file too large."));
            break;
        default:
            critical(tr("[MESSAGE] Failed to load the floor plan."));
            break;
        }
        return false;
    }
    ExtPrHistoryRequest::clearAllRecord(false);
    loader.fitPlate();
    // No history step records the new plan, so nothing else marks the document changed.
    markDocumentChanged();
    return true;
}

// True means that the program may close. The question appears only when something would be lost.
bool MenuBarFileOpVM::beforeActionQuit()
{
    return isDocumentUnchanged() || askedYes("[MESSAGE] Not saved, close the tool?");
}

bool MenuBarFileOpVM::isLayoutedCameraExceptFisheye() const
{
    return documentState().layoutedCameraExceptFisheye;
}

// Registers onBundleChanged() for signals matched by the type ExtPrBundle3d, which keeps
// isLayoutedCameraExceptFisheye() up to date.
void MenuBarFileOpVM::onInitialized()
{
    addSignalHandler(this,
                     SignalMatchType,
                     ComponentTypeId::ExtPrBundle3d,
                     0,
                     0,
                     &MenuBarFileOpVM::onBundleChanged);
    subscribe(this);
}

// Searches the whole bundle again instead of working from the signal, so additions, removals and
// changes need no separate handling. The search stops at the first camera that is not a fisheye.
bool MenuBarFileOpVM::onBundleChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    bool found = false;
    const ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), SearchNormal);
    if (bundle.isValid()) {
        for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
            if (ExtIfBase<ExtPrCameraInfo3d>(member.data(), SearchOwnOnly).isValid()
                && !ExtIfCameraInfoOperator3d(member.data()).isFisheye()) {
                found = true;
                break;
            }
        }
    }
    if (documentState().layoutedCameraExceptFisheye != found) {
        documentState().layoutedCameraExceptFisheye = found;
        // The flag is shared, so the instances are all told, not just the one that received the
        // signal.
        for (MenuBarFileOpVM *vm : documentState().instances)
            emit vm->isLayoutedCameraExceptFisheyeChanged();
    }
    return true;
}

// Replaces one character by one underscore: "Gate 1/2" becomes "Gate 1_2". Different names can end
// up equal, as "A/B" and "A:B" do, so a caller that writes several files needs unusedPath() as
// well.
QString MenuBarFileOpVM::sanitizeFileName(const QString &name)
{
    QString sanitized = name;
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        sanitized.replace(c, QLatin1Char('_'));
    return sanitized;
}

// Empty text stays empty, so a camera without a name gives "plan.png" and not "plan_.png".
QString MenuBarFileOpVM::prefixWithUnderscore(const QString &text)
{
    return text.isEmpty() ? text : QLatin1Char('_') + text;
}

// Looks for the end marker and its line feed in the last six bytes, which a PDF cut short does not
// have. A missing file, or one of fewer than six bytes, fails at the open or at the seek.
bool MenuBarFileOpVM::isPdfComplete(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size() - 6))
        return false;
    return file.read(6) == "%%EOF\n";
}

void MenuBarFileOpVM::showPngWriteError()
{
    critical(tr("[MESSAGE] Failed to write to a PNG file."));
}

// Returns true only when both painting and ending succeeded. A failed begin() is reported here as
// a cancellation; for the other failures the caller chooses the message.
bool MenuBarFileOpVM::runOffScreenPainter(OffScreenPainter &painter, Progress &progress)
{
    if (!painter.begin()) {
        critical(tr("[MESSAGE] The process has been canceled."));
        return false;
    }
    const bool painted = painter.paint(window(), &progress);
    // A page that could not be finished is a failure too, whatever was drawn on it.
    const bool ended = painter.end();
    return painted && ended;
}

// A null image means that the camera has no usable size. The pixels of a new QImage are
// uninitialised, so the image must be painted before it is shown or saved.
QImage MenuBarFileOpVM::createCameraImage(miid_t cameraId)
{
    const QSize size = cameraImageSize(getExtObj(), cameraId);
    if (size.isEmpty())
        return QImage();
    return QImage(size, QImage::Format_ARGB32_Premultiplied);
}

QString MenuBarFileOpVM::cameraNameOf(miid_t id)
{
    const ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), SearchNormal);
    if (!bundle.isValid())
        return QString();
    const ExtIfBase<ExtPrCommon3d> common(bundle->member(id).data(), SearchOwnOnly);
    return common.isValid() ? common->name() : QString();
}

// For a camera named "Gate:1" this gives "_Gate_1", ready to follow the base name.
QString MenuBarFileOpVM::cameraFileSuffix(miid_t id)
{
    return prefixWithUnderscore(sanitizeFileName(cameraNameOf(id)));
}

// False, with nothing rendered, for an id that names no camera with a catalogue model and
// resolution: the image would have no size.
bool MenuBarFileOpVM::renderCameraImage(Trunk *cameraTrunk, miid_t cameraId, QImage *image)
{
    *image = createCameraImage(cameraId);
    const QSharedPointer<TrunkExtObject> view = offScreenCopyOf(cameraTrunk);
    const ExtIfBase<ExtPr3dView> projection(view.data(), SearchOwnOnly);
    if (image->isNull() || !projection.isValid())
        return false;
    // The viewport follows the image size within the off-screen limits, and has to be set before
    // the painter draws the view.
    projection->setViewportSize(clampOffScreenSize(image->size()));
    ImagePainter painter(image, view);
    NullProgressDialog progress;
    return runOffScreenPainter(painter, progress);
}

void MenuBarFileOpVM::actionExportCameraView(Trunk *cameraScene3dVM,
                                             miid_t viewCameraOriginCameraMiId)
{
    const ExportStart start = exportStart();
    const QString chosen = DocumentPrompt::instance()
                               ->getSaveFileName(tr("Export Camera View as PNG"),
                                                 start.folder + QLatin1Char('/') + start.baseName
                                                     + cameraFileSuffix(viewCameraOriginCameraMiId)
                                                     + QStringLiteral(".png"),
                                                 tr("PNG File") + QStringLiteral(" (*.png)"));
    // Checked before rendering, so that a target that cannot be written costs no drawing time.
    if (!checkWriteAccess(chosen))
        return;
    QImage image;
    // The image is saved only when rendering succeeded; both failures share one message.
    if (!renderCameraImage(cameraScene3dVM, viewCameraOriginCameraMiId, &image)
        || !saveImage(image, chosen))
        showPngWriteError();
}

void MenuBarFileOpVM::actionExportCameraViewToClipboard(Trunk *cameraScene3dVM,
                                                        miid_t viewCameraOriginCameraMiId)
{
    QImage image;
    if (!renderCameraImage(cameraScene3dVM, viewCameraOriginCameraMiId, &image)) {
        critical(tr("[MESSAGE] Failed to copy to clipboard."));
        return;
    }
    QGuiApplication::clipboard()->setPixmap(QPixmap::fromImage(image), QClipboard::Clipboard);
}

void MenuBarFileOpVM::actionExportCameraViews(Trunk *cameraScene3dVM)
{
    const ExportStart start = exportStart();
    const QString chosen
        = DocumentPrompt::instance()->getExistingDirectory(tr("Export All Camera Views as PNG"),
                                                           start.folder);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return;
    // The images go into a new folder named after the document, "plan" or else "plan_1", so an
    // earlier export is never mixed with this one.
    const QString folder = unusedPath(chosen + QLatin1Char('/') + start.baseName, QString());
    if (folder.isEmpty() || !QDir(chosen).mkdir(QFileInfo(folder).fileName())) {
        showPngWriteError();
        return;
    }
    const ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), SearchNormal);
    if (!bundle.isValid() || bundle->isEmpty())
        return;

    const QList<int> ids = bundle->memberIds();
    // One copy serves all cameras and is aimed afresh in each round. If it could not be made, ok
    // starts false and the loop does not run.
    const QSharedPointer<TrunkExtObject> view = offScreenCopyOf(cameraScene3dVM);
    const std::unique_ptr<Progress> progress = DocumentPrompt::instance()->createProgress();
    progress->setRange(0, ids.size());
    bool ok = !view.isNull();
    for (int i = 0; ok && i < ids.size(); ++i) {
        // Steps before a member is examined, so skipped ones count as well and the bar agrees with
        // the range set from ids.size().
        progress->step();
        if (progress->wasCanceled()) {
            ok = false;
            break;
        }
        const QSharedPointer<BundleExtObject> member = bundle->member(ids.at(i));
        const ExtIfBase<ExtPrCameraInfo3d> info(member.data(), SearchOwnOnly);
        // Members that are not cameras, and fisheye cameras, are passed over without failing the
        // export.
        if (!info.isValid() || ExtIfCameraInfoOperator3d(member.data()).isFisheye())
            continue;
        QImage image = createCameraImage(ids.at(i));
        const ExtIfBase<ExtPrTransfer3d> transfer(member.data(), SearchOwnOnly);
        if (image.isNull() || !transfer.isValid()) {
            ok = false;
            break;
        }
        float x = 0, y = 0, z = 0, angle = 0;
        GeometryMath::quaternionToAxisAndAngle(transfer->rotation(), x, y, z, angle);
        // The angle alone does not tell which way the axis points. With the axis downwards, 30
        // degrees is the same turn as 330 about the upward axis, so it becomes 360 - 30 = 330.
        const float direction = z < 0 ? 360.0f - angle : angle;
        // A refused set-up would leave the previous camera's view: no file of the wrong picture.
        if (!ExtIf3dViewVarious(view.data())
                 .setCameraView(image.size(),
                                info->depressionAngle(),
                                autoFlipOf(getExtObj(), info->cameraId()),
                                transfer->worldCenterRef(),
                                direction,
                                info->horizontalAngle())) {
            ok = false;
            break;
        }
        ImagePainter painter(&image, view);
        NullProgressDialog none;
        if (!runOffScreenPainter(painter, none)) {
            ok = false;
            break;
        }
        // Cameras may share a name: two called "Gate" give plan_Gate.png and plan_Gate_1.png.
        const QString file = unusedPath(folder + QLatin1Char('/') + start.baseName
                                            + cameraFileSuffix(ids.at(i)),
                                        QStringLiteral(".png"));
        if (file.isEmpty() || !saveImage(image, file))
            ok = false;
    }
    // Runs on success, failure and cancellation alike, before the folder or the message is shown.
    // Images written before a stop stay in the folder.
    progress->finish();
    if (ok)
        DocumentPrompt::instance()->openFolder(folder);
    else
        showPngWriteError();
}

void MenuBarFileOpVM::actionExportPdf(Trunk *scene3dViewTrunk)
{
    const ExportStart start = exportStart();
    const QString chosen
        = DocumentPrompt::instance()->getSaveFileName(tr("Export Layout to PDF"),
                                                      start.folder + QLatin1Char('/')
                                                          + start.baseName + QStringLiteral(".pdf"),
                                                      tr("PDF File") + QStringLiteral(" (*.pdf)"));
    if (!checkWriteAccess(chosen))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A3));
    // Page size and resolution must be set before pagePixels() measures the page, because its
    // result is in pixels of this resolution.
    printer.setResolution(600);
    printer.setOutputFileName(chosen);
    const QSharedPointer<TrunkExtObject> view = offScreenCopyOf(scene3dViewTrunk);
    bool ok = false;
    if (view) {
        PrinterPainter painter(&printer, view, true);
        painter.setupPage(pagePixels(printer));
        const std::unique_ptr<Progress> progress = DocumentPrompt::instance()->createProgress();
        ok = runOffScreenPainter(painter, *progress);
    }
    // A removed file also fails the check that follows, so failed painting and an incomplete file
    // end in the same message.
    if (!ok)
        QFile::remove(chosen);
    if (!isPdfComplete(chosen)) {
        QFile::remove(chosen);
        critical(tr("[MESSAGE] Failed to write PDF file."));
    }
}

void MenuBarFileOpVM::actionPrint(Trunk *scene3dViewTrunk)
{
    QPrinter printer(QPrinter::PrinterResolution);
    // Set before the dialog opens, so landscape is the starting value and the user can still
    // change it there.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!DocumentPrompt::instance()->execPrintDialog(&printer))
        return;
    const QSharedPointer<TrunkExtObject> view = offScreenCopyOf(scene3dViewTrunk);
    bool ok = false;
    if (view) {
        PrinterPainter painter(&printer, view, false);
        painter.setupPage(pagePixels(printer));
        NullProgressDialog progress;
        ok = runOffScreenPainter(painter, progress);
    }
    if (!ok) {
        // Drops the job before the message appears, so that an unfinished page is not left to
        // print while the user reads it.
        printer.abort();
        critical(tr("[MESSAGE] Failed to print."));
    }
}

QString MenuBarFileOpVM::getCsvFileName(const QString &start)
{
    return DocumentPrompt::instance()->getSaveFileName(tr("Export Placed Camera List"),
                                                       start,
                                                       tr("CSV File") + QStringLiteral(" (*.csv)"));
}

// False for an empty path as well as for a failed write. On failure the file is removed, so a
// partial list is not mistaken for a complete one.
bool MenuBarFileOpVM::writeCameraCsv(const QString &path)
{
    if (path.isEmpty())
        return false;
    DocumentWaitScope wait;
    if (writeCameraCsvFile(path, getExtObj()))
        return true;
    QFile::remove(path);
    return false;
}

void MenuBarFileOpVM::actionExportCsv()
{
    const ExportStart start = exportStart();
    const QString chosen = getCsvFileName(start.folder + QLatin1Char('/') + start.baseName
                                          + QStringLiteral(".csv"));
    // Filters out the empty path, so a false from writeCameraCsv() below means that the write
    // itself failed.
    if (!checkWriteAccess(chosen))
        return;
    if (!writeCameraCsv(chosen))
        critical(tr("[MESSAGE] Error occurred while saving csv file."));
}
