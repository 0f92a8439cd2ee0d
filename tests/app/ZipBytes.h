/*
 * Writes ZIP bytes in memory from a list of entries, each as a local header followed by its
 * payload, with an optional end record and no central directory. Sizes and checksum are worked out
 * from the data unless the entry overrides them, and the put helpers write numbers in the
 * little-endian order of the format.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <zlib.h>

// Hand-made ZIP archives for the reader: each entry can lie about itself.
namespace ZipBytes {

inline quint32 crc32Of(const QByteArray &data)
{
    return static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}

inline QByteArray rawDeflate(const QByteArray &data)
{
    // Negative window bits ask zlib for a bare deflate stream without its own header and checksum,
    // which is the form a ZIP entry holds.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit for the output, so a single call with Z_FINISH can end the
    // stream; total_out then cuts the buffer to the real length.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

struct Entry
{
    QString name;
    QByteArray data;
    bool deflated = true;
    quint16 version = 20;
    quint16 flags = 0;
    quint16 method = 0xFFFF; // derived from deflated unless set
    // A negative value means the true one is written. The wider type leaves every 32-bit value, 0
    // included, usable as an override.
    qint64 crcOverride = -1;
    qint64 uncompressedOverride = -1;
};

inline void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline QByteArray localEntry(const Entry &entry)
{
    const QByteArray payload = entry.deflated ? rawDeflate(entry.data) : entry.data;
    const QByteArray name = entry.name.toUtf8();
    QByteArray out;
    put32(out, 0x04034b50);
    put16(out, entry.version);
    put16(out, entry.flags);
    // 8 is deflate and 0 is stored. Setting the method changes the header alone: the payload still
    // follows `deflated`, so the two can disagree.
    put16(out, entry.method != 0xFFFF ? entry.method : (entry.deflated ? 8 : 0));
    put16(out, 0);
    put16(out, 0x21);
    put32(out, entry.crcOverride >= 0 ? quint32(entry.crcOverride) : crc32Of(entry.data));
    put32(out, quint32(payload.size()));
    put32(out,
          entry.uncompressedOverride >= 0 ? quint32(entry.uncompressedOverride)
                                          : quint32(entry.data.size()));
    put16(out, quint16(name.size()));
    put16(out, 0);
    out.append(name);
    out.append(payload);
    return out;
}

// The entries and an end record; the reader stops at the first record that is no entry.
inline QByteArray archive(const QList<Entry> &entries, bool withEnd = true)
{
    QByteArray out;
    for (const Entry &entry : entries)
        out.append(localEntry(entry));
    if (withEnd) {
        put32(out, 0x06054b50);
        // Fills the record to its 22 bytes, with counts and offsets left at zero.
        out.append(QByteArray(18, '\0'));
    }
    return out;
}

} // namespace ZipBytes
