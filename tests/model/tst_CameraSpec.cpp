/*
 * Checks CameraSpec as a plain value: its zeroed defaults, the lookup of resolutions by index,
 * copies that do not share later changes, and the static tables between type numbers, display
 * names and design ids. The table-driven tests come in pairs: the _data slot fills the rows, and
 * Qt Test then runs the slot of the same name once per row, where QFETCH reads the columns by
 * name. The slots build their own specs, so they depend on no order.
 */
#include "model/CameraSpec.h"

#include <QtTest>

namespace {

// Only the size varies. The description is derived from it, so 640 and 480 give "640x480", while
// the angles are fixed so that a lookup can be checked against known values.
CameraSpec::Resolution makeResolution(int width, int height)
{
    CameraSpec::Resolution resolution;
    resolution.description = QStringLiteral("%1x%2").arg(width).arg(height);
    resolution.width = width;
    resolution.height = height;
    resolution.depressionAngleMin = -10.0;
    resolution.depressionAngleMax = 80.0;
    resolution.viewAngleMin = 3.5;
    resolution.viewAngleMax = 95.0;
    return resolution;
}

} // namespace

class tst_CameraSpec : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const CameraSpec spec;
        QCOMPARE(spec.id(), 0);
        QVERIFY(spec.model().isEmpty());
        QCOMPARE(spec.type(), 0);
        QVERIFY(spec.vendor().isEmpty());
        QVERIFY(!spec.dayNight());
        QVERIFY(!spec.autoFlip());
        QCOMPARE(spec.resolutionCount(), 0);

        const CameraSpec::Resolution resolution;
        QVERIFY(!resolution.isDefault);
        QVERIFY(resolution.description.isEmpty());
        QCOMPARE(resolution.width, 0);
        QCOMPARE(resolution.viewAngleMax, 0.0);
    }

    void resolutionByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("width");
        // Where nothing is found, 7 is the width the test stored in the output beforehand, so the
        // row also proves that a failed lookup leaves the output alone. With two resolutions,
        // index 2 is the first one past the end.
        QTest::newRow("negative") << -1 << false << 7;
        QTest::newRow("first") << 0 << true << 640;
        QTest::newRow("last") << 1 << true << 1920;
        QTest::newRow("count") << 2 << false << 7;
    }

    void resolutionByIndex()
    {
        QFETCH(int, index);
        QFETCH(bool, found);
        QFETCH(int, width);
        CameraSpec spec;
        spec.addResolution(makeResolution(640, 480));
        spec.addResolution(makeResolution(1920, 1080));
        CameraSpec::Resolution out;
        // Neither resolution is 7 wide, so an untouched output cannot pass for a filled one.
        out.width = 7;
        QCOMPARE(spec.resolution(index, &out), found);
        QCOMPARE(out.width, width);
        if (found) {
            QCOMPARE(out.description, QStringLiteral("%1x%2").arg(width).arg(out.height));
            QCOMPARE(out.depressionAngleMin, -10.0);
            QCOMPARE(out.viewAngleMax, 95.0);
        }
    }

    void copiesAreIndependent()
    {
        CameraSpec original;
        original.setId(3);
        original.setModel(QStringLiteral("A"));
        original.addResolution(makeResolution(640, 480));
        // Both a setter and a growing list are tried on the copy, because a shared list would show
        // up as a second resolution in the original.
        CameraSpec copy = original;
        copy.setModel(QStringLiteral("B"));
        copy.addResolution(makeResolution(320, 240));
        QCOMPARE(original.model(), QStringLiteral("A"));
        QCOMPARE(original.resolutionCount(), 1);
        QCOMPARE(copy.id(), 3);
        QCOMPARE(copy.resolutionCount(), 2);
    }

    void typeTables_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("designId");
        QTest::addColumn<int>("typeBack");
        QTest::newRow("box") << 0 << "Box"
                             << "Camera::Basic" << 0;
        QTest::newRow("ptz") << 1 << "PTZ"
                             << "Camera::Cylinder" << 1;
        QTest::newRow("dome") << 2 << "Dome"
                              << "Camera::Dome" << 2;
        QTest::newRow("360") << 3 << "360 degree View"
                             << "Camera::Fisheye" << 3;
        // Numbers outside 0 to 3 share the name "Unknown", which maps back to 0, so the round trip
        // turns 4 into 0.
        QTest::newRow("4") << 4 << "Unknown"
                           << "Camera::Basic" << 0;
        QTest::newRow("negative") << -1 << "Unknown"
                                  << "Camera::Basic" << 0;
    }

    void typeTables()
    {
        QFETCH(int, type);
        QFETCH(QString, displayName);
        QFETCH(QString, designId);
        QFETCH(int, typeBack);
        QCOMPARE(CameraSpec::typeToDisplayName(type), displayName);
        QCOMPARE(CameraSpec::typeToDesignId(type), designId);
        QCOMPARE(CameraSpec::displayNameToType(displayName), typeBack);
    }

    void displayNameIsCaseSensitive()
    {
        // A name without an exact match gives 0, which is also the number of "Box"; the result
        // alone cannot tell the two apart.
        QCOMPARE(CameraSpec::displayNameToType(QStringLiteral("dome")), 0);
        QCOMPARE(CameraSpec::displayNameToType(QStringLiteral("ptz")), 0);
        QCOMPARE(CameraSpec::displayNameToType(QString()), 0);
    }
};

QTEST_GUILESS_MAIN(tst_CameraSpec)
#include "tst_CameraSpec.moc"
