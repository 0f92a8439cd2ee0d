/*
 * Drives the camera drag handlers with screen points and compares the resulting camera settings
 * with values worked out by hand. A scene is built and its camera placed, a TestOpInfo turns world
 * points into pixels under one of the fixed views, and the handler from createCameraOperating()
 * gets press() and then drag() with those pixels. The handler reads matrix and camera through the
 * TestOpInfo while it works, so a test can swap the view or unbind the camera between calls.
 * Scene, info and handler are created in that order, so the handler goes first.
 */
#include "model/CameraOperating.h"

#include "CameraScene.h"

#include "framework/MetaTypes.h"
#include "model/CameraOpInfo.h"
#include "model/CameraOperatingFactory.h"
#include "model/CameraOperatingHemisphereLineAAAB_BABB.h"
#include "model/CameraOperatingHemisphereLineABBA_BBAA.h"
#include "model/CameraOperatingLookAt.h"
#include "model/CameraOperatingSideLine.h"
#include "model/CameraOperatingViewField.h"
#include "model/CameraOperatingViewLine.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dOpMarkCamera.h"
#include "render/mesh/GeometryMath.h"

#include <QtTest>

#include <cmath>

namespace {

// Orthographic views of 201 x 201 pixels: from above with 10 or 100 pixels per unit, and
// from -y with 10 pixels per unit, so that points on a 0.1 (or 0.01) grid fall on pixels.
// Oblique: a perspective eye low at -y, whose upper screen rays rise above the horizon.
enum View { Top, TopClose, Side, Oblique };

// Twenty units at 10 pixels each take 200 steps, hence 201 pixels counting both ends.
const QRect kViewport(0, 0, 201, 201);

// QMatrix4x4 multiplies each call on the right, so the projection has to be set first and lookAt()
// second: a mapped point then passes through the view before the projection.
QMatrix4x4 matrixOf(int view)
{
    const float half = view == TopClose ? 1.0f : 10.0f;
    QMatrix4x4 matrix;
    if (view == Oblique) {
        matrix.perspective(60.0f, 1.0f, 1.0f, 200.0f);
        matrix.lookAt(QVector3D(0, -50, 10), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
        return matrix;
    }
    // The eye stands 50 from the origin, so near 1 and far 100 cover points from 49 units before
    // the origin to 50 beyond it. The top view takes +y as its up vector, because +z would be
    // parallel to its line of sight.
    matrix.ortho(-half, half, -half, half, 1.0f, 100.0f);
    if (view == Side)
        matrix.lookAt(QVector3D(0, -50, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    else
        matrix.lookAt(QVector3D(0, 0, 50), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    return matrix;
}

// What the camera handle view model gives the handlers, for a test: the handles follow the
// camera at every read, as the view model's refresh makes them do.
class TestOpInfo : public CameraOpInfo
{
public:
    // The up axis is read once, here, while refresh() reads the camera's matrices anew: a later
    // change to the camera reaches the marks but not cameraUpAxis(). Its initialiser uses
    // m_camera, which therefore has to stay declared before m_upAxis.
    explicit TestOpInfo(const CameraScene &scene, int view, int context)
        : m_camera(scene.camera.data())
        , m_floor(scene.doc.data(), SearchOwnOnly)
        , m_context(context)
        , m_upAxis(m_camera.upAxis())
    {
        setView(view);
    }

    // Moves matrix and operation plane together. Every view but Side counts as an overview, so
    // TopClose and Oblique also work on the horizontal plane.
    void setView(int view)
    {
        m_matrix = matrixOf(view);
        m_plane = view == Side ? CameraOpEnum::CameraOpPlaneSideview
                               : CameraOpEnum::CameraOpPlaneOverview;
    }
    // The view changes under a drag without a handle refresh: only the matrix moves.
    void setMatrixOnly(int view) { m_matrix = matrixOf(view); }

    // map() divides by w, so the perspective view works like the orthographic ones. The result is
    // in whole pixels, so a test point should lie on the pixel grid: 0.05 units are 5 pixels in
    // TopClose but only half a pixel in Top.
    QPoint screenOf(const QVector3D &world) const
    {
        return GeometryMath::ndcToScreenPoint(m_matrix.map(world), kViewport);
    }

    int opContext() const override { return m_context; }
    // Recomputes all marks before answering, so a handler that asks again after changing the
    // camera sees the moved handles. The pointer leads into this object's own array: it lasts as
    // long as the object, but the next read of either kind of mark overwrites what it points to.
    // An index outside the array gives null.
    const Object3dOpMarkCamera *opMark(int index) const override
    {
        refresh();
        return index >= 0 && index < CameraOpEnum::CameraOpMarkNumber ? &m_marks[index] : nullptr;
    }
    const Object3dOpMarkCamera *opMarkHemisphere(int index) const override
    {
        refresh();
        return index >= 0 && index < CameraOpEnum::CameraOpMarkHemisphereNumber
                   ? &m_hemisphere[index]
                   : nullptr;
    }
    // Hands out the member itself, which lets invalidCamera() detach the camera after
    // construction.
    ExtIfCameraInfoOperator3d &cameraOperator() override { return m_camera; }
    ExtIfBase<ExtPrFloor> &floorInterface() override { return m_floor; }
    QRect viewport() const override { return kViewport; }
    QMatrix4x4 projectionMatrix() const override { return m_matrix; }
    int opPlane() const override { return m_plane; }
    // The normal points back towards the eye: up for the views from above, and to -y for the side
    // view, whose eye stands at -y.
    QVector3D opPlaneNormal() const override
    {
        return m_plane == CameraOpEnum::CameraOpPlaneOverview ? QVector3D(0, 0, 1)
                                                              : QVector3D(0, -1, 0);
    }
    double opPlaneDistance() const override { return 0; }
    QVector3D cameraUpAxis() const override { return m_upAxis; }

private:
    void refresh() const
    {
        const bool overview = m_plane == CameraOpEnum::CameraOpPlaneOverview;
        // Corners of the unit view field in the index order of CameraOpMark: centre, look-at, A,
        // B, then the four view corners. A and B are the side lines as seen in the current plane,
        // so they spread along y in the overview and along z in the side view. In the names A
        // stands on the plus side and B on the minus side.
        const QVector3D field[CameraOpEnum::CameraOpMarkNumber] = {
            {0, 0, 0},
            {1, 0, 0},
            overview ? QVector3D(1, 0.5f, 0) : QVector3D(1, 0, 0.5f),
            overview ? QVector3D(1, -0.5f, 0) : QVector3D(1, 0, -0.5f),
            {1, 0.5f, 0.5f},
            {1, 0.5f, -0.5f},
            {1, -0.5f, 0.5f},
            {1, -0.5f, -0.5f},
        };
        // These run round the square, unlike the view corners above: BA is (-, -) and BB is (-,
        // +). Neighbouring indices thus share an edge, AA-AB at x 0.5 and AB-BA at y -0.5.
        const QVector3D hemisphere[CameraOpEnum::CameraOpMarkHemisphereNumber] = {
            {0.5f, 0.5f, 0},
            {0.5f, -0.5f, 0},
            {-0.5f, -0.5f, 0},
            {-0.5f, 0.5f, 0},
        };
        const QMatrix4x4 fieldMatrix = m_camera.fieldOfViewMatrix();
        for (int i = 0; i < CameraOpEnum::CameraOpMarkNumber; ++i) {
            const QVector3D world = fieldMatrix.map(field[i]);
            m_marks[i].setPosition(screenOf(world), world);
        }
        const QMatrix4x4 fisheyeMatrix = m_camera.fisheyeMatrix();
        for (int i = 0; i < CameraOpEnum::CameraOpMarkHemisphereNumber; ++i) {
            const QVector3D world = fisheyeMatrix.map(hemisphere[i]);
            m_hemisphere[i].setPosition(screenOf(world), world);
        }
    }

    ExtIfCameraInfoOperator3d m_camera;
    ExtIfBase<ExtPrFloor> m_floor;
    int m_context;
    QMatrix4x4 m_matrix;
    int m_plane = CameraOpEnum::CameraOpPlaneUndef;
    QVector3D m_upAxis;
    // Mutable because the const getters rewrite both arrays through refresh().
    mutable Object3dOpMarkCamera m_marks[CameraOpEnum::CameraOpMarkNumber];
    mutable Object3dOpMarkCamera m_hemisphere[CameraOpEnum::CameraOpMarkHemisphereNumber];
};

// The camera at (0, 0, 3) with the given direction, depression (range first, when given) and
// close-up distance; both viewing angles 60, no resolution.
void placeCamera(const CameraScene &scene,
                 float direction,
                 float depression,
                 const QPointF &depressionRange,
                 float distance)
{
    ExtIfCameraInfoOperator3d op(scene.camera.data());
    op.setPosition(QVector3D(0, 0, 3));
    // A default QPointF means that the camera keeps the range it has. A range of exactly 0 to 0
    // therefore cannot be requested through this parameter.
    if (!depressionRange.isNull())
        op.setDepressionAngleRange(float(depressionRange.x()), float(depressionRange.y()));
    op.setInstallationDirection(direction);
    op.setDepressionAngle(depression);
    op.setCloseUpDistance(distance);
}

// Direction, depression, distance, horizontal and vertical angle.
QList<double> settingsOf(const ExtPrCameraInfo3d &info)
{
    // The expected lists in pressAndDrag_data() use this same order, since nearly() compares
    // position by position.
    return {info.installationDirection(),
            info.depressionAngle(),
            info.closeUpDistance(),
            info.horizontalAngle(),
            info.verticalAngle()};
}

// The tolerance is relative above 1 and absolute below it: 90 degrees may be off by 0.09, a
// distance of 0.1 by 0.001. This leaves room for float settings and pixel projection. Lists of
// different length never match.
bool nearly(const QList<double> &actual, const QList<double> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (std::abs(actual.at(i) - expected.at(i)) > 1e-3 * std::max(1.0, std::abs(expected.at(i))))
            return false;
    }
    return true;
}

QString textOf(const QList<double> &values)
{
    QStringList words;
    for (double value : values)
        words.append(QString::number(value));
    return words.join(QLatin1Char(' '));
}

// The first matching cast wins, so a class derived from another one in this chain has to be tested
// before its base, or it would be reported under the base's name.
QString kindOf(const CameraOperating *handler)
{
    if (!handler)
        return QStringLiteral("none");
    if (dynamic_cast<const CameraOperatingHemisphereLineABBA_BBAA *>(handler))
        return QStringLiteral("hemisphere ABBA");
    if (dynamic_cast<const CameraOperatingHemisphereLineAAAB_BABB *>(handler))
        return QStringLiteral("hemisphere AAAB");
    if (dynamic_cast<const CameraOperatingViewLine *>(handler))
        return QStringLiteral("view line");
    if (dynamic_cast<const CameraOperatingViewField *>(handler))
        return QStringLiteral("view field");
    if (dynamic_cast<const CameraOperatingSideLine *>(handler))
        return QStringLiteral("side line");
    if (dynamic_cast<const CameraOperatingLookAt *>(handler))
        return QStringLiteral("look-at");
    return QStringLiteral("unknown");
}

// Dragging a side line from (4, 0) to (4, 1) relative to the camera turns it by 14.04 degrees. The
// viewing angle opens to both sides of the axis and changes by twice that: 60 becomes 88.07 for
// line A and 31.93 for line B.
constexpr double kSweep = 28.072486935852954; // 2 atan(1 / 4) in degrees

} // namespace

class tst_CameraOperating : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        // Kept in a member, because a local shared pointer would drop its reference at the end of
        // this function, before the first test runs.
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void cleanupTestCase() { Object3dFactory::destroyInstance(); }

    void createCameraOperating_data()
    {
        // Qt Test checks the type of each streamed value against its column, so the rows cast
        // enumerators to int; an enumeration value would not match.
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("kind");

        QTest::newRow("off") << int(CameraOpEnum::CameraOpCtxOff) << "none";
        QTest::newRow("waiting") << int(CameraOpEnum::CameraOpCtxWaitting) << "none";
        QTest::newRow("centre") << int(CameraOpEnum::CameraOpCtxCenter) << "none";
        QTest::newRow("look-at") << int(CameraOpEnum::CameraOpCtxLookAt) << "look-at";
        QTest::newRow("side line A") << int(CameraOpEnum::CameraOpCtxSideLineA) << "side line";
        QTest::newRow("side line B") << int(CameraOpEnum::CameraOpCtxSideLineB) << "side line";
        QTest::newRow("view line") << int(CameraOpEnum::CameraOpCtxViewLine) << "view line";
        QTest::newRow("view field") << int(CameraOpEnum::CameraOpCtxViewField) << "view field";
        QTest::newRow("hemisphere AA-AB")
            << int(CameraOpEnum::CameraOpCtxHemisphereLine_AAAB) << "hemisphere AAAB";
        QTest::newRow("hemisphere AB-BA")
            << int(CameraOpEnum::CameraOpCtxHemisphereLine_ABBA) << "hemisphere ABBA";
        QTest::newRow("hemisphere field")
            << int(CameraOpEnum::CameraOpCtxHemisphereField) << "none";
        // The contexts run from 0 to 10, so 11 is the first value past them. Values outside the
        // enumeration must give no handler, just like the contexts that have nothing to drag.
        QTest::newRow("above the last") << 11 << "none";
        QTest::newRow("negative") << -1 << "none";
    }

    void createCameraOperating()
    {
        QFETCH(int, context);
        QFETCH(QString, kind);

        const CameraScene scene;
        TestOpInfo info(scene, Top, context);
        const auto value = static_cast<CameraOpEnum::CameraOpContext>(context);
        // The leading :: is needed because this slot has the same name and hides the free function
        // inside the class.
        QCOMPARE(kindOf(::createCameraOperating(value, &info).get()), kind);
        // Without an info no context gets a handler, not even those that have one above.
        QVERIFY(!::createCameraOperating(value, nullptr));
    }

    // Press and one drag step between two world points, against values worked out by hand.
    void pressAndDrag_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("context");
        QTest::addColumn<float>("direction");
        QTest::addColumn<float>("depression");
        QTest::addColumn<QPointF>("depressionRange");
        QTest::addColumn<float>("distance");
        QTest::addColumn<QVector3D>("press");
        QTest::addColumn<QVector3D>("drag");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<double>>("settings");

        const QString basic = QStringLiteral("Camera::Basic");
        const int lookAt = CameraOpEnum::CameraOpCtxLookAt;
        const QPointF anyRange;
        // Press point of the look-at rows. Their expected values follow from the camera and the
        // drag point alone.
        const QVector3D nowhere(4, 0, 3);

        // Camera 3 above, looking down 30 degrees at 5: the look-at plane lies at z 0.5.
        QTest::newRow("look-at overview: 45 degrees at the camera's height off the foot")
            << basic << int(Top) << lookAt << 0.0f << 30.0f << anyRange << 5.0f << nowhere
            << QVector3D(0, 2.5f, 0) << true << QList<double>{90, 45, 2.5 * std::sqrt(2.0), 60, 60};
        // The camera is 2.5 above the look-at plane, so 40 units out the angle would be atan(2.5 /
        // 40), about 3.6 degrees. It is raised to 5, and the distance becomes the one that still
        // reaches the plane at that angle, about 28.7 instead of 40.
        QTest::newRow("look-at overview: far out, clamped to the depression minimum")
            << basic << int(Top) << lookAt << 0.0f << 30.0f << QPointF(5, 90) << 5.0f << nowhere
            << QVector3D(0, -40, 0) << true
            << QList<double>{-90, 5, 2.5 / std::sin(5.0 * M_PI / 180.0), 60, 60};
        // Beyond the vertical the camera turns round and the tilt is taken from the back.
        QTest::newRow("look-at overview: looking down past the vertical")
            << basic << int(Top) << lookAt << 0.0f << 120.0f << anyRange << 5.0f << nowhere
            << QVector3D(2, 0, 0) << true
            << QList<double>{180,
                             180 - std::atan2(2.5 * std::sqrt(3.0), 2) * 180 / M_PI,
                             std::sqrt(4 + 18.75),
                             60,
                             60};
        // Looking down 1 degree at 2 the look-at plane lies 0.0349 below the camera.
        QTest::newRow("look-at overview: nearer than the minimum, only the direction follows")
            << basic << int(TopClose) << lookAt << 0.0f << 1.0f << anyRange << 2.0f << nowhere
            << QVector3D(0, 0.05f, 0) << false << QList<double>{90, 1, 2, 60, 60};
        // With no horizontal offset there is no direction to turn to, so the step is refused and
        // even the direction of 30 stays.
        QTest::newRow("look-at overview: right below the camera changes nothing")
            << basic << int(Top) << lookAt << 30.0f << 30.0f << anyRange << 5.0f << nowhere
            << QVector3D(0, 0, 0) << false << QList<double>{30, 30, 5, 60, 60};
        // Only the horizontal offset of the drag counts. The look-at point keeps its height of 0.5
        // although the pointer is at 1.7, so 2.5 across and 2.5 down give 45 degrees.
        QTest::newRow("look-at side view: 45 degrees")
            << basic << int(Side) << lookAt << 0.0f << 30.0f << anyRange << 5.0f << nowhere
            << QVector3D(2.5f, 0, 1.7f) << true
            << QList<double>{0, 45, 2.5 * std::sqrt(2.0), 60, 60};
        QTest::newRow("look-at side view: level, behind, range up to 180")
            << basic << int(Side) << lookAt << 0.0f << 0.0f << anyRange << 5.0f << nowhere
            << QVector3D(-2, 0, 5) << true << QList<double>{0, 180, 2, 60, 60};
        // Looking level to the back needs a depression of 180, which the previous row reaches.
        // Here the range ends at 90, so the camera keeps looking ahead and the distance shrinks to
        // 0.1.
        QTest::newRow("look-at side view: level, behind, range up to 90")
            << basic << int(Side) << lookAt << 0.0f << 0.0f << QPointF(-10, 90) << 5.0f << nowhere
            << QVector3D(-2, 0, 5) << true << QList<double>{0, 0, 0.1, 60, 60};
        QTest::newRow("look-at side view: level, ahead")
            << basic << int(Side) << lookAt << 0.0f << 0.0f << anyRange << 5.0f << nowhere
            << QVector3D(4, 0, 1) << true << QList<double>{0, 0, 4, 60, 60};

        // Looking level: the view triangle lies in z 3 (overview) or y 0 (side view). The drag
        // sweeps atan(1 / 4) about the camera, towards +y or +z.
        const QVector3D press(4, 0, 3);
        QTest::newRow("side line A widens")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxSideLineA) << 0.0f << 0.0f
            << anyRange << 5.0f << press << QVector3D(4, 1, 3) << true
            << QList<double>{0, 0, 5, 60 + kSweep, 60};
        // The same movement as for line A, towards +y, brings the opposite line closer to the
        // axis, so the sign of the sweep turns round.
        QTest::newRow("side line B narrows")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxSideLineB) << 0.0f << 0.0f
            << anyRange << 5.0f << press << QVector3D(4, 1, 3) << true
            << QList<double>{0, 0, 5, 60 - kSweep, 60};
        QTest::newRow("side line A in the side view sets the vertical angle")
            << basic << int(Side) << int(CameraOpEnum::CameraOpCtxSideLineA) << 0.0f << 0.0f
            << anyRange << 5.0f << press << QVector3D(4, 0, 4) << true
            << QList<double>{0, 0, 5, 60, 60 + kSweep};

        QTest::newRow("view field pans counter-clockwise")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxViewField) << 0.0f << 0.0f
            << anyRange << 5.0f << press << QVector3D(4, 4, 3) << true
            << QList<double>{45, 0, 5, 60, 60};
        // Relative to the camera the drag goes from (4, 0) to (4, -4) in x and z, which is 45
        // degrees down, added to the 10 it started with.
        QTest::newRow("view field tilts down in the side view")
            << basic << int(Side) << int(CameraOpEnum::CameraOpCtxViewField) << 0.0f << 10.0f
            << anyRange << 5.0f << press << QVector3D(4, 0, -1) << true
            << QList<double>{0, 55, 5, 60, 60};

        const int viewLine = CameraOpEnum::CameraOpCtxViewLine;
        QTest::newRow("view line dragged to twice the distance")
            << basic << int(Top) << viewLine << 0.0f << 0.0f << anyRange << 5.0f
            << QVector3D(5, 0.5f, 3) << QVector3D(10, 1, 3) << true
            << QList<double>{0, 0, 10, 60, 60};
        // The pointer ends one unit behind the camera. The distance stops at 0.1 instead of going
        // negative, and the step still counts as accepted.
        QTest::newRow("view line past 45 degrees")
            << basic << int(Top) << viewLine << 0.0f << 0.0f << anyRange << 5.0f
            << QVector3D(5, 0.5f, 3) << QVector3D(-1, 0.5f, 3) << true
            << QList<double>{0, 0, 0.1, 60, 60};
        // The press lies at forward offset 0, which gives no starting length to measure the drag
        // against. The press itself succeeds; it is the drag that reports false.
        QTest::newRow("view line pressed level with the camera changes nothing")
            << basic << int(Top) << viewLine << 0.0f << 0.0f << anyRange << 5.0f
            << QVector3D(0, 1, 3) << QVector3D(5, 1, 3) << false << QList<double>{0, 0, 5, 60, 60};

        const QString fisheye = QStringLiteral("Camera::Fisheye");
        QTest::newRow("hemisphere AA-AB outwards")
            << fisheye << int(Top) << int(CameraOpEnum::CameraOpCtxHemisphereLine_AAAB) << 0.0f
            << 0.0f << anyRange << 5.0f << QVector3D(5, 2, 3) << QVector3D(7.5f, 2, 3) << true
            << QList<double>{0, 0, 7.5, 60, 60};
        // Unlike the view line, the hemisphere keeps its distance of 5 here instead of falling to
        // 0.1. The drag still returns true, so that value does not prove that a setting changed.
        QTest::newRow("hemisphere past 45 degrees changes nothing")
            << fisheye << int(Top) << int(CameraOpEnum::CameraOpCtxHemisphereLine_AAAB) << 0.0f
            << 0.0f << anyRange << 5.0f << QVector3D(5, 2, 3) << QVector3D(-1, 2, 3) << true
            << QList<double>{0, 0, 5, 60, 60};
        QTest::newRow("hemisphere AB-BA outwards")
            << fisheye << int(Top) << int(CameraOpEnum::CameraOpCtxHemisphereLine_ABBA) << 0.0f
            << 0.0f << anyRange << 5.0f << QVector3D(2, 5, 3) << QVector3D(2, 10, 3) << true
            << QList<double>{0, 0, 10, 60, 60};
    }

    // Press and drag points are world positions that the info turns into pixels under the row's
    // view. The press must succeed in every row; the result column is about the drag alone.
    void pressAndDrag()
    {
        QFETCH(QString, design);
        QFETCH(int, view);
        QFETCH(int, context);
        QFETCH(float, direction);
        QFETCH(float, depression);
        QFETCH(QPointF, depressionRange);
        QFETCH(float, distance);
        QFETCH(QVector3D, press);
        QFETCH(QVector3D, drag);
        QFETCH(bool, result);
        QFETCH(QList<double>, settings);

        // The camera is placed before the info is built, because the info reads the up axis in its
        // constructor.
        const CameraScene scene(design);
        placeCamera(scene, direction, depression, depressionRange, distance);
        TestOpInfo info(scene, view, context);
        std::unique_ptr<CameraOperating> handler
            = ::createCameraOperating(static_cast<CameraOpEnum::CameraOpContext>(context), &info);
        QVERIFY(handler);

        QVERIFY(handler->press(info.screenOf(press)));
        QCOMPARE(handler->drag(info.screenOf(drag)), result);
        const QList<double> actual = settingsOf(*scene.info);
        QVERIFY2(nearly(actual, settings), qPrintable(textOf(actual)));
        QCOMPARE(scene.nodesOutOfStep(), QString());

        // The look-at flag is up from the first accepted step until the handler goes.
        const bool lookAtRow = context == CameraOpEnum::CameraOpCtxLookAt;
        // The flag follows the return value, not the settings: in the row nearer than the minimum
        // the direction has already turned to 90, yet the flag must still be down. Rows of other
        // contexts must not raise it at all.
        QCOMPARE(scene.floor->isOperatingLookAt(), lookAtRow && result);
        handler.reset();
        QVERIFY(!scene.floor->isOperatingLookAt());
    }

    // The view ray runs parallel to the drag plane: the step is skipped, not taken at the
    // origin. The next good step works again.
    void failedProjectionChangesNothing_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("context");
        // False for the look-at rows, which take part only in the first half of the test, the
        // failing drag.
        QTest::addColumn<bool>("pressProjects");

        const QString basic = QStringLiteral("Camera::Basic");
        QTest::newRow("look-at overview")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxLookAt) << false;
        QTest::newRow("look-at side view")
            << basic << int(Side) << int(CameraOpEnum::CameraOpCtxLookAt) << false;
        QTest::newRow("side line")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxSideLineB) << true;
        QTest::newRow("view field")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxViewField) << true;
        QTest::newRow("view line")
            << basic << int(Top) << int(CameraOpEnum::CameraOpCtxViewLine) << true;
        QTest::newRow("hemisphere AA-AB")
            << "Camera::Fisheye" << int(Top) << int(CameraOpEnum::CameraOpCtxHemisphereLine_AAAB)
            << true;
        QTest::newRow("hemisphere AB-BA")
            << "Camera::Fisheye" << int(Top) << int(CameraOpEnum::CameraOpCtxHemisphereLine_ABBA)
            << true;
    }

    void failedProjectionChangesNothing()
    {
        QFETCH(QString, design);
        QFETCH(int, view);
        QFETCH(int, context);
        QFETCH(bool, pressProjects);

        const CameraScene scene(design);
        placeCamera(scene, 0, view == Side ? 30 : 0, {}, 5);
        // Swapping Top and Side turns the view rays into the drag plane: rays along y never meet a
        // horizontal plane, and rays along z never meet the upright plane of the side view.
        const int crossing = view == Side ? Top : Side;
        const auto contextValue = static_cast<CameraOpEnum::CameraOpContext>(context);
        const QVector3D press(5, 1.5f, 3);
        const QVector3D farther(7, 2, 3);
        const QString before = scene.stateText();

        {
            TestOpInfo info(scene, view, context);
            const std::unique_ptr<CameraOperating> handler = ::createCameraOperating(contextValue,
                                                                                     &info);
            QVERIFY(handler->press(info.screenOf(press)));
            // The pixel is taken before the matrix changes, so the failing and the succeeding drag
            // get the same point and differ in the matrix alone.
            const QPoint target = info.screenOf(farther);
            info.setMatrixOnly(crossing);
            QVERIFY(!handler->drag(target));
            QCOMPARE(scene.stateText(), before);
            QVERIFY(!scene.floor->isOperatingLookAt());

            // No second press is made: the skipped step must leave the handler's press state
            // intact for this drag to work.
            info.setMatrixOnly(view);
            QVERIFY(handler->drag(target));
            QVERIFY(scene.stateText() != before);
        }
        if (!pressProjects)
            return;

        // A press that misses the plane leaves the handler inert.
        const CameraScene fresh(design);
        // Only overview rows get this far, so the depression is 0 without asking for the view.
        placeCamera(fresh, 0, 0, {}, 5);
        const QString freshBefore = fresh.stateText();
        TestOpInfo info(fresh, view, context);
        const std::unique_ptr<CameraOperating> handler = ::createCameraOperating(contextValue,
                                                                                 &info);
        // Both pixels are computed under the good matrix, before the crossing one makes the press
        // miss.
        const QPoint pressPoint = info.screenOf(press);
        const QPoint target = info.screenOf(farther);
        info.setMatrixOnly(crossing);
        QVERIFY(!handler->press(pressPoint));
        // With the good matrix back the drag point projects again, so a refused drag can only come
        // from the failed press.
        info.setMatrixOnly(view);
        QVERIFY(!handler->drag(target));
        QCOMPARE(fresh.stateText(), freshBefore);
    }

    // A step above the horizon meets the horizontal drag plane only behind the eye: it is
    // skipped, and the next step in front of the eye goes on.
    void stepBehindTheEyeChangesNothing_data()
    {
        QTest::addColumn<QString>("design");
        QTest::addColumn<int>("context");
        const QString basic = QStringLiteral("Camera::Basic");
        QTest::newRow("look-at") << basic << int(CameraOpEnum::CameraOpCtxLookAt);
        QTest::newRow("side line") << basic << int(CameraOpEnum::CameraOpCtxSideLineB);
        QTest::newRow("view field") << basic << int(CameraOpEnum::CameraOpCtxViewField);
        QTest::newRow("view line") << basic << int(CameraOpEnum::CameraOpCtxViewLine);
        QTest::newRow("hemisphere AA-AB")
            << "Camera::Fisheye" << int(CameraOpEnum::CameraOpCtxHemisphereLine_AAAB);
        QTest::newRow("hemisphere AB-BA")
            << "Camera::Fisheye" << int(CameraOpEnum::CameraOpCtxHemisphereLine_ABBA);
    }

    void stepBehindTheEyeChangesNothing()
    {
        QFETCH(QString, design);
        QFETCH(int, context);
        const CameraScene scene(design);
        placeCamera(scene, 0, 0, {}, 5);
        const QString before = scene.stateText();
        TestOpInfo info(scene, Oblique, context);
        const std::unique_ptr<CameraOperating> handler
            = ::createCameraOperating(static_cast<CameraOpEnum::CameraOpContext>(context), &info);
        QVERIFY(handler->press(info.screenOf(QVector3D(5, 1.5f, 3))));
        // The eye at (0, -50, 10) looks about 11.3 degrees down, and the upper edge of the 60
        // degree view lies 30 degrees above that line. Row 2 is close to the edge, so its ray
        // rises about 18 degrees, while the drag plane at z 3 lies below the eye.
        QVERIFY(!handler->drag(QPoint(100, 2)));
        QCOMPARE(scene.stateText(), before);
        // Goes on from the first press, which shows that the skipped step did not end the drag.
        QVERIFY(handler->drag(info.screenOf(QVector3D(6, 8, 3))));
        QVERIFY(scene.stateText() != before);
    }

    // Without a complete camera nothing is pressed or changed.
    void invalidCamera()
    {
        const CameraScene scene;
        TestOpInfo info(scene, Top, CameraOpEnum::CameraOpCtxViewLine);
        // Detached only after construction, since the constructor still reads the camera's up
        // axis.
        info.cameraOperator().unbind();
        // Covers the contexts from 3 to 9, the ones for which the factory returns a handler.
        // Widening the loop to the others would dereference a null handler below.
        for (int context = CameraOpEnum::CameraOpCtxLookAt;
             context <= CameraOpEnum::CameraOpCtxHemisphereLine_ABBA;
             ++context) {
            const std::unique_ptr<CameraOperating> handler
                = ::createCameraOperating(static_cast<CameraOpEnum::CameraOpContext>(context),
                                          &info);
            QVERIFY(!handler->press(QPoint(120, 100)));
            QVERIFY(!handler->drag(QPoint(150, 100)));
        }
    }

private:
    // Holds the application options for as long as the test object lives, so that they outlast
    // each scene.
    QSharedPointer<TrunkExtObject> m_appOption;
};

QTEST_GUILESS_MAIN(tst_CameraOperating)
#include "tst_CameraOperating.moc"
