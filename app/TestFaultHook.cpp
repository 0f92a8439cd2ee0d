/*
 * Reads the fault name afresh at both entry points: mainUrl can swap the main file before loading,
 * and arm queues zero-delay timers whose callbacks fail inside the event loop.
 */
#include "app/TestFaultHook.h"

#include <QObject>
#include <QTimer>

#include <csignal>
#include <new>
#include <stdexcept>

namespace {

QByteArray fault()
{
    return qgetenv("NAX_TEST_FAULT");
}

void throwOnce(QObject *context)
{
    QTimer::singleShot(0, context, [] { throw std::runtime_error("test fault"); });
}

} // namespace

QUrl TestFaultHook::mainUrl(const QUrl &url)
{
    if (fault() == "nowindow")
        return QUrl(QStringLiteral("qrc:/qml/missing.qml"));
    return url;
}

void TestFaultHook::arm(QObject *context)
{
    const QByteArray name = fault();
    if (name == "throw") {
        throwOnce(context);
    } else if (name == "throw-twice") {
        throwOnce(context);
        // A second timer, since one callback can throw only once; both are dropped if the context
        // object is destroyed first.
        throwOnce(context);
    } else if (name == "badalloc") {
        QTimer::singleShot(0, context, [] { throw std::bad_alloc(); });
    } else if (name == "segv") {
        QTimer::singleShot(0, context, [] { std::raise(SIGSEGV); });
    }
}
