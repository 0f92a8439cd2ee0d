/*
 * Routes Qt's log messages to the standard error stream through one stateless function, installed
 * by the constructor.
 */
#include "app/ArvokLog.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

void writeLine(const char *prefix, const QString &message)
{
    // One write per message, so that lines of several threads do not interleave.
    const QByteArray line = QByteArray(prefix) + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

void handleMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    switch (type) {
    case QtCriticalMsg:
        writeLine("[Critical]", message);
        break;
    case QtFatalMsg:
        writeLine("[Fatal]", message);
        // The fatal line is already flushed by writeLine, which matters because abort need not
        // write out buffered streams. It also never returns, so no break follows.
        std::abort();
    default:
        break;
    }
}

} // namespace

ArvokLog::ArvokLog()
{
    qInstallMessageHandler(&handleMessage);
}

ArvokLog::~ArvokLog() = default;
