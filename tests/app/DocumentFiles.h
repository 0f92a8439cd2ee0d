/*
 * Helpers that unpack a document into the working folder, make PNG files to feed in, and run
 * external tools. The working folder is shared state: each unpack first clears the files of the
 * one before, so whatever is still needed must be read or copied out earlier.
 */
#pragma once

#include "app/LayoutDocumentReader.h"
#include "app/ZipArchiver.h"
#include "framework/WorkingFolderPath.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtEndian>

// The steps of opening a document as the file commands take them, and small file helpers.
namespace DocumentFiles {

// A file that cannot be opened and an empty one both give an empty array.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QString inWorkingFolder(const QString &name)
{
    return workingFolderPath() + QLatin1Char('/') + name;
}

// The working folder's files go, as the file commands put them aside before an open.
inline void clearWorkingFolder()
{
    QDir dir(workingFolderPath());
    // Lists files only, so subfolders and their contents stay.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        if (name != QLatin1String("lockfile"))
            dir.remove(name);
    }
}

inline bool unpack(const QString &document)
{
    // Runs before the document is opened, so the document must not lie directly in the working
    // folder, or it would be removed first.
    clearWorkingFolder();
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ZipArchiver zip;
    zip.setTempFolder(workingFolderPath());
    return zip.extractAll(&file, QDir(workingFolderPath()));
}

inline QString writePng(const QString &path, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

inline quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        // The cast stops a negative char from being sign-extended into the upper bits of the
        // checksum.
        crc ^= quint8(byte);
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims the given size, with a valid checksum.
inline QByteArray pngClaiming(quint32 width, quint32 height)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    qToBigEndian(width, bytes.data() + 16);
    qToBigEndian(height, bytes.data() + 20);
    // Comes after both sizes are written, because the checksum covers them: 4 bytes of chunk type
    // and 13 of header data from offset 12, which puts the checksum itself at 12 + 17 = 29.
    qToBigEndian(crc32Of(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

inline bool runTool(const QString &name, const QStringList &arguments, QString *output)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) {
        *output = name + QStringLiteral(" is missing: run scripts/setup.sh");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A tool that fails to start or runs past 60 seconds ends here, with output left as it was.
    if (!process.waitForFinished(60000))
        return false;
    *output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    // Output is already filled by then, also for a failing tool.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace DocumentFiles
