/*
 * Drives the 3D camera operator against camera scenes built from four named designs and checks
 * what ends up in the stored settings and in the scene nodes. Most tests bind an operator to a
 * scene, take a text snapshot of the scene state, call a setter and compare the settings, the
 * changed nodes and a second snapshot. Angle and distance setters take their argument by
 * reference: the request goes in and the part that could not be applied comes back. Scenes are
 * local to a test, while the registrations, the application option object and the undo history are
 * shared by the whole run.
 */
#include "CameraScene.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using History = ExtPrHistoryRequest;

// Lets a resolution travel through a QVariant, which the test table column of this type and its
// QFETCH need. The macro has to stand at global scope, so it cannot move into the namespace below.
Q_DECLARE_METATYPE(CameraSpec::Resolution)

namespace {

// Rows carry these values as plain int, which QtTest can store without registering the enum. Both
// switches below must cover a new entry, because their default branches treat an unlisted number
// as CloseUp.
enum Setter {
    Direction,
    Depression,
    Horizontal,
    Vertical,
    FittedHorizontal,
    FittedVertical,
    CloseUp
};

// The value is passed on by reference, so the caller reads the remainder from the variable that
// held the request. Asking for a horizontal angle of 170 with a limit of 150 returns false and
// leaves 20 in value.
bool apply(ExtIfCameraInfoOperator3d &op, int setter, float &value)
{
    switch (setter) {
    case Direction:
        return op.setInstallationDirection(value);
    case Depression:
        return op.setDepressionAngle(value);
    case Horizontal:
        return op.applyHorizontalAngle(value);
    case Vertical:
        return op.applyVerticalAngle(value);
    case FittedHorizontal:
        return op.setHorizontalAngle(value);
    case FittedVertical:
        return op.setVerticalAngle(value);
    default:
        return op.setCloseUpDistance(value);
    }
}

// A plain setter and its fitted counterpart write the same stored angle, so they share a case
// here. This reads the setting itself and says nothing about the nodes, which the tests check
// separately.
float storedBy(const ExtPrCameraInfo3d &info, int setter)
{
    switch (setter) {
    case Direction:
        return info.installationDirection();
    case Depression:
        return info.depressionAngle();
    case Horizontal:
    case FittedHorizontal:
        return info.horizontalAngle();
    case Vertical:
    case FittedVertical:
        return info.verticalAngle();
    default:
        return info.closeUpDistance();
    }
}

// 2·atan(tan(angle / 2) · factor) in degrees.
float across(double angle, double factor)
{
    // Dividing by 360 halves the angle and converts it to radians in one step. For 60 degrees and
    // a factor of 720/1280 this gives tan 30 = 0.577, times 0.5625 = 0.325, and an angle of about
    // 35.98 degrees.
    const double pi = 3.14159265358979323846;
    return float(2.0 * std::atan(std::tan(angle * pi / 360.0) * factor) * 180.0 / pi);
}

// Width over height, about 1.778. Multiplying by it in across() turns a vertical angle into the
// horizontal one, and its reciprocal goes the other way. It has to match the size of resolution 0
// in the scene, which resolutionChoice checks.
constexpr float kAspect = 1280.0f / 720.0f;
constexpr float kPi = 3.14159265f;

bool fuzzy(float a, float b)
{
    // The tolerance is relative to the expected value b but never drops below 1e-4, so an expected
    // remainder of 0 can still be compared. At b = 60 it is 0.006. A NaN in either argument makes
    // the comparison false, so the check fails.
    return std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b));
}

} // namespace

// QtTest runs the private slots in declaration order on one object, and a slot ending in _data
// fills the table for the slot of the same name without that ending. Column names and types there
// must match the QFETCH lines of the test, which look them up at run time.
class tst_ExtIfCameraInfoOperator3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        // Kept in a member so that the object outlives this function and stays alive for all the
        // tests.
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // Counterpart of the registration in initTestCase, which fills this singleton. It runs once
    // after the last test, so the designs remain available to every scene built before that.
    void cleanupTestCase() { Object3dFactory::destroyInstance(); }

    // QtTest calls this before each table row as well as before each test, so undo steps recorded
    // by one row cannot be reached by the undo in the next.
    void init() { History::clearAllRecord(true); }

    void bindFindsTheNamedNodes_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("fisheye");

        QTest::newRow("basic") << "Camera::Basic" << false;
        QTest::newRow("dome") << "Camera::Dome" << false;
        QTest::newRow("cylinder") << "Camera::Cylinder" << false;
        QTest::newRow("fisheye") << "Camera::Fisheye" << true;
    }

    void bindFindsTheNamedNodes()
    {
        QFETCH(QString, design);
        QFETCH(bool, fisheye);

        const CameraScene scene(design);
        QVERIFY(scene.camera);
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        QVERIFY(op.isValid());
        QVERIFY(!op.isInvalid());
        QCOMPARE(op.isFisheye(), fisheye);
        QCOMPARE(op.component(), scene.info.data());

        // Walks the expected node names and asks for three things: the node exists, its geometry
        // component carries the same name, and the operator counts its id as its own. The root is
        // exempt from the geometry check, and the hemisphere must be absent unless the design is a
        // fisheye.
        for (const QString &name : CameraScene::nodeNames()) {
            ExtObject *node = scene.node(name);
            if (name == QLatin1String("Fisheye") && !fisheye) {
                QVERIFY(!node);
                continue;
            }
            QVERIFY2(node, qPrintable(name));
            if (name != QLatin1String("camera")) {
                QCOMPARE(CameraScene::own<ExtPrGeometries3d>(node)->objectType(), name);
            }
            QVERIFY2(op.ownsObjectId(node->id()), qPrintable(name));
        }
        // The null object standing in for the hemisphere has id 0; it is no part.
        QVERIFY(!op.ownsObjectId(0));
        // The offset is meant to land beyond the ids used by this camera's nodes. It would have to
        // grow if a design ever reached a hundred nodes.
        QVERIFY(!op.ownsObjectId(scene.camera->id() + 100));
        // QColor equality includes the alpha channel, so the half transparency is part of what is
        // expected and not just the hue.
        QColor field("#f5c400");
        field.setAlphaF(0.5);
        QCOMPARE(op.fieldOfViewColor(), field);

        // Taken before unbinding so that the refused setters further down can be shown to leave
        // the scene untouched, not merely to return false.
        const QString before = scene.stateText();
        op.unbind();
        QVERIFY(op.isInvalid());
        QVERIFY(!op.component());
        QVERIFY(!op.isFisheye());
        QVERIFY(!op.ownsObjectId(scene.camera->id()));
        // An unbound operator answers with neutral values: identity matrices, a zero up axis, and
        // 0 from setPosition, which returns nonzero when it moves a bound camera.
        QCOMPARE(op.fieldOfViewMatrix(), QMatrix4x4());
        QCOMPARE(op.fisheyeMatrix(), QMatrix4x4());
        QCOMPARE(op.upAxis(), QVector3D(0, 0, 0));
        float value = 33.0f;
        QVERIFY(!op.setDepressionAngle(value));
        QVERIFY(!op.setBodyScale(2.0f));
        QVERIFY(!op.setResolutionIndex(0, nullptr));
        QCOMPARE(op.setPosition(QVector3D(1, 1, 1)), 0);
        QCOMPARE(scene.stateText(), before);

        // Binding the same camera again must restore the full state, including the fisheye flag
        // that unbind() cleared.
        op.bind(scene.camera.data(), SearchOwnOnly);
        QVERIFY(op.isValid());
        QCOMPARE(op.isFisheye(), fisheye);
    }

    void bindFailsWithoutARequiredPart_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("removed");

        // An empty holder is the signal to bind a plain bundle in place of the camera. The other
        // rows name the parent node and the child to take out of it.
        QTest::newRow("no camera settings") << "Camera::Basic" << QString() << QString();
        QTest::newRow("no flat field of view") << "Camera::Basic"
                                               << "Depression"
                                               << "FlatFieldOfView";
        QTest::newRow("no body") << "Camera::Dome"
                                 << "camera"
                                 << "Body";
        QTest::newRow("no pan node") << "Camera::Fisheye"
                                     << "camera"
                                     << "HorizontalDirection";
    }

    void bindFailsWithoutARequiredPart()
    {
        QFETCH(QString, design);
        QFETCH(QString, holder);
        QFETCH(QString, removed);

        const CameraScene scene(design);
        // A shared pointer keeps whichever object is chosen alive while the operator holds its raw
        // pointer.
        QSharedPointer<BundleExtObject> bound = scene.camera;
        if (holder.isEmpty()) {
            bound = ExtObjectBuilder::createBundleExtObj(1);
        } else {
            // The id is read first because the node can no longer be looked up by name once it has
            // been removed from its parent.
            const int id = scene.node(removed)->id();
            CameraScene::own<ExtPrBundle3d>(scene.node(holder))->removeMember(id);
        }
        const ExtIfCameraInfoOperator3d op(bound.data());
        QVERIFY(op.isInvalid());
        // Binding is all or nothing: one absent part leaves the operator without even the root id
        // it was given.
        QVERIFY(!op.ownsObjectId(bound->id()));
        QCOMPARE(op.fieldOfViewMatrix(), QMatrix4x4());
        QCOMPARE(op.upAxis(), QVector3D(0, 0, 0));

        QVERIFY(ExtIfCameraInfoOperator3d(nullptr).isInvalid());
    }

    // Which node takes which turn or size when each setter runs, with result and remainder.
    void settersMoveTheirNodes_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("setter");
        QTest::addColumn<float>("request");
        QTest::addColumn<bool>("result");
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("remainder");
        QTest::addColumn<QStringList>("changed");

        const QString basic = QStringLiteral("Camera::Basic");
        // The order matters, since QStringList equality compares position by position with the
        // list from changedNodes(). The hemisphere is therefore appended after the two fields in
        // the fisheye row.
        const QStringList fields{"NormalFieldOfView", "FlatFieldOfView"};
        QTest::newRow("direction turns the camera object")
            << basic << int(Direction) << 30.0f << true << 30.0f << 0.0f << QStringList{"camera"};
        // Wrapping counts as an altered request, so the result is false, yet nothing is left over:
        // 200 - 360 = -160 is the same direction and the remainder is 0. The next row fixes that
        // -180 itself is accepted unwrapped.
        QTest::newRow("direction above 180 is wrapped")
            << basic << int(Direction) << 200.0f << false << -160.0f << 0.0f
            << QStringList{"camera"};
        QTest::newRow("direction -180 is taken as it is")
            << "Camera::Dome" << int(Direction) << -180.0f << true << -180.0f << 0.0f
            << QStringList{"camera"};
        QTest::newRow("depression tilts its node") << basic << int(Depression) << 20.0f << true
                                                   << 20.0f << 0.0f << QStringList{"Depression"};
        QTest::newRow("horizontal angle sizes both fields")
            << basic << int(Horizontal) << 80.0f << true << 80.0f << 0.0f << fields;
        QTest::newRow("horizontal angle above the range")
            << basic << int(Horizontal) << 170.0f << false << 150.0f << 20.0f << fields;
        // Until a resolution is chosen there is no aspect to fit to, so the fitted setter is
        // expected to give the same result as the plain one in the row above: 150 stored and 20
        // left over.
        QTest::newRow("fitted horizontal angle without a resolution")
            << basic << int(FittedHorizontal) << 170.0f << false << 150.0f << 20.0f << fields;
        QTest::newRow("vertical angle sizes both fields")
            << "Camera::Cylinder" << int(Vertical) << 40.0f << true << 40.0f << 0.0f << fields;
        // Remainders are signed as request minus stored value. Raising 0.05 to the minimum of 0.1
        // leaves -0.05.
        QTest::newRow("close-up below the range")
            << basic << int(CloseUp) << 0.05f << false << 0.1f << 0.05f - 0.1f << fields;
        QTest::newRow("close-up sizes the hemisphere")
            << "Camera::Fisheye" << int(CloseUp) << 8.0f << true << 8.0f << 0.0f
            << (fields + QStringList{"Fisheye"});
        QTest::newRow("close-up at its value changes nothing")
            << basic << int(CloseUp) << 5.0f << true << 5.0f << 0.0f << QStringList();
    }

    void settersMoveTheirNodes()
    {
        QFETCH(QString, design);
        QFETCH(int, setter);
        QFETCH(float, request);
        QFETCH(bool, result);
        QFETCH(float, stored);
        QFETCH(float, remainder);
        QFETCH(QStringList, changed);

        const CameraScene scene(design);
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        // Checks the starting point, so that a mismatch found after the setter can be blamed on
        // the setter and not on the way the scene was built.
        QCOMPARE(scene.nodesOutOfStep(), QString());
        QSignalSpy spy(scene.master.data(), &SignalReceiver::relaySignalToParent);
        const QString before = scene.stateText();

        float value = request;
        QCOMPARE(apply(op, setter, value), result);
        QCOMPARE(storedBy(*scene.info, setter), stored);
        QVERIFY2(fuzzy(value, remainder), qPrintable(QString::number(double(value))));
        QCOMPARE(CameraScene::changedNodes(before, scene.stateText()), changed);
        QCOMPARE(scene.nodesOutOfStep(), QString());
        // Ties notification to change in both directions: a setter that alters a node must signal,
        // and one that alters nothing must stay silent. The number of signals is left open.
        QCOMPARE(spy.isEmpty(), changed.isEmpty());
    }

    void matricesFollowTheNodes()
    {
        const CameraScene scene(QStringLiteral("Camera::Fisheye"));
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        QVERIFY(op.setPosition(QVector3D(1, 2, 3)) != 0);
        // One variable serves both calls, so it is assigned again before the second: the first
        // setter has overwritten it with its remainder.
        float value = 90.0f;
        op.setInstallationDirection(value);
        value = 30.0f;
        op.setDepressionAngle(value);

        const QMatrix4x4 field = op.fieldOfViewMatrix();
        // The local origin is the tip of the field of view and must land on the camera position.
        // Local x = 1 is the far face, and local y = 0.5 is half its width.
        QVERIFY(CameraScene::near(field.map(QVector3D(0, 0, 0)), QVector3D(1, 2, 3)));
        // The far face's centre: 5 along the view axis, turned to +y and tilted down by 30.
        const QVector3D lookAt(1.0f, 2.0f + 5.0f * std::cos(kPi / 6), 3.0f - 2.5f);
        QVERIFY(CameraScene::near(field.map(QVector3D(1, 0, 0)), lookAt));
        // The far face spans the horizontal angle across the view axis, level.
        const float halfWidth = 5.0f * std::tan(kPi / 6);
        QVERIFY(CameraScene::near(field.map(QVector3D(1, 0.5f, 0)),
                                  lookAt + QVector3D(-halfWidth, 0, 0)));

        // The hemisphere turns with the camera object, not with the tilt.
        const QMatrix4x4 fisheye = op.fisheyeMatrix();
        QVERIFY(CameraScene::near(fisheye.map(QVector3D(0, 0, 0)), QVector3D(1, 2, 3)));
        QVERIFY(CameraScene::near(fisheye.map(QVector3D(1, 0, 0)), QVector3D(1, 7, 3)));
        QVERIFY(CameraScene::near(op.upAxis(), QVector3D(0, 0, 1)));
    }

    void facingFace_data()
    {
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<int>("face");
        QTest::addColumn<QVector3D>("normal");

        QTest::newRow("from above")
            << QVector3D(0, 0, 20) << QVector3D(0, 1, 0) << true << 6 << QVector3D(0, 0, 1);
        QTest::newRow("from a side")
            << QVector3D(0, -20, 3) << QVector3D(0, 0, 1) << true << 1 << QVector3D(0, -1, 0);
        // The unbound row expects face 8, outside the faces named by the bound rows, and the
        // caller's plane variables left at the 7s they were filled with.
        QTest::newRow("unbound") << QVector3D(0, 0, 20) << QVector3D(0, 1, 0) << false << 8
                                 << QVector3D(7, 7, 7);
    }

    void facingFace()
    {
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, up);
        QFETCH(bool, bound);
        QFETCH(int, face);
        QFETCH(QVector3D, normal);

        const CameraScene scene;
        ExtIfCameraInfoOperator3d op(bound ? scene.camera.data() : nullptr);
        op.setPosition(QVector3D(0, 0, 3));
        ExtPr3dView view(nullptr);
        // The view looks at (0, 0, 3), the point the camera was just moved to, so the eye position
        // alone decides which face is turned towards the viewer.
        QVERIFY(view.setAll(45, eye, QVector3D(0, 0, 3), up, 1.0, 0.1, 1000));
        QVector3D planeNormal(7, 7, 7);
        double planeDistance = 7;
        QCOMPARE(op.facingFace(view.viewRotMatrix(), planeNormal, planeDistance), face);
        // The normal is scaled to unit length before comparing, so the test fixes its direction
        // but not its length. Unbound output is compared raw because it must be the untouched 7s.
        QVERIFY2(CameraScene::near(bound ? planeNormal.normalized() : planeNormal, normal),
                 qPrintable(CameraScene::vectorText(planeNormal)));
        QCOMPARE(planeDistance, bound ? 0.0 : 7.0);
    }

    void bodyScale_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<float>("factor");
        QTest::addColumn<bool>("result");

        QTest::newRow("zero") << "Camera::Basic" << 0.0f << false;
        QTest::newRow("negative") << "Camera::Dome" << -1.0f << false;
        // NaN compares false with everything, so a check written as factor <= 0 would let it
        // through. This row holds the setter to refusing it.
        QTest::newRow("not a number")
            << "Camera::Dome" << std::numeric_limits<float>::quiet_NaN() << false;
        QTest::newRow("double") << "Camera::Dome" << 2.0f << true;
    }

    void bodyScale()
    {
        QFETCH(QString, design);
        QFETCH(float, factor);
        QFETCH(bool, result);

        const CameraScene scene(design);
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        const QString before = scene.stateText();
        QCOMPARE(op.setBodyScale(factor), result);
        if (!result) {
            QCOMPARE(scene.stateText(), before);
            return;
        }
        QCOMPARE(CameraScene::changedNodes(before, scene.stateText()), QStringList{"Body"});
        QCOMPARE(scene.transferOf("Body")->scale(), QVector3D(factor, factor, factor));
    }

    void updatePartScales_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("owner");
        QTest::addColumn<bool>("result");

        // The values index the owners array in the test body, so both must keep the same order. A
        // null owner makes the operator search from the camera itself.
        enum { FromCamera, FromDocument, FromElsewhere };
        QTest::newRow("searched from the camera") << "Camera::Fisheye" << int(FromCamera) << true;
        QTest::newRow("given the document") << "Camera::Basic" << int(FromDocument) << true;
        QTest::newRow("no floor settings") << "Camera::Basic" << int(FromElsewhere) << false;
    }

    void updatePartScales()
    {
        QFETCH(QString, design);
        QFETCH(int, owner);
        QFETCH(bool, result);

        const CameraScene scene(design);
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        // The percentage becomes a factor, 150 giving 1.5 on each axis of the body. It is set
        // before the snapshot so that the failing row compares states that differ by nothing but
        // the call under test.
        scene.floor->setCameraSizePercent(150.0f);
        const QSharedPointer<TrunkExtObject> empty = ExtObjectBuilder::createEmptyTrunkExtObj();
        ExtObject *const owners[] = {nullptr, scene.doc.data(), empty.data()};
        const QString before = scene.stateText();

        QCOMPARE(op.updatePartScales(owners[owner]), result);
        if (!result) {
            QCOMPARE(scene.stateText(), before);
            return;
        }
        QCOMPARE(scene.transferOf("Body")->scale(), QVector3D(1.5f, 1.5f, 1.5f));
        QCOMPARE(scene.nodesOutOfStep(), QString());
    }

    void resolutionChoice_data()
    {
        QTest::addColumn<float>("horizontalBefore");
        QTest::addColumn<float>("depressionBefore");
        QTest::addColumn<float>("horizontal");
        QTest::addColumn<float>("vertical");
        QTest::addColumn<float>("depression");
        QTest::addColumn<bool>("givenCatalogue");

        // The horizontal angle stays and the vertical one is fitted to it.
        QTest::newRow("angle within the range")
            << 60.0f << 17.46f << 60.0f << across(60.0, 1.0 / kAspect) << 17.46f << false;
        QTest::newRow("catalogue given")
            << 60.0f << 17.46f << 60.0f << across(60.0, 1.0 / kAspect) << 17.46f << true;
        // Both angles are clamped at first; the second attempt keeps the clamped horizontal
        // angle and derives the vertical one, which lands on its range end.
        QTest::newRow("angle above the range")
            << 90.0f << 120.0f << 60.4f << across(60.4, 1.0 / kAspect) << 90.0f << false;
    }

    void resolutionChoice()
    {
        QFETCH(float, horizontalBefore);
        QFETCH(float, depressionBefore);
        QFETCH(float, horizontal);
        QFETCH(float, vertical);
        QFETCH(float, depression);
        QFETCH(bool, givenCatalogue);

        const CameraScene scene;
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        float value = horizontalBefore;
        // The plain setter is used because no resolution is chosen yet and the starting angle
        // should go in as it is. The default range reaches 150, so 90 is accepted here although
        // the resolution will not allow it.
        op.applyHorizontalAngle(value);
        value = depressionBefore;
        op.setDepressionAngle(value);

        QVERIFY(op.setResolutionIndex(0, givenCatalogue ? scene.items.data() : nullptr));
        QCOMPARE(scene.info->resolutionIndex(), 0);
        QCOMPARE(scene.info->resolutionAspect(), kAspect);
        QCOMPARE(scene.info->horizontalAngleMin(), 3.2f);
        QCOMPARE(scene.info->horizontalAngleMax(), 60.4f);
        // The vertical range is derived from the horizontal one through the aspect: 3.2 becomes
        // about 1.80 and 60.4 about 36.25.
        QVERIFY(fuzzy(scene.info->verticalAngleMin(), across(3.2, 1.0 / kAspect)));
        QVERIFY(fuzzy(scene.info->verticalAngleMax(), across(60.4, 1.0 / kAspect)));
        QCOMPARE(scene.info->depressionAngleMin(), -10.0f);
        QCOMPARE(scene.info->depressionAngleMax(), 90.0f);
        QVERIFY(fuzzy(scene.info->horizontalAngle(), horizontal));
        QVERIFY(fuzzy(scene.info->verticalAngle(), vertical));
        // Deliberately exact, without the tolerance used around it: rounding in the derived angle
        // must not push it past the end of its range.
        QVERIFY(scene.info->verticalAngle() <= scene.info->verticalAngleMax());
        QVERIFY(fuzzy(scene.info->depressionAngle(), depression));
        QCOMPARE(scene.nodesOutOfStep(), QString());
    }

    void resolutionRefused_data()
    {
        QTest::addColumn<CameraSpec::Resolution>("resolution");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cameraId");

        const CameraSpec::Resolution hd = CameraScene::hd();
        // Builds a copy of the good resolution with one aspect spoiled, so each row fails for a
        // single reason. The parameter is a plain function pointer, which means the lambdas passed
        // in cannot capture anything.
        auto changed = [&hd](void (*change)(CameraSpec::Resolution &)) {
            CameraSpec::Resolution resolution = hd;
            change(resolution);
            return resolution;
        };
        QTest::newRow("empty description")
            << changed([](CameraSpec::Resolution &r) { r.description.clear(); }) << 1
            << CameraScene::kCameraId;
        QTest::newRow("no width") << changed([](CameraSpec::Resolution &r) { r.width = 0; }) << 1
                                  << CameraScene::kCameraId;
        QTest::newRow("no height") << changed([](CameraSpec::Resolution &r) { r.height = 0; }) << 1
                                   << CameraScene::kCameraId;
        // 124 / 500 = 0.248 lies just under the lower aspect limit of 0.25, and 2001 / 500 = 4.002
        // in the next row just over the upper limit of 4.
        QTest::newRow("narrower than a quarter")
            << changed([](CameraSpec::Resolution &r) { r.width = 124, r.height = 500; }) << 1
            << CameraScene::kCameraId;
        QTest::newRow("wider than four")
            << changed([](CameraSpec::Resolution &r) { r.width = 2001, r.height = 500; }) << 1
            << CameraScene::kCameraId;
        QTest::newRow("viewing angle not a number")
            << changed([](CameraSpec::Resolution &r) { r.viewAngleMax = std::nan(""); }) << 1
            << CameraScene::kCameraId;
        // Every angle gets clamped, so no fit is possible: the ranges come back too.
        QTest::newRow("crossed viewing angles")
            << changed([](CameraSpec::Resolution &r) { std::swap(r.viewAngleMin, r.viewAngleMax); })
            << 1 << CameraScene::kCameraId;
        // The scene holds two resolutions, so 2 is the first index past the end. These last rows
        // keep the second resolution valid, leaving the index or the camera id as the sole cause
        // of refusal.
        QTest::newRow("index past the end") << hd << 2 << CameraScene::kCameraId;
        QTest::newRow("negative index") << hd << -1 << CameraScene::kCameraId;
        QTest::newRow("no catalogue item") << hd << 0 << 999;
    }

    void resolutionRefused()
    {
        QFETCH(CameraSpec::Resolution, resolution);
        QFETCH(int, index);
        QFETCH(int, cameraId);

        const CameraScene scene(QStringLiteral("Camera::Basic"), {CameraScene::hd(), resolution});
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        // A chosen resolution first, so that the ranges differ from the defaults.
        float value = 40.0f;
        op.applyHorizontalAngle(value);
        QVERIFY(op.setResolutionIndex(0, nullptr));
        // Changed after the successful choice, which needs the catalogue item, and before the
        // snapshot, since the id may be part of the state text.
        scene.info->setCameraId(cameraId);
        const QString before = scene.stateText();

        QVERIFY(!op.setResolutionIndex(index, nullptr));
        // A refusal must restore everything, not just the index: ranges, angles and nodes have to
        // match the state left by resolution 0.
        QCOMPARE(scene.stateText(), before);
        QCOMPARE(scene.info->resolutionIndex(), 0);
    }

    // With a resolution chosen, the fitted setters keep the angles matched to its aspect.
    void fittedAngles_data()
    {
        QTest::addColumn<float>("verticalMax");
        QTest::addColumn<int>("setter");
        QTest::addColumn<float>("request");
        QTest::addColumn<bool>("result");
        QTest::addColumn<float>("horizontal");
        QTest::addColumn<float>("vertical");
        QTest::addColumn<float>("remainder");
        QTest::addColumn<bool>("restored");

        const float vMax = across(60.4, 1.0 / kAspect);
        QTest::newRow("horizontal within the range")
            << vMax << int(FittedHorizontal) << 40.0f << true << 40.0f
            << across(40.0, 1.0 / kAspect) << 0.0f << false;
        // False reports that the request was cut, not that the fit failed: the pair 60.4 and 36.25
        // is stored and 70 - 60.4 = 9.6 is handed back.
        QTest::newRow("horizontal above the range")
            << vMax << int(FittedHorizontal) << 70.0f << false << 60.4f << vMax << 9.6f << false;
        QTest::newRow("vertical within the range")
            << vMax << int(FittedVertical) << 20.0f << true << across(20.0, kAspect) << 20.0f
            << 0.0f << false;
        // The matching vertical angle lies above its range: the second attempt keeps it at
        // the range end and derives the horizontal one from it.
        QTest::newRow("vertical clamped, horizontal derived")
            << 30.0f << int(FittedHorizontal) << 60.0f << false << across(30.0, kAspect) << 30.0f
            << 60.0f - across(30.0, kAspect) << false;
        // The derived horizontal angle falls below its range too: nothing fits.
        QTest::newRow("no fit") << 1.2f << int(FittedHorizontal) << 60.0f << false << 0.0f << 0.0f
                                << 60.0f << true;
    }

    void fittedAngles()
    {
        QFETCH(float, verticalMax);
        QFETCH(int, setter);
        QFETCH(float, request);
        QFETCH(bool, result);
        QFETCH(float, horizontal);
        QFETCH(float, vertical);
        QFETCH(float, remainder);
        QFETCH(bool, restored);

        const CameraScene scene;
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        QVERIFY(op.setResolutionIndex(0, nullptr));
        // Has to follow the choice of resolution, which sets the vertical range itself. Halving
        // the minimum from about 1.80 to 0.90 keeps it below the smallest maximum in the table,
        // 1.2.
        op.setVerticalAngleRange(scene.info->verticalAngleMin() * 0.5f, verticalMax);
        const QString before = scene.stateText();

        float value = request;
        QCOMPARE(apply(op, setter, value), result);
        QVERIFY2(fuzzy(value, remainder), qPrintable(QString::number(double(value))));
        if (restored) {
            QCOMPARE(scene.stateText(), before);
            return;
        }
        QVERIFY(fuzzy(scene.info->horizontalAngle(), horizontal));
        QVERIFY(fuzzy(scene.info->verticalAngle(), vertical));
        QCOMPARE(scene.nodesOutOfStep(), QString());
    }

    void undoAndRedo_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("edit");

        // The enum is local to this function, so the test body compares against the bare numbers 0
        // and 1 and takes the rest as the close-up edit. Reordering it would silently swap the
        // edits.
        enum { DepressionEdit, ResolutionEdit, CloseUpEdit };
        QTest::newRow("depression") << "Camera::Basic" << int(DepressionEdit);
        QTest::newRow("resolution") << "Camera::Dome" << int(ResolutionEdit);
        QTest::newRow("close-up of a fisheye") << "Camera::Fisheye" << int(CloseUpEdit);
    }

    void undoAndRedo()
    {
        QFETCH(QString, design);
        QFETCH(int, edit);

        const CameraScene scene(design);
        ExtIfCameraInfoOperator3d op(scene.camera.data());
        const QString before = scene.stateText();

        // Everything up to recordEnd() forms one undo step. The resolution row makes two setter
        // calls inside it, and a single undo must take back both.
        History::recordStart(HistoryRecordMode::Values);
        float value = 44.0f;
        if (edit == 0) {
            op.setDepressionAngle(value);
        } else if (edit == 1) {
            op.applyHorizontalAngle(value);
            QVERIFY(op.setResolutionIndex(0, nullptr));
        } else {
            value = 12.0f;
            op.setCloseUpDistance(value);
        }
        History::recordEnd();
        const QString after = scene.stateText();
        // Guards against an edit that does nothing, for which the undo and redo comparisons below
        // would hold without proving anything.
        QVERIFY(after != before);

        QVERIFY(History::undo());
        QCOMPARE(scene.stateText(), before);
        // Equal text shows that the stored values came back. This additionally checks that nodes
        // and settings agree after the undo, and the same pair of checks follows the redo.
        QCOMPARE(scene.nodesOutOfStep(), QString());
        QVERIFY(History::redo());
        QCOMPARE(scene.stateText(), after);
        QCOMPARE(scene.nodesOutOfStep(), QString());
    }

private:
    QSharedPointer<TrunkExtObject> m_appOption;
};

// The guiless variant runs the tests under a QCoreApplication, so no display is needed. Nothing
// here may therefore rely on windows or widgets.
QTEST_GUILESS_MAIN(tst_ExtIfCameraInfoOperator3d)
#include "tst_ExtIfCameraInfoOperator3d.moc"
