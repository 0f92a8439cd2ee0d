#pragma once

#include "framework/MiId.h"
#include "framework/SignalData.h"
#include "framework/SignalObserver.h"
#include "framework/Trunk.h"
#include "views/ViewModelItem.h"

#include <QImage>
#include <QString>
#include <QUrl>

class ExtPrBaseObj;
class OffScreenPainter;
class Progress;
class QFile;
class QIODevice;
class QLockFile;

// The document commands of the File menu (new, open, save, save as and the guard before
// quitting) and the exports of the Export menu (camera views as PNG files or onto the
// clipboard, the floor view as a PDF page or on a printer, the placed-camera CSV list). The
// document state (path, lock, read-only, unsaved changes, whether a non-fisheye camera is
// placed) is one per process and shared by every instance; the data is reached through the
// bound object-master trunk. Exports render a private copy of the view they are given and
// change nothing of the document; a failed export removes what it started to write, except
// the PNG files of the all-views export written before the failure. Dialogs and messages go
// through DocumentPrompt. GUI thread only.
class MenuBarFileOpVM : public ViewModelItem, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isLayoutedCameraExceptFisheye READ isLayoutedCameraExceptFisheye NOTIFY
                   isLayoutedCameraExceptFisheyeChanged)

public:
    explicit MenuBarFileOpVM(QQuickItem *parent = nullptr);
    ~MenuBarFileOpVM() override;

    QString title() const;

    Q_INVOKABLE void projectFilename();
    Q_INVOKABLE QString projectFilenameNameOnly() const;
    Q_INVOKABLE void actionNew();
    Q_INVOKABLE void actionLoad();
    Q_INVOKABLE void loadByFilename(const QString &filename);
    Q_INVOKABLE void actionSave();
    Q_INVOKABLE void actionSaveAs();
    Q_INVOKABLE void actionLoadPlan();
    Q_INVOKABLE bool beforeActionQuit();

    Q_INVOKABLE void actionExportCameraView(Trunk *cameraScene3dVM,
                                            miid_t viewCameraOriginCameraMiId);
    Q_INVOKABLE void actionExportCameraViewToClipboard(Trunk *cameraScene3dVM,
                                                       miid_t viewCameraOriginCameraMiId);
    Q_INVOKABLE void actionExportCameraViews(Trunk *cameraScene3dVM);
    Q_INVOKABLE void actionExportPdf(Trunk *scene3dViewTrunk);
    Q_INVOKABLE void actionPrint(Trunk *scene3dViewTrunk);
    Q_INVOKABLE void actionExportCsv();

    bool isLayoutedCameraExceptFisheye() const;

    // Backslash, slash, colon, asterisk, question mark, double quotation mark, less-than,
    // greater-than and vertical bar each become an underscore.
    static QString sanitizeFileName(const QString &name);
    // "_" + text, or the text itself when it is empty.
    static QString prefixWithUnderscore(const QString &text);
    // Whether the file ends with "%%EOF\n", the last line a finished PDF writes.
    static bool isPdfComplete(const QString &path);

    static QString currentDocumentPath();
    static bool isDocumentReadOnly();
    static bool hasDocumentLock();
    // For changes that no history step records, such as a newly loaded floor plan.
    static void markDocumentChanged();
    bool isDocumentUnchanged();
    // The floor-plan image at the URL onto the floor plate, with the wait dialog and the
    // failure messages; false when the document was left as it was.
    bool loadFloorPlan(const QUrl &url);

signals:
    void titleChanged();
    void resetSceneViewCameraSetting();
    void isLayoutedCameraExceptFisheyeChanged();

protected:
    void onInitialized() override;

private:
    bool checkReadAccess(const QString &path);
    bool checkWriteAccess(const QString &path);
    bool lockAndOpenDocument(QFile &file, QLockFile *lock, bool &readOnly);
    bool readDocument(QIODevice *device);
    void resetToNewDocument();
    void saveInPlace();
    bool writeDocumentTo(const QString &path);
    bool bundleIsEmpty();

    bool onBundleChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool runOffScreenPainter(OffScreenPainter &painter, Progress &progress);
    QImage createCameraImage(miid_t cameraId);
    QString cameraNameOf(miid_t id);
    bool renderCameraImage(Trunk *cameraTrunk, miid_t cameraId, QImage *image);
    void showPngWriteError();
    QString cameraFileSuffix(miid_t id);
    QString getCsvFileName(const QString &start);
    bool writeCameraCsv(const QString &path);
};
