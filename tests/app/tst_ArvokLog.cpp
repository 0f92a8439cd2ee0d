/*
 * Checks that, of four message levels, ArvokLog lets only critical ones through to standard error,
 * by pointing that stream at a temporary file while they are sent.
 */
#include "app/ArvokLog.h"

#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>

namespace {

// Everything the messages wrote to the standard error stream.
template<class Write>
QByteArray capturedErrors(Write write)
{
    QTemporaryFile file;
    if (!file.open())
        return "no file";
    // Flushing before each switch keeps buffered text on its own side; the duplicate descriptor
    // brings the real stream back afterwards.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    write();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    file.seek(0);
    return file.readAll();
}

} // namespace

class tst_ArvokLog : public QObject
{
    Q_OBJECT

private slots:
    void onlyCriticalMessagesAreWritten()
    {
        ArvokLog log;
        const QByteArray written = capturedErrors([] {
            qDebug("debug");
            qInfo("info");
            qWarning("warning");
            qCritical("abc");
            qCritical() << "main"
                        << ":rtnvalue=" << 1;
        });
        // The stream form puts a space between its items, hence the gaps in the second line.
        QCOMPARE(written, QByteArray("[Critical]abc\n[Critical]main :rtnvalue= 1\n"));
    }
};

QTEST_GUILESS_MAIN(tst_ArvokLog)
#include "tst_ArvokLog.moc"
