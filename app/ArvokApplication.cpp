/*
 * Deliveries of Qt events pass through notify, which turns an exception escaping a handler into
 * log lines, a message box and a request to end the event loop with code 1. Failed allocations
 * join the same path, because the new-handler throws std::bad_alloc. The flag m_failing links
 * nested failures, since the message box itself runs an event loop that calls notify again.
 */
#include "app/ArvokApplication.h"

#include "app/MsvcSehException.h"
#include "app/SystemFailureHandler.h"
#include "model/ExtPrSettings.h"

#include <QMessageBox>
#include <QtDebug>

#include <exception>
#include <new>

namespace {

QString translated(const char *key)
{
    return QCoreApplication::translate("ArvokApplication", key);
}

} // namespace

ArvokApplication::ArvokApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // glibc's allocation functions never call the new-handler, so there is no new-mode to set:
    // a failed malloc returns null as the libraries expect.
    std::set_new_handler(&ArvokApplication::handleProgramMemoryDepletion);
    installSystemFailureHandler();
}

ArvokApplication::~ArvokApplication() = default;

void ArvokApplication::handleProgramMemoryDepletion()
{
    qCritical() << "ArvokApplication::handleProgramMemoryDepletion";
    // A new-handler that returned without freeing memory would be called again by operator new
    // without end; throwing breaks that cycle.
    throw std::bad_alloc();
}

bool ArvokApplication::notify(QObject *receiver, QEvent *event)
{
    // std::bad_alloc derives from std::exception, so its clause must stay first or the memory
    // message would never be chosen.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &exception) {
        qCritical() << "Exception String :" << exception.what();
        fail(translated("[MESSAGE] Memory Allocation Error.\n"));
    } catch (const std::exception &exception) {
        qCritical() << "Exception String :" << exception.what();
        fail(translated("[MESSAGE] Exception Error.\nType : ")
             + QString::fromLocal8Bit(exception.what()));
    } catch (const MsvcSehException &exception) {
        qCritical("== SEH Exception Information ==");
        qCritical("Exception Code    : %08X", exception.code);
        qCritical("Exception Address : %08X", 0u);
        qCritical("- Context -");
        fail(translated("[MESSAGE] SEH Exception Error.\nCode : ")
             + QString::number(exception.code, 16).toUpper());
    } catch (...) {
        qCritical() << "Exception String :"
                    << "unknown exception";
        fail(translated("[MESSAGE] Exception Error.\nType : ")
             + QStringLiteral("unknown exception"));
    }
    // Reached after a caught exception: the event counts as not handled.
    return false;
}

void ArvokApplication::fail(const QString &text)
{
    if (m_failing) {
        // The box of the first failure is open in a nested loop: end every loop now.
        QCoreApplication::exit(1);
        return;
    }
    m_failing = true;
    QMessageBox::critical(nullptr,
                          ExtPrSettings::applicationTitle(),
                          text,
                          QMessageBox::Ok,
                          QMessageBox::NoButton);
    // Cleared only once the box is closed, so a later failure during shutdown can show its own
    // box.
    m_failing = false;
    QCoreApplication::exit(1);
}
