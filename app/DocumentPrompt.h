#pragma once

#include <QString>

#include <memory>

class Progress;
class QDialog;
class QPrinter;

// The message boxes, the Yes/No question, the file, folder and print dialogs, the wait and
// progress dialogs and the file manager of the document and export commands. The default makes the Qt calls; tests install their own to answer and to record
// what was asked. GUI thread only.
class DocumentPrompt
{
public:
    DocumentPrompt();
    virtual ~DocumentPrompt();

    DocumentPrompt(const DocumentPrompt &) = delete;
    DocumentPrompt &operator=(const DocumentPrompt &) = delete;

    virtual void critical(const QString &text);
    virtual void warning(const QString &text);
    // The standard button clicked: QMessageBox::Yes only when the user said yes.
    virtual int askYesNo(const QString &text);
    // Empty when cancelled.
    virtual QString getOpenDocumentFileName(const QString &start);
    virtual QString getSaveAsFileName(const QString &start);
    virtual QString getFloorPlanFileName(const QString &startFolder);
    // Shows the modal wait dialog and lets it paint once; hideWait takes it away.
    virtual void showWait();
    virtual void hideWait();

    // The save dialog of an export. Empty when cancelled.
    virtual QString getSaveFileName(const QString &caption,
                                    const QString &start,
                                    const QString &filter);
    // Empty when cancelled.
    virtual QString getExistingDirectory(const QString &caption, const QString &start);
    // True when the user accepted the print dialog on the printer.
    virtual bool execPrintDialog(QPrinter *printer);
    // The progress with an "Abort" button of a long export.
    virtual std::unique_ptr<Progress> createProgress();
    // Opens the folder in the desktop's file manager.
    virtual void openFolder(const QString &path);

    // The prompt in use; the default one unless a replacement was installed.
    static DocumentPrompt *instance();
    // Takes no ownership; null brings back the default.
    static void setInstance(DocumentPrompt *prompt);

    // A parentless dialog made into the wait dialog: one label, no buttons, no close box.
    static void setupWaitDialog(QDialog &dialog, const QString &title);

private:
    std::unique_ptr<QDialog> m_waitDialog;
};

// Shows the wait dialog for the life of the scope.
class DocumentWaitScope
{
public:
    DocumentWaitScope() { DocumentPrompt::instance()->showWait(); }
    ~DocumentWaitScope() { DocumentPrompt::instance()->hideWait(); }

    DocumentWaitScope(const DocumentWaitScope &) = delete;
    DocumentWaitScope &operator=(const DocumentWaitScope &) = delete;
};
