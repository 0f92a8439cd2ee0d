/*
 * Checks a component that describes a camera model and the list of resolutions it offers. Most
 * checks use a component without an owner, fill it through its setters and read it back; the copy
 * test needs two real objects. Lookups in the list must cope with any index, and the default index
 * must be usable even when no entry is flagged or the list is empty.
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrFactory.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ModelComponents.h"

#include <QtTest>

namespace {

// Sets the width and what follows from it, with a height of half the width, so 800 gives 400.
// Width, height and the upper limits are nonzero to keep such a record distinct from the empty one
// returned for a bad index.
CameraSpec::Resolution makeResolution(int width, bool isDefault)
{
    CameraSpec::Resolution resolution;
    resolution.isDefault = isDefault;
    resolution.description = QString::number(width);
    resolution.width = width;
    resolution.height = width / 2;
    resolution.depressionAngleMin = 0.0;
    resolution.depressionAngleMax = 90.0;
    resolution.viewAngleMin = 10.0;
    resolution.viewAngleMax = 100.0;
    return resolution;
}

} // namespace

class tst_ExtPrCameraSpec : public QObject
{
    Q_OBJECT

private slots:
    // The copy test adds the component by its type id, so the registration has to come first.
    void initTestCase() { registerModelComponents(); }

    void defaultsAndSetters()
    {
        ExtPrCameraSpec spec(nullptr);
        QCOMPARE(ExtPrCameraSpec::typeId(), int(ComponentTypeId::ExtPrCameraSpec));
        QCOMPARE(spec.cameraId(), 0);
        QCOMPARE(spec.cameraType(), 0);
        QVERIFY(spec.vendor().isEmpty());
        QVERIFY(!spec.dayNight());
        QVERIFY(!spec.autoFlip());
        QVERIFY(spec.resolutions().isEmpty());
        // The component offers no text accessors; its values are reached through its own methods
        // only.
        QCOMPARE(spec.accessorCount(), 0);

        spec.setCameraId(42);
        spec.setCameraType(3);
        spec.setVendor(QStringLiteral("Ostrel"));
        spec.setDayNight(true);
        spec.setAutoFlip(true);
        spec.addResolution(makeResolution(640, false));
        QCOMPARE(spec.cameraId(), 42);
        QCOMPARE(spec.cameraType(), 3);
        QCOMPARE(spec.vendor(), QStringLiteral("Ostrel"));
        QVERIFY(spec.dayNight());
        QVERIFY(spec.autoFlip());
        QCOMPARE(spec.resolutions().size(), 1);
        QCOMPARE(spec.resolutions().first().width, 640);
    }

    void resolutionOutsideListIsEmptyRecord_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("width");
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("inside") << 1 << 800;
        // Two entries are added, so index 2 is the first one outside the list.
        QTest::newRow("past the end") << 2 << 0;
    }

    void resolutionOutsideListIsEmptyRecord()
    {
        QFETCH(int, index);
        QFETCH(int, width);
        ExtPrCameraSpec spec(nullptr);
        spec.addResolution(makeResolution(640, false));
        spec.addResolution(makeResolution(800, false));
        const CameraSpec::Resolution &resolution = spec.resolution(index);
        QCOMPARE(resolution.width, width);
        // Width 0 marks the rows outside the list. There the whole record must be empty, not just
        // its width.
        if (width == 0) {
            QVERIFY(resolution.description.isEmpty());
            QCOMPARE(resolution.height, 0);
            QCOMPARE(resolution.viewAngleMax, 0.0);
            QCOMPARE(resolution.depressionAngleMax, 0.0);
        }
    }

    void defaultResolutionIndex_data()
    {
        QTest::addColumn<QList<bool>>("flags");
        QTest::addColumn<int>("index");
        // An empty list also answers 0. Passing that on to resolution() is allowed, since an index
        // outside the list gives the empty record.
        QTest::newRow("empty list") << QList<bool>{} << 0;
        QTest::newRow("none flagged") << QList<bool>{false, false} << 0;
        QTest::newRow("second flagged") << QList<bool>{false, true, false} << 1;
        // The first flagged entry wins: with entries 2 and 3 flagged the answer is 2.
        QTest::newRow("two flagged") << QList<bool>{false, false, true, true} << 2;
    }

    void defaultResolutionIndex()
    {
        QFETCH(QList<bool>, flags);
        QFETCH(int, index);
        ExtPrCameraSpec spec(nullptr);
        for (bool flag : flags)
            spec.addResolution(makeResolution(640, flag));
        QCOMPARE(spec.defaultResolutionIndex(), index);
    }

    void copyOntoAnotherObjectCopiesNothing()
    {
        BundleExtObject source(10001);
        QVERIFY(source.addComponent(ExtPrCameraSpec::typeId()));
        auto spec = qSharedPointerDynamicCast<ExtPrCameraSpec>(
            source.search(ExtPrCameraSpec::typeId(), 0, SearchOwnOnly));
        QVERIFY(spec);
        spec->setCameraId(7);
        spec->setVendor(QStringLiteral("V"));
        spec->addResolution(makeResolution(640, true));

        BundleExtObject target(10002);
        // The target receives a component of the same type, but a new one that still has its
        // defaults: id 0, no vendor and no resolutions. Code that copies an object must therefore
        // fill in these values itself.
        target.copyComponentsFrom(source);
        auto copied = qSharedPointerDynamicCast<ExtPrCameraSpec>(
            target.search(ExtPrCameraSpec::typeId(), 0, SearchOwnOnly));
        QVERIFY(copied);
        // Makes sure that the two objects do not share one component, in which case the source's
        // values would show up here.
        QVERIFY(copied != spec);
        QCOMPARE(copied->cameraId(), 0);
        QVERIFY(copied->vendor().isEmpty());
        QVERIFY(copied->resolutions().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrCameraSpec)
#include "tst_ExtPrCameraSpec.moc"
