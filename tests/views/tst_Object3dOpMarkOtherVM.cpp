/*
 * Drives the handles of a selected cube with pixel positions and checks their layout, the hit test
 * and the drags. Each test except the one without an object builds a Fixture, which sets the
 * camera, places the cube and binds the handles. Press points come from the handles' own screen
 * positions, pass through Fixture::drag as mouse steps and end in the object's transform.
 * Placement copies that transform out for comparison before the drag, after it and after the undo.
 */
#include "HandleScene.h"

#include "views/Object3dOpMarkOtherVM.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Id = Object3dOpMarkOtherVM;

// A copy of the values, so one taken before a drag stays as it was while the object moves. Brace
// initialisation in placement() and resize() relies on the field order centre, scale, rotation.
struct Placement
{
    // Nine significant digits tell any two floats apart, so a failed comparison also prints
    // differences that the default six digits would hide.
    QString text() const
    {
        return QStringLiteral("%1,%2,%3 s %4,%5,%6 r %7,%8,%9,%10")
            .arg(centre.x(), 0, 'g', 9)
            .arg(centre.y(), 0, 'g', 9)
            .arg(centre.z(), 0, 'g', 9)
            .arg(scale.x(), 0, 'g', 9)
            .arg(scale.y(), 0, 'g', 9)
            .arg(scale.z(), 0, 'g', 9)
            .arg(rotation.scalar(), 0, 'g', 9)
            .arg(rotation.x(), 0, 'g', 9)
            .arg(rotation.y(), 0, 'g', 9)
            .arg(rotation.z(), 0, 'g', 9);
    }
    QVector3D centre;
    QVector3D scale;
    QQuaternion rotation;
    // Undo of a transform record restores within a float's rounding, not bit for bit.
    bool restores(const Placement &o) const
    {
        // The bound is absolute: near 100, neighbouring floats are about 7.6e-6 apart, so there it
        // amounts to equality. Rotations are compared by component, so q and -q count as different
        // although they turn the same way.
        const auto close = [](float a, float b) { return std::abs(a - b) <= 1e-6f; };
        return close(centre.x(), o.centre.x()) && close(centre.y(), o.centre.y())
               && close(centre.z(), o.centre.z()) && close(scale.x(), o.scale.x())
               && close(scale.y(), o.scale.y()) && close(scale.z(), o.scale.z())
               && close(rotation.scalar(), o.rotation.scalar())
               && close(rotation.x(), o.rotation.x()) && close(rotation.y(), o.rotation.y())
               && close(rotation.z(), o.rotation.z());
    }
};

} // namespace

// The handles of a box in a real scene view: where they are hit, and what their drags do to
// the box through the master's anchored transform, each drag one undo step.
class tst_Object3dOpMarkOtherVM : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // A tilt of 0 looks down on the box and 90 looks at its front. The box is chosen last, so
        // the selection has to reach handles that are already bound.
        explicit Fixture(double tilt, bool perspective = false, double fovy = 45)
        {
            scene.look(tilt, 8, perspective, fovy);
            box = scene.chain.place(scene.chain.entry("Object::BasicCube"), QVector3D(0, 0, 0));
            marks.initializeBy(&scene.view);
            scene.chain.choose({box});
        }
        Placement placement() const
        {
            ExtPrTransfer3d *t = scene.transfer(box);
            return {t->worldCenter(), t->scale(), t->rotation()};
        }
        // Gives the current pixel, which moves with the box. A test that needs the old position
        // must save it before the drag.
        QPoint at(int id) const { return marks.mark(id)->posOnView(); }
        // One drag as the operate-items tool does it: a failed step keeps the last point.
        int drag(int id, const QList<QPoint> &path)
        {
            ExtPrHistoryRequest::recordStart(HistoryRecordMode::ValuesSeparate);
            int applied = 0;
            // The press point chooses the hit mark before the layout is held; the hold then spans
            // all steps and ends with resetMarkLayout().
            marks.updateHitMark(path.first());
            marks.holdMarkLayout();
            QPoint last = path.first();
            ExtIfO3dMasterTransfer transfer(scene.chain.object());
            for (int i = 1; i < path.size(); ++i) {
                QVector3D translation;
                QVector3D scale;
                QQuaternion rotation;
                // The computation receives the address of each pointer and may redirect it, so the
                // transform below must be given t, s and r, not the locals. Declaring them inside
                // the loop keeps values of one step out of the next.
                QVector3D *t = &translation;
                QVector3D *s = &scale;
                QQuaternion *r = &rotation;
                const int result = marks.computeDragDeformation(id, &t, &s, &r, last, path.at(i));
                if (result & Object3dDeformer::kNothingProduced)
                    continue;
                transfer.transformCurrentObjectAnchored(t, s, r, result);
                // Moves on only after an applied step, so the deltas join up: with points p0, p1,
                // a failed one and p3, the steps are p0 to p1 and p1 to p3, which together still
                // cover p0 to p3.
                last = path.at(i);
                ++applied;
            }
            marks.resetMarkLayout();
            ExtPrHistoryRequest::recordEnd();
            return applied;
        }
        // Declared before marks and therefore destroyed after it, so the handles do not outlive
        // the view they are bound to.
        HandleScene scene;
        int box = 0;
        Object3dOpMarkOtherVM marks;
    };

    // Screen positions are whole pixels, so rounding alone can shift a projected point by one. The
    // tolerance applies to each axis separately.
    static bool near(const QPoint &a, const QPoint &b, int pixels = 1)
    {
        return std::abs(a.x() - b.x()) <= pixels && std::abs(a.y() - b.y()) <= pixels;
    }

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    // Two different "nothing" values are told apart: the property says that no object is operated,
    // while a hit test at a point says that no mark is there.
    void withoutCurrentObject()
    {
        HandleScene scene;
        scene.look(0, 8);
        Object3dOpMarkOtherVM marks;
        marks.initializeBy(&scene.view);
        QCOMPARE(marks.hitMarkId(), int(Id::OpMarkIdNoOperated));
        QCOMPARE(marks.hitTestMark(QPoint(400, 300)), int(Id::OpMarkIdNoMark));
        // With no object, the call must return before it needs any output: translation points to
        // null, and scale and rotation have no pointer at all.
        QVector3D *t = nullptr;
        QCOMPARE(marks.computeDragDeformation(0, &t, nullptr, nullptr, {400, 300}, {410, 300}),
                 int(Object3dDeformer::kNothingProduced));
        QQmlListProperty<Object3dOpMarkOther> list = marks.opMarkOtherList();
        // The listed marks are the ids 0 to 20, and they exist even while nothing is selected.
        QCOMPARE(list.count(&list), 21);

        // A camera is not an object with these handles.
        const int camera = scene.chain.place(scene.chain.cameraEntry(ViewChain::kOtherBox),
                                             QVector3D());
        scene.chain.choose({camera});
        QCOMPARE(marks.hitMarkId(), int(Id::OpMarkIdNoOperated));
    }

    void layoutSeenFromAbove()
    {
        Fixture f(0);
        // With a box selected but no pointer position given yet, the property changes from "not
        // operated" to "no mark".
        QCOMPARE(f.marks.hitMarkId(), int(Id::OpMarkIdNoMark));
        QCOMPARE(f.marks.facingSide(), int(Object3dUtils::O3DOperateTop));
        // Corners on the screen: 13 upper left, 14 upper right, 15 lower left, 16 lower right.
        QVERIFY(f.at(13).x() < f.at(14).x() && f.at(13).y() < f.at(15).y());
        QVERIFY(f.at(16).x() > f.at(15).x() && f.at(16).y() > f.at(14).y());
        // A box this wide keeps the offsets of a few pixels in hitTest_data well away from the
        // opposite corner.
        QVERIFY(f.at(14).x() - f.at(13).x() > 40);
        // The rotation handle stands off the upper edge; the others of its kind are off.
        QCOMPARE(f.marks.mark(5)->operateMode(), 4);
        QVERIFY(f.at(5).y() < f.at(1).y() - 10);
        QVERIFY(std::abs(f.marks.mark(5)->rotOnView()) < 0.5);
        for (int off : {6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20})
            QCOMPARE(f.marks.mark(off)->operateMode(), 0);
        // The pivot handle is the world pivot and never listed.
        QCOMPARE(f.marks.mark(21)->posOnWorld(), f.scene.transfer(f.box)->worldCenter());
        QCOMPARE(Object3dOpMarkOtherVM::anchorFaceBits(6, 1), 2);
        // Corner 13 touches the upper edge, so its bits 10 = 8 + 2 contain the 2 of edge handle 1.
        // The body, handle 0, has no such bits.
        QCOMPARE(Object3dOpMarkOtherVM::anchorFaceBits(6, 13), 10);
        QCOMPARE(Object3dOpMarkOtherVM::anchorFaceBits(6, 0), 0);
    }

    // The offset is added to the screen position of the handle named by aim, with y growing
    // downwards. An expected -1 means no mark and 0 means the body.
    void hitTest_data()
    {
        QTest::addColumn<int>("aim");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("corner") << 13 << QPoint(0, 0) << 13;
        QTest::newRow("2 px beside a corner") << 16 << QPoint(2, 2) << 16;
        QTest::newRow("3 px outside a corner") << 14 << QPoint(3, -3) << -1;
        // The same offset as in the row above, right and up, leaves the box at the upper right
        // corner 14 but enters it at the lower left corner 15.
        QTest::newRow("3 px inside a corner is the body") << 15 << QPoint(3, -3) << 0;
        // Two pixels right of corner 13 is still on the upper edge, so both could match and the
        // corner has to win.
        QTest::newRow("corner before edge") << 13 << QPoint(2, 0) << 13;
        QTest::newRow("upper edge") << 1 << QPoint(0, 0) << 1;
        QTest::newRow("2 px off the lower edge") << 2 << QPoint(0, 2) << 2;
        QTest::newRow("3 px off the lower edge") << 2 << QPoint(0, 4) << -1;
        QTest::newRow("left edge") << 3 << QPoint(-2, 0) << 3;
        QTest::newRow("right edge") << 4 << QPoint(1, 0) << 4;
        QTest::newRow("rotation handle") << 5 << QPoint(-2, 2) << 5;
        QTest::newRow("body") << 0 << QPoint(7, 5) << 0;
    }

    void hitTest()
    {
        QFETCH(int, aim);
        QFETCH(QPoint, offset);
        QFETCH(int, expected);
        Fixture f(0);
        // Created after the fixture, so signals from selecting the box are not counted.
        QSignalSpy changed(&f.marks, &Object3dOpMarkOtherVM::hitMarkIdChanged);
        const QPoint point = f.at(aim) + offset;
        QCOMPARE(f.marks.updateHitMark(point), expected);
        QCOMPARE(f.marks.hitMarkId(), expected);
        // The mark starts as "no mark", so a miss changes nothing and must stay silent.
        QCOMPARE(changed.count(), expected == -1 ? 0 : 1);
    }

    void move()
    {
        Fixture f(0);
        const Placement before = f.placement();
        const QPoint start = f.at(0);
        // Both offsets are measured from start: the steps are (20, 0) and (40, -30), and the box
        // has to end at (60, -30).
        QCOMPARE(f.drag(0, {start, start + QPoint(20, 0), start + QPoint(60, -30)}), 2);
        QVERIFY2(near(f.at(0), start + QPoint(60, -30)), qPrintable(QString::number(f.at(0).x())));
        QCOMPARE(f.placement().scale, before.scale);
        // A single undo has to take back both steps, because drag() records them between one start
        // and one end.
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY2(f.placement().restores(before), qPrintable(f.placement().text()));
    }

    // moving is a corner on the dragged side and fixed the diagonally opposite one, which must
    // keep its pixel.
    void resize_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<int>("moving");
        QTest::addColumn<int>("fixed");
        QTest::newRow("top: upper edge") << 0.0 << 1 << QPoint(0, -25) << 13 << 16;
        QTest::newRow("top: lower edge") << 0.0 << 2 << QPoint(0, 25) << 16 << 13;
        QTest::newRow("top: left edge") << 0.0 << 3 << QPoint(-25, 0) << 15 << 14;
        QTest::newRow("top: right edge") << 0.0 << 4 << QPoint(30, 0) << 14 << 15;
        QTest::newRow("top: corner") << 0.0 << 16 << QPoint(20, 20) << 16 << 13;
        QTest::newRow("front: upper edge") << 90.0 << 1 << QPoint(0, -25) << 14 << 15;
        QTest::newRow("front: right edge") << 90.0 << 4 << QPoint(30, 0) << 16 << 13;
        QTest::newRow("front: corner") << 90.0 << 13 << QPoint(-20, -20) << 13 << 16;
    }

    // The dragged side follows the mouse, the opposite one stays.
    void resize()
    {
        QFETCH(double, tilt);
        QFETCH(int, handle);
        QFETCH(QPoint, step);
        QFETCH(int, moving);
        QFETCH(int, fixed);
        Fixture f(tilt);
        const Placement before = f.placement();
        const QPoint fixedAt = f.at(fixed);
        const QPoint movingAt = f.at(moving);
        // An edge is pressed halfway between its own position and one of its corners, which checks
        // that it can be hit along its length. A corner is pressed exactly at its position.
        const QPoint start = handle == 1 || handle == 2 || handle == 3 || handle == 4
                                 ? (f.at(handle)
                                    + f.at(handle == 1   ? 13
                                           : handle == 2 ? 16
                                           : handle == 3 ? 15
                                                         : 14))
                                       / 2
                                 : f.at(handle);
        QCOMPARE(f.marks.updateHitMark(start), handle);
        // Dividing a QPoint rounds to whole pixels, as with 25 / 2, but the last point is start +
        // step, so the rounding does not reach the end position.
        QCOMPARE(f.drag(handle, {start, start + step / 2, start + step}), 2);
        QVERIFY(near(f.at(fixed), fixedAt));
        // A step along one axis moves the corner along that axis only: the upper edge with (0,
        // -25) takes it from (x, y) to (x, y - 25).
        const QPoint expected(step.x()
                                      && (moving == 14 || moving == 16 || moving == 13
                                          || moving == 15)
                                  ? movingAt.x() + step.x()
                                  : movingAt.x(),
                              movingAt.y() + step.y());
        QVERIFY2(near(f.at(moving), expected, 2),
                 qPrintable(QStringLiteral("%1,%2 expected %3,%4")
                                .arg(f.at(moving).x())
                                .arg(f.at(moving).y())
                                .arg(expected.x())
                                .arg(expected.y())));
        // Centre and scale are compared with themselves, so this checks only that resizing left
        // the rotation alone.
        QVERIFY2(f.placement().restores(
                     {f.placement().centre, f.placement().scale, before.rotation}),
                 qPrintable(f.placement().text()));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY2(f.placement().restores(before), qPrintable(f.placement().text()));
    }

    void rotate()
    {
        Fixture f(0);
        const Placement before = f.placement();
        const QPoint centre = f.at(0);
        const QPoint start = f.at(5);
        // The handle stands straight above the centre, so the path runs from there over the
        // diagonal to the right side. The middle point is farther out than the radius, so only its
        // angle may count.
        const int radius = centre.y() - start.y();
        QCOMPARE(f.drag(5, {start, centre + QPoint(radius, -radius), centre + QPoint(radius, 0)}),
                 2);
        // A quarter turn clockwise on the screen, seen from above: -90 degrees about z.
        QVERIFY2(std::abs(f.marks.mark(5)->rotOnView() - 90) < 1,
                 qPrintable(QString::number(f.marks.mark(5)->rotOnView())));
        const QVector3D euler = f.placement().rotation.toEulerAngles();
        QVERIFY2(std::abs(euler.z() + 90) < 1, qPrintable(QString::number(euler.z())));
        QVERIFY(near(f.at(0), centre));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY2(f.placement().restores(before), qPrintable(f.placement().text()));
    }

    // A step whose ray meets the plane behind the eye is left out; the drag goes on from the
    // last good point.
    void stepBehindTheEye()
    {
        // The view is tilted 40 degrees from straight down and opens 60 degrees to each side
        // vertically. The top of the picture therefore looks 100 degrees from straight down, above
        // the horizon, where a ray never meets the ground plane ahead of the eye.
        Fixture f(40, true, 120);
        const QPoint start = f.at(0);
        const QPoint end = start + QPoint(30, 10);
        QVector3D *t = nullptr;
        QVector3D translation;
        t = &translation;
        QCOMPARE(f.marks.computeDragDeformation(0, &t, nullptr, nullptr, start, QPoint(400, 0)),
                 int(Object3dDeformer::kNothingProduced));
        // Three moves but two applied steps: the point at the top of the view is skipped.
        QCOMPARE(f.drag(0, {start, start + QPoint(10, 0), QPoint(400, 0), end}), 2);
        QVERIFY2(near(f.at(0), end),
                 qPrintable(QStringLiteral("%1,%2").arg(f.at(0).x()).arg(f.at(0).y())));
    }
};

QTEST_GUILESS_MAIN(tst_Object3dOpMarkOtherVM)
#include "tst_Object3dOpMarkOtherVM.moc"
