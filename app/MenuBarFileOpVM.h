#pragma once

#include "framework/SignalObserver.h"
#include "views/ViewModelItem.h"

#include <QString>
#include <QUrl>

class QFile;
class QIODevice;
class QLockFile;

// The document commands of the File menu: new, open, save, save as and the guard before
// quitting. The document state (path, lock, read-only, unsaved changes) is one per process and
// shared by every instance; the data is reached through the bound object-master trunk.
// Dialogs and messages go through DocumentPrompt. GUI thread only.
class MenuBarFileOpVM : public ViewModelItem, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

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

private:
    bool checkReadAccess(const QString &path);
    bool checkWriteAccess(const QString &path);
    bool lockAndOpenDocument(QFile &file, QLockFile *lock, bool &readOnly);
    bool readDocument(QIODevice *device);
    void resetToNewDocument();
    void saveInPlace();
    bool writeDocumentTo(const QString &path);
    bool bundleIsEmpty();
};
