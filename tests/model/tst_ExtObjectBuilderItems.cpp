/*
 * Checks the objects that ExtObjectBuilderItems puts together: a camera item, an item of a fixed
 * kind and an object placed in 3D. Each test calls one create function, then takes the components
 * out again with ownComponent() and compares them with what was passed in. The exact list of
 * component ids is checked as well, so an added or dropped component fails a test. makeSpec() and
 * makeResolution() supply camera data whose values are easy to tell apart.
 */
#include "framework/BundleExtObject.h"
#include "model/CameraSpec.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/mesh/Geometry3d.h"

#include <QtTest>

#include <memory>

namespace {

// Null when the search finds nothing or finds an object that is not a T. Tests that use the result
// at once rely on the component being there.
template<class T>
QSharedPointer<T> ownComponent(const QSharedPointer<BundleExtObject> &item)
{
    return qSharedPointerDynamicCast<T>(item->search(T::typeId(), 0, SearchOwnOnly));
}

// The scale makes the angles of each resolution distinct: 0.5 gives -5 to 40 and 2.5 to 47.5,
// where 1.0 gives -10 to 80 and 5 to 95. An angle copied from the wrong entry or into the wrong
// member then shows.
CameraSpec::Resolution makeResolution(int width, int height, bool isDefault, double scale)
{
    CameraSpec::Resolution resolution;
    resolution.isDefault = isDefault;
    resolution.description = QStringLiteral("%1x%2").arg(width).arg(height);
    resolution.width = width;
    resolution.height = height;
    resolution.depressionAngleMin = -10.0 * scale;
    resolution.depressionAngleMax = 80.0 * scale;
    resolution.viewAngleMin = 5.0 * scale;
    resolution.viewAngleMax = 95.0 * scale;
    return resolution;
}

// The two flags get opposite values so that a swap is noticed, and the model name carries the id.
// The list of resolutions stays empty until a test adds to it.
CameraSpec makeSpec(int id, int type)
{
    CameraSpec spec;
    spec.setId(id);
    spec.setModel(QStringLiteral("Model-%1").arg(id));
    spec.setType(type);
    spec.setVendor(QStringLiteral("Ostrel"));
    spec.setDayNight(true);
    spec.setAutoFlip(false);
    return spec;
}

} // namespace

class tst_ExtObjectBuilderItems : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test asks the builder for an object made of model components.
    void initTestCase() { registerModelComponents(); }

    void cameraItemTypeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("modelType");
        QTest::addColumn<QString>("design");
        // QtTest turns a plain literal streamed into a row into a QString, so "Box" fits the
        // modelType column.
        QTest::newRow("box") << 0 << "Box" << QStringLiteral("Camera::Basic");
        QTest::newRow("ptz") << 1 << "PTZ" << QStringLiteral("Camera::Cylinder");
        QTest::newRow("dome") << 2 << "Dome" << QStringLiteral("Camera::Dome");
        QTest::newRow("360") << 3 << "360 degree View" << QStringLiteral("Camera::Fisheye");
        // Codes on both sides of the known range 0 to 3 fall back to the name "Unknown" and the
        // design of the box camera.
        QTest::newRow("unknown code") << 4 << "Unknown" << QStringLiteral("Camera::Basic");
        QTest::newRow("negative code") << -1 << "Unknown" << QStringLiteral("Camera::Basic");
    }

    void cameraItemTypeTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, modelType);
        QFETCH(QString, design);

        const auto item = ExtObjectBuilderItems::createExtObjForLayoutableCamera(7,
                                                                                 makeSpec(9, type));
        const auto layoutable = ownComponent<ExtPrLayoutable>(item);
        const auto cameraSpec = ownComponent<ExtPrCameraSpec>(item);
        // Stops the test here if a component is absent, before the pointers are used below.
        QVERIFY(layoutable && cameraSpec);
        QCOMPARE(layoutable->modelType(), modelType);
        QCOMPARE(layoutable->design(), design);
        QCOMPARE(layoutable->layoutableType(), int(ExtPrLayoutable::TypeCamera));
        // The code itself is kept, also where the display name loses it.
        QCOMPARE(cameraSpec->cameraType(), type);
    }

    void cameraItemValues()
    {
        // The default resolution is the second of three. An index that merely stayed at 0, or
        // pointed at the last entry, would not pass.
        CameraSpec spec = makeSpec(42, 2);
        const QList<CameraSpec::Resolution> resolutions = {makeResolution(640, 360, false, 1.0),
                                                           makeResolution(1920, 1080, true, 0.5),
                                                           makeResolution(320, 180, false, 0.25)};
        for (const CameraSpec::Resolution &resolution : resolutions)
            spec.addResolution(resolution);

        // Object id 17 and camera id 42 differ, so the checks below can tell which of the two
        // ended up where.
        const auto item = ExtObjectBuilderItems::createExtObjForLayoutableCamera(17, spec);
        QCOMPARE(item->id(), 17);
        // The builder leaves the new item without a parent; placing it in a tree is up to the
        // caller.
        QVERIFY(!item->parentSearcher());
        // The ids come sorted and are compared as a list, so the expected ones must be written in
        // ascending order. The same holds for the other tests that do this.
        QCOMPARE(item->components().sortedTypeIds(),
                 QList<int>({ExtPrLayoutable::typeId(), ExtPrCameraSpec::typeId()}));

        const auto layoutable = ownComponent<ExtPrLayoutable>(item);
        QCOMPARE(layoutable->modelName(), QStringLiteral("Model-42"));

        const auto cameraSpec = ownComponent<ExtPrCameraSpec>(item);
        QCOMPARE(cameraSpec->cameraId(), 42);
        QCOMPARE(cameraSpec->vendor(), QStringLiteral("Ostrel"));
        QVERIFY(cameraSpec->dayNight());
        QVERIFY(!cameraSpec->autoFlip());
        // Derived from the isDefault mark of the entry, which is set at index 1.
        QCOMPARE(cameraSpec->defaultResolutionIndex(), 1);
        QCOMPARE(cameraSpec->resolutions().size(), resolutions.size());
        // Entries must keep the order in which they were added, as they are compared by index.
        for (int i = 0; i < resolutions.size(); ++i) {
            const CameraSpec::Resolution &got = cameraSpec->resolution(i);
            const CameraSpec::Resolution &want = resolutions.at(i);
            QCOMPARE(got.isDefault, want.isDefault);
            QCOMPARE(got.description, want.description);
            QCOMPARE(got.width, want.width);
            QCOMPARE(got.height, want.height);
            QCOMPARE(got.depressionAngleMin, want.depressionAngleMin);
            QCOMPARE(got.depressionAngleMax, want.depressionAngleMax);
            QCOMPARE(got.viewAngleMin, want.viewAngleMin);
            QCOMPARE(got.viewAngleMax, want.viewAngleMax);
        }
    }

    void cameraWithoutResolutions()
    {
        // Camera id 0 and type 0 are ordinary values here and must not be taken for missing ones.
        const auto item = ExtObjectBuilderItems::createExtObjForLayoutableCamera(3, makeSpec(0, 0));
        const auto cameraSpec = ownComponent<ExtPrCameraSpec>(item);
        QCOMPARE(cameraSpec->cameraId(), 0);
        QVERIFY(cameraSpec->resolutions().isEmpty());
        // With an empty list the index is still 0, so it does not promise that an entry exists;
        // check the list before using it.
        QCOMPARE(cameraSpec->defaultResolutionIndex(), 0);
    }

    void fixedKindItem()
    {
        const auto item = ExtObjectBuilderItems::createExtObjForLayoutableItem(
            12,
            QStringLiteral("Truck"),
            QStringLiteral("Car"),
            ExtPrLayoutable::TypeVehiclesAndSolids,
            QStringLiteral("Object::CarTruck"));
        QCOMPARE(item->id(), 12);
        QVERIFY(!item->parentSearcher());
        // Unlike a camera, such an item carries no ExtPrCameraSpec.
        QCOMPARE(item->components().sortedTypeIds(), QList<int>({ExtPrLayoutable::typeId()}));

        const auto layoutable = ownComponent<ExtPrLayoutable>(item);
        QCOMPARE(layoutable->modelName(), QStringLiteral("Truck"));
        QCOMPARE(layoutable->modelType(), QStringLiteral("Car"));
        // Compared with the bare number although the constant was passed in: this ties
        // TypeVehiclesAndSolids to 3, and renumbering the enum fails here.
        QCOMPARE(layoutable->layoutableType(), 3);
        QCOMPARE(layoutable->design(), QStringLiteral("Object::CarTruck"));
    }

    void placedObject()
    {
        ExtPrGeometries3d::Parts parts;
        parts.push_back(std::make_unique<Geometry3d>("BasicCube", Qt::red));
        parts.push_back(std::make_unique<Geometry3d>("BasicSphere", Qt::blue));
        // Must be read before the move below, which hands the parts to the object. The raw address
        // stays valid because the Geometry3d itself is not moved, just its owner.
        const Geometry3d *first = parts.front().get();
        const QVector3D center(0, 0, -0.5f);

        const auto object = ExtObjectBuilderItems::createExtObjForObject3d(10001,
                                                                           QStringLiteral("Thing"),
                                                                           QStringLiteral(
                                                                               "Object::BasicCube"),
                                                                           center,
                                                                           std::move(parts));
        QCOMPARE(object->id(), 10001);
        QVERIFY(!object->parentSearcher());
        QCOMPARE(object->components().sortedTypeIds(),
                 QList<int>({ExtPrCommon3d::typeId(),
                             ExtPrTransfer3d::typeId(),
                             ExtPrGeometries3d::typeId(),
                             ExtPrRelationship3d::typeId()}));

        const auto common = ownComponent<ExtPrCommon3d>(object);
        QCOMPARE(common->name(), QStringLiteral("Thing"));
        QCOMPARE(common->objectType(), int(ExtPrCommon3d::TypeUnspecified));

        const auto geometries = ownComponent<ExtPrGeometries3d>(object);
        QCOMPARE(geometries->objectType(), QStringLiteral("Object::BasicCube"));
        QCOMPARE(int(geometries->geometries().size()), 2);
        // The same address proves that the object took over the given parts in their order and
        // made no copies.
        QCOMPARE(geometries->geometries().front().get(), first);
        // No corners were passed in, so they must have been worked out while the object was built.
        QVERIFY(!geometries->cornerOnCube().isEmpty());

        const auto transfer = ownComponent<ExtPrTransfer3d>(object);
        QCOMPARE(transfer->center(), center);
        QCOMPARE(transfer->translate(), QVector3D(0, 0, 0));
        // With no parent, no translation and a scale of 1, the centre in the world is the given
        // centre (0, 0, -0.5).
        QCOMPARE(transfer->worldCenter(), center);
        QCOMPARE(transfer->scale(), QVector3D(1, 1, 1));

        QCOMPARE(ownComponent<ExtPrRelationship3d>(object)->flags(),
                 int(ExtPrRelationship3d::InheritAll));
    }
};

// The tests open no window, so an application object without GUI is enough.
QTEST_GUILESS_MAIN(tst_ExtObjectBuilderItems)
#include "tst_ExtObjectBuilderItems.moc"
