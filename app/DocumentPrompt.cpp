/*
 * Gathers the dialogs of the document commands behind virtual methods, so that a replacement set
 * with setInstance can answer in place of the user. Callers reach the current object through
 * instance. The message, file and print dialogs block until they are closed, while the wait dialog
 * stays open between showWait and hideWait and is held in m_waitDialog.
 */
#include "app/DocumentPrompt.h"

#include "model/ExtPrSettings.h"
#include "render/ProgressDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace {

// Not owned: whoever installs a prompt must keep it alive and set null again before destroying it,
// or instance would return a dangling pointer.
DocumentPrompt *s_prompt = nullptr;

// Looks texts up under one fixed translation context. The wait label uses QObject::tr instead, so
// its translation is found under QObject.
QString tr(const char *text)
{
    return QCoreApplication::translate("MenuBarFileOpVM", text);
}

QString documentFilter()
{
    return tr("Layout File") + QStringLiteral(" (*.nax)");
}

} // namespace

DocumentPrompt::DocumentPrompt() = default;

DocumentPrompt::~DocumentPrompt() = default;

void DocumentPrompt::critical(const QString &text)
{
    QMessageBox::critical(nullptr,
                          ExtPrSettings::applicationTitle(),
                          text,
                          QMessageBox::Ok,
                          QMessageBox::NoButton);
}

void DocumentPrompt::warning(const QString &text)
{
    QMessageBox::warning(nullptr,
                         ExtPrSettings::applicationTitle(),
                         text,
                         QMessageBox::Ok,
                         QMessageBox::NoButton);
}

int DocumentPrompt::askYesNo(const QString &text)
{
    // The box is built by hand because the button texts are replaced before it is shown. The
    // result remains the standard button value, whatever the text says.
    QMessageBox box(QMessageBox::Warning,
                    ExtPrSettings::applicationTitle(),
                    text,
                    QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(tr("&Yes"));
    box.button(QMessageBox::No)->setText(tr("&No"));
    return box.exec();
}

QString DocumentPrompt::getOpenDocumentFileName(const QString &start)
{
    return QFileDialog::getOpenFileName(nullptr, tr("Open"), start, documentFilter());
}

QString DocumentPrompt::getSaveAsFileName(const QString &start)
{
    return QFileDialog::getSaveFileName(nullptr, tr("Save As"), start, documentFilter());
}

QString DocumentPrompt::getFloorPlanFileName(const QString &startFolder)
{
    return QFileDialog::getOpenFileName(nullptr,
                                        tr("Load Plan"),
                                        startFolder,
                                        tr("Image File")
                                            + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp)"));
}

void DocumentPrompt::showWait()
{
    // There is one wait dialog at a time: a second call replaces the first dialog, and a single
    // hideWait then removes it.
    m_waitDialog = std::make_unique<QDialog>();
    setupWaitDialog(*m_waitDialog, ExtPrSettings::applicationTitle());
    m_waitDialog->show();
    // The work that follows usually keeps the event loop from running, so the dialog gets its
    // chance to paint here. Other pending events are delivered too, so callers must be ready for
    // handlers to run during this call.
    QCoreApplication::processEvents();
}

void DocumentPrompt::hideWait()
{
    // Does nothing when no wait dialog is open.
    m_waitDialog.reset();
}

QString DocumentPrompt::getSaveFileName(const QString &caption,
                                        const QString &start,
                                        const QString &filter)
{
    return QFileDialog::getSaveFileName(nullptr, caption, start, filter);
}

QString DocumentPrompt::getExistingDirectory(const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(nullptr, caption, start, QFileDialog::ShowDirsOnly);
}

bool DocumentPrompt::execPrintDialog(QPrinter *printer)
{
    // The dialog works on the caller's printer directly, so the accepted choices are found there
    // afterwards. The three options turned off below remove page range, collation and current page
    // from the choices.
    QPrintDialog dialog(printer, nullptr);
    dialog.setModal(true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<Progress> DocumentPrompt::createProgress()
{
    return std::make_unique<ProgressDialog>();
}

void DocumentPrompt::openFolder(const QString &path)
{
    // Building the URL from a local path keeps characters such as # part of the folder name
    // instead of starting a fragment.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentPrompt *DocumentPrompt::instance()
{
    // Created on the first call, even when a replacement is in use, and kept until the program
    // ends.
    static DocumentPrompt defaultPrompt;
    return s_prompt ? s_prompt : &defaultPrompt;
}

void DocumentPrompt::setInstance(DocumentPrompt *prompt)
{
    s_prompt = prompt;
}

void DocumentPrompt::setupWaitDialog(QDialog &dialog, const QString &title)
{
    // The layout and the label are children of the dialog and are deleted with it.
    auto *layout = new QHBoxLayout(&dialog);
    layout->addWidget(new QLabel(QObject::tr("Please wait a moment."), &dialog),
                      0,
                      Qt::AlignHCenter | Qt::AlignVCenter);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Changing the flags hides a widget that is already visible, so this setup has to come before
    // show.
    dialog.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    dialog.setWindowTitle(title);
    dialog.setMinimumWidth(200);
    dialog.setMinimumHeight(50);
}
