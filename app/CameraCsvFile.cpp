/*
 * Pulls lines one by one from CameraCsvRows and writes them to a freshly truncated file, stopping
 * at the first failed write.
 */
#include "app/CameraCsvFile.h"

#include "app/CameraCsvRows.h"

#include <QFile>
#include <QTextStream>

bool writeCameraCsvFile(const QString &path, ExtObject *document)
{
    // Binary mode with explicit CR LF: spreadsheets expect that pair on every platform.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);

    CameraCsvRows rows;
    rows.bind(document);
    rows.collectCameraIds();
    QString line;
    while (rows.next(&line)) {
        stream << line << QLatin1String("\r\n");
        // Flushing after each line brings a write error, such as a full disk, into the stream
        // status before the next line is built.
        stream.flush();
        if (stream.status() == QTextStream::WriteFailed)
            return false;
    }
    return file.error() == QFileDevice::NoError;
}
