/*
 * Checks a placement made of translate, scale and rotation: when two count as equal, which changes
 * setParts reports, and where the resulting matrix puts a point. The tests start from the same
 * makeTransfer value and vary it. Equality forgives rounding in the rotation, whereas setParts
 * reports even that as a change, and the two tables pin down this difference.
 */
#include "render/mesh/Transfer3d.h"

#include <QtTest>

namespace {

Transfer3d makeTransfer()
{
    return Transfer3d(QVector3D(1, 2, 3),
                      QVector3D(2, 2, 2),
                      QQuaternion::fromAxisAndAngle(0, 0, 1, 90));
}

} // namespace

class tst_Transfer3d : public QObject
{
    Q_OBJECT

private slots:
    void equality_data()
    {
        QTest::addColumn<QVector3D>("translate");
        QTest::addColumn<QVector3D>("scale");
        QTest::addColumn<QQuaternion>("rotation");
        QTest::addColumn<bool>("equal");

        const Transfer3d base = makeTransfer();
        const QVector3D t = base.translate();
        const QVector3D s = base.scale();
        const QQuaternion r = base.rotation();
        // Shifts the two non-zero components by about one part in ten million, in opposite
        // directions, as repeated float arithmetic might.
        const QQuaternion rounded(r.scalar() * (1 + 1e-7f), r.x(), r.y(), r.z() * (1 - 1e-7f));
        QTest::newRow("same") << t << s << r << true;
        // An offset of 0.0001 on a single axis already counts as a different position.
        QTest::newRow("translate moved") << QVector3D(1, 2, 3.0001f) << s << r << false;
        QTest::newRow("scale changed") << t << QVector3D(2, 2, 2.0001f) << r << false;
        QTest::newRow("rotation off by rounding") << t << s << rounded << true;
        QTest::newRow("rotation turned")
            << t << s << QQuaternion::fromAxisAndAngle(0, 0, 1, 91) << false;
        // The base has x = 0 here. The tolerance is relative to the size of the values, so next to
        // zero it shrinks to nothing and even 1e-20 differs.
        QTest::newRow("zero against tiny")
            << t << s << QQuaternion(r.scalar(), 1e-20f, r.y(), r.z()) << false;
    }

    void equality()
    {
        QFETCH(QVector3D, translate);
        QFETCH(QVector3D, scale);
        QFETCH(QQuaternion, rotation);
        QFETCH(bool, equal);
        QCOMPARE(makeTransfer() == Transfer3d(translate, scale, rotation), equal);
    }

    void setParts_data()
    {
        QTest::addColumn<bool>("giveTranslate");
        QTest::addColumn<QVector3D>("translate");
        QTest::addColumn<bool>("giveScale");
        QTest::addColumn<QVector3D>("scale");
        QTest::addColumn<bool>("giveRotation");
        QTest::addColumn<QQuaternion>("rotation");
        // The expected result of setParts: 1 for translate, 2 for scale and 4 for rotation, added
        // together.
        QTest::addColumn<int>("bits");

        const Transfer3d base = makeTransfer();
        const QVector3D t = base.translate();
        const QVector3D s = base.scale();
        const QQuaternion r = base.rotation();
        const QQuaternion rounded(r.scalar() * (1 + 1e-7f), r.x(), r.y(), r.z());
        // The values are filled in but unused: the flags turn them into null pointers.
        QTest::newRow("nothing given") << false << t << false << s << false << r << 0;
        QTest::newRow("same values") << true << t << true << s << true << r << 0;
        QTest::newRow("translate") << true << QVector3D(0, 0, 0) << false << s << false << r << 1;
        QTest::newRow("scale") << false << t << true << QVector3D(1, 2, 3) << false << r << 2;
        // operator== would call these rotations equal, yet the change must be reported and the new
        // value stored.
        QTest::newRow("rotation by rounding only")
            << false << t << false << s << true << rounded << 4;
        QTest::newRow("all") << true << QVector3D(4, 5, 6) << true << QVector3D(3, 3, 3) << true
                             << QQuaternion() << 7;
    }

    void setParts()
    {
        QFETCH(bool, giveTranslate);
        QFETCH(QVector3D, translate);
        QFETCH(bool, giveScale);
        QFETCH(QVector3D, scale);
        QFETCH(bool, giveRotation);
        QFETCH(QQuaternion, rotation);
        QFETCH(int, bits);

        const Transfer3d before = makeTransfer();
        Transfer3d t = before;
        // A null pointer leaves that part as it is and adds no bit, even when the others change.
        QCOMPARE(t.setParts(giveTranslate ? &translate : nullptr,
                            giveScale ? &scale : nullptr,
                            giveRotation ? &rotation : nullptr),
                 bits);
        QCOMPARE(t.translate(), giveTranslate ? translate : before.translate());
        QCOMPARE(t.scale(), giveScale ? scale : before.scale());
        QCOMPARE(t.rotationRef(), giveRotation ? rotation : before.rotation());
    }

    void modelMatrixPlacesPoints()
    {
        const Transfer3d t = makeTransfer();
        // (1, 0, 0) scaled to (2, 0, 0), turned to (0, 2, 0), moved by (1, 2, 3).
        const QVector3D p = Transfer3d::modelMatrixOf(t).map(QVector3D(1, 0, 0));
        // The relative comparison works because no expected component is zero; the 90 degree turn
        // need not be exact in floats.
        QVERIFY(qFuzzyCompare(p, QVector3D(1, 4, 3)));

        QMatrix4x4 base;
        base.translate(10, 0, 0);
        // The base matrix applies last, in the outer space: (1, 4, 3) moves by (10, 0, 0) to (11,
        // 4, 3).
        const QVector3D q = Transfer3d::modelMatrixOf(t, &base).map(QVector3D(1, 0, 0));
        QVERIFY(qFuzzyCompare(q, QVector3D(11, 4, 3)));
    }
};

QTEST_GUILESS_MAIN(tst_Transfer3d)
#include "tst_Transfer3d.moc"
