/*
 * Checks how ExtIf3dViewVarious turns a camera's depression, heading and horizontal angle, or an
 * orbit around a point, into the eye, look-at point, up vector and vertical angle of the view
 * component. Expected vectors are built from kAhead and kZ and compared through isNear to allow
 * for float rounding. The settings and refusal tests first bring the view into another state with
 * setOtherView and then compare stateOf texts, so that a partial change shows. The tests hold the
 * view object for as long as they use the raw pointer from viewOf.
 */
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/SignalReceiver.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIf3dViewVarious.h"
#include "model/ExtPr3dView.h"
#include "model/ModelComponents.h"

#include <QDebug>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The standard trigonometric functions take radians, while the tests state angles in degrees.
constexpr double kDegree = M_PI / 180.0;
// The camera stands away from the origin, where float rounding of a small reach shows.
const QVector3D kPosition(25.0f, -15.0f, 2.5f);
constexpr float kDirection = 30.0f;
// The heading as a horizontal unit vector, turned from x towards y: 30 degrees gives about (0.866,
// 0.5, 0).
const QVector3D kAhead(float(std::cos(kDirection *kDegree)),
                       float(std::sin(kDirection *kDegree)),
                       0.0f);
const QVector3D kZ(0.0f, 0.0f, 1.0f);

QSharedPointer<TrunkExtObject> makeViewObject()
{
    return ExtObjectBuilder::createExtObjForNonOperatedScene3dView({});
}

// The pointer does not keep the component alive, so the caller has to hold the object while using
// it.
ExtPr3dView *viewOf(const QSharedPointer<TrunkExtObject> &object)
{
    return qSharedPointerDynamicCast<ExtPr3dView>(object->search(ExtPr3dView::typeId())).data();
}

// A view unlike any camera view: orthographic, 400 x 100, a horizontal angle, other planes.
void setOtherView(ExtPr3dView *view)
{
    QVERIFY(view->setViewportSize(QSize(400, 100)));
    QVERIFY(view->setPerspective(false));
    // Differs from the 0x41 that a camera view leaves behind, so the tests can see whether the
    // flags were switched.
    view->setViewFlags(0x42);
    QVERIFY(view->setAll(30.0, QVector3D(0, -5, 5), QVector3D(), kZ, 2.0, 1.0, 50.0));
}

// Puts the view's settings and derived matrices into one text, so a single comparison shows that
// nothing changed. Numbers are compared at the precision QDebug prints.
QString stateOf(const ExtPr3dView &view)
{
    QString text;
    QDebug(&text) << view.isPerspective() << view.viewport() << view.viewFlags()
                  << view.angleOfView() << view.aspect() << view.eye() << view.center() << view.up()
                  << view.nearPlane() << view.farPlane() << view.dominantAxis()
                  << view.projectionViewMatrix() << view.viewRotMatrix();
    return text;
}

bool isNear(const QVector3D &actual, const QVector3D &expected, float tolerance)
{
    // A vector with a NaN fails this comparison and so counts as not near.
    if ((actual - expected).length() < tolerance)
        return true;
    // QVERIFY reports only the expression that failed, so the two vectors are logged here.
    qWarning() << "actual" << actual << "expected" << expected;
    return false;
}

// Where the top of the picture points: the part of up across the line of sight.
QVector3D pictureTop(const ExtPr3dView &view)
{
    // The up vector need not be at right angles to the line of sight, so its part along the sight
    // is taken away first. Looking 30 degrees down with up = kZ, this gives 0.5 ahead and 0.866
    // up, the same as tilted(30). Up must not be parallel to the sight, or nothing would remain to
    // normalise.
    const QVector3D sight = (view.center() - view.eye()).normalized();
    const QVector3D up = view.up();
    return (up - QVector3D::dotProduct(up, sight) * sight).normalized();
}

// The top of the picture of a camera tilted rigidly down by the depression.
QVector3D tilted(double depression)
{
    // At 0 the top points up, at 90 it points ahead, and at 120 it is 0.866 ahead and 0.5 down,
    // which is a picture upside down.
    return float(std::sin(depression * kDegree)) * kAhead
           + float(std::cos(depression * kDegree)) * kZ;
}

// The look-at offset of a general depression: 1 / tan(|d|) ahead, one unit below (above
// for d < 0).
QVector3D generalOffset(float depression)
{
    // 30 gives 1.732 ahead and one down. At 120 the tangent is negative, so the point lies 0.577
    // behind. For -30 the negative reach is negated again, which gives 1.732 ahead and one up.
    // Depression 0 has no finite reach, so the level rows state their offset directly.
    const double reach = 1.0 / std::tan(double(depression) * kDegree);
    return depression < 0 ? -float(reach) * kAhead + kZ : float(reach) * kAhead - kZ;
}

} // namespace

class tst_ExtIf3dViewVarious : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    void cameraLookAt_data()
    {
        QTest::addColumn<float>("depression");
        QTest::addColumn<bool>("autoFlip");
        QTest::addColumn<QVector3D>("offset");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<QVector3D>("top");

        // 1 / tan(30 degrees), the reach of the 30 degree rows; its inverse is the reach of the
        // 120 degree rows.
        const float root3 = std::sqrt(3.0f);
        const auto row = [](const QByteArray &name,
                            float depression,
                            bool autoFlip,
                            const QVector3D &offset,
                            const QVector3D &up,
                            const QVector3D &top) {
            QTest::newRow(name.constData()) << depression << autoFlip << offset << up << top;
        };
        row("level", 0.0f, false, kAhead, kZ, kZ);
        // Close to level the look-at point is one unit straight ahead. The general formula would
        // put it about 11459 units away at 0.005 degrees.
        row("level within a hundredth", 0.005f, false, kAhead, kZ, kZ);
        // Looking along the z axis, z cannot serve as up, so the heading takes its place: ahead
        // when looking down, behind when looking up.
        row("straight down", 90.0f, false, -kZ, kAhead, kAhead);
        row("a hundredth past straight down", 90.005f, false, -kZ, kAhead, kAhead);
        row("straight up", -90.0f, false, kZ, -kAhead, -kAhead);
        // Tilted over by 180 degrees the camera looks back with its picture upside down, so up is
        // -z; auto-flip turns the picture upright again.
        row("backward", 180.0f, false, -kAhead, -kZ, -kZ);
        row("backward, auto-flip", 180.0f, true, -kAhead, kZ, kZ);
        row("backward from below", -180.0f, false, -kAhead, -kZ, -kZ);
        row("down 30", 30.0f, false, root3 * kAhead - kZ, kZ, tilted(30));
        row("up 30", -30.0f, false, root3 * kAhead + kZ, kZ, tilted(-30));
        // Auto-flip changes only the up vector and thus the picture's top; the look-at offset is
        // the same in both rows.
        row("past 90", 120.0f, false, -kAhead / root3 - kZ, -kZ, tilted(120));
        row("past 90, auto-flip", 120.0f, true, -kAhead / root3 - kZ, kZ, -tilted(120));
        row("past -90", -120.0f, false, -kAhead / root3 + kZ, -kZ, tilted(-120));
        row("past -90, auto-flip", -120.0f, true, -kAhead / root3 + kZ, kZ, -tilted(-120));
        // Near vertical the up vector is the picture's top itself, across the line of sight.
        // At 89.99999 the reach is below the float spacing at the camera's position.
        const auto name = [](const char *text, float depression) {
            // Seven digits are needed here: with six, 89.99999 would be printed as 90 and the row
            // names would mislead.
            return QString(text).arg(depression, 0, 'g', 7).toLatin1();
        };
        // The reach at 89.99999 is around 1e-7, while floats near 25 are about 2e-6 apart. The
        // look-at point then lies straight below the eye, and only the up vector still carries the
        // heading.
        for (const float depression : {89.99f, 89.9999f, 89.99999f, -89.99f, -89.99999f})
            row(name("near vertical %1", depression),
                depression,
                false,
                generalOffset(depression),
                tilted(depression),
                tilted(depression));
        // Just beyond 90 the top carries on smoothly from the rows before it, while with auto-flip
        // it is reversed.
        for (const float depression : {90.01f, -90.01f}) {
            row(name("just past vertical %1", depression),
                depression,
                false,
                generalOffset(depression),
                tilted(depression),
                tilted(depression));
            row(name("just past vertical %1, auto-flip", depression),
                depression,
                true,
                generalOffset(depression),
                -tilted(depression),
                -tilted(depression));
        }
    }

    void cameraLookAt()
    {
        QFETCH(float, depression);
        QFETCH(bool, autoFlip);
        QFETCH(QVector3D, offset);
        QFETCH(QVector3D, up);
        QFETCH(QVector3D, top);

        const auto object = makeViewObject();
        ExtIf3dViewVarious various(object.data());
        QVERIFY(various.setCameraView(QSize(320, 180),
                                      depression,
                                      autoFlip,
                                      kPosition,
                                      kDirection,
                                      60.0f));
        const ExtPr3dView &view = *viewOf(object);
        QCOMPARE(view.eye(), kPosition);
        // The look-at point is stored in world coordinates, so the difference carries the rounding
        // of the camera's position; the unit vectors below allow a tighter bound.
        QVERIFY(isNear(view.center() - view.eye(), offset, 1e-4f));
        QVERIFY(isNear(view.up(), up, 1e-5f));
        QVERIFY(isNear(pictureTop(view), top, 1e-5f));
    }

    void viewAngle_data()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<float>("viewAngle");
        QTest::addColumn<QRect>("storedViewport");
        QTest::addColumn<double>("verticalAngle");

        // The viewport a new view starts with, expected where the given size cannot be used.
        const QRect defaultViewport(0, 0, 300, 200);
        // 2 atan(tan(a / 2) / aspect)
        QTest::newRow("16:9") << QSize(1600, 900) << 90.0f << QRect(0, 0, 1600, 900) << 58.7155;
        // With an aspect of 1 both angles are equal. For the portrait row, tan(30) / 0.5 = 1.1547,
        // whose arc tangent doubled is 98.2132 degrees: a narrow picture has the wider vertical
        // angle.
        QTest::newRow("square") << QSize(500, 500) << 60.0f << QRect(0, 0, 500, 500) << 60.0;
        QTest::newRow("portrait") << QSize(300, 600) << 60.0f << QRect(0, 0, 300, 600) << 98.2132;
        QTest::newRow("just under 180")
            << QSize(1600, 900) << 179.5f << QRect(0, 0, 1600, 900) << 179.1110;
        // Without pixels the view keeps its viewport and the angle is spread over 16:9.
        QTest::newRow("no size") << QSize(0, 0) << 90.0f << defaultViewport << 58.7155;
        QTest::newRow("negative width") << QSize(-10, 200) << 90.0f << defaultViewport << 58.7155;
        QTest::newRow("zero height") << QSize(300, 0) << 90.0f << defaultViewport << 58.7155;
    }

    void viewAngle()
    {
        QFETCH(QSize, viewport);
        QFETCH(float, viewAngle);
        QFETCH(QRect, storedViewport);
        QFETCH(double, verticalAngle);

        const auto object = makeViewObject();
        ExtIf3dViewVarious various(object.data());
        // Returns true for the unusable sizes too; they do not make the camera view fail.
        QVERIFY(various.setCameraView(viewport, 30.0f, false, kPosition, kDirection, viewAngle));
        const ExtPr3dView &view = *viewOf(object);
        QCOMPARE(view.viewport(), storedViewport);
        QVERIFY(std::abs(view.angleOfView() - verticalAngle) < 1e-3);
    }

    void cameraViewSettings()
    {
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        // Starts from values that differ from the camera view's, so the checks below cannot pass
        // on settings left as they were.
        setOtherView(view);
        ExtIf3dViewVarious various(object.data());
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        QVERIFY(various.setCameraView(QSize(640, 360), 30.0f, false, kPosition, kDirection, 60.0f));
        QVERIFY(view->isPerspective());
        // From 0x42 the bit 0x02 is gone and 0x01 is set, while 0x40 stays.
        QCOMPARE(view->viewFlags(), 0x41);
        QCOMPARE(view->viewport(), QRect(0, 0, 640, 360));
        QCOMPARE(view->aspect(), 640.0 / 360.0);
        QCOMPARE(view->nearPlane(), 0.1);
        QCOMPARE(view->farPlane(), 1000.0);
        QVERIFY(!spy.isEmpty());

        // The same camera view again changes nothing and sends nothing.
        const QString before = stateOf(*view);
        spy.clear();
        QVERIFY(various.setCameraView(QSize(640, 360), 30.0f, false, kPosition, kDirection, 60.0f));
        QCOMPARE(stateOf(*view), before);
        QCOMPARE(spy.count(), 0);
    }

    // The bad value is one argument per row, with the others valid. For the look-at row, floats
    // near 1e9 are 64 apart, so one unit below the camera rounds to the same height and the eye
    // would equal the centre.
    void refusedCameraView_data()
    {
        QTest::addColumn<float>("depression");
        QTest::addColumn<QVector3D>("position");
        QTest::addColumn<float>("viewAngle");

        const float nan = std::numeric_limits<float>::quiet_NaN();
        // No perspective spans 180 degrees; a wider angle is taken as 180.
        QTest::newRow("view angle 180") << 30.0f << kPosition << 180.0f;
        QTest::newRow("view angle above 180") << 30.0f << kPosition << 270.0f;
        QTest::newRow("view angle 0") << 30.0f << kPosition << 0.0f;
        QTest::newRow("negative view angle") << 30.0f << kPosition << -20.0f;
        // So high that one unit below rounds back to the camera's height.
        QTest::newRow("look-at point on the eye") << 90.0f << QVector3D(0, 0, 1e9f) << 60.0f;
        // NaN makes ordered comparisons false, so these rows make sure it is refused and does not
        // slip through a range check.
        QTest::newRow("position not a number") << 30.0f << QVector3D(nan, 0, 0) << 60.0f;
        QTest::newRow("depression not a number") << nan << kPosition << 60.0f;
    }

    void refusedCameraView()
    {
        QFETCH(float, depression);
        QFETCH(QVector3D, position);
        QFETCH(float, viewAngle);

        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        setOtherView(view);
        const QString before = stateOf(*view);
        // Created after setOtherView, whose own signals would otherwise be counted.
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        ExtIf3dViewVarious various(object.data());
        QVERIFY(!various.setCameraView(QSize(640, 360),
                                       depression,
                                       false,
                                       position,
                                       kDirection,
                                       viewAngle));
        // A refusal is all or nothing: the viewport of 640 x 360 is usable in itself, but it must
        // not be applied either.
        QCOMPARE(stateOf(*view), before);
        QCOMPARE(spy.count(), 0);
    }

    void orbitView_data()
    {
        QTest::addColumn<QQuaternion>("rotation");
        QTest::addColumn<QVector3D>("eyeOffset");
        QTest::addColumn<QVector3D>("up");

        // The rotation acts on an eye straight above the centre and an up vector along y, so
        // without rotation both appear unchanged.
        QTest::newRow("from above") << QQuaternion() << QVector3D(0, 0, 10) << QVector3D(0, 1, 0);
        QTest::newRow("tilted to the south")
            << QQuaternion::fromAxisAndAngle(1, 0, 0, 90) << QVector3D(0, -10, 0) << kZ;
        // The right factor of a quaternion product acts first: the tilt brings the eye to (0, -10,
        // 0), and the turn about z then takes it to (10, 0, 0), with up staying on z.
        QTest::newRow("tilted and turned") << QQuaternion::fromAxisAndAngle(0, 0, 1, 90)
                                                  * QQuaternion::fromAxisAndAngle(1, 0, 0, 90)
                                           << QVector3D(10, 0, 0) << kZ;
    }

    void orbitView()
    {
        QFETCH(QQuaternion, rotation);
        QFETCH(QVector3D, eyeOffset);
        QFETCH(QVector3D, up);

        const auto object = makeViewObject();
        ExtIf3dViewVarious various(object.data());
        const QVector3D center(1, 2, 0);
        QVERIFY(various.setOrbitView(50.0, center, 10.0, rotation, 1.0, 0.5, 500.0));
        const ExtPr3dView &view = *viewOf(object);
        // The rotation is applied about the centre, so the offset is added to (1, 2, 0); a centre
        // off the origin would reveal a rotation about the origin.
        QVERIFY(isNear(view.eye(), center + eyeOffset, 1e-4f));
        QCOMPARE(view.center(), center);
        QVERIFY(isNear(view.up(), up, 1e-5f));
        QCOMPARE(view.angleOfView(), 50.0);
        QCOMPARE(view.nearPlane(), 0.5);
        QCOMPARE(view.farPlane(), 500.0);

        // An eye on the centre is refused and leaves the view.
        const QString before = stateOf(view);
        QVERIFY(!various.setOrbitView(50.0, center, 0.0, rotation, 1.0, 0.5, 500.0));
        QCOMPARE(stateOf(view), before);
    }

    void forwards()
    {
        const auto object = makeViewObject();
        const ExtPr3dView *view = viewOf(object);
        ExtIf3dViewVarious various(object.data());
        QVERIFY(various.isValid());
        QCOMPARE(various.sharedComponent().data(), view);
        // The result is the view's full set of flags after the call: 0x40 is included although
        // only 0x02 was passed.
        QCOMPARE(various.setViewFlags(0x02), 0x42);
        QVERIFY(various.setViewportSize(QSize(400, 200)));
        QCOMPARE(view->viewport(), QRect(0, 0, 400, 200));
        // A size with no width is refused and reported as false.
        QVERIFY(!various.setViewportSize(QSize(0, 200)));
        QVERIFY(various.setPerspective(false));
        QVERIFY(!view->isPerspective());
    }

    void unbound()
    {
        const auto object = ExtObjectBuilder::createEmptyTrunkExtObj();
        // Covers both ways of having no view: an object without the component and no object at
        // all. The casts give the list one element type, which the loop needs to deduce it.
        for (ExtObject *target :
             {static_cast<ExtObject *>(object.data()), static_cast<ExtObject *>(nullptr)}) {
            ExtIf3dViewVarious various(target);
            QVERIFY(!various.isValid());
            // Unbound calls do nothing and report it, with false or, for the flags, with 0.
            QCOMPARE(various.setViewFlags(0x41), 0);
            QVERIFY(!various.setViewportSize(QSize(100, 100)));
            QVERIFY(!various.setPerspective(true));
            QVERIFY(!various.setOrbitView(45.0, QVector3D(), 5.0, QQuaternion(), 1.0, 0.1, 10.0));
            QVERIFY(!various.setCameraView(QSize(100, 100), 30.0f, false, kPosition, 0.0f, 60.0f));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ExtIf3dViewVarious)
#include "tst_ExtIf3dViewVarious.moc"
