/*
 * Tests points on an object's box, the box face that a view looks at, and the plane through a
 * point across a main axis. The objects are single cubes whose size, pivot and placement are
 * chosen so that the answers can be worked out by hand. Point lookups go through ExtIfCenterPos3d
 * on one turned and scaled box; the face and plane tests call free functions that return their
 * plane through reference arguments. Failure cases check those arguments too: one function must
 * leave them alone, the other must zero them.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dUtils.h"
#include "model/SceneUtils.h"
#include "render/mesh/Geometry3d.h"
#include "render/mesh/GeometryCollection.h"

#include <QtTest>

#include <memory>

using Obj = QSharedPointer<BundleExtObject>;

namespace {

// Finds a component on the object itself. Callers use the result unchecked, so the component must
// have been added before.
template<class T>
QSharedPointer<T> componentOf(const Obj &object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

// An object whose box spans size about boxCenter in its own frame (one cube part), with its
// pivot at pivot and that pivot placed at worldCenter.
Obj boxObject(const QVector3D &boxCenter,
              const QVector3D &size,
              const QVector3D &pivot,
              const QVector3D &worldCenter,
              const QVector3D &scale,
              const QQuaternion &rotation)
{
    // The components have to be added before componentOf can fetch them below.
    const Obj object = ExtObjectBuilder::createBundleExtObj(10001);
    object->addComponent(ExtPrGeometries3d::typeId());
    object->addComponent(ExtPrTransfer3d::typeId());
    auto cube = std::make_unique<Geometry3d>("BasicCube", Qt::green);
    cube->setTransform(&boxCenter, &size, nullptr);
    ExtPrGeometries3d::Parts parts;
    // The parts own their geometry through unique pointers, so both the cube and then the whole
    // list are moved; cube is empty from here on.
    parts.push_back(std::move(cube));
    componentOf<ExtPrGeometries3d>(object)->setGeometries("Object::BasicCube", std::move(parts));
    const auto transfer = componentOf<ExtPrTransfer3d>(object);
    // The pivot is given in the same frame as boxCenter. Box limits reported relative to the pivot
    // are therefore the cube's limits minus this point.
    transfer->setCenter(pivot);
    transfer->setWorldCenterScaleRotation(&worldCenter, &scale, &rotation);
    return object;
}

// Takes +x to +y and +y to -x.
const QQuaternion kQuarterTurnZ = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);

// Relative to the pivot the box spans x -2..2, y -3..3, z -5..3. In the world the pivot is at
// (10, 20, 30), scaled by 2 and turned a quarter about z: (x, y, z) goes to
// (10 - 2y, 20 + 2x, 30 + 2z).
Obj pointObject()
{
    // Before the pivot is taken off, the box spans x -1..3, y -3..3 and z -4..4; subtracting (1,
    // 0, 1) gives the ranges above. The three sizes differ and z is lopsided about the pivot, so a
    // swapped axis or a box centre used in place of the pivot would show.
    return boxObject(QVector3D(1, 0, 0),
                     QVector3D(4, 6, 8),
                     QVector3D(1, 0, 1),
                     QVector3D(10, 20, 30),
                     QVector3D(2, 2, 2),
                     kQuarterTurnZ);
}

// Looks from eye towards the origin, not towards the box. Only the direction counts for the face
// tests: from (0, 0, 10) the top face is expected although the box lies higher, at z 22 to 38. up
// must not be parallel to the line of sight, or the view has no defined sideways direction.
QMatrix4x4 viewFrom(const QVector3D &eye, const QVector3D &up)
{
    ExtPr3dView view(nullptr);
    view.setAll(45, eye, QVector3D(0, 0, 0), up, 1.0, 0.1, 1000);
    return view.viewRotMatrix();
}

QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

bool isNear(const QVector3D &a, const QVector3D &b)
{
    // An absolute tolerance, since many expected coordinates are 0 and a relative one would leave
    // them no room.
    return (a - b).length() < 1e-4f;
}

} // namespace

class tst_ExtIfCenterPos3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }
    // Runs after the last test, when the objects local to the test functions are gone and have let
    // go of their meshes.
    void cleanupTestCase() { GeometryCollection::instance()->flushReleasedMeshes(); }

    // The bits, as the rows show: 0x01 max y, 0x02 min y, 0x04 min x, 0x08 max x, 0x10 max z, 0x20
    // min z. An axis without a bit stays at the pivot and not at the middle of the box, which for
    // z would be -1.
    void pointOnBox_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("toWorld");
        QTest::addColumn<QVector3D>("point");

        QTest::newRow("pivot") << 0 << false << QVector3D(0, 0, 0);
        QTest::newRow("pivot in the world") << 0 << true << QVector3D(10, 20, 30);
        QTest::newRow("max y, min z") << (0x01 | 0x20) << false << QVector3D(0, 3, -5);
        // The point of the row before, taken to the world: (0, 3, -5) doubles to (0, 6, -10), the
        // quarter turn makes it (-6, 0, -10), and adding (10, 20, 30) gives (4, 20, 20).
        QTest::newRow("max y, min z in the world") << (0x01 | 0x20) << true << QVector3D(4, 20, 20);
        QTest::newRow("min x") << 0x04 << false << QVector3D(-2, 0, 0);
        QTest::newRow("max x, max z") << (0x08 | 0x10) << false << QVector3D(2, 0, 3);
        // When both bits of an axis are set, the higher one wins: min for y and z, but max for x.
        QTest::newRow("min y wins over max y") << (0x01 | 0x02) << false << QVector3D(0, -3, 0);
        QTest::newRow("max x wins over min x") << (0x04 | 0x08) << false << QVector3D(2, 0, 0);
        QTest::newRow("min z wins over max z") << (0x10 | 0x20) << false << QVector3D(0, 0, -5);
        QTest::newRow("other bits count for nothing")
            << (0x40 | 0x80) << false << QVector3D(0, 0, 0);
    }

    void pointOnBox()
    {
        QFETCH(int, flags);
        QFETCH(bool, toWorld);
        QFETCH(QVector3D, point);
        const Obj object = pointObject();
        const ExtIfCenterPos3d box(object.data());
        QVERIFY(box.isValid());
        const QVector3D found = box.pointOnBox(flags, toWorld);
        QVERIFY2(isNear(found, point), qPrintable(text(found)));
    }

    // A face moves the point to its own side, a grabbed face to the opposite side. The codes used
    // here are 1 back, 3 left, 4 right, 5 top and 6 bottom; 0 is no face.
    void pointOnBoxByFaces_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("grabbedFace");
        QTest::addColumn<bool>("toWorld");
        QTest::addColumn<QVector3D>("point");

        QTest::newRow("no faces give the pivot") << 0 << 0 << false << QVector3D(0, 0, 0);
        QTest::newRow("no faces give the world pivot") << 0 << 0 << true << QVector3D(10, 20, 30);
        // Face 5 asks for max z, here 3. Grabbed face 3 is the left one, so its opposite, max x,
        // gives 2.
        QTest::newRow("top, grabbed left: max z, max x") << 5 << 3 << false << QVector3D(2, 0, 3);
        QTest::newRow("back alone") << 1 << 0 << false << QVector3D(0, 3, 0);
        QTest::newRow("grabbed back: front") << 0 << 1 << false << QVector3D(0, -3, 0);
        QTest::newRow("grabbed right: left") << 0 << 4 << false << QVector3D(-2, 0, 0);
        // Face 6 asks for min z and grabbed face 6 for max z; the conflict is settled as in
        // pointOnBox.
        QTest::newRow("bottom, grabbed bottom: min z wins")
            << 6 << 6 << false << QVector3D(0, 0, -5);
        // Out-of-range codes must leave the point at the pivot, not reach past the known faces.
        QTest::newRow("codes above 6 count for nothing") << 7 << 9 << false << QVector3D(0, 0, 0);
        QTest::newRow("negative codes count for nothing")
            << -1 << -3 << false << QVector3D(0, 0, 0);
    }

    void pointOnBoxByFaces()
    {
        QFETCH(int, face);
        QFETCH(int, grabbedFace);
        QFETCH(bool, toWorld);
        QFETCH(QVector3D, point);
        const Obj object = pointObject();
        const QVector3D found
            = ExtIfCenterPos3d(object.data()).pointOnBoxByFaces(face, grabbedFace, toWorld);
        QVERIFY2(isNear(found, point), qPrintable(text(found)));
    }

    // The object has a placement but no geometry, so there is no box to measure.
    void withoutComponents()
    {
        const Obj bare = ExtObjectBuilder::createBundleExtObj(10002);
        bare->addComponent(ExtPrTransfer3d::typeId());
        const ExtIfCenterPos3d box(bare.data());
        QVERIFY(!box.isValid());
        // All six side bits are set, yet an invalid object answers with the zero vector.
        QCOMPARE(box.pointOnBox(0x3f, true), QVector3D(0, 0, 0));
        QVERIFY(!ExtIfCenterPos3d(nullptr).isValid());

        // Values that no answer here would produce, so that the last two checks can tell whether a
        // failed call wrote to them.
        QVector3D normal(7, 7, 7);
        double distance = 7;
        const QMatrix4x4 view = viewFrom(QVector3D(0, 0, 10), QVector3D(0, 1, 0));
        // The two failing calls also differ in the restricted flag, so both modes are covered.
        QCOMPARE(findFacingFacePlane(bare.data(), view, normal, distance, false),
                 int(Object3dUtils::O3DOperateUndef));
        QCOMPARE(findFacingFacePlane(nullptr, view, normal, distance, true),
                 int(Object3dUtils::O3DOperateUndef));
        QCOMPARE(normal, QVector3D(7, 7, 7));
        QCOMPARE(distance, 7.0);
    }

    // A box of 4 x 6 x 8 about its pivot, placed at (10, 20, 30) and stretched by 2 along z:
    // its world faces lie at x 8 and 12, y 17 and 23, z 22 and 38. The plane is compared as
    // its unit normal and the signed distance along it.
    void facingFace_data()
    {
        // Used as the grabbed face in pointOnBoxByFaces, the expected face number leads back to
        // the side being looked at: 6, returned from above, gives max z there, and 3, returned
        // from the right, gives max x.
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QQuaternion>("rotation");
        // A QVariant, because an invalid one can stand for "no parent matrix".
        QTest::addColumn<QVariant>("parent");
        QTest::addColumn<int>("face");
        QTest::addColumn<QVector3D>("normal");
        QTest::addColumn<double>("distance");

        // Views along z take y as up and the others take z, which keeps up off the line of sight.
        const QVector3D z(0, 0, 1);
        const QVector3D y(0, 1, 0);
        const QQuaternion none;
        const QVariant noParent;

        // The distance is measured along the outward normal: the top lies at 30 + 4 × 2 = 38. From
        // below the normal is -z, so the face at z 22 has distance -22.
        QTest::newRow("from above") << QVector3D(0, 0, 10) << y << false << none << noParent << 6
                                    << QVector3D(0, 0, 1) << 38.0;
        QTest::newRow("from below") << QVector3D(0, 0, -10) << y << false << none << noParent << 5
                                    << QVector3D(0, 0, -1) << -22.0;
        QTest::newRow("from the right") << QVector3D(10, 0, 0) << z << false << none << noParent
                                        << 3 << QVector3D(1, 0, 0) << 12.0;
        QTest::newRow("from the left") << QVector3D(-10, 0, 0) << z << false << none << noParent
                                       << 4 << QVector3D(-1, 0, 0) << -8.0;
        QTest::newRow("from the back") << QVector3D(0, 10, 0) << z << false << none << noParent << 2
                                       << QVector3D(0, 1, 0) << 23.0;
        QTest::newRow("from the front") << QVector3D(0, -10, 0) << z << false << none << noParent
                                        << 1 << QVector3D(0, -1, 0) << -17.0;
        // The eye direction is mostly -y, so small shares of x and z must not change the face.
        QTest::newRow("from the front, a little aside and above")
            << QVector3D(3, -10, 2) << z << false << none << noParent << 1 << QVector3D(0, -1, 0)
            << -17.0;
        // The turn carries the box's front, -y, round to +x, where the eye is. The number stays
        // that of the box's own front, while normal and distance are in the world: 10 + 3 = 13.
        QTest::newRow("turned a quarter, from the right: its front")
            << QVector3D(10, 0, 0) << z << false << kQuarterTurnZ << noParent << 1
            << QVector3D(1, 0, 0) << 13.0;
        // The matrix is written row by row, so 100 is a shift along z and the top moves from 38 to
        // 138.
        QTest::newRow("under a parent, from above")
            << QVector3D(0, 0, 10) << y << false << none
            << QVariant(QMatrix4x4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 100, 0, 0, 0, 1)) << 6
            << QVector3D(0, 0, 1) << 138.0;

        // Restricted planes pass through the origin, hence distance 0, and the face is 6 or 1 in
        // these rows. Which side the eye is on shows in the normal alone: +z from above, -z from
        // below.
        QTest::newRow("restricted from above") << QVector3D(0, 0, 10) << y << true << none
                                               << noParent << 6 << QVector3D(0, 0, 1) << 0.0;
        QTest::newRow("restricted from below") << QVector3D(0, 0, -10) << y << true << none
                                               << noParent << 6 << QVector3D(0, 0, -1) << 0.0;
        // The eye is mainly to the right, but the x faces are not offered in this mode. The sign
        // of its y picks the normal: -3 gives -y here, 3 gives +y in the next row, both with face
        // 1.
        QTest::newRow("restricted from the right, front nearer")
            << QVector3D(10, -3, 2) << z << true << none << noParent << 1 << QVector3D(0, -1, 0)
            << 0.0;
        QTest::newRow("restricted from the right, back nearer")
            << QVector3D(10, 3, 2) << z << true << none << noParent << 1 << QVector3D(0, 1, 0)
            << 0.0;
    }

    void facingFace()
    {
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, up);
        QFETCH(bool, restricted);
        QFETCH(QQuaternion, rotation);
        QFETCH(QVariant, parent);
        QFETCH(int, face);
        QFETCH(QVector3D, normal);
        QFETCH(double, distance);

        const Obj object = boxObject(QVector3D(0, 0, 0),
                                     QVector3D(4, 6, 8),
                                     QVector3D(0, 0, 0),
                                     QVector3D(10, 20, 30),
                                     QVector3D(1, 1, 2),
                                     rotation);
        // An invalid variant yields an identity matrix here, but the call below then passes a null
        // pointer instead of it.
        const QMatrix4x4 parentMatrix = parent.value<QMatrix4x4>();
        QVector3D planeNormal;
        // Not 0, so that a restricted row fails if the distance is never written.
        double planeDistance = -1;
        QCOMPARE(findFacingFacePlane(object.data(),
                                     viewFrom(eye, up),
                                     planeNormal,
                                     planeDistance,
                                     restricted,
                                     parent.isValid() ? &parentMatrix : nullptr),
                 face);
        // The normal need not have unit length. It and the distance share one scale, so both are
        // divided by the length: (0, 0, 2) with 76 is the same plane as (0, 0, 1) with 38.
        QVERIFY2(isNear(planeNormal.normalized(), normal), qPrintable(text(planeNormal)));
        QVERIFY2(qAbs(planeDistance / planeNormal.length() - distance) < 1e-4,
                 qPrintable(QString::number(planeDistance)));
    }

    void dominantAxisPlane_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<QVector3D>("normal");
        QTest::addColumn<double>("distance");

        // The plane runs through (1, 2, 3), so its distance is the coordinate along its normal: 3
        // for XY.
        QTest::newRow("XY") << int(SceneUtils::S3dvCtxXY) << QVector3D(0, 0, 1) << 3.0;
        QTest::newRow("XZ") << int(SceneUtils::S3dvCtxXZ) << QVector3D(0, 1, 0) << 2.0;
        QTest::newRow("YZ") << int(SceneUtils::S3dvCtxYZ) << QVector3D(1, 0, 0) << 1.0;
        // For an axis that is not known, normal and distance are both set to zero.
        QTest::newRow("unknown") << 3 << QVector3D(0, 0, 0) << 0.0;
        QTest::newRow("negative") << -1 << QVector3D(0, 0, 0) << 0.0;
    }

    // The method has the name of the function it tests. The leading :: in the call is needed, as
    // the plain name would find this method instead.
    void dominantAxisPlane()
    {
        QFETCH(int, axis);
        QFETCH(QVector3D, normal);
        QFETCH(double, distance);
        // Starts at values that no row expects, so an output left unwritten is noticed.
        QVector3D planeNormal(9, 9, 9);
        double planeDistance = 9;
        ::dominantAxisPlane(axis, QVector3D(1, 2, 3), planeNormal, planeDistance);
        QCOMPARE(planeNormal, normal);
        QCOMPARE(planeDistance, distance);
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfCenterPos3d)
#include "tst_ExtIfCenterPos3d.moc"
