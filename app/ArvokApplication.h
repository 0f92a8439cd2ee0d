#pragma once

#include <QApplication>

// The process's Qt application. It installs the memory-depletion handler and the system
// failure layer, and catches what escapes an event delivery: a critical box, then the event
// loop ends with 1. A second failure while that box is open ends the loop at once instead of
// stacking boxes. GUI thread; one per process.
class ArvokApplication : public QApplication
{
public:
    ArvokApplication(int &argc, char **argv);
    ~ArvokApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The new-handler: logs, then throws std::bad_alloc.
    static void handleProgramMemoryDepletion();

private:
    void fail(const QString &text);

    bool m_failing = false;
};
