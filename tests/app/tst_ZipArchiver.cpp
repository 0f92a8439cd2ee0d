/*
 * Checks the ZIP writer and reader field by field, through round trips and against outside
 * programs. The write tests put files into a work folder, have ZipArchiver pack them into out.nax
 * and read the header fields at their offsets. The read tests hand archives, many of them built by
 * ZipBytes with a planted defect, to extractAll and then look at what is on disk. Everything lives
 * below one temporary root, where a folder beside the work folder shows whether a write has
 * escaped.
 */
#include "ZipBytes.h"

#include "app/ZipArchiver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// ZIP fields are little-endian and need not be aligned, hence the conversion from a byte pointer.
// The offset is not checked: two bytes must follow it.
quint16 u16(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

quint32 u32(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + offset);
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A file that cannot be opened gives the same empty array as an empty one, so a test that expects
// no content has to check for the file itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray noise(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run, and a short result equals the start of a
    // longer one. Random bytes leave deflate nothing to shorten.
    QRandomGenerator generator(42);
    for (int i = 0; i < size; ++i)
        data[i] = char(generator.bounded(256));
    return data;
}

// A PNG of random pixels: deflating it again gains nothing, so it is stored.
QByteArray noisePng()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    QRandomGenerator generator(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, generator.generate());
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The lines differ only in their number, so deflate is certain to shrink the text and the writer
// has a reason to choose it.
QByteArray layoutText()
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<layout version=\"1.1\">\n";
    for (int i = 0; i < 200; ++i)
        text += "  <item><name>Object" + QByteArray::number(i) + "</name></item>\n";
    return text + "</layout>\n";
}

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// Runs an outside program; its output, or a note of how it failed.
bool runTool(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    // Error output is merged in, so a Python traceback shows up in the message of the failed
    // check.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return false;
    *output = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList folderEntries(const QString &path)
{
    // Hidden and System bring in dot files and links without a target, so an unexpected leftover
    // of that kind fails the comparison too.
    QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                               | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

} // namespace

class tst_ZipArchiver : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it; init() resets its content between
    // tests.
    QTemporaryDir m_root;
    // Serves both as the archiver's folder for temporary files and as the target of extraction.
    QString m_work;
    QString m_outside;

    // Writes the archive of the given files into a new file of the root folder.
    QString writeArchive(const QList<ZipArchiver::ZipFileItem> &files, bool *ok)
    {
        ZipArchiver zip;
        zip.setTempFolder(m_work);
        for (const ZipArchiver::ZipFileItem &item : files)
            zip.addFile(item.path, item.textFlag);
        const QString path = m_root.filePath(QStringLiteral("out.nax"));
        // ReadWrite does not truncate, so a shorter archive comes out right only if write() cuts
        // the target itself. The file is closed on return, before the caller reads it by its path.
        QFile target(path);
        *ok = target.open(QIODevice::ReadWrite) && zip.write(&target);
        return path;
    }

    bool extract(const QByteArray &bytes)
    {
        QBuffer source;
        // Taking the archive from memory lets a test cut or alter its bytes without a file.
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        ZipArchiver zip;
        zip.setTempFolder(m_work);
        return zip.extractAll(&source, QDir(m_work));
    }

private slots:
    void init()
    {
        QVERIFY(m_root.isValid());
        m_work = m_root.filePath(QStringLiteral("work"));
        m_outside = m_root.filePath(QStringLiteral("outside"));
        QDir(m_work).removeRecursively();
        QDir(m_outside).removeRecursively();
        // Without this a test could open the archive of the one before.
        QFile::remove(m_root.filePath(QStringLiteral("out.nax")));
        QVERIFY(QDir().mkpath(m_work));
        QVERIFY(QDir().mkpath(m_outside));
    }

    void crcIsTheStandardOne()
    {
        const ZipArchiver zip;
        // The sizes run from no data at all to more than 64 KiB, each compared with the separate
        // CRC of ZipBytes.
        for (int size : {0, 1, 9, 16384, 70001}) {
            const QByteArray data = noise(size);
            QCOMPARE(zip.updateCrc(0, data.constData(), data.size()), ZipBytes::crc32Of(data));
        }
        // The published check value of CRC-32, which would expose an error shared by both
        // implementations.
        QCOMPARE(zip.updateCrc(0, "123456789", 9), 0xCBF43926u);
    }

    void dosTimeAndDate()
    {
        const QDateTime time(QDate(2016, 3, 5), QTime(14, 7, 9));
        // Seconds are kept in steps of two, so 9 becomes 4, and 14:07:09 gives 28672 + 224 + 4 =
        // 28900.
        QCOMPARE(ZipArchiver::dosTime(time), quint16(14 * 2048 + 7 * 32 + 4));
        // Years count from 1980, so 2016 is 36 and the date gives 18432 + 96 + 5 = 18533.
        QCOMPARE(ZipArchiver::dosDate(time), quint16(36 * 512 + 3 * 32 + 5));
    }

    void writeWithoutFilesGivesTheEndRecordOnly()
    {
        bool ok = false;
        const QString path = writeArchive({}, &ok);
        QVERIFY(ok);
        const QByteArray bytes = readFile(path);
        QCOMPARE(bytes.size(), 22);
        QCOMPARE(u32(bytes, 0), 0x06054b50u);
        // After the signature come the entry counts, the size and offset of the directory and the
        // comment length, all zero here.
        QCOMPARE(bytes.mid(4), QByteArray(18, '\0'));
    }

    void writeLayoutAndImage()
    {
        const QString layout = m_work + QStringLiteral("/layout.xml");
        const QString image = m_work + QStringLiteral("/floorMapImage.png");
        const QByteArray layoutData = layoutText();
        const QByteArray imageData = noisePng();
        QVERIFY(writeFile(layout, layoutData));
        QVERIFY(writeFile(image, imageData));

        bool ok = false;
        // The second member is the text flag, which comes back below in the central directory and
        // in the output of zipinfo.
        const QString path = writeArchive({{layout, 1}, {image, 0}}, &ok);
        QVERIFY(ok);
        QVERIFY(!QFile::exists(m_work + QStringLiteral("/ZipArchiverCompressedData.tmp")));
        const QByteArray bytes = readFile(path);

        // Local entry of layout.xml: deflated, sizes and CRC of the file.
        QCOMPARE(u32(bytes, 0), 0x04034b50u);
        QCOMPARE(u16(bytes, 4), quint16(20));
        // No flag is set, so the CRC and sizes stand in this header and not in a descriptor behind
        // the data. The reader refuses the other form.
        QCOMPARE(u16(bytes, 6), quint16(0));
        QCOMPARE(u16(bytes, 8), quint16(8));
        QCOMPARE(u32(bytes, 14), ZipBytes::crc32Of(layoutData));
        // Read from the header and not fixed, since the exact size depends on the deflate
        // implementation. It is needed to find the second entry.
        const quint32 compressed = u32(bytes, 18);
        QVERIFY(compressed < quint32(layoutData.size()));
        QCOMPARE(u32(bytes, 22), quint32(layoutData.size()));
        // Only the bare file name is stored, without the folder it came from.
        QCOMPARE(bytes.mid(30, u16(bytes, 26)), QByteArray("layout.xml"));

        // The image is stored: deflating gained nothing.
        const int second = 30 + 10 + int(compressed);
        // The first entry takes 30 fixed bytes, 10 for its name and the compressed data, so 900
        // compressed bytes would put the second at 940. There is no extra field.
        QCOMPARE(u32(bytes, second), 0x04034b50u);
        QCOMPARE(u16(bytes, second + 8), quint16(0));
        QCOMPARE(u32(bytes, second + 18), quint32(imageData.size()));
        QCOMPARE(bytes.mid(second + 30 + 17, imageData.size()), imageData);

        const int central = second + 30 + 17 + imageData.size();
        QCOMPARE(u32(bytes, central), 0x02014b50u);
        // Bit 0 of the internal attributes marks a text file: 1 for the layout, 0 for the image.
        QCOMPARE(u16(bytes, central + 36), quint16(1));
        QCOMPARE(u32(bytes, central + 38), 32u);
        // Each directory record points back to its local header: 0 for the first file, the
        // computed start for the second.
        QCOMPARE(u32(bytes, central + 42), 0u);
        const int central2 = central + 46 + 10;
        QCOMPARE(u32(bytes, central2), 0x02014b50u);
        QCOMPARE(u16(bytes, central2 + 36), quint16(0));
        QCOMPARE(u32(bytes, central2 + 42), quint32(second));
        const int end = central2 + 46 + 17;
        // Nothing follows the 22 bytes of the end record, so the archive has no comment.
        QCOMPARE(bytes.size(), end + 22);
        QCOMPARE(u32(bytes, end), 0x06054b50u);
        QCOMPARE(u16(bytes, end + 8), quint16(2));
        QCOMPARE(u16(bytes, end + 10), quint16(2));
        // The directory size covers both records with their names: 46 + 10 + 46 + 17 = 119 bytes.
        QCOMPARE(u32(bytes, end + 12), quint32(central2 + 46 + 17 - central));
        QCOMPARE(u32(bytes, end + 16), quint32(central));

        // Outside readers agree.
        QString output;
        const QString python = tool(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is missing: run scripts/setup.sh");
        // testzip() reads each member and compares its CRC, giving None when all match. The
        // printed method is 8 for deflated and 0 for stored.
        QVERIFY2(runTool(python,
                         {QStringLiteral("-c"),
                          QStringLiteral("import sys, zipfile\n"
                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                         "assert z.testzip() is None\n"
                                         "for i in z.infolist():\n"
                                         "    print(i.filename, i.compress_type, i.file_size)\n"),
                          path},
                         &output),
                 qPrintable(output));
        QCOMPARE(output.trimmed(),
                 QStringLiteral("layout.xml 8 %1\nfloorMapImage.png 0 %2")
                     .arg(layoutData.size())
                     .arg(imageData.size()));

        const QString unzip = tool(QStringLiteral("unzip"));
        QVERIFY2(!unzip.isEmpty(), "unzip is missing: run scripts/setup.sh");
        QVERIFY2(runTool(unzip, {QStringLiteral("-t"), path}, &output), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("No errors detected")), qPrintable(output));

        const QString zipinfo = tool(QStringLiteral("zipinfo"));
        QVERIFY2(!zipinfo.isEmpty(), "zipinfo is missing: run scripts/setup.sh");
        QVERIFY2(runTool(zipinfo, {path}, &output), qPrintable(output));
        const QStringList lines = output.split(QLatin1Char('\n'));
        // zipinfo puts the name last on its line. If no line matches, the empty string makes the
        // check that follows fail.
        const auto lineOf = [&lines](const QString &name) {
            for (const QString &line : lines)
                if (line.endsWith(name))
                    return line;
            return QString();
        };
        // The letter t or b is how zipinfo shows the text flag; defN and stor are its names for
        // the two methods.
        QVERIFY2(lineOf(QStringLiteral("layout.xml")).contains(QStringLiteral(" t")),
                 qPrintable(output));
        QVERIFY2(lineOf(QStringLiteral("layout.xml")).contains(QStringLiteral("defN")),
                 qPrintable(output));
        QVERIFY2(lineOf(QStringLiteral("floorMapImage.png")).contains(QStringLiteral(" b")),
                 qPrintable(output));
        QVERIFY2(lineOf(QStringLiteral("floorMapImage.png")).contains(QStringLiteral("stor")),
                 qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("2 files")), qPrintable(output));
    }

    void emptyFileIsStoredWithCrcZero()
    {
        const QString layout = m_work + QStringLiteral("/layout.xml");
        QVERIFY(writeFile(layout, QByteArray()));
        bool ok = false;
        const QByteArray bytes = readFile(writeArchive({{layout, 1}}, &ok));
        QVERIFY(ok);
        // Deflating nothing would still produce some bytes, so the empty file is stored.
        QCOMPARE(u16(bytes, 8), quint16(0));
        QCOMPARE(u32(bytes, 14), 0u);
        QCOMPARE(u32(bytes, 18), 0u);
        QCOMPARE(u32(bytes, 22), 0u);

        // The source goes first, so the file found afterwards can only come from the archive.
        QDir(m_work).removeRecursively();
        QDir().mkpath(m_work);
        QVERIFY(extract(bytes));
        // A missing file also reports size 0, so its existence is checked separately.
        QVERIFY(QFileInfo(layout).isFile());
        QCOMPARE(QFileInfo(layout).size(), 0);
    }

    void writeTruncatesTheTargetAndRoundTrips()
    {
        const QString layout = m_work + QStringLiteral("/layout.xml");
        // Several chunks each way, partly compressible.
        const QByteArray data = noise(50000) + QByteArray(200000, 'a') + noise(3000);
        QVERIFY(writeFile(layout, data));
        const QString path = m_root.filePath(QStringLiteral("out.nax"));
        // A million old bytes: if write() left them in place, the size check below would fail. The
        // new archive needs little more than the 53000 bytes of noise.
        QVERIFY(writeFile(path, QByteArray(1000000, 'x')));
        bool ok = false;
        writeArchive({{layout, 1}}, &ok);
        QVERIFY(ok);
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.size() < 100000);

        QFile::remove(layout);
        QVERIFY(extract(bytes));
        QCOMPARE(readFile(layout), data);
    }

    void writeFailsForAMissingFile()
    {
        // Starts as the opposite of the expected result, so the check cannot pass on the initial
        // value.
        bool ok = true;
        writeArchive({{m_work + QStringLiteral("/absent.xml"), 1}}, &ok);
        QVERIFY(!ok);
    }

    // Two outcomes are kept apart: an entry with an unwanted name is skipped and extraction still
    // succeeds, while a damaged, oversized or unsupported entry makes it fail.
    void extractHostileArchives_data()
    {
        using ZipBytes::Entry;
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("files");

        const QByteArray xml = "<layout/>";
        // The test puts the lock file there itself, so this list means that nothing was extracted.
        const QStringList lockOnly = {QStringLiteral("lockfile")};
        const QStringList lockAndLayout = {QStringLiteral("layout.xml"), QStringLiteral("lockfile")};

        QTest::newRow("plain") << ZipBytes::archive({{"layout.xml", xml}}) << true << lockAndLayout;
        // The good entry behind the bad one must still arrive, so skipping does not end the
        // extraction.
        QTest::newRow("climbing name")
            << ZipBytes::archive({{"../outside/evil.txt", "evil"}, {"layout.xml", xml}}) << true
            << lockAndLayout;
        // The last part of the name would be accepted by itself; the path in front of it is what
        // rules it out.
        QTest::newRow("climbing to a layout name")
            << ZipBytes::archive({{"../outside/layout.xml", "evil"}}) << true << lockOnly;
        QTest::newRow("absolute name")
            << ZipBytes::archive({{m_outside + "/evil.txt", "evil"}}) << true << lockOnly;
        // The path of work2 begins with the same characters as that of the work folder, so a plain
        // prefix comparison would wrongly let it through.
        QTest::newRow("work folder prefix")
            << ZipBytes::archive({{"../work2/layout.xml", "evil"}}) << true << lockOnly;
        QTest::newRow("lock file")
            << ZipBytes::archive({{"lockfile", "stolen"}}) << true << lockOnly;
        // Names have to match exactly, including case, folder and image type: Layout.xml and
        // sub/layout.xml are both passed over.
        QTest::newRow("other names") << ZipBytes::archive({{"notes.txt", "x"},
                                                           {"floorMapImage.tif", "x"},
                                                           {"sub/layout.xml", "x"},
                                                           {"Layout.xml", "x"},
                                                           {"backup", "x"}})
                                     << true << lockOnly;
        // The suffix is accepted in capitals but written in lower case.
        QTest::newRow("image suffix in capitals")
            << ZipBytes::archive({{"floorMapImage.PNG", "png"}}) << true
            << QStringList{QStringLiteral("floorMapImage.png"), QStringLiteral("lockfile")};
        // Only one floor image may remain, so the later .jpg also removes the .png.
        QTest::newRow("second image replaces the first")
            << ZipBytes::archive({{"floorMapImage.png", "png"}, {"floorMapImage.JPG", "jpg"}})
            << true << QStringList{QStringLiteral("floorMapImage.jpg"), QStringLiteral("lockfile")};

        // 64 MiB of zeros behind a header that claims 1000 bytes. Extraction has to fail and leave
        // no partial layout.xml.
        Entry bomb{"layout.xml", QByteArray(64 * 1024 * 1024, '\0')};
        bomb.uncompressedOverride = 1000;
        bomb.crcOverride = 0;
        QTest::newRow("size bomb") << ZipBytes::archive({bomb}) << false << lockOnly;

        Entry huge{"layout.xml", "<layout/>"};
        // One above the limit, and only as a claim: the data itself is nine bytes, so the row
        // needs no large archive.
        huge.uncompressedOverride = ZipArchiver::kMaxLayoutXmlSize + 1;
        QTest::newRow("huge layout.xml") << ZipBytes::archive({huge}) << false << lockOnly;
        Entry hugeImage{"floorMapImage.png", "png"};
        hugeImage.uncompressedOverride = ZipArchiver::kMaxImageSize + 1;
        QTest::newRow("huge image") << ZipBytes::archive({hugeImage}) << false << lockOnly;

        Entry wrongCrc{"layout.xml", xml};
        wrongCrc.crcOverride = 12345;
        QTest::newRow("wrong crc") << ZipBytes::archive({wrongCrc}) << false << lockOnly;
        // The false makes the entry stored, so the CRC is tested for plain data as well as for
        // deflated data.
        Entry wrongStoredCrc{"layout.xml", xml, false};
        wrongStoredCrc.crcOverride = 12345;
        QTest::newRow("wrong crc stored")
            << ZipBytes::archive({wrongStoredCrc}) << false << lockOnly;
        Entry wrongSize{"layout.xml", xml};
        // Claims 10 bytes where the data gives 9.
        wrongSize.uncompressedOverride = xml.size() + 1;
        QTest::newRow("short of its size") << ZipBytes::archive({wrongSize}) << false << lockOnly;

        // Stored noise keeps its full 40000 bytes, so the cut at 20000 falls inside the data and
        // the cut at 12 inside the 30-byte header.
        const QByteArray whole = ZipBytes::archive({{"layout.xml", noise(40000), false}});
        QTest::newRow("truncated") << whole.left(20000) << false << lockOnly;
        QTest::newRow("truncated header") << whole.left(12) << false << lockOnly;
        QTest::newRow("empty") << QByteArray() << false << lockOnly;

        Entry descriptor{"layout.xml", xml};
        // Flag value 8 says that the CRC and sizes follow the data, which this reader does not
        // accept.
        descriptor.flags = 8;
        QTest::newRow("data descriptor") << ZipBytes::archive({descriptor}) << false << lockOnly;
        Entry version10{"layout.xml", xml, false};
        version10.version = 10;
        QTest::newRow("version 10") << ZipBytes::archive({version10}) << false << lockOnly;
        Entry method{"layout.xml", xml};
        method.method = 12;
        QTest::newRow("unknown method") << ZipBytes::archive({method}) << false << lockOnly;
        // Random bytes stored as they are but labelled as deflated, so the failure has to come
        // from decompression.
        Entry garbage{"layout.xml", noise(3000), false};
        garbage.method = 8;
        QTest::newRow("not deflate data") << ZipBytes::archive({garbage}) << false << lockOnly;

        // The entry is complete and stays on disk although the result is false: a failure does not
        // undo files already extracted, so a caller has to look at the result.
        QTest::newRow("no central directory")
            << ZipBytes::archive({{"layout.xml", xml}}, false) << false << lockAndLayout;
    }

    void extractHostileArchives()
    {
        QFETCH(QByteArray, archive);
        QFETCH(bool, result);
        QFETCH(QStringList, files);

        // Put in place before extraction and compared afterwards, which shows that no archive
        // replaces the lock file.
        QVERIFY(writeFile(m_work + QStringLiteral("/lockfile"), "mine"));
        QCOMPARE(extract(archive), result);
        QCOMPARE(folderEntries(m_work), files);
        QCOMPARE(readFile(m_work + QStringLiteral("/lockfile")), QByteArray("mine"));
        QCOMPARE(folderEntries(m_outside), QStringList());
        // These two names are where a path that climbs out of the work folder could land in the
        // root.
        QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("work2"))));
        QVERIFY(!QFile::exists(m_root.filePath(QStringLiteral("evil.txt"))));
    }

    void extractNeverWritesThroughALink()
    {
        const QString victim = m_outside + QStringLiteral("/victim.txt");
        QVERIFY(writeFile(victim, "keep"));
        QVERIFY(QFile::link(victim, m_work + QStringLiteral("/layout.xml")));
        // This link has no target yet; writing through it would create new.png in the outside
        // folder.
        QVERIFY(QFile::link(m_outside + QStringLiteral("/new.png"),
                            m_work + QStringLiteral("/floorMapImage.png")));

        QVERIFY(extract(
            ZipBytes::archive({{"layout.xml", "<layout/>"}, {"floorMapImage.png", "png"}})));
        QCOMPARE(readFile(victim), QByteArray("keep"));
        QVERIFY(!QFile::exists(m_outside + QStringLiteral("/new.png")));
        const QFileInfo layout(m_work + QStringLiteral("/layout.xml"));
        // The link itself has to be replaced by a plain file, since the right content alone could
        // also be read through it.
        QVERIFY(!layout.isSymLink());
        QCOMPARE(readFile(layout.filePath()), QByteArray("<layout/>"));
        QVERIFY(!QFileInfo(m_work + QStringLiteral("/floorMapImage.png")).isSymLink());
    }

    void writeNeverGoesThroughALinkedTempFile()
    {
        const QString victim = m_outside + QStringLiteral("/victim.txt");
        QVERIFY(writeFile(victim, "keep"));
        // Occupies the name the writer uses for its compressed data, so the link has to be removed
        // before that file is opened. Writing must still succeed.
        QVERIFY(QFile::link(victim, m_work + QStringLiteral("/ZipArchiverCompressedData.tmp")));
        const QString layout = m_work + QStringLiteral("/layout.xml");
        QVERIFY(writeFile(layout, layoutText()));
        bool ok = false;
        writeArchive({{layout, 1}}, &ok);
        QVERIFY(ok);
        QCOMPARE(readFile(victim), QByteArray("keep"));
    }
};

// QImage can draw and save without a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ZipArchiver)
#include "tst_ZipArchiver.moc"
