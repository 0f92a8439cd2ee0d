#pragma once

#include "render/Progress.h"

#include <QCoreApplication>

#include <memory>

class QProgressDialog;

// A modal progress dialog with an "Abort" button; Qt shows it once progress is slow. Setting
// its value processes events, which is how a press of "Abort" is noticed between two steps.
// Lives on the stack of one export command, GUI thread only.
class ProgressDialog : public Progress
{
    Q_DECLARE_TR_FUNCTIONS(ProgressDialog)

public:
    ProgressDialog();
    ~ProgressDialog() override;

    void setRange(int minimum, int maximum) override;
    bool wasCanceled() override;
    // Shows the value reached before this step: the first step shows the minimum.
    void step() override;
    void finish() override;

    QProgressDialog *dialog() const { return m_dialog.get(); }

private:
    int m_current = 0;
    int m_maximum = 1;
    std::unique_ptr<QProgressDialog> m_dialog;
};
