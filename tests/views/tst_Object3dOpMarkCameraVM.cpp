/*
 * Checks the handles of a chosen camera: which one lies under a point, and how dragging it changes
 * the camera's values. Fixture sets up the view, places the camera, binds the handles and chooses
 * the camera, in that order. Tests take their points from the current positions of the marks
 * rather than from fixed pixels, hit-test them, and for drags compare the camera's values before,
 * after and once undone. Contexts and marks appear as plain numbers in the tables.
 */
#include "HandleScene.h"

#include "model/ExtIfCameraInfoOperator3d.h"
#include "views/Object3dOpMarkCameraVM.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Op = CameraOpEnum;

struct CameraValues
{
    QVector3D position;
    float direction = 0;
    float horizontal = 0;
    float vertical = 0;
    float depression = 0;
    float distance = 0;
    // Angles and distance are compared without tolerance, because undo has to bring back the
    // stored values and not merely close ones.
    bool operator==(const CameraValues &o) const
    {
        return position == o.position && direction == o.direction && horizontal == o.horizontal
               && vertical == o.vertical && depression == o.depression && distance == o.distance;
    }
};

QPointF along(const QPoint &from, const QPoint &to, double t)
{
    // A t outside 0 to 1 goes beyond the two points: from (0, 0) to (10, 0), 0.5 gives (5, 0) and
    // 2.0 gives (20, 0).
    return QPointF(from) + (QPointF(to) - QPointF(from)) * t;
}

QPointF unit(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    // Two marks at the same spot give a zero vector instead of a division by zero.
    return length > 0 ? v / length : QPointF();
}

} // namespace

// The handles of a camera in a real scene view seen from above: what lies under the mouse,
// and what each handle's drag does to the camera, each drag one undo step.
class tst_Object3dOpMarkCameraVM : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        explicit Fixture(int catalogueId)
        {
            scene.look(0, 20);
            camera = scene.chain.place(scene.chain.cameraEntry(catalogueId), QVector3D(0, 0, 0));
            // Bound before the camera is chosen, so the handles learn of the choice as a change in
            // the scene.
            marks.initializeBy(&scene.view);
            scene.chain.choose({camera});
        }
        QPoint at(int mark) const { return marks.opMark(mark)->posOnView(); }
        QPoint hemisphere(int mark) const { return marks.opMarkHemisphere(mark)->posOnView(); }
        CameraValues values() const
        {
            ExtPrCameraInfo3d *info = ViewChain::own<ExtPrCameraInfo3d>(
                scene.chain.member(camera).data());
            return {scene.transfer(camera)->worldCenter(),
                    info->installationDirection(),
                    info->horizontalAngle(),
                    info->verticalAngle(),
                    info->depressionAngle(),
                    info->closeUpDistance()};
        }
        // One drag as the operate-items tool does it.
        int drag(const QList<QPoint> &path)
        {
            ExtPrHistoryRequest::recordStart(HistoryRecordMode::ValuesSeparate);
            // Counts the moves that were accepted; the first point of the path is the press and is
            // not counted, so the path must not be empty. If the press is refused the result is 0,
            // but the release and the end of the record still follow, so no record stays open.
            int accepted = 0;
            if (marks.pressCameraMark(path.first())) {
                for (int i = 1; i < path.size(); ++i)
                    accepted += marks.dragCameraMark(path.at(i)) ? 1 : 0;
            }
            marks.releaseCameraMark();
            ExtPrHistoryRequest::recordEnd();
            return accepted;
        }
        // Declared before marks, so the view outlives the handles bound to it.
        HandleScene scene;
        int camera = 0;
        Object3dOpMarkCameraVM marks;
    };

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void contexts()
    {
        Fixture f(ViewChain::kOtherBox);
        QCOMPARE(f.marks.cameraOpMouseOverContext(), int(Op::CameraOpCtxWaitting));
        QCOMPARE(f.marks.opPlane(), int(Op::CameraOpPlaneOverview));
        QVERIFY(!f.marks.isFisheye());
        QCOMPARE(f.marks.opContext(), int(Op::CameraOpCtxWaitting));

        // Another object makes both contexts off.
        const int cube = f.scene.chain.place(f.scene.chain.entry("Object::BasicCube"),
                                             QVector3D(4, 0, 0));
        QSignalSpy movable(&f.marks, &Object3dOpMarkCameraVM::sideLineMovableChanged);
        f.scene.chain.choose({cube});
        QCOMPARE(f.marks.cameraOpMouseOverContext(), int(Op::CameraOpCtxOff));
        // With a cube chosen there are no camera handles, so hit test and press both turn the
        // point down.
        QCOMPARE(f.marks.hitTestCameraMark(QPoint(400, 300)), int(Op::CameraOpCtxOff));
        QVERIFY(!f.marks.sideLineMovable());
        QVERIFY(!f.marks.pressCameraMark(QPoint(400, 300)));
    }

    void hitTest_data()
    {
        // Each point lies at t on the way from mark from to mark to, then shifted by offset in
        // pixels. Marks 0 to 3 are the centre, the look-at point, A and B.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("t");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("expected");
        using M = CameraOpEnum;
        QTest::newRow("centre") << int(M::CameraOpMarkCenter) << 0 << 0.0 << QPoint() << 2;
        QTest::newRow("5 px from the centre") << 0 << 0 << 0.0 << QPoint(5, -5) << 2;
        QTest::newRow("look-at") << 1 << 1 << 0.0 << QPoint(-5, 5) << 3;
        QTest::newRow("far line") << 2 << 3 << 0.2 << QPoint() << 6;
        QTest::newRow("side line A") << 0 << 2 << 0.5 << QPoint() << 4;
        QTest::newRow("side line B") << 0 << 3 << 0.5 << QPoint(1, 1) << 5;
        QTest::newRow("inside the field") << 0 << 1 << 0.6 << QPoint() << 7;
        // From the look-at point through the centre and as far again: a spot behind the camera
        // where no handle lies.
        QTest::newRow("behind the camera") << 1 << 0 << 2.0 << QPoint() << 1;
    }

    void hitTest()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, t);
        QFETCH(QPoint, offset);
        QFETCH(int, expected);
        Fixture f(ViewChain::kOtherBox);
        const QPoint point = along(f.at(from), f.at(to), t).toPoint() + offset;
        QCOMPARE(f.marks.hitTestCameraMark(point), expected);
        // Updating the context under the mouse must agree with the plain hit test at the same
        // point.
        QCOMPARE(f.marks.updateMouseOverContext(point), expected);
    }

    void drags_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("value");
        // 1 expects the value to grow, -1 to shrink, and 0 accepts a change either way.
        QTest::addColumn<int>("sign");
        QTest::newRow("look-at farther") << ViewChain::kOtherBox << 3 << "depression" << -1;
        QTest::newRow("side line A inward") << ViewChain::kOtherBox << 4 << "horizontal" << -1;
        QTest::newRow("side line B inward") << ViewChain::kOtherBox << 5 << "horizontal" << -1;
        QTest::newRow("far line outward") << ViewChain::kOtherBox << 6 << "distance" << 1;
        QTest::newRow("view field sideways") << ViewChain::kOtherBox << 7 << "direction" << 0;
        QTest::newRow("hemisphere AA-AB outward") << ViewChain::kOther360 << 8 << "distance" << 1;
        QTest::newRow("hemisphere AB-BA outward") << ViewChain::kOther360 << 9 << "distance" << 1;
    }

    void drags()
    {
        QFETCH(int, camera);
        QFETCH(int, context);
        QFETCH(QString, value);
        QFETCH(int, sign);
        Fixture f(camera);
        const QPoint c = f.at(Op::CameraOpMarkCenter);
        const QPoint look = f.at(Op::CameraOpMarkLookAt);
        const QPoint a = f.at(Op::CameraOpMarkA);
        const QPoint b = f.at(Op::CameraOpMarkB);
        const QPointF axis = unit(QPointF(look - c));
        QPointF start;
        QPointF step;
        switch (context) {
        case 3:
            start = look;
            step = axis * 30;
            break;
        case 4:
        case 5: {
            const QPoint end = context == 4 ? a : b;
            start = along(c, end, 0.6);
            // Towards the axis: the widest lens cannot open further.
            step = unit(QPointF(look - end)) * 20;
            break;
        }
        case 6:
            start = along(a, b, 0.25);
            step = axis * 30;
            break;
        case 7:
            start = along(c, look, 0.6);
            // The axis turned by a right angle, so the mouse moves across the view direction.
            step = QPointF(-axis.y(), axis.x()) * 30;
            break;
        default: {
            QVERIFY(f.marks.isFisheye());
            const QPoint p = f.hemisphere(context == 8 ? 0 : 1);
            const QPoint q = f.hemisphere(context == 8 ? 1 : 2);
            // Halfway between two neighbouring hemisphere marks, then 20 px straight away from the
            // centre.
            start = along(p, q, 0.5);
            step = unit(start - QPointF(c)) * 20;
            break;
        }
        }
        const QPoint press = start.toPoint();
        // Makes sure that the press meets the intended handle; otherwise the drag would test a
        // different one.
        QCOMPARE(f.marks.hitTestCameraMark(press), context);
        const CameraValues before = f.values();
        // Two moves, to half the step and to the full step, of which at least one has to be
        // accepted.
        QVERIFY(f.drag({press, (start + step / 2).toPoint(), (start + step).toPoint()}) > 0);
        const CameraValues after = f.values();
        const auto pick = [&value](const CameraValues &v) {
            return value == "depression"   ? v.depression
                   : value == "horizontal" ? v.horizontal
                   : value == "distance"   ? v.distance
                                           : v.direction;
        };
        const float change = pick(after) - pick(before);
        // Multiplying by the sign makes the expected direction positive: a horizontal angle
        // falling from 90 to 80 with sign -1 gives 10, which is above 0.01. With sign 0 the size
        // of the change alone counts and must exceed 0.5.
        QVERIFY2(sign ? change * sign > 0.01f : std::abs(change) > 0.5f,
                 qPrintable(
                     QStringLiteral("%1 %2 -> %3").arg(value).arg(pick(before)).arg(pick(after))));
        QCOMPARE(f.marks.opContext(), int(Op::CameraOpCtxWaitting));
        QVERIFY(!f.marks.isOperating());
        QVERIFY(ExtPrHistoryRequest::undo());
        // All values are compared, not just the dragged one, so the single undo must cover
        // everything the drag touched.
        QVERIFY(f.values() == before);
    }
};

QTEST_GUILESS_MAIN(tst_Object3dOpMarkCameraVM)
#include "tst_Object3dOpMarkCameraVM.moc"
