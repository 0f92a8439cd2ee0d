#pragma once

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>

class QIODevice;

// The ZIP container of layout documents: the common subset without ZIP64, encryption or data
// descriptors, raw deflate through zlib, streamed in 16384-byte chunks both ways.
//
// Archives come from anyone, so extraction takes only "layout.xml" and the floor-plan image
// (its suffix put in lower case) and skips every other entry; it caps each entry and the
// whole, stops inflating as soon as an entry outgrows its declared size, keeps every name
// inside the target folder and never writes through a link there. An entry is written under
// a temporary name and renamed into place only when its size and CRC-32 are right, so a
// refused entry leaves nothing; the entries before it stay. Nothing is thrown.
class ZipArchiver
{
public:
    struct ZipFileItem
    {
        QString path;
        short textFlag = 0;
    };

    static constexpr qint64 kMaxLayoutXmlSize = 64 * 1024 * 1024;
    static constexpr qint64 kMaxImageSize = 512 * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = kMaxLayoutXmlSize + kMaxImageSize;

    ZipArchiver();
    virtual ~ZipArchiver();

    void setTempFolder(const QString &folder) { m_tempFolder = folder; }
    QString tempFolder() const { return m_tempFolder; }
    void addFile(const QString &path, short textFlag);
    const QList<ZipFileItem> &files() const { return m_files; }

    // The target is a device open for writing; a file device is truncated first.
    bool write(QIODevice *target);
    // The source is open for reading.
    bool extractAll(QIODevice *source, const QDir &target);

    // The entry's path inside the target folder; empty when it would lie outside.
    static QString confinedPath(const QDir &target, const QString &entry);
    // The name an entry is extracted under, empty for an entry that is skipped.
    static QString extractedName(const QString &entry);
    // Removes a file or link that stands at the path, so that what is written next never goes
    // through a link; false when something else stands there or it cannot be removed.
    static bool clearForWriting(const QString &path);
    static quint16 dosTime(const QDateTime &time);
    static quint16 dosDate(const QDateTime &time);

    quint32 updateCrc(quint32 crc, const char *data, qint64 size) const;
    bool crcOfFile(const QString &path, quint32 &crc) const;

private:
    struct LocalHeader
    {
        quint16 version = 0;
        quint16 flags = 0;
        quint16 method = 0;
        quint16 time = 0;
        quint16 date = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 uncompressedSize = 0;
        QString name;
    };

    bool deflateFile(const QString &source,
                     const QString &temp,
                     quint32 &crc,
                     qint64 &compressedSize) const;
    static bool copyFileToStream(const QString &path, QIODevice *target);
    static bool readLocalHeader(QIODevice *source, LocalHeader &header);
    bool extractStored(QIODevice *source, const QString &path, const LocalHeader &header) const;
    bool inflateEntry(QIODevice *source, const QString &path, const LocalHeader &header) const;

    QList<ZipFileItem> m_files;
    QString m_tempFolder;
};
