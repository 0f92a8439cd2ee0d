/*
 * Grows boxes from points, other boxes and transformed boxes, then compares their corners with
 * values worked out by hand. Inputs mostly come from makeBox, which extends an empty box, so
 * extending from empty underlies nearly the whole test. Comparison is exact except after the
 * quarter turn, where a small tolerance absorbs rounding.
 */
#include "render/mesh/CornerOnCube.h"

#include <QtTest>

namespace {

CornerOnCube makeBox(const QVector3D &a, const QVector3D &b)
{
    CornerOnCube box;
    box.extend(a);
    box.extend(b);
    return box;
}

// Emptiness is compared as well as the corners, because an empty box reports (0, 0, 0) for both
// corners and would otherwise equal a filled box holding just the origin.
bool sameBox(const CornerOnCube &a, const CornerOnCube &b)
{
    return a.isEmpty() == b.isEmpty() && a.minimum() == b.minimum() && a.maximum() == b.maximum();
}

bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() <= 1e-5f;
}

} // namespace

class tst_CornerOnCube : public QObject
{
    Q_OBJECT

private slots:
    void emptyBoxes()
    {
        CornerOnCube fresh;
        QVERIFY(fresh.isEmpty());
        QCOMPARE(fresh.size(), QVector3D(0, 0, 0));

        CornerOnCube box = makeBox(QVector3D(1, 2, 3), QVector3D(4, 5, 6));
        box.reset();
        QVERIFY(box.isEmpty());
        QCOMPARE(box.size(), QVector3D(0, 0, 0));
    }

    void extendByPoints()
    {
        CornerOnCube box;
        box.extend(QVector3D(1, 2, 3));
        QVERIFY(!box.isEmpty());
        // The first point must replace both corners. If the empty box counted as the origin, the
        // minimum would come out as (0, 0, 0).
        QCOMPARE(box.minimum(), QVector3D(1, 2, 3));
        QCOMPARE(box.maximum(), QVector3D(1, 2, 3));

        // Smaller on x, larger on z, inside on y.
        box.extend(QVector3D(-1, 2, 7));
        QCOMPARE(box.minimum(), QVector3D(-1, 2, 3));
        QCOMPARE(box.maximum(), QVector3D(1, 2, 7));
        QCOMPARE(box.size(), QVector3D(2, 0, 4));
    }

    void extendByBox_data()
    {
        QTest::addColumn<bool>("targetEmpty");
        QTest::addColumn<bool>("otherEmpty");
        QTest::addColumn<QVector3D>("minimum");
        QTest::addColumn<QVector3D>("maximum");

        QTest::newRow("other empty") << false << true << QVector3D(0, 0, 0) << QVector3D(2, 2, 2);
        // An empty target must take over the other box unchanged. Treated as a point at the
        // origin, it would pull the minimum x from 1 down to 0.
        QTest::newRow("target empty")
            << true << false << QVector3D(1, -1, 1) << QVector3D(3, 1, 1.5f);
        QTest::newRow("both filled") << false << false << QVector3D(0, -1, 0) << QVector3D(3, 2, 2);
        QTest::newRow("both empty") << true << true << QVector3D(0, 0, 0) << QVector3D(0, 0, 0);
    }

    void extendByBox()
    {
        QFETCH(bool, targetEmpty);
        QFETCH(bool, otherEmpty);
        QFETCH(QVector3D, minimum);
        QFETCH(QVector3D, maximum);

        CornerOnCube target;
        if (!targetEmpty)
            target = makeBox(QVector3D(0, 0, 0), QVector3D(2, 2, 2));
        CornerOnCube other;
        if (!otherEmpty)
            other = makeBox(QVector3D(1, -1, 1), QVector3D(3, 1, 1.5f));

        CornerOnCube byBox = target;
        byBox.extendByBox(other);
        QCOMPARE(byBox.isEmpty(), targetEmpty && otherEmpty);
        QCOMPARE(byBox.minimum(), minimum);
        QCOMPARE(byBox.maximum(), maximum);

        CornerOnCube byIdentity = target;
        byIdentity.extendByTransformed(other, QMatrix4x4());
        QVERIFY(sameBox(byIdentity, byBox));
    }

    void cornerOrder()
    {
        const CornerOnCube box = makeBox(QVector3D(1, 2, 3), QVector3D(4, 6, 8));
        // Subtracting the minimum leaves corners made of 0 and the extents (3, 4, 5). The upper z
        // face comes first, and index 3 is the maximum corner, which is why it equals size()
        // below.
        const QVector<QVector3D> corners = box.cornersRelativeTo(box.minimum());
        const QVector<QVector3D> expected = {QVector3D(0, 4, 5),
                                             QVector3D(0, 0, 5),
                                             QVector3D(3, 0, 5),
                                             QVector3D(3, 4, 5),
                                             QVector3D(0, 4, 0),
                                             QVector3D(0, 0, 0),
                                             QVector3D(3, 0, 0),
                                             QVector3D(3, 4, 0)};
        QCOMPARE(corners, expected);
        QCOMPARE(corners.at(3), box.size());

        QMatrix4x4 shift;
        shift.translate(-1, -2, -3);
        QCOMPARE(box.cornersTransformed(shift), expected);
    }

    void quarterTurnSwapsExtents()
    {
        // A quarter turn about z sends (x, y) to (-y, x), so corner (4, 2) lands on (-2, 4). The
        // box then spans x from -2 to 0 and y from 0 to 4.
        const CornerOnCube part = makeBox(QVector3D(0, 0, 0), QVector3D(4, 2, 1));
        QMatrix4x4 turn;
        turn.rotate(90, 0, 0, 1);
        CornerOnCube box;
        box.extendByTransformed(part, turn);
        QVERIFY(near(box.size(), QVector3D(2, 4, 1)));
        QVERIFY(near(box.minimum(), QVector3D(-2, 0, 0)));
    }

    void projectiveMatrixDivides()
    {
        const CornerOnCube box = makeBox(QVector3D(1, 1, 1), QVector3D(2, 2, 2));
        QMatrix4x4 halve;
        // This makes w equal 2 for each corner. Dividing by it turns (2, 2, 2) into (1, 1, 1);
        // skipping the division would leave (2, 2, 2).
        halve(3, 3) = 2;
        QCOMPARE(box.cornersTransformed(halve).at(3), QVector3D(1, 1, 1));
    }
};

QTEST_GUILESS_MAIN(tst_CornerOnCube)
#include "tst_CornerOnCube.moc"
