/*
 * Works out by hand the distance, height and pixel density that ExtIfCameraSubjectInfo3d should
 * report for a placed camera, and compares them with what it returns. A row builds a fresh chain
 * of document, catalogue items, master and camera, then sets the unit on the document and the
 * optics on the camera before it reads the figures. The figures thus draw on several levels:
 * lengths and angles from the camera, image width from the catalogue, the unit from the document.
 * A second test takes away one part of that chain at a time and expects an invalid object whose
 * three figures are 0.
 */
#include "model/ExtIfCameraSubjectInfo3d.h"

#include "model/CameraSpec.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrBundleBase.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"

#include <QtTest>

#include <cmath>

namespace {

// Feet in a metre, 1 / 0.3048. Lengths are multiplied by it and the density is divided by it.
constexpr double kFeet = 3.280839895013123;
// The row for a camera missing from the catalogue uses 7, so this id must stay different from
// that.
constexpr int kCatalogueCameraId = 42;
// The component that place() asks the master for; it can take members only if it also casts to
// ExtPrBundleBase.
constexpr int kBundle3dTypeId = 1;

// A catalogue camera with three resolutions, 1280, 1920 and 1000 pixels wide.
CameraSpec catalogueCamera()
{
    CameraSpec spec;
    spec.setId(kCatalogueCameraId);
    spec.setModel(QStringLiteral("NX-100"));
    spec.setType(2);
    // The order matters: the rows name a resolution by its index here, so 0 is 1280 wide, 1 is
    // 1920 and 2 is 1000.
    const QList<QPair<int, int>> sizes{{1280, 720}, {1920, 1080}, {1000, 750}};
    for (const auto &size : sizes) {
        CameraSpec::Resolution resolution;
        resolution.description = QStringLiteral("%1x%2").arg(size.first).arg(size.second);
        resolution.width = size.first;
        resolution.height = size.second;
        // The rows are not held to these view angles: setUpCamera gives the camera its own range
        // of 0 to 180, and one row uses 120.
        resolution.viewAngleMin = 3.2;
        resolution.viewAngleMax = 60.4;
        resolution.depressionAngleMin = -90.0;
        resolution.depressionAngleMax = 90.0;
        spec.addResolution(resolution);
    }
    return spec;
}

// The level that makeLayout leaves out. The enum is scoped because Broken puts the names
// NoDocument and NoCatalogue into the namespace itself.
enum class Gap { None, NoDocument, NoCatalogue };

// The ways an object fails to be a placed camera of a layout.
enum Broken { NullObject, NoSettings, NoPlacement, PartOfCamera, NoDocument, NoCatalogue };

// The level chain of an open layout, with one placed camera below the master level. The camera
// comes last, so that it is destroyed before the levels that its parent link points at.
struct Layout
{
    // Null under Gap::NoDocument, as items is under Gap::NoCatalogue; master and camera are made
    // in each case.
    QSharedPointer<TrunkExtObject> document;
    QSharedPointer<TrunkExtObject> items;
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<BundleExtObject> camera;
};

// Into the master's bundle of placed objects where the master has one; otherwise the parent
// link that such a bundle would give the object.
void place(TrunkExtObject &master, const QSharedPointer<BundleExtObject> &object)
{
    // Looks at the master's own components only, so a bundle further up the chain cannot take the
    // object by mistake.
    const auto bundle = qSharedPointerDynamicCast<ExtPrBundleBase>(
        master.search(kBundle3dTypeId, 0, SearchOwnOnly));
    if (bundle)
        bundle->addMember(object);
    else
        object->setParentSearcher(&master);
}

// Makes an object with just the listed components. An empty list gives a bare one, which the
// camera part in invalidObject needs.
QSharedPointer<BundleExtObject> placedObject(std::initializer_list<int> componentTypeIds)
{
    auto object = ExtObjectBuilder::createBundleExtObj(10001);
    for (int typeId : componentTypeIds)
        object->addComponent(typeId);
    return object;
}

// Builds from the top down, because each level is handed the one above it when it is created.
Layout makeLayout(Gap gap = Gap::None)
{
    Layout layout;
    if (gap != Gap::NoDocument)
        layout.document = ExtObjectBuilder::createExtObjForDocOption({});
    if (gap != Gap::NoCatalogue) {
        layout.items = ExtObjectBuilder::createExtObjForLayoutableItems(layout.document);
        // The placed camera does not refer to the 1 passed here: it is matched by the id of the
        // spec, 42, which setCameraId receives.
        ExtIfBase<ExtPrBundleLayoutable>(layout.items.data(), SearchOwnOnly)
            ->addMember(
                ExtObjectBuilderItems::createExtObjForLayoutableCamera(1, catalogueCamera()));
    }
    // Without a catalogue the master hangs directly below the document, so that only the catalogue
    // is missing and the unit can still be reached.
    layout.master = ExtObjectBuilder::createExtObjForObject3dMaster(layout.items ? layout.items
                                                                                 : layout.document);
    layout.camera = placedObject({ExtPrTransfer3d::typeId(), ExtPrCameraInfo3d::typeId()});
    place(*layout.master, layout.camera);
    return layout;
}

// Gives the placed camera its model, resolution, pivot height and settings.
void setUpCamera(BundleExtObject &camera,
                 int cameraId,
                 int resolution,
                 float pivotHeight,
                 float closeUp,
                 float depression,
                 float horizontalAngle)
{
    // Only z enters the expected figures; x and y are arbitrary.
    ExtIfBase<ExtPrTransfer3d>(&camera, SearchOwnOnly)->setWorldCenter({1.0f, 2.0f, pivotHeight});
    ExtIfBase<ExtPrCameraInfo3d> info(&camera, SearchOwnOnly);
    info->setCameraId(cameraId);
    // For index -1 value() returns a default Resolution. The test on the height then gives an
    // aspect ratio of 1 instead of a division by zero; index 1 gives 1920 / 1080, about 1.78.
    const CameraSpec::Resolution size = catalogueCamera().resolutions().value(resolution);
    info->setResolution(resolution, size.height > 0 ? float(size.width) / size.height : 1.0f);
    // Wide enough to take the ends 0 and 180 themselves.
    info->setHorizontalAngleRange(0.0f, 180.0f);
    // Comes after the range, which has to admit the angle first.
    info->setHorizontalAngle(horizontalAngle);
    info->setDepressionAngle(depression);
    // 0 stands for the untouched default: the setter would clamp it to 0.1.
    if (closeUp != 0.0f)
        info->setCloseUpDistance(closeUp);
}

// A figure that cannot be had must be exactly 0, not merely small.
bool near(double actual, double expected)
{
    if (expected == 0.0)
        return actual == 0.0;
    // The tolerance is relative, so 160 px/m may be off by 0.0016. That leaves room for the float
    // settings, whose rounding carries over into the double results.
    return std::isfinite(actual) && std::abs(actual - expected) <= 1e-5 * std::abs(expected);
}

} // namespace

class tst_ExtIfCameraSubjectInfo3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Inputs are metres and degrees in each row; only the results follow the unit. The distance is
    // the close-up distance, the height is pivot height - distance × sin(depression), and the
    // density is width / (2 tan(angle / 2) × distance). For "metres" the height is 4.5 - 6 × 0.5 =
    // 1.5; for "looking up" the negative depression adds, 2 + 4 × 0.5 = 4.
    void figures_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("cameraId");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<float>("pivotHeight");
        QTest::addColumn<float>("closeUp");
        QTest::addColumn<float>("depression");
        QTest::addColumn<float>("horizontalAngle");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("density");

        const int id = kCatalogueCameraId;
        // 1920 / (2 tan 45° × 6) = 160 px/m.
        QTest::newRow("metres") << 0 << id << 1 << 4.5f << 6.0f << 30.0f << 90.0f << 6.0 << 1.5
                                << 160.0;
        // The same camera as in "metres": 6 × 3.28084 = 19.685 and 1.5 × 3.28084 = 4.921, while
        // the density falls to 160 / 3.28084 = 48.768 pixels a foot.
        QTest::newRow("feet") << 1 << id << 1 << 4.5f << 6.0f << 30.0f << 90.0f
                              << 19.685039370078737 << 4.921259842519684 << 48.768;
        // 1280 / (2 tan 30° × 10) = 64 √3.
        QTest::newRow("default angle, level")
            << 0 << id << 0 << 2.5f << 10.0f << 0.0f << 60.0f << 10.0 << 2.5 << 110.85125168440814;
        // 1000 / (2 tan 60° × 4) = 125 / √3.
        QTest::newRow("looking up")
            << 0 << id << 2 << 2.0f << 4.0f << -30.0f << 120.0f << 4.0 << 4.0 << 72.16878364870323;
        // 1280 / (2 tan 30.2° × 5).
        QTest::newRow("as placed") << 0 << id << 0 << 3.0f << 5.0f << 17.4576038f << 60.4f << 5.0
                                   << 1.5 << 219.92601961646494;
        // Only the density needs the image width, so distance and height keep their values.
        QTest::newRow("no resolution")
            << 0 << id << -1 << 4.5f << 6.0f << 30.0f << 90.0f << 6.0 << 1.5 << 0.0;
        QTest::newRow("feet, no resolution") << 1 << id << -1 << 4.5f << 6.0f << 30.0f << 90.0f
                                             << 19.685039370078737 << 4.921259842519684 << 0.0;
        // An unknown camera id costs the density alone; the object still counts as valid.
        QTest::newRow("camera id not in catalogue")
            << 0 << 7 << 1 << 4.5f << 6.0f << 30.0f << 90.0f << 6.0 << 1.5 << 0.0;
        // With distance 0 the height is that of the pivot itself, and the density must be 0 rather
        // than the result of a division by zero.
        QTest::newRow("no close-up distance")
            << 0 << id << 1 << 4.5f << 0.0f << 30.0f << 90.0f << 0.0 << 4.5 << 0.0;
        // tan 0 is 0, so the plain formula would divide by zero here.
        QTest::newRow("horizontal angle 0")
            << 0 << id << 1 << 4.5f << 6.0f << 30.0f << 0.0f << 6.0 << 1.5 << 0.0;
        // tan 90° comes out as a huge finite double, so the plain formula would give about 1e-14.
        // near() accepts exactly 0 only, which means this end needs a case of its own in the
        // tested code.
        QTest::newRow("horizontal angle 180")
            << 0 << id << 1 << 4.5f << 6.0f << 30.0f << 180.0f << 6.0 << 1.5 << 0.0;
    }

    void figures()
    {
        QFETCH(int, unit);
        QFETCH(int, cameraId);
        QFETCH(int, resolution);
        QFETCH(float, pivotHeight);
        QFETCH(float, closeUp);
        QFETCH(float, depression);
        QFETCH(float, horizontalAngle);
        QFETCH(double, distance);
        QFETCH(double, height);
        QFETCH(double, density);

        const Layout layout = makeLayout();
        ExtIfBase<ExtPrCoefficient> scale(layout.document.data(), SearchOwnOnly);
        QVERIFY(scale->setUnitSystem(unit));
        // Confirms the factor first, so that a wrong unit fails here and not as three puzzling
        // figures below.
        QCOMPARE(scale->coefficient(), unit == ExtPrCoefficient::Feet ? kFeet : 1.0);
        setUpCamera(*layout.camera,
                    cameraId,
                    resolution,
                    pivotHeight,
                    closeUp,
                    depression,
                    horizontalAngle);

        // Takes a raw pointer; layout owns the camera and outlives this object.
        const ExtIfCameraSubjectInfo3d figures(layout.camera.data());
        QVERIFY(figures.isValid());
        // On failure 17 significant digits are printed, enough to tell any two doubles apart.
        QVERIFY2(near(figures.subjectDistance(), distance),
                 qPrintable(QString::number(figures.subjectDistance(), 'g', 17)));
        QVERIFY2(near(figures.subjectHeight(), height),
                 qPrintable(QString::number(figures.subjectHeight(), 'g', 17)));
        QVERIFY2(near(figures.pixelDensity(), density),
                 qPrintable(QString::number(figures.pixelDensity(), 'g', 17)));
    }

    void invalidObject_data()
    {
        QTest::addColumn<int>("broken");
        QTest::newRow("null object") << int(NullObject);
        QTest::newRow("no camera settings") << int(NoSettings);
        QTest::newRow("no placement") << int(NoPlacement);
        QTest::newRow("part of a camera") << int(PartOfCamera);
        QTest::newRow("no document above") << int(NoDocument);
        QTest::newRow("no catalogue above") << int(NoCatalogue);
    }

    // Starts from a camera that is complete and set up, then spoils one thing, so that a row can
    // fail for its own reason only.
    void invalidObject()
    {
        QFETCH(int, broken);
        const Layout layout = makeLayout(broken == NoDocument    ? Gap::NoDocument
                                         : broken == NoCatalogue ? Gap::NoCatalogue
                                                                 : Gap::None);
        setUpCamera(*layout.camera, kCatalogueCameraId, 1, 4.5f, 6.0f, 30.0f, 90.0f);
        // Stays the good camera in the NoDocument and NoCatalogue rows, where the fault lies in
        // the levels above it.
        QSharedPointer<BundleExtObject> object = layout.camera;
        if (broken == NullObject) {
            // Drops this reference only; layout.camera still holds the object.
            object.reset();
        } else if (broken == NoSettings || broken == NoPlacement) {
            // The object gets the component that is not missing: placement for NoSettings, camera
            // settings for NoPlacement.
            object = placedObject(
                {broken == NoSettings ? ExtPrTransfer3d::typeId() : ExtPrCameraInfo3d::typeId()});
            place(*layout.master, object);
        } else if (broken == PartOfCamera) {
            // The camera's settings and placement lie on its parent, not on the part.
            object = placedObject({});
            // The link is a raw pointer to the camera. object is declared after layout and so is
            // destroyed before it.
            object->setParentSearcher(layout.camera.data());
        }

        const ExtIfCameraSubjectInfo3d figures(object.data());
        QVERIFY(!figures.isValid());
        // QCOMPARE compares doubles relative to their size, so against 0.0 nothing but zero
        // passes.
        QCOMPARE(figures.subjectDistance(), 0.0);
        QCOMPARE(figures.subjectHeight(), 0.0);
        QCOMPARE(figures.pixelDensity(), 0.0);
    }
};

// A main function without a GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ExtIfCameraSubjectInfo3d)
#include "tst_ExtIfCameraSubjectInfo3d.moc"
