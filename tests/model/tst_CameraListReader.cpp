/*
 * Checks how a camera catalogue is found, parsed and filtered. Many cases write an XML text into a
 * temporary directory, point a reader at it, load, and compare the resulting specs. The text
 * builders nest from resolution to camera to catalogue and insert their arguments unescaped, so a
 * row can carry values the reader has to refuse. The built-in cases use an empty directory
 * instead, which makes the reader fall back to the catalogue in the program's resources.
 */
#include "model/CameraListReader.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// A failed check in here returns from this helper only: the test is marked as failed, but its
// caller runs on. The file is closed when the helper returns, so the content is complete before a
// reader opens it.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// A resolution element; the limits are given as texts so that rows can hold anything.
QByteArray resolutionXml(const QByteArray &width,
                         const QByteArray &height,
                         const QByteArray &viewMin,
                         const QByteArray &viewMax,
                         const QByteArray &depressionMin,
                         const QByteArray &depressionMax,
                         bool isDefault = false)
{
    // The description is put together from the same texts as the sizes, for example 1280x720, so a
    // bad width shows up there too. A resolution that is not the default gets no attribute at all
    // rather than the value false.
    return QByteArray(isDefault ? "<resolution default=\"true\">" : "<resolution>")
           + "<description>" + width + "x" + height + "</description><width>" + width
           + "</width><height>" + height + "</height><viewangle><min>" + viewMin + "</min><max>"
           + viewMax + "</max></viewangle><depressionangle><min>" + depressionMin + "</min><max>"
           + depressionMax + "</max></depressionangle></resolution>";
}

QByteArray validResolutionXml(bool isDefault = false)
{
    // A resolution the reader keeps, for use as a good neighbour of a bad one or where its values
    // do not matter.
    return resolutionXml("1280", "720", "10", "90", "0", "90", isDefault);
}

QByteArray cameraXml(int id, const QByteArray &model, const QByteArray &extra = {})
{
    // Everything but id, model and the trailing elements is fixed: type 2, vendor V, day/night on
    // and auto flip off. The extra text goes inside the camera element, which is where resolutions
    // belong.
    return "<camera><id>" + QByteArray::number(id) + "</id><model>" + model
           + "</model><type>2</type><vendor>V</vendor><daynight>true</daynight>"
             "<autoflip>false</autoflip>"
           + extra + "</camera>";
}

QByteArray catalogueXml(const QByteArray &cameras, const QByteArray &version = "9.9")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cameralist version=\"" + version + "\">"
           + cameras + "</cameralist>\n";
}

} // namespace

class tst_CameraListReader : public QObject
{
    Q_OBJECT

private slots:
    void builtInCatalogue()
    {
        // No catalogue lies in this directory, so a successful load can only come from the
        // resources.
        QTemporaryDir empty;
        CameraListReader reader;
        reader.setDirectory(empty.path());
        QVERIFY(reader.load());
        // After a fallback the reader reports the place it really read from, not the directory
        // that was set.
        QCOMPARE(reader.directory(), QStringLiteral("://"));
        QCOMPARE(reader.version(), QStringLiteral("1.4.1"));
        QCOMPARE(reader.cameras().size(), 58);
        QVERIFY(!reader.isEmpty());

        // The set proves that the ids are unique: 58 cameras must leave 58 different ids.
        QSet<int> ids;
        int ostrel = 0;
        QMap<int, int> ostrelTypes;
        for (const CameraSpec &spec : reader.cameras()) {
            ids.insert(spec.id());
            int defaults = 0;
            for (const CameraSpec::Resolution &resolution : spec.resolutions())
                defaults += resolution.isDefault ? 1 : 0;
            // The model is passed as the failure message, since the loop would otherwise not tell
            // which camera lacks its single default.
            QVERIFY2(defaults == 1, qPrintable(spec.model()));
            if (spec.vendor() == QLatin1String("Ostrel")) {
                ++ostrel;
                ++ostrelTypes[spec.type()];
                QVERIFY(spec.id() >= 3 && spec.id() <= 71);
                QVERIFY(QList<int>({6, 8, 9}).contains(spec.resolutionCount()));
            }
        }
        QCOMPARE(ids.size(), 58);
        QCOMPARE(ostrel, 55);
        // The types add up to 15 + 13 + 27 = 55; with the three generic entries checked in the
        // next test that makes the 58 cameras of the catalogue.
        QCOMPARE(ostrelTypes, (QMap<int, int>{{0, 15}, {1, 13}, {2, 27}}));
    }

    void builtInGenericEntries_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("resolutionCount");
        QTest::addColumn<double>("viewMin");
        QTest::addColumn<double>("viewMax");
        QTest::addColumn<double>("depressionMin");
        QTest::addColumn<double>("depressionMax");
        QTest::newRow("box") << 1000001 << "Other-Box" << 0 << 36 << 0.1 << 150.0 << -90.0 << 90.0;
        QTest::newRow("dome") << 1000002 << "Other-Dome" << 2 << 36 << 0.1 << 150.0 << 0.0 << 180.0;
        // The odd one out: a single resolution and equal view limits of 90, so the resolution loop
        // compares just the first size. The degree sign needs fromUtf8 because it takes two bytes
        // in UTF-8.
        QTest::newRow("360") << 1000003 << QString::fromUtf8("Other-360\u00b0 View") << 3 << 1
                             << 90.0 << 90.0 << 0.0 << 0.0;
    }

    void builtInGenericEntries()
    {
        QFETCH(int, id);
        QFETCH(QString, model);
        QFETCH(int, type);
        QFETCH(int, resolutionCount);
        QFETCH(double, viewMin);
        QFETCH(double, viewMax);
        QFETCH(double, depressionMin);
        QFETCH(double, depressionMax);

        QTemporaryDir empty;
        CameraListReader reader;
        reader.setDirectory(empty.path());
        QVERIFY(reader.load());
        // The two iterators come from separate calls of cameras(), so the search needs both calls
        // to refer to the same list.
        const auto found = std::find_if(reader.cameras().cbegin(),
                                        reader.cameras().cend(),
                                        [id](const CameraSpec &spec) { return spec.id() == id; });
        QVERIFY(found != reader.cameras().cend());
        QCOMPARE(found->model(), model);
        QCOMPARE(found->type(), type);
        QCOMPARE(found->vendor(), QStringLiteral("Other"));
        QVERIFY(found->dayNight());
        QVERIFY(!found->autoFlip());
        // This must come before the loop: it keeps the index within the 36 sizes listed below.
        QCOMPARE(found->resolutionCount(), resolutionCount);

        // The order counts, because the resolution at index i is compared with the size at index
        // i. An entry with fewer resolutions is checked against the start of the list.
        const QList<QSize> generic = {{1280, 720},  {640, 360},   {320, 180},   {1280, 960},
                                      {640, 480},   {320, 240},   {1920, 1080}, {960, 540},
                                      {480, 270},   {160, 90},    {160, 120},   {160, 128},
                                      {384, 288},   {400, 300},   {704, 576},   {704, 480},
                                      {720, 576},   {720, 480},   {736, 576},   {752, 480},
                                      {800, 600},   {1280, 800},  {1600, 1200}, {1920, 1200},
                                      {1920, 1440}, {2048, 1536}, {2560, 1440}, {2560, 1920},
                                      {2592, 1944}, {3840, 2160}, {2992, 2992}, {2816, 2816},
                                      {2048, 2048}, {1280, 1280}, {640, 640},   {320, 320}};
        const QList<CameraSpec::Resolution> resolutions = found->resolutions();
        for (int i = 0; i < resolutions.size(); ++i) {
            const CameraSpec::Resolution &resolution = resolutions.at(i);
            // The first resolution, 1280x720, has to be the default and no other.
            QCOMPARE(resolution.isDefault, i == 0);
            QCOMPARE(QSize(resolution.width, resolution.height), generic.at(i));
            QCOMPARE(resolution.description,
                     QStringLiteral("%1x%2").arg(generic.at(i).width()).arg(generic.at(i).height()));
            QCOMPARE(resolution.viewAngleMin, viewMin);
            QCOMPARE(resolution.viewAngleMax, viewMax);
            QCOMPARE(resolution.depressionAngleMin, depressionMin);
            QCOMPARE(resolution.depressionAngleMax, depressionMax);
        }
    }

    void builtInFileShape()
    {
        QFile file(QStringLiteral(":/cameralist.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without text mode, so the line ends arrive as they are stored.
        const QByteArray content = file.readAll();
        // The content must start with the UTF-8 byte order mark, directly followed by the XML
        // declaration.
        QVERIFY(content.startsWith("\xef\xbb\xbf<?xml"));
        // Equal counts mean that every line feed has a carriage return before it; a single bare
        // line feed would make the second count larger.
        QCOMPARE(content.count("\r\n"), content.count('\n'));
    }

    void catalogueBesideExecutableWins()
    {
        QTemporaryDir dir;
        // The version and the single camera differ from the built-in catalogue, so the checks
        // below show which of the two was read.
        writeFile(dir.filePath("cameralist.xml"),
                  catalogueXml(cameraXml(5, "Local", validResolutionXml(true)), "2.0"));
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        QCOMPARE(reader.directory(), dir.path());
        QCOMPARE(reader.version(), QStringLiteral("2.0"));
        QCOMPARE(reader.cameras().size(), 1);
        const CameraSpec &spec = reader.cameras().first();
        QCOMPARE(spec.id(), 5);
        QCOMPARE(spec.model(), QStringLiteral("Local"));
        QCOMPARE(spec.type(), 2);
        QCOMPARE(spec.vendor(), QStringLiteral("V"));
        QVERIFY(spec.dayNight());
        QVERIFY(!spec.autoFlip());
        CameraSpec::Resolution resolution;
        // The resolution is handed out through the pointer and the result tells whether the index
        // was valid, so this check comes before the fields are read.
        QVERIFY(spec.resolution(0, &resolution));
        QVERIFY(resolution.isDefault);
        QCOMPARE(resolution.description, QStringLiteral("1280x720"));
        QCOMPARE(resolution.viewAngleMin, 10.0);
        QCOMPARE(resolution.viewAngleMax, 90.0);
        QCOMPARE(resolution.depressionAngleMax, 90.0);
    }

    void unusableFileBesideExecutable_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("cameraCount");
        // Text that does not parse as XML is treated as if the file were not there, and the 58
        // built-in cameras are loaded. The same holds for an empty file.
        QTest::newRow("malformed falls back") << QByteArray("<cameralist><camera>") << true << 58;
        QTest::newRow("empty falls back") << QByteArray() << true << 58;
        // Well-formed XML with another root element is not replaced by the built-in catalogue:
        // loading fails and the camera inside is not taken over.
        QTest::newRow("other root fails")
            << QByteArray("<layout version=\"1.1\">" + cameraXml(5, "X") + "</layout>") << false
            << 0;
    }

    void unusableFileBesideExecutable()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, loaded);
        QFETCH(int, cameraCount);
        QTemporaryDir dir;
        writeFile(dir.filePath("cameralist.xml"), content);
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QCOMPARE(reader.load(), loaded);
        QCOMPARE(reader.cameras().size(), cameraCount);
        // One comparison covers both outcomes: after a fallback the directory has changed, and
        // after a failure it is still the one that was set.
        QCOMPARE(reader.directory() == dir.path(), !loaded);
    }

    void missingCatalogueFails()
    {
        QTemporaryDir dir;
        CameraListReader reader;
        reader.setDirectory(dir.path());
        // The name exists neither in the directory nor in the resources, so the fallback finds
        // nothing either and the reader stays empty.
        reader.setFileName(QStringLiteral("nosuchlist.xml"));
        QVERIFY(!reader.load());
        QVERIFY(reader.isEmpty());
    }

    void refusedResolutions_data()
    {
        QTest::addColumn<QByteArray>("resolution");
        QTest::newRow("zero width") << resolutionXml("0", "720", "10", "90", "0", "90");
        QTest::newRow("zero height") << resolutionXml("1280", "0", "10", "90", "0", "90");
        QTest::newRow("negative width") << resolutionXml("-1280", "720", "10", "90", "0", "90");
        QTest::newRow("width no number") << resolutionXml("wide", "720", "10", "90", "0", "90");
        QTest::newRow("view min above max") << resolutionXml("1280", "720", "90", "10", "0", "90");
        QTest::newRow("depression min above max")
            << resolutionXml("1280", "720", "10", "90", "45", "30");
        // The view limits are exclusive: 0 and 180 are refused, while acceptedLimits shows that
        // 0.1 and 179.9 are kept.
        QTest::newRow("view angle 0") << resolutionXml("1280", "720", "0", "90", "0", "90");
        QTest::newRow("view angle 180") << resolutionXml("1280", "720", "10", "180", "0", "90");
        QTest::newRow("view angle negative")
            << resolutionXml("1280", "720", "-10", "90", "0", "90");
        // Qt converts the texts nan and inf to doubles without an error, so a successful
        // conversion is not enough. Comparisons with nan are false, so a test for too small or too
        // large would not catch it.
        QTest::newRow("nan view angle") << resolutionXml("1280", "720", "nan", "90", "0", "90");
        QTest::newRow("inf depression") << resolutionXml("1280", "720", "10", "90", "0", "inf");
        // The number is beyond the range of a double and has no finite value to keep.
        QTest::newRow("overflowing depression")
            << resolutionXml("1280", "720", "10", "90", "-1e999", "90");
        QTest::newRow("no view angle")
            << QByteArray("<resolution><description>a</description><width>1280</width>"
                          "<height>720</height></resolution>");
    }

    void refusedResolutions()
    {
        QFETCH(QByteArray, resolution);
        QTemporaryDir dir;
        // The resolution under test sits between two good ones. Two survivors, first the plain one
        // and then the default, show that only the bad one was dropped, that reading went on after
        // it and that the camera itself was kept.
        writeFile(dir.filePath("cameralist.xml"),
                  catalogueXml(
                      cameraXml(5,
                                "X",
                                validResolutionXml() + resolution + validResolutionXml(true))));
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        QCOMPARE(reader.cameras().size(), 1);
        const QList<CameraSpec::Resolution> kept = reader.cameras().first().resolutions();
        QCOMPARE(kept.size(), 2);
        QVERIFY(!kept.at(0).isDefault);
        QVERIFY(kept.at(1).isDefault);
    }

    void acceptedLimits()
    {
        QTemporaryDir dir;
        // Values on the edge of what is kept: a size of 1x1, minimum equal to maximum for both
        // kinds of angle, and depression angles from -180 to 180.
        writeFile(dir.filePath("cameralist.xml"),
                  catalogueXml(cameraXml(5,
                                         "X",
                                         resolutionXml("1", "1", "90", "90", "-180", "180")
                                             + resolutionXml("2", "2", "0.1", "179.9", "0", "0"))));
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        QCOMPARE(reader.cameras().first().resolutionCount(), 2);
    }

    void laterEntryWithSameIdIsIgnored()
    {
        QTemporaryDir dir;
        // The second camera with id 7 has a resolution and the first has none, so a count of 0
        // below shows that the later entry is neither swapped in nor merged. Id 8 then moves up to
        // index 1.
        writeFile(dir.filePath("cameralist.xml"),
                  catalogueXml(cameraXml(7, "First") + cameraXml(8, "Other")
                               + cameraXml(7, "Second", validResolutionXml())));
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        QCOMPARE(reader.cameras().size(), 2);
        QCOMPARE(reader.cameras().at(0).model(), QStringLiteral("First"));
        QCOMPARE(reader.cameras().at(0).resolutionCount(), 0);
        QCOMPARE(reader.cameras().at(1).id(), 8);
    }

    void entryFields_data()
    {
        QTest::addColumn<QByteArray>("camera");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("dayNight");
        QTest::addColumn<QString>("model");
        // Elements that are left out give 0, false or an empty text; the rows below rely on this
        // for the columns they do not set.
        QTest::newRow("type code kept")
            << QByteArray("<camera><id>4</id><type>3</type></camera>") << 4 << 3 << false << "";
        // The comparison is case-sensitive: only the lower-case spelling switches the flag on.
        QTest::newRow("capitalised true is false")
            << QByteArray("<camera><id>4</id><daynight>True</daynight></camera>") << 4 << 0 << false
            << "";
        // The empty model element is passed over and the next one supplies the name. The row also
        // shows that a camera without an id is kept, with id 0.
        QTest::newRow("empty element counts as absent")
            << QByteArray("<camera><model/><model>Named</model></camera>") << 0 << 0 << false
            << "Named";
        // Cameras are found at any depth below the root, here inside a group element.
        QTest::newRow("nested camera is read")
            << QByteArray("<group><camera><id>9</id><daynight>true</daynight></camera></group>")
            << 9 << 0 << true << "";
    }

    void entryFields()
    {
        QFETCH(QByteArray, camera);
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(bool, dayNight);
        QFETCH(QString, model);
        QTemporaryDir dir;
        writeFile(dir.filePath("cameralist.xml"), catalogueXml(camera));
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        QCOMPARE(reader.cameras().size(), 1);
        const CameraSpec &spec = reader.cameras().first();
        QCOMPARE(spec.id(), id);
        QCOMPARE(spec.type(), type);
        QCOMPARE(spec.dayNight(), dayNight);
        QCOMPARE(spec.model(), model);
    }

    void externalEntitiesAreNotResolved()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath("secret.txt");
        writeFile(secret, "top-secret");
        // The entity refers to a file that really exists, so if it were resolved the model would
        // hold that file's text instead of being empty.
        writeFile(dir.filePath("cameralist.xml"),
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE cameralist [<!ENTITY leak SYSTEM \"file://"
                      + secret.toUtf8()
                      + "\">]>\n<cameralist version=\"1\"><camera><id>5</id><model>&leak;</model>"
                        "</camera></cameralist>\n");
        CameraListReader reader;
        reader.setDirectory(dir.path());
        QVERIFY(reader.load());
        // Without this check a fallback could go unnoticed; it shows that the document with the
        // entity was itself parsed.
        QCOMPARE(reader.directory(), dir.path());
        QCOMPARE(reader.cameras().size(), 1);
        QVERIFY(reader.cameras().first().model().isEmpty());
    }

    void readAllCamerasOnDocument()
    {
        QDomDocument document;
        // The list is embedded under another root. Such a document does not count as a catalogue,
        // and load would refuse that root, yet readAllCameras collects its cameras. The repeated
        // id 3 leaves two of the three.
        QVERIFY(document.setContent(QByteArray("<layout><cameralist>" + cameraXml(3, "A")
                                               + cameraXml(4, "B") + cameraXml(3, "A")
                                               + "</cameralist></layout>")));
        CameraListReader reader;
        QVERIFY(!CameraListReader::isCameraListDocument(document));
        QVERIFY(reader.readAllCameras(document));
        QCOMPARE(reader.cameras().size(), 2);
        QCOMPARE(reader.cameras().at(1).model(), QStringLiteral("B"));
    }
};

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(tst_CameraListReader)
#include "tst_CameraListReader.moc"
