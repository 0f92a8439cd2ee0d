/*
 * Checks the catalogue writer, mainly by reading its output back. Specs with awkward values are
 * written below a fresh root element, the document is turned into bytes and parsed again, and the
 * reader's result is compared with the originals. One further test inspects the written elements
 * directly, because a round trip would not notice a changed element order or number format. The
 * last covers an empty list and a null target.
 */
#include "model/CameraListReader.h"
#include "model/CameraListWriter.h"

#include <QDomDocument>
#include <QtTest>

#include <cmath>

namespace {

CameraSpec::Resolution makeResolution(int width, int height, bool isDefault)
{
    CameraSpec::Resolution resolution;
    resolution.isDefault = isDefault;
    resolution.description = QStringLiteral("%1x%2").arg(width).arg(height);
    resolution.width = width;
    resolution.height = height;
    // Angles with a fraction and a sign show whether number formatting loses either.
    resolution.depressionAngleMin = -12.5;
    resolution.depressionAngleMax = 90.0;
    resolution.viewAngleMin = 0.1;
    resolution.viewAngleMax = 150.0;
    return resolution;
}

CameraSpec makeSpec(int id, int type)
{
    CameraSpec spec;
    spec.setId(id);
    // The name holds a non-ASCII sign and the characters XML must escape, so a slip in encoding or
    // escaping breaks the round trip.
    spec.setModel(QString::fromUtf8("M\u00b0-%1 <&>").arg(id));
    spec.setType(type);
    spec.setVendor(QStringLiteral("Vendor"));
    spec.setDayNight(true);
    // Even ids flip and odd ones do not, so ids 3, 4 and 5 cover both values.
    spec.setAutoFlip(id % 2 == 0);
    spec.addResolution(makeResolution(640, 480, false));
    // The default comes second, so a reader or writer that simply marks the first resolution is
    // caught.
    spec.addResolution(makeResolution(1920, 1080, true));
    return spec;
}

QDomDocument writtenCatalogue(const QList<CameraSpec> &specs)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("cameralist"));
    document.appendChild(root);
    // A QDomElement is a handle to a shared node, so what is added to root here is part of the
    // returned document.
    writeCameraList(specs, root);
    return document;
}

} // namespace

class tst_CameraListWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip()
    {
        const QList<CameraSpec> specs = {makeSpec(3, 0), makeSpec(4, 1), makeSpec(5, 3)};
        QDomDocument reparsed;
        // Going through bytes instead of reusing the document puts escaping and encoding to the
        // test as well.
        QVERIFY(reparsed.setContent(writtenCatalogue(specs).toByteArray()));

        CameraListReader reader;
        QVERIFY(reader.readAllCameras(reparsed));
        // The sizes must match before the loop, which uses one index for both lists.
        QCOMPARE(reader.cameras().size(), specs.size());
        for (int i = 0; i < specs.size(); ++i) {
            const CameraSpec &read = reader.cameras().at(i);
            const CameraSpec &written = specs.at(i);
            QCOMPARE(read.id(), written.id());
            QCOMPARE(read.model(), written.model());
            QCOMPARE(read.type(), written.type());
            QCOMPARE(read.vendor(), written.vendor());
            QCOMPARE(read.dayNight(), written.dayNight());
            QCOMPARE(read.autoFlip(), written.autoFlip());
            QCOMPARE(read.resolutionCount(), written.resolutionCount());
            for (int r = 0; r < written.resolutionCount(); ++r) {
                CameraSpec::Resolution a;
                CameraSpec::Resolution b;
                QVERIFY(read.resolution(r, &a));
                QVERIFY(written.resolution(r, &b));
                QCOMPARE(a.isDefault, b.isDefault);
                QCOMPARE(a.description, b.description);
                QCOMPARE(a.width, b.width);
                QCOMPARE(a.height, b.height);
                QCOMPARE(a.depressionAngleMin, b.depressionAngleMin);
                QCOMPARE(a.depressionAngleMax, b.depressionAngleMax);
                QCOMPARE(a.viewAngleMin, b.viewAngleMin);
                QCOMPARE(a.viewAngleMax, b.viewAngleMax);
            }
        }
    }

    void anglesReadBackEqual_data()
    {
        QTest::addColumn<double>("viewAngleMax");
        QTest::addColumn<double>("depressionAngleMin");
        // Written with too few digits this would become 180, a view angle the reader refuses, and
        // the whole resolution would be lost.
        QTest::newRow("just below the viewing-angle limit") << 179.9995 << -12.5;
        // The value is about 179.99999999999997 and takes all 17 significant digits to stay below
        // 180.
        QTest::newRow("closest double below the limit") << std::nextafter(180.0, 0.0) << -12.5;
        QTest::newRow("many digits") << 123.456789012345 << -0.000123456789;
    }
    void anglesReadBackEqual()
    {
        QFETCH(double, viewAngleMax);
        QFETCH(double, depressionAngleMin);
        CameraSpec spec = makeSpec(3, 0);
        CameraSpec::Resolution resolution = makeResolution(800, 600, false);
        resolution.viewAngleMax = viewAngleMax;
        resolution.depressionAngleMin = depressionAngleMin;
        // Added after the two resolutions of makeSpec, so the one under test is the last, at index
        // 2.
        spec.addResolution(resolution);
        QDomDocument reparsed;
        QVERIFY(reparsed.setContent(writtenCatalogue({spec}).toByteArray()));

        CameraListReader reader;
        QVERIFY(reader.readAllCameras(reparsed));
        QCOMPARE(reader.cameras().size(), 1);
        const CameraSpec &read = reader.cameras().first();
        // QCOMPARE allows doubles a small relative difference, so the comparison below could not
        // tell 180 from the closest value under it. The count can, because the reader drops a
        // resolution with a view angle of 180.
        QCOMPARE(read.resolutionCount(), spec.resolutionCount());
        CameraSpec::Resolution readBack;
        QVERIFY(read.resolution(spec.resolutionCount() - 1, &readBack));
        QCOMPARE(readBack.viewAngleMax, viewAngleMax);
        QCOMPARE(readBack.depressionAngleMin, depressionAngleMin);
    }

    void elementLayout()
    {
        const QDomDocument document = writtenCatalogue({makeSpec(4, 2)});
        const QDomElement camera = document.documentElement().firstChildElement();
        QStringList names;
        for (QDomElement e = camera.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        // The order is fixed, with the resolutions after the plain fields.
        QCOMPARE(names,
                 QStringList({"id",
                              "model",
                              "type",
                              "vendor",
                              "daynight",
                              "autoflip",
                              "resolution",
                              "resolution"}));
        QCOMPARE(camera.firstChildElement("type").text(), QStringLiteral("2"));
        QCOMPARE(camera.firstChildElement("daynight").text(), QStringLiteral("true"));
        QCOMPARE(camera.firstChildElement("autoflip").text(), QStringLiteral("true"));

        const QDomElement first = camera.firstChildElement("resolution");
        const QDomElement second = first.nextSiblingElement("resolution");
        // A resolution that is not the default carries no attribute at all, not one set to false.
        QVERIFY(!first.hasAttribute("default"));
        QCOMPARE(second.attribute("default"), QStringLiteral("true"));
        names.clear();
        for (QDomElement e = first.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        QCOMPARE(names,
                 QStringList({"description", "width", "height", "viewangle", "depressionangle"}));
        const QDomElement view = first.firstChildElement("viewangle");
        QCOMPARE(view.firstChildElement().tagName(), QStringLiteral("min"));
        // Angles are written in their shortest form: 0.1 without trailing digits and 150 without a
        // decimal point.
        QCOMPARE(view.firstChildElement("min").text(), QStringLiteral("0.1"));
        QCOMPARE(view.firstChildElement("max").text(), QStringLiteral("150"));
        QCOMPARE(first.firstChildElement("depressionangle").firstChildElement("min").text(),
                 QStringLiteral("-12.5"));
    }

    void nothingToWrite()
    {
        QCOMPARE(writtenCatalogue({}).documentElement().childNodes().size(), 0);
        // There is nothing to compare after writing to a null element; the call only has to
        // return.
        writeCameraList({makeSpec(3, 0)}, QDomElement());
    }
};

QTEST_GUILESS_MAIN(tst_CameraListWriter)
#include "tst_CameraListWriter.moc"
