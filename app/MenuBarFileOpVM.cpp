#include "app/MenuBarFileOpVM.h"

#include "app/DocumentPrompt.h"
#include "app/ExtIfFloorMapLoader.h"
#include "app/FileAccess.h"
#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "app/WorkingFolder.h"
#include "app/ZipArchiver.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/Searcher.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtIfLayoutReset.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrSettings.h"
#include "model/LayoutableItemsGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kUntitled = QStringLiteral("untitled");

// One document per process, whichever instance runs the command.
struct DocumentState
{
    QString path = kUntitled;
    std::unique_ptr<QLockFile> lock;
    bool readOnly = false;
    bool changed = false;
    bool watchingHistory = false;
    std::vector<MenuBarFileOpVM *> instances;
};

DocumentState &documentState()
{
    static DocumentState s;
    return s;
}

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

bool askedYes(const char *question)
{
    return DocumentPrompt::instance()->askYesNo(tr(question)) == QMessageBox::Yes;
}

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
    s.watchingHistory = true;
    ExtPrHistoryRequest *history = ExtPrHistoryRequest::instance();
    QObject::connect(history, &ExtPrHistoryRequest::recordEndRequest, history, [](int histNo) {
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

bool MenuBarFileOpVM::hasDocumentLock()
{
    return documentState().lock && documentState().lock->isLocked();
}

void MenuBarFileOpVM::markDocumentChanged()
{
    documentState().changed = true;
}

bool MenuBarFileOpVM::bundleIsEmpty()
{
    ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), SearchNormal);
    return !bundle.isValid() || bundle->count() == 0;
}

bool MenuBarFileOpVM::isDocumentUnchanged()
{
    if (!hasFile(documentState().path))
        return bundleIsEmpty();
    return !documentState().changed;
}

void MenuBarFileOpVM::actionNew()
{
    if (!isDocumentUnchanged() && !askedYes("[MESSAGE] Not saved, create a new file?"))
        return;
    DocumentWaitScope wait;
    resetToNewDocument();
}

void MenuBarFileOpVM::resetToNewDocument()
{
    WorkingFolder::backup();
    ExtPrHistoryRequest::clearAllRecord(false);
    ExtIfLayoutReset(getExtObj()).resetAll();
    LayoutableItemsGenerator generator;
    generator.bind(getExtObj());
    generator.generateLayoutableItems();
    setPath(kUntitled);
    documentState().lock.reset();
    setReadOnly(false);
    documentState().changed = false;
    emit resetSceneViewCameraSetting();
}

void MenuBarFileOpVM::actionLoad()
{
    const QString start = hasFile(documentState().path) ? documentState().path : documentsFolder();
    if (!isDocumentUnchanged() && !askedYes("[MESSAGE] Not saved, load the file?"))
        return;
    loadByFilename(DocumentPrompt::instance()->getOpenDocumentFileName(start));
}

void MenuBarFileOpVM::loadByFilename(const QString &filename)
{
    if (!checkReadAccess(filename))
        return;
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
    emit resetSceneViewCameraSetting();
}

bool MenuBarFileOpVM::checkReadAccess(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (hasFile(documentState().path) && isSameFile(documentState().path, path))
        resetToNewDocument();
    if (isReadableFile(path))
        return true;
    critical(fileNameOf(path) + QLatin1Char('\n') + tr("[MESSAGE] Access was denied."));
    return false;
}

bool MenuBarFileOpVM::lockAndOpenDocument(QFile &file, QLockFile *lock, bool &readOnly)
{
    const QString name = file.fileName();
    if (!isReadOnlyFile(name) && lock->tryLock(0)
        && file.open(QIODevice::ReadOnly | QIODevice::Append)) {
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

bool MenuBarFileOpVM::readDocument(QIODevice *device)
{
    DocumentWaitScope wait;
    WorkingFolder::backup();
    const QString folder = workingFolderPath();
    ZipArchiver archiver;
    archiver.setTempFolder(folder);
    if (!archiver.extractAll(device, QDir(folder))) {
        WorkingFolder::restore();
        DocumentPrompt::instance()->hideWait();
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
    if (!chosen.isEmpty() && hasFile(documentState().path)
        && isSameFile(documentState().path, chosen)) {
        saveInPlace();
        return;
    }
    if (!checkWriteAccess(chosen))
        return;
    auto lock = std::make_unique<QLockFile>(lockFilePath(chosen));
    if (!lock->tryLock(0) || !canOpenForAppend(chosen)) {
        warning(tr("[MESSAGE] This file is locked for editing."));
        return;
    }
    if (!writeDocumentTo(chosen)) {
        // The document stays the one it was, with its own title and lock.
        critical(tr("[MESSAGE] Error occurred while saving nax file."));
        return;
    }
    documentState().lock = std::move(lock);
    setReadOnly(false);
    setPath(chosen);
}

bool MenuBarFileOpVM::checkWriteAccess(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path))
        return true;
    if (isReadableFile(path)) {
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

bool MenuBarFileOpVM::writeDocumentTo(const QString &path)
{
    DocumentWaitScope wait;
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

bool MenuBarFileOpVM::beforeActionQuit()
{
    return isDocumentUnchanged() || askedYes("[MESSAGE] Not saved, close the tool?");
}
