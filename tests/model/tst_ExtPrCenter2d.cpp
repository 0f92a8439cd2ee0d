/*
 * Checks how a world point is projected to a pixel and a depth, and how the component reports a
 * point that has no place on the screen. Each update replaces the whole result: either a pixel
 * with a depth, or no position, with a point outside the viewport and an infinite depth. Hit tests
 * against a rectangle and copies have to respect that state too. The tests share one fixed view
 * and viewport, so the expected pixels can be worked out by hand.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "model/ExtPrCenter2d.h"
#include "model/ModelComponents.h"

#include <QMatrix4x4>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The last pixels are 399 and 199, not 400 and 200, and these are the factors in the expected
// positions.
const QRect kViewport(0, 0, 400, 200);

// Perspective, 90 degrees, aspect 2, near 5, far 15, from (0, 0, 10) down at the origin:
// clip w is 10 - z, the distance in front of the eye.
QMatrix4x4 viewFromAbove()
{
    // The values are given row by row. The third row yields clip z as 5 - 2z, so the origin gets
    // depth 5 / 10 = 0.5 and z = 4 gets -3 / 6 = -0.5.
    return QMatrix4x4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, 5, 0, 0, -1, 10);
}

QSharedPointer<ExtPrCenter2d> centerOf(const QSharedPointer<BundleExtObject> &item)
{
    return qSharedPointerDynamicCast<ExtPrCenter2d>(item->search(ExtPrCenter2d::typeId()));
}

// Every integer point lies in this rectangle, so the answer can be no only when the component has
// no position.
bool isAnywhere(const ExtPrCenter2d &center)
{
    const int lo = std::numeric_limits<int>::min();
    const int hi = std::numeric_limits<int>::max();
    return center.contains(QRect(QPoint(lo, lo), QPoint(hi, hi)));
}

} // namespace

class tst_ExtPrCenter2d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void fresh()
    {
        const auto item = ExtObjectBuilder::createExtObjForCenter2d(10001);
        const auto center = centerOf(item);
        QVERIFY(center);
        QCOMPARE(center->point(), QPoint(0, 0));
        QCOMPARE(center->depth(), 0.0);
        // A new component counts as having a position, at pixel (0, 0), even before the first
        // update.
        QVERIFY(center->hasPosition());
        QCOMPARE(center->accessorCount(), 0);
    }

    void update_data()
    {
        QTest::addColumn<QVector3D>("world");
        QTest::addColumn<bool>("hasPosition");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("depth");

        // x = (ndc + 1) / 2 * 399, y = (1 - ndc) / 2 * 199, halves rounded up.
        QTest::newRow("centre") << QVector3D(0, 0, 0) << true << QPoint(200, 100) << 0.5;
        // Clip x is 2.5 and w is 10, so ndc x is 0.25 and the pixel 1.25 / 2 * 399 = 249.375,
        // rounded to 249. For y, 0.5 / 2 * 199 = 49.75 becomes 50.
        QTest::newRow("off centre") << QVector3D(5, 5, 0) << true << QPoint(249, 50) << 0.5;
        QTest::newRow("nearer") << QVector3D(0, 0, 4) << true << QPoint(200, 100) << -0.5;
        // w is 1 here, so ndc x is 2.5 and the pixel is 698. A point in front of the eye keeps its
        // position even beyond the viewport and nearer than the near plane.
        QTest::newRow("between eye and near plane")
            << QVector3D(5, 0, 9) << true << QPoint(698, 100) << -13.0;
        QTest::newRow("at the eye") << QVector3D(0, 0, 10) << false << QPoint() << 0.0;
        QTest::newRow("beside the eye") << QVector3D(3, -2, 10) << false << QPoint() << 0.0;
        // Dividing by the negative w would put it on the picture, mirrored.
        QTest::newRow("behind the eye") << QVector3D(5, 5, 20) << false << QPoint() << 0.0;
        // w is about 0.0001, which puts x near 10^12, far more than an int can hold. Such a point
        // has to be dropped before the conversion to int.
        QTest::newRow("in front, beyond the integer range")
            << QVector3D(1e6f, 0, 9.9999f) << false << QPoint() << 0.0;
        QTest::newRow("not finite")
            << QVector3D(std::numeric_limits<float>::infinity(), 0, 0) << false << QPoint() << 0.0;
    }

    void update()
    {
        QFETCH(QVector3D, world);
        QFETCH(bool, hasPosition);
        QFETCH(QPoint, point);
        QFETCH(double, depth);

        ExtPrCenter2d center(nullptr);
        center.update(viewFromAbove(), kViewport, world);
        QCOMPARE(center.hasPosition(), hasPosition);
        QCOMPARE(isAnywhere(center), hasPosition);
        if (hasPosition) {
            QCOMPARE(center.point(), point);
            // The matrix works in floats, so the depth is compared with a tolerance and not as an
            // exact double.
            QVERIFY2(std::abs(center.depth() - depth) < 1e-5,
                     qPrintable(QString::number(center.depth())));
        } else {
            // Outside every viewport and behind everything, for readers that do not ask.
            QVERIFY(!kViewport.contains(center.point()));
            QVERIFY(std::isinf(center.depth()) && center.depth() > 0);
        }

        // The same call again changes nothing.
        const QPoint firstPoint = center.point();
        const double firstDepth = center.depth();
        center.update(viewFromAbove(), kViewport, world);
        QCOMPARE(center.point(), firstPoint);
        QCOMPARE(center.depth(), firstDepth);
        QCOMPARE(center.hasPosition(), hasPosition);
    }

    void positionComesBack()
    {
        ExtPrCenter2d center(nullptr);
        center.update(viewFromAbove(), kViewport, QVector3D(0, 0, 20));
        QVERIFY(!center.hasPosition());
        // Losing the position must not stick: the next update with a visible point replaces the
        // infinite depth and the outside pixel.
        center.update(viewFromAbove(), kViewport, QVector3D(5, 5, 0));
        QVERIFY(center.hasPosition());
        QCOMPARE(center.point(), QPoint(249, 50));
        QCOMPARE(center.depth(), 0.5);
    }

    void contains_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("inside");
        // The point is (249, 50).
        QTest::newRow("around") << QRect(200, 0, 100, 100) << true;
        // A rectangle built from two corners includes both, so a right edge at 249 still holds the
        // point and one at 248 does not.
        QTest::newRow("right edge through it") << QRect(QPoint(200, 0), QPoint(249, 60)) << true;
        QTest::newRow("left edge through it") << QRect(QPoint(249, 0), QPoint(300, 60)) << true;
        QTest::newRow("bottom edge through it") << QRect(QPoint(0, 0), QPoint(300, 50)) << true;
        QTest::newRow("one pixel short") << QRect(QPoint(200, 0), QPoint(248, 60)) << false;
        QTest::newRow("the pixel itself") << QRect(249, 50, 1, 1) << true;
        // A rectangle of size 0 holds nothing, not even the pixel it starts at.
        QTest::newRow("empty at the pixel") << QRect(249, 50, 0, 0) << false;
    }

    void contains()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, inside);
        ExtPrCenter2d center(nullptr);
        center.update(viewFromAbove(), kViewport, QVector3D(5, 5, 0));
        QCOMPARE(center.contains(rect), inside);
    }

    void copyTakesThePositionState_data()
    {
        QTest::addColumn<QVector3D>("world");
        QTest::newRow("in front") << QVector3D(5, 5, 0);
        QTest::newRow("behind the eye") << QVector3D(5, 5, 20);
    }

    void copyTakesThePositionState()
    {
        QFETCH(QVector3D, world);
        // The source is held by a shared pointer because copyFrom is handed one; the target can
        // live on the stack.
        const auto source = QSharedPointer<ExtPrCenter2d>::create(nullptr);
        source->update(viewFromAbove(), kViewport, world);
        ExtPrCenter2d target(nullptr);
        QVERIFY(target.copyFrom(source));
        // In the second row there is no position, so the copy must take over that state along with
        // the outside point and the infinite depth. A new target would otherwise still claim a
        // position at (0, 0).
        QCOMPARE(target.hasPosition(), source->hasPosition());
        QCOMPARE(target.point(), source->point());
        QCOMPARE(target.depth(), source->depth());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrCenter2d)
#include "tst_ExtPrCenter2d.moc"
