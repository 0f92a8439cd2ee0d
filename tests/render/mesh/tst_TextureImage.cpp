/*
 * Checks that an image is scaled down to fit a size limit, from memory through fitTextureImage and
 * from a local file through loadTextureImage, and which sizes isImageSizeWithinBudget accepts.
 * Both entry points can take a callable that produces the image for a requested size; tests pass
 * RecordingTries there to force failures and to see which sizes were requested, in which order.
 * initTestCase first writes the image files that later tests read from a temporary folder. Headers
 * claiming huge sizes are assembled byte by byte, so no such image has to exist in memory.
 */
#include "render/mesh/TextureImage.h"

#include <QtTest>

#include <new>

namespace {

QImage filledImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the colour checks need this fill.
    image.fill(color);
    return image;
}

// Records every size it is asked for; fails the first `failures` tries.
struct RecordingTries
{
    // The longest list of tries expected here has four entries, so a default-made object never
    // gets to succeed.
    int failures = 1000;
    // Selects how a failing try fails: by throwing, or by returning a null image.
    bool throwBadAlloc = false;
    QVector<QSize> sizes;

    QImage attempt(const QSize &size)
    {
        // Recorded before the outcome is decided, so failing and throwing tries are listed too.
        // With failures = 2 the third call sees three entries and succeeds.
        sizes << size;
        if (sizes.size() <= failures) {
            if (throwBadAlloc)
                throw std::bad_alloc();
            return QImage();
        }
        return filledImage(size, Qt::blue);
    }
};

// The CRC-32 that PNG puts at the end of every chunk, worked out bit by bit without a table,
// starting from all ones and inverted at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast a negative char would be sign-extended and disturb the upper 24 bits.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only when a one is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Lays out one chunk as length, type, data and CRC. QDataStream writes big-endian by default,
// which is the byte order PNG requires.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The length counts the data alone, while the CRC below covers type and data.
    out << quint32(data.size());
    // Streaming a QByteArray with << would put an extra length in front of it, hence the raw
    // writes.
    out.writeRawData(type.constData(), type.size());
    out.writeRawData(data.constData(), data.size());
    out << crc32(type + data);
    return bytes;
}

// A PNG that claims the given size in its header and holds no pixel data: what an outside
// file can claim before any decoding.
QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // After the size come bit depth 8, colour type 6 (RGB with alpha), and zero for compression,
    // filter and interlace.
    out << width << height << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    // The file stays at 57 bytes whatever size it claims: 8 for the signature, 25 for IHDR and 12
    // each for the empty IDAT and IEND.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", {})
           + pngChunk("IEND", {});
}

} // namespace

class tst_TextureImage : public QObject
{
    Q_OBJECT

private:
    // Deletes the folder and its files when the test object is destroyed.
    QTemporaryDir m_folder;
    QString m_smallFile;
    QString m_largeFile;

    // Only builds the URL; the file need not exist, which the "missing file" row relies on.
    QUrl fileUrl(const QString &name) const { return QUrl::fromLocalFile(m_folder.filePath(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_smallFile = m_folder.filePath("small.png");
        m_largeFile = m_folder.filePath("large.png");
        QVERIFY(filledImage(QSize(40, 20), Qt::red).save(m_smallFile));
        QVERIFY(filledImage(QSize(2000, 1500), Qt::red).save(m_largeFile));
        // The destructor closes the file at the end of this function, so the text is on disk
        // before a test reads it.
        QFile garbage(m_folder.filePath("garbage.png"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not an image");
    }

    void fitsIntoTheLimit_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<QSize>("fitted");
        // The width decides: 500 * 2048 / 2500 is 409.6, and the fraction is dropped.
        QTest::newRow("wider than the limit")
            << QSize(2500, 500) << QSize(2048, 2048) << QSize(2048, 409);
        // The height decides: 300 * 1000 / 3000 is 100.
        QTest::newRow("taller than the limit")
            << QSize(300, 3000) << QSize(1000, 1000) << QSize(100, 1000);
        // A smaller image must not be enlarged to fill the limit.
        QTest::newRow("inside the limit, only converted")
            << QSize(600, 400) << QSize(8192, 8192) << QSize(600, 400);
        QTest::newRow("exactly the limit")
            << QSize(1024, 1024) << QSize(1024, 1024) << QSize(1024, 1024);
    }

    void fitsIntoTheLimit()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, limit);
        QFETCH(QSize, fitted);
        QImage out;
        // Four different channel values make a swapped channel order show up, and the alpha of 40
        // shows whether transparency survives both scaling and conversion.
        QVERIFY(fitTextureImage(filledImage(source, QColor(10, 20, 30, 40)), limit, &out));
        QCOMPARE(out.size(), fitted);
        QCOMPARE(out.format(), QImage::Format_RGBA8888);
        QCOMPARE(out.pixelColor(0, 0), QColor(10, 20, 30, 40));
    }

    void fitMayWriteOverItsSource()
    {
        QImage image = filledImage(QSize(30, 10), Qt::green);
        // The same object is source and result, so the source must not be overwritten before it
        // has been read.
        QVERIFY(fitTextureImage(image, QSize(15, 15), &image));
        QCOMPARE(image.size(), QSize(15, 5));
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::green));
    }

    void fitRefusesANullImage()
    {
        // Starts out non-null, so the last check proves that a refusal clears the result.
        QImage out = filledImage(QSize(2, 2), Qt::green);
        QVERIFY(!fitTextureImage(QImage(), QSize(64, 64), &out));
        QVERIFY(out.isNull());
    }

    // Failed tries, null results or exhausted memory alike, shrink the box by 0.75 until both
    // sides are below 1000.
    void fitShrinksAfterFailedTries_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("throwBadAlloc");
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<QVector<QSize>>("sizes");
        QTest::addColumn<bool>("fitted");

        // 1125 * 0.75 is 843.75 and counts as 844. 1125 x 844 still has a side of at least 1000,
        // so one more try follows; 844 x 633 has none and is the last.
        const QVector<QSize> allTries = {{2000, 1500}, {1500, 1125}, {1125, 844}, {844, 633}};
        QTest::newRow("every try fails") << 1000 << false << QSize(4096, 4096) << allTries << false;
        QTest::newRow("every allocation throws")
            << 1000 << true << QSize(4096, 4096) << allTries << false;
        // Two failures use up the first two sizes, so the list ends with 1125 x 844, which is also
        // the size of the result.
        QTest::newRow("the third try succeeds")
            << 2 << false << QSize(4096, 4096) << allTries.mid(0, 3) << true;
        // The limit applies before the first try: 2000 x 1500 fits as 1024 x 768. One shrink gives
        // 768 x 576, with both sides below 1000, so only two tries are made.
        QTest::newRow("limited box") << 1000 << false << QSize(1024, 1024)
                                     << QVector<QSize>{{1024, 768}, {768, 576}} << false;
    }

    void fitShrinksAfterFailedTries()
    {
        QFETCH(int, failures);
        QFETCH(bool, throwBadAlloc);
        QFETCH(QSize, limit);
        QFETCH(QVector<QSize>, sizes);
        QFETCH(bool, fitted);

        RecordingTries tries{failures, throwBadAlloc, {}};
        QImage out = filledImage(QSize(2, 2), Qt::green);
        // An std::bad_alloc from the callable has to be caught inside fitTextureImage and treated
        // as a failed try; if it escaped, the test would fail.
        const bool result = fitTextureImage(filledImage(QSize(2000, 1500), Qt::red),
                                            limit,
                                            &out,
                                            [&](const QImage &, const QSize &size) {
                                                return tries.attempt(size);
                                            });
        QCOMPARE(result, fitted);
        QCOMPARE(tries.sizes, sizes);
        QCOMPARE(out.isNull(), !fitted);
        if (fitted)
            QCOMPARE(out.size(), sizes.last());
    }

    void loadsAFileFittedIntoTheLimit_data()
    {
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<QSize>("loaded");
        QTest::newRow("inside the limit") << QSize(4096, 4096) << QSize(40, 20);
        QTest::newRow("larger than the limit") << QSize(10, 10) << QSize(10, 5);
    }

    void loadsAFileFittedIntoTheLimit()
    {
        QFETCH(QSize, limit);
        QFETCH(QSize, loaded);
        // No callable is passed, so this reads and scales the real file.
        const std::unique_ptr<QImage> image = loadTextureImage(QUrl::fromLocalFile(m_smallFile),
                                                               limit);
        QVERIFY(image);
        QCOMPARE(image->size(), loaded);
        QCOMPARE(image->pixelColor(0, 0), QColor(Qt::red));
    }

    void refusesWhatIsNoReadableImage_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("not an image") << fileUrl("garbage.png");
        QTest::newRow("missing file") << fileUrl("missing.png");
        QTest::newRow("not a local file") << QUrl("https://example.com/plan.png");
        QTest::newRow("empty") << QUrl();
    }

    void refusesWhatIsNoReadableImage()
    {
        QFETCH(QUrl, url);
        RecordingTries tries;
        const auto image = loadTextureImage(url,
                                            QSize(4096, 4096),
                                            [&](const QString &, const QSize &size) {
                                                return tries.attempt(size);
                                            });
        QVERIFY(!image);
        // This is the decisive check: these tries would fail anyway, so a null result alone would
        // not show that the URL was refused before any read.
        QVERIFY(tries.sizes.isEmpty());
    }

    void refusesHeadersBeyondThePixelBudget_data()
    {
        QTest::addColumn<quint32>("width");
        QTest::addColumn<quint32>("height");
        QTest::addColumn<bool>("read");
        QTest::newRow("20000 x 20000") << 20000u << 20000u << false;
        // The budget is 2^28 pixels, which 16384 x 16384 meets exactly; one more row adds 16384
        // pixels.
        QTest::newRow("one row too many") << 16384u << 16385u << false;
        // 2^31 does not fit into a signed 32-bit int, so the width cannot survive as a positive
        // QSize side.
        QTest::newRow("2^31 wide") << 0x80000000u << 1u << false;
        QTest::newRow("zero height") << 100u << 0u << false;
        QTest::newRow("exactly the budget") << 16384u << 16384u << true;
    }

    void refusesHeadersBeyondThePixelBudget()
    {
        QFETCH(quint32, width);
        QFETCH(quint32, height);
        QFETCH(bool, read);
        const QString path = m_folder.filePath(QStringLiteral("claimed.png"));
        QFile file(path);
        // All rows share one file name, so each one has to replace the previous header.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(pngHeader(width, height));
        // Flushes the header before loadTextureImage opens the file by its path.
        file.close();

        // With zero failures every try succeeds, so a null result can only come from the size
        // claimed in the header.
        RecordingTries tries{0, false, {}};
        const auto image = loadTextureImage(QUrl::fromLocalFile(path),
                                            QSize(4096, 4096),
                                            [&](const QString &, const QSize &size) {
                                                return tries.attempt(size);
                                            });
        QCOMPARE(bool(image), read);
        QCOMPARE(tries.sizes.isEmpty(), !read);
        if (read)
            QCOMPARE(tries.sizes.first(), QSize(4096, 4096));
    }

    void pixelBudget_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("within");
        // QSize() is -1 x -1, whose product is a positive 1. This row and the negative one
        // (product 25) need the sides themselves checked, not just the pixel count.
        QTest::newRow("invalid") << QSize() << false;
        QTest::newRow("empty") << QSize(0, 10) << false;
        QTest::newRow("negative") << QSize(-5, -5) << false;
        QTest::newRow("a floor plan") << QSize(12000, 9000) << true;
        QTest::newRow("2^28") << QSize(1 << 14, 1 << 14) << true;
        QTest::newRow("above") << QSize(1 << 15, 1 << 14) << false;
        // The product is 2^60, so the pixel count has to be computed in 64 bits.
        QTest::newRow("overflowing int") << QSize(1 << 30, 1 << 30) << false;
    }

    void pixelBudget()
    {
        QFETCH(QSize, size);
        QFETCH(bool, within);
        QCOMPARE(isImageSizeWithinBudget(size), within);
    }

    void loadShrinksAfterFailedReads_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("throwBadAlloc");
        QTest::addColumn<QSize>("limit");
        QTest::addColumn<QVector<QSize>>("sizes");
        QTest::addColumn<bool>("loaded");

        // The same sequence of sizes as for images already in memory, since the large file is also
        // 2000 x 1500.
        const QVector<QSize> allTries = {{2000, 1500}, {1500, 1125}, {1125, 844}, {844, 633}};
        QTest::newRow("every read fails")
            << 1000 << false << QSize(4096, 4096) << allTries << false;
        QTest::newRow("every allocation throws")
            << 1000 << true << QSize(4096, 4096) << allTries << false;
        QTest::newRow("the second read succeeds")
            << 1 << false << QSize(4096, 4096) << allTries.mid(0, 2) << true;
        QTest::newRow("limited box") << 1000 << false << QSize(1024, 1024)
                                     << QVector<QSize>{{1024, 768}, {768, 576}} << false;
    }

    void loadShrinksAfterFailedReads()
    {
        QFETCH(int, failures);
        QFETCH(bool, throwBadAlloc);
        QFETCH(QSize, limit);
        QFETCH(QVector<QSize>, sizes);
        QFETCH(bool, loaded);

        RecordingTries tries{failures, throwBadAlloc, {}};
        QString readPath;
        const auto image = loadTextureImage(QUrl::fromLocalFile(m_largeFile),
                                            limit,
                                            [&](const QString &path, const QSize &size) {
                                                // Kept to show that the callable receives the local
                                                // path and not the URL.
                                                readPath = path;
                                                return tries.attempt(size);
                                            });
        QCOMPARE(bool(image), loaded);
        QCOMPARE(tries.sizes, sizes);
        QCOMPARE(readPath, m_largeFile);
        if (loaded)
            QCOMPARE(image->size(), sizes.last());
    }
};

QTEST_GUILESS_MAIN(tst_TextureImage)
#include "tst_TextureImage.moc"
