/*
 * Writes and reads ZIP containers through a QIODevice. write() takes the files given to addFile()
 * in order, deflates each into a temporary file, emits a local header with the smaller form of the
 * data, and ends with a central directory built from the records it kept. extractAll() goes
 * strictly forward from one local header to the next and never consults the central directory.
 * Failure is reported by returning false; a failed write() can leave a partial archive in the
 * target.
 */
#include "app/ZipArchiver.h"

#include "app/FloorPlanImageFiles.h"
#include "framework/ArvokAllocExceptionDisabler.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace {

constexpr qint64 kChunk = 16384;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint16 kVersion = 20;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint32 kArchiveAttribute = 32;
// Length of a local header without its name: 4 bytes of signature, 10 of version, flags, method,
// time and date, 12 of CRC and sizes, 4 of lengths. The offsets in write() rest on it, so it must
// match the put calls there.
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndRecordSize = 22;
const char kTempName[] = "ZipArchiverCompressedData.tmp";

// Kept for each entry until the end, because the central directory follows the data of the last
// one.
struct CentralRecord
{
    quint16 method;
    quint16 time;
    quint16 date;
    quint32 crc;
    quint32 compressedSize;
    quint32 uncompressedSize;
    QByteArray name;
    quint16 textFlag;
    quint32 offset;
};

void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool writeAll(QIODevice *target, const QByteArray &data)
{
    return target->write(data) == data.size();
}

// A device may return fewer bytes than asked, so reading goes on until the count is full. End of
// data before that is a failure; a size of 0 succeeds without a read.
bool readExactly(QIODevice *source, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 got = source->read(data + done, size - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

// Reads and discards instead of seeking, so a source that ends too early is noticed. Skipping
// 40000 bytes takes parts of 16384, 16384 and 7232.
bool skipExactly(QIODevice *source, qint64 size)
{
    char buffer[kChunk];
    while (size > 0) {
        const qint64 part = qMin(size, kChunk);
        if (!readExactly(source, buffer, part))
            return false;
        size -= part;
    }
    return true;
}

qint64 sizeCap(const QString &name)
{
    return name == QLatin1String("layout.xml") ? ZipArchiver::kMaxLayoutXmlSize
                                               : ZipArchiver::kMaxImageSize;
}

} // namespace

ZipArchiver::ZipArchiver()
    : m_tempFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
{}

ZipArchiver::~ZipArchiver() = default;

void ZipArchiver::addFile(const QString &path, short textFlag)
{
    m_files.append({path, textFlag});
}

// Continues a running CRC-32: start with 0 and pass each result to the next call, and the chunks
// give the same value as the whole data at once.
quint32 ZipArchiver::updateCrc(quint32 crc, const char *data, qint64 size) const
{
    // zlib's takes at most an uInt at a time.
    constexpr qint64 kMaxPart = 1 << 30;
    uLong value = crc;
    while (size > 0) {
        const qint64 part = qMin(size, kMaxPart);
        value = crc32(value, reinterpret_cast<const Bytef *>(data), static_cast<uInt>(part));
        data += part;
        size -= part;
    }
    return static_cast<quint32>(value);
}

bool ZipArchiver::crcOfFile(const QString &path, quint32 &crc) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    crc = 0;
    char buffer[kChunk];
    for (;;) {
        const qint64 got = file.read(buffer, kChunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        crc = updateCrc(crc, buffer, got);
    }
}

bool ZipArchiver::clearForWriting(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false for a dangling one, so the link itself has to be tested
    // as well, or it would be left in place.
    if (!info.isSymLink() && !info.exists())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

// Packs halved seconds into 5 bits, minutes into 6 and hours into 5, so odd seconds are rounded
// down. 13:45:31 gives 15 + 45 * 32 + 13 * 2048 = 28079.
quint16 ZipArchiver::dosTime(const QDateTime &time)
{
    const QTime t = time.time();
    return static_cast<quint16>(t.second() / 2 + t.minute() * 32 + t.hour() * 2048);
}

// The day takes 5 bits, the month 4 and the years since 1980 take 7. 15 March 2024 gives 15 + 3 *
// 32 + 44 * 512 = 22639.
quint16 ZipArchiver::dosDate(const QDateTime &time)
{
    const QDate d = time.date();
    // The field holds the years 1980 to 2107 only.
    const int year = qBound(1980, d.year(), 2107);
    return static_cast<quint16>(d.day() + d.month() * 32 + (year - 1980) * 512);
}

// Compresses and computes the CRC of the plain data in one pass, so that write() knows both
// results before it emits the header.
bool ZipArchiver::deflateFile(const QString &source,
                              const QString &temp,
                              quint32 &crc,
                              qint64 &compressedSize) const
{
    z_stream stream{};
    // Negative window bits ask zlib for a raw deflate stream without a header or checksum of its
    // own, as ZIP entries hold; inflateEntry() uses the same -15.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;

    QFile in(source);
    QFile out(temp);
    if (!in.open(QIODevice::ReadOnly) || !clearForWriting(temp)
        || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        deflateEnd(&stream);
        return false;
    }

    crc = 0;
    compressedSize = 0;
    const qint64 size = in.size();
    std::vector<char> input(kChunk);
    std::vector<char> output(kChunk);
    for (;;) {
        const qint64 got = in.read(input.data(), kChunk);
        if (got < 0) {
            deflateEnd(&stream);
            return false;
        }
        if (got == 0)
            break;
        crc = updateCrc(crc, input.data(), got);
        // The read that reaches the end of the file also finishes the stream. For 40000 bytes the
        // positions are 16384, 32768 and 40000, and the third read gets Z_FINISH.
        const int flush = in.pos() >= size ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(input.data());
        stream.avail_in = static_cast<uInt>(got);
        // A full output buffer means that deflate may hold more, so it is called again until room
        // is left over.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = static_cast<uInt>(kChunk);
            if (deflate(&stream, flush) == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                return false;
            }
            const qint64 produced = kChunk - stream.avail_out;
            if (out.write(output.data(), produced) != produced) {
                deflateEnd(&stream);
                return false;
            }
            compressedSize += produced;
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out.flush();
}

bool ZipArchiver::copyFileToStream(const QString &path, QIODevice *target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char buffer[kChunk];
    for (;;) {
        const qint64 got = file.read(buffer, kChunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (target->write(buffer, got) != got)
            return false;
    }
}

bool ZipArchiver::write(QIODevice *target)
{
    const ArvokAllocExceptionDisabler guard;
    if (!target || !target->isWritable())
        return false;
    if (auto *file = qobject_cast<QFileDevice *>(target)) {
        if (!file->resize(0))
            return false;
    }
    // A sequential device cannot seek and is refused here; the offsets below count from position
    // 0.
    if (!target->seek(0))
        return false;
    if (m_files.size() > 0xFFFF)
        return false;

    const QString temp = m_tempFolder + QLatin1Char('/') + QLatin1String(kTempName);
    quint32 offset = 0;
    quint32 centralSize = 0;
    QList<CentralRecord> records;

    for (const ZipFileItem &item : qAsConst(m_files)) {
        const QFileInfo info(item.path);
        const qint64 fileSize = info.size();
        if (!info.isFile() || fileSize > 0xFFFFFFFFll)
            return false;

        quint32 crc = 0;
        qint64 compressedSize = 0;
        // Failing to compress is not fatal: with an unwritable temporary folder, for example, the
        // CRC is taken from the source file and the entry is stored.
        const bool deflated = deflateFile(item.path, temp, crc, compressedSize);
        if (!deflated && !crcOfFile(item.path, crc)) {
            QFile::remove(temp);
            return false;
        }
        // Deflated data must be strictly smaller. A file of 100 bytes that deflates to 100 is
        // stored, and so is an empty file.
        const bool useDeflated = deflated && compressedSize < fileSize;

        CentralRecord record;
        record.method = useDeflated ? kDeflated : kStored;
        record.time = dosTime(info.lastModified());
        record.date = dosDate(info.lastModified());
        record.crc = crc;
        record.compressedSize = static_cast<quint32>(useDeflated ? compressedSize : fileSize);
        record.uncompressedSize = static_cast<quint32>(fileSize);
        record.name = QFile::encodeName(info.fileName());
        record.textFlag = static_cast<quint16>(item.textFlag);
        record.offset = offset;
        // Summed in 64 bits: from offset 4294967000, a 10-byte name and 300 bytes of data end at
        // 4294967340, over the 32-bit limit. A 32-bit sum would wrap to 44 and pass.
        if (record.name.size() > 0xFFFF
            || quint64(offset) + kLocalHeaderSize + record.name.size() + record.compressedSize
                   > 0xFFFFFFFFull) {
            QFile::remove(temp);
            return false;
        }

        QByteArray header;
        put32(header, kLocalSignature);
        put16(header, kVersion);
        put16(header, 0);
        put16(header, record.method);
        put16(header, record.time);
        put16(header, record.date);
        put32(header, record.crc);
        put32(header, record.compressedSize);
        put32(header, record.uncompressedSize);
        put16(header, static_cast<quint16>(record.name.size()));
        put16(header, 0);
        header.append(record.name);
        const bool written = writeAll(target, header)
                             && copyFileToStream(useDeflated ? temp : item.path, target);
        QFile::remove(temp);
        if (!written)
            return false;

        // For the 10-byte name "layout.xml" and 500 bytes of data, the next local header starts
        // 540 bytes further on and the directory grows by 56.
        offset += kLocalHeaderSize + record.name.size() + record.compressedSize;
        centralSize += kCentralHeaderSize + record.name.size();
        records.append(record);
    }

    QByteArray central;
    for (const CentralRecord &record : qAsConst(records)) {
        put32(central, kCentralSignature);
        put16(central, kVersion);
        put16(central, kVersion);
        put16(central, 0);
        put16(central, record.method);
        put16(central, record.time);
        put16(central, record.date);
        put32(central, record.crc);
        put32(central, record.compressedSize);
        put32(central, record.uncompressedSize);
        put16(central, static_cast<quint16>(record.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, record.textFlag);
        put32(central, kArchiveAttribute);
        put32(central, record.offset);
        central.append(record.name);
    }
    put32(central, kEndSignature);
    put16(central, 0);
    put16(central, 0);
    put16(central, static_cast<quint16>(records.size()));
    put16(central, static_cast<quint16>(records.size()));
    // The size covers the central records without this end record. The offset has by now passed
    // the last entry, so it is where the directory starts.
    put32(central, centralSize);
    put32(central, offset);
    put16(central, 0);
    return writeAll(target, central);
}

// Works on the text of the paths alone. Inside "/a/doc" the entry "../doc2/x" becomes "/a/doc2/x";
// the slash added to the base keeps that from matching as a mere prefix.
QString ZipArchiver::confinedPath(const QDir &target, const QString &entry)
{
    const QString base = QDir::cleanPath(target.absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + entry);
    if (path == base || path.startsWith(base + QLatin1Char('/')))
        return path;
    return QString();
}

QString ZipArchiver::extractedName(const QString &entry)
{
    if (entry == QLatin1String("layout.xml"))
        return entry;
    if (FloorPlanImageFiles::isImageName(entry))
        return FloorPlanImageFiles::normalizedName(entry);
    return QString();
}

bool ZipArchiver::readLocalHeader(QIODevice *source, LocalHeader &header)
{
    // extractAll() has already read the 4 signature bytes, so the offsets below are 4 less than in
    // the full header.
    char fixed[kLocalHeaderSize - 4];
    if (!readExactly(source, fixed, sizeof fixed))
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(fixed);
    header.version = qFromLittleEndian<quint16>(p);
    header.flags = qFromLittleEndian<quint16>(p + 2);
    header.method = qFromLittleEndian<quint16>(p + 4);
    header.time = qFromLittleEndian<quint16>(p + 6);
    header.date = qFromLittleEndian<quint16>(p + 8);
    header.crc = qFromLittleEndian<quint32>(p + 10);
    header.compressedSize = qFromLittleEndian<quint32>(p + 14);
    header.uncompressedSize = qFromLittleEndian<quint32>(p + 18);
    const quint16 nameLength = qFromLittleEndian<quint16>(p + 22);
    const quint16 extraLength = qFromLittleEndian<quint16>(p + 24);

    QByteArray name(nameLength, Qt::Uninitialized);
    if (!readExactly(source, name.data(), nameLength) || !skipExactly(source, extraLength))
        return false;
    header.name = QString::fromUtf8(name);
    // Any flag, such as encryption or sizes that follow the data, refuses the archive, and so does
    // a version other than 20.
    return header.version == kVersion && header.flags == 0;
}

bool ZipArchiver::extractAll(QIODevice *source, const QDir &target)
{
    const ArvokAllocExceptionDisabler guard;
    if (!source || !source->isReadable())
        return false;

    qint64 total = 0;
    for (;;) {
        char signature[4];
        if (!readExactly(source, signature, 4))
            return false;
        // The first other signature, normally that of the central directory, ends the walk. An
        // archive with no entries therefore succeeds without writing anything.
        if (qFromLittleEndian<quint32>(signature) != kLocalSignature)
            return true;

        LocalHeader header;
        if (!readLocalHeader(source, header))
            return false;
        if (header.method != kStored && header.method != kDeflated)
            return false;

        const QString name = extractedName(header.name);
        if (name.isEmpty()) {
            // A skipped entry must still be read past, or the next signature would be looked for
            // inside its data. It does not count towards the total.
            if (!skipExactly(source, header.compressedSize))
                return false;
            continue;
        }

        const qint64 size = header.uncompressedSize;
        // The declared sizes are judged before the entry is written. A 64 MiB layout and a 512 MiB
        // image just fill the total; one more image of a single byte is refused.
        if (size > sizeCap(name) || total + size > kMaxTotalSize)
            return false;
        const QString path = confinedPath(target, name);
        if (path.isEmpty())
            return false;
        // One image per document: an image replaces the earlier ones of any letter case.
        if (FloorPlanImageFiles::isImageName(name)
            && !FloorPlanImageFiles::removeImages(target.absolutePath()))
            return false;
        const bool extracted = header.method == kStored ? extractStored(source, path, header)
                                                        : inflateEntry(source, path, header);
        if (!extracted)
            return false;
        total += size;
    }
}

bool ZipArchiver::extractStored(QIODevice *source,
                                const QString &path,
                                const LocalHeader &header) const
{
    if (header.compressedSize != header.uncompressedSize || !clearForWriting(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    quint32 crc = 0;
    qint64 remaining = header.uncompressedSize;
    char buffer[kChunk];
    while (remaining > 0) {
        const qint64 part = qMin(remaining, kChunk);
        if (!readExactly(source, buffer, part) || file.write(buffer, part) != part)
            return false;
        crc = updateCrc(crc, buffer, part);
        remaining -= part;
    }
    // The CRC is tested first because commit() renames the file into place; a return without it
    // discards the temporary file.
    return crc == header.crc && file.commit();
}

bool ZipArchiver::inflateEntry(QIODevice *source,
                               const QString &path,
                               const LocalHeader &header) const
{
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK)
        return false;
    // Frees zlib's state on each return below.
    struct End
    {
        z_stream *stream;
        ~End() { inflateEnd(stream); }
    } end{&stream};

    if (!clearForWriting(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    quint32 crc = 0;
    qint64 produced = 0;
    qint64 remaining = header.compressedSize;
    std::vector<char> input(kChunk);
    std::vector<char> output(kChunk);
    // Runs until the compressed size is used up, even when the stream ends sooner, so that the
    // source then stands at the next local header.
    while (remaining > 0) {
        const qint64 part = qMin(remaining, kChunk);
        if (!readExactly(source, input.data(), part))
            return false;
        remaining -= part;
        stream.next_in = reinterpret_cast<Bytef *>(input.data());
        stream.avail_in = static_cast<uInt>(part);
        do {
            stream.next_out = reinterpret_cast<Bytef *>(output.data());
            stream.avail_out = static_cast<uInt>(kChunk);
            const int result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR is not a failure here: it says that no progress was possible, as when
            // the previous call filled the buffer exactly and had used up the input.
            if (result == Z_NEED_DICT || result == Z_STREAM_ERROR || result == Z_DATA_ERROR
                || result == Z_MEM_ERROR)
                return false;
            const qint64 got = kChunk - stream.avail_out;
            produced += got;
            // A bomb is stopped at its declared size, not at the end of its data.
            if (produced > header.uncompressedSize)
                return false;
            if (file.write(output.data(), got) != got)
                return false;
            crc = updateCrc(crc, output.data(), got);
            if (result == Z_STREAM_END)
                break;
        } while (stream.avail_out == 0);
    }
    // A deflate stream cut short can leave the loop without an error; the size and CRC tests catch
    // it.
    return crc == header.crc && produced == header.uncompressedSize && file.commit();
}
