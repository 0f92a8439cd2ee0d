/*
 * Keeps a running count beside a QProgressDialog: setRange starts the count, step shows it and
 * then advances it, and finish jumps to the maximum.
 */
#include "render/ProgressDialog.h"

#include "model/ExtPrSettings.h"

#include <QProgressDialog>

// The counters are declared before m_dialog, so they already hold 0 and 1 here.
ProgressDialog::ProgressDialog()
    : m_dialog(std::make_unique<QProgressDialog>(tr("Please wait a moment."),
                                                 tr("Abort"),
                                                 m_current,
                                                 m_maximum))
{
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setWindowTitle(ExtPrSettings::applicationTitle());
    m_dialog->setWindowFlags(m_dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

ProgressDialog::~ProgressDialog() = default;

void ProgressDialog::setRange(int minimum, int maximum)
{
    m_current = minimum;
    m_maximum = maximum;
    m_dialog->setRange(minimum, maximum);
}

bool ProgressDialog::wasCanceled()
{
    return m_dialog->wasCanceled();
}

void ProgressDialog::step()
{
    // With a range of 0 to 3, three steps show 0, 1 and 2; finish supplies the 3.
    m_dialog->setValue(m_current);
    ++m_current;
}

void ProgressDialog::finish()
{
    m_current = m_maximum;
    m_dialog->setValue(m_maximum);
}
