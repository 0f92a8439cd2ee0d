/*
 * Runs Object3dDeformer through single drags and checks the number compute() returns, which of its
 * three result slots stay set and what is written through them. A row of compute_data holds a
 * Setup (mode, face, constraint, reference points, view matrix), the start and end of the drag,
 * and the expected results. compute() hands the setup to a new deformer through its setters and
 * then asks for translation, scale and rotation at once. An invalid QVariant in a row means that
 * the slot must come back null and its target unchanged. Two more tests cover slots that ask for
 * nothing and a deformer without any setter called.
 */
#include "model/ExtPr3dView.h"
#include "model/Object3dDeformer.h"
#include "model/Object3dUtils.h"

#include <QtTest>

#include <limits>

namespace {

using Deformer = Object3dDeformer;

// NaN is unequal to everything, itself included, so it can serve as an input but never as an
// expected value.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// What a handle sets before a drag.
struct Setup
{
    int mode = Deformer::O3DOpModeNoUse;
    int face = Object3dUtils::O3DOperateUndef;
    // Not the deformer's own starting value, which is 128.
    int constraint = 0;
    // A QVector3D starts as the zero vector, so a reference that is not set lies at the centre of
    // the drag.
    QVector3D xReference;
    QVector3D yReference;
    QVector3D zReference;
    int selection = 0;
    QMatrix4x4 view;
};

// The rotation matrix of a view whose eye stands at that point, looking at the origin.
QMatrix4x4 viewFrom(const QVector3D &eye, const QVector3D &up)
{
    // The up vector must not lie along the line of sight, or the view has no defined sideways
    // direction. Hence y is up when looking along z, and z is up for the front view along y.
    ExtPr3dView view(nullptr);
    view.setAll(45, eye, QVector3D(0, 0, 0), up, 1.0, 0.1, 1000);
    return view.viewRotMatrix();
}

QMatrix4x4 topView()
{
    return viewFrom(QVector3D(0, 0, 10), QVector3D(0, 1, 0));
}

Setup setup(int mode,
            int face,
            int constraint,
            const QVector3D &xReference,
            const QMatrix4x4 &view = topView())
{
    Setup s;
    s.mode = mode;
    s.face = face;
    s.constraint = constraint;
    s.xReference = xReference;
    s.view = view;
    return s;
}

// Works on a copy, so it can wrap a setup() call and leave the values passed in unchanged.
Setup withReferences(Setup s, const QVector3D &y, const QVector3D &z, int selection)
{
    s.yReference = y;
    s.zReference = z;
    s.selection = selection;
    return s;
}

bool isNear(const QVector3D &a, const QVector3D &b)
{
    // The tolerance is absolute: an expected 0.001 is told from 0, but not from 0.00105. A NaN
    // result makes the comparison false and fails the row.
    return (a - b).length() < 1e-4f;
}

// Either sign of a quaternion is the same turn.
bool isNear(const QQuaternion &a, const QQuaternion &b)
{
    // For unit quaternions the dot product is the cosine of half the angle between the turns, so
    // the limit allows about half a degree. Turns of 90 and -90 degrees about one axis give 0.5 -
    // 0.5 = 0 and are well apart.
    return std::fabs(QQuaternion::dotProduct(a, b)) > 1 - 1e-5f;
}

QString text(const QVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z());
}

QString text(const QQuaternion &q)
{
    return QStringLiteral("(%1; %2)").arg(q.scalar()).arg(text(q.vector()));
}

// Positive angles follow the right-hand rule: 90 degrees about z takes x to y.
QQuaternion turn(const QVector3D &axis, float degrees)
{
    return QQuaternion::fromAxisAndAngle(axis, degrees);
}

} // namespace

// Lets Setup be used as a test column; like any specialisation of a Qt template it stands outside
// the anonymous namespace.
Q_DECLARE_METATYPE(Setup)

class tst_Object3dDeformer : public QObject
{
    Q_OBJECT

private slots:
    // The centre is the origin in every row; the results are asked for all three parts.
    void compute_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVector3D>("from");
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<int>("result");
        QTest::addColumn<QVariant>("translation");
        QTest::addColumn<QVariant>("scale");
        QTest::addColumn<QVariant>("rotation");

        const QVector3D x(1, 0, 0);
        const QVector3D y(0, 1, 0);
        const QVector3D z(0, 0, 1);
        const QVector3D o(0, 0, 0);
        const QVariant none;
        const int nothing = Deformer::kNothingProduced;
        const int top = Object3dUtils::O3DOperateTop;
        const int bottom = Object3dUtils::O3DOperateBottom;
        const int front = Object3dUtils::O3DOperateFront;
        const int undef = Object3dUtils::O3DOperateUndef;

        QTest::newRow("no use") << setup(Deformer::O3DOpModeNoUse, top, 0x30, x) << x << 3 * x
                                << nothing << none << none << none;

        // A move is the difference of the points, (1, 2, 0) - (1, 0, 0) = (0, 2, 0), and the
        // constraint comes back as the result.
        const Setup move = setup(Deformer::O3DOpModeTrans, top, 0x30, o);
        QTest::newRow("move") << move << x << QVector3D(1, 2, 0) << 0x30
                              << QVariant(QVector3D(0, 2, 0)) << none << none;
        // The limit itself does not count as a move; the next row is just beyond it. The scale
        // ratio further down differs: exactly 0.001 is accepted there.
        QTest::newRow("move by exactly 0.001")
            << move << o << QVector3D(0.001f, 0, 0) << nothing << none << none << none;
        QTest::newRow("move by just over 0.001")
            << move << o << QVector3D(0.0011f, 0, 0) << 0x30 << QVariant(QVector3D(0.0011f, 0, 0))
            << none << none;
        QTest::newRow("move to an undefined point")
            << move << x << QVector3D(kNan, 0, 0) << nothing << none << none << none;

        const Setup scaleX = setup(Deformer::O3DOpModeScale, top, 0x0c, x);
        QTest::newRow("scale the x pair of the top")
            << scaleX << x << 3 * x << 0x0c << none << QVariant(QVector3D(3, 1, 1)) << none;
        // The same drag as above, but constraint 0 scales both directions of the top face, and the
        // result is that 0.
        QTest::newRow("scale the top without constraint")
            << setup(Deformer::O3DOpModeScale, top, 0, x) << x << 3 * x << 0 << none
            << QVariant(QVector3D(3, 3, 1)) << none;
        // Each direction has its own ratio: x goes from 2 to 4, giving 2, and y from 4 to 2,
        // giving 0.5.
        QTest::newRow("scale a corner by its references")
            << withReferences(setup(Deformer::O3DOpModeScale, top, 0x0f, 2 * x), 4 * y, o, 3)
            << QVector3D(2, 4, 0) << QVector3D(4, 2, 0) << 0x0f << none
            << QVariant(QVector3D(2, 0.5f, 1)) << none;
        // The y part keeps the end point about 1 away from the centre, so it is the ratio that
        // stops this drag and not the distance limit tested below.
        QTest::newRow("scale ratio below 0.001")
            << scaleX << x << QVector3D(0.0009f, 1, 0) << nothing << none << none << none;
        QTest::newRow("scale ratio of 0.001") << scaleX << x << QVector3D(0.001f, 1, 0) << 0x0c
                                              << none << QVariant(QVector3D(0.001f, 1, 1)) << none;
        QTest::newRow("scale from closer than 0.001 to the centre")
            << scaleX << QVector3D(0.0009f, 0, 0) << x << nothing << none << none << none;
        QTest::newRow("scale to closer than 0.001 to the centre")
            << scaleX << x << QVector3D(0.0009f, 0, 0) << nothing << none << none << none;
        // The start has no extent along the reference, so the ratio would be a division by zero;
        // the next row has 1 / 1e-7 instead and is refused too.
        QTest::newRow("scale along a reference perpendicular to the drag")
            << scaleX << y << QVector3D(1, 1, 0) << nothing << none << none << none;
        QTest::newRow("scale along a reference nearly perpendicular to the drag")
            << scaleX << QVector3D(1e-7f, 1, 0) << QVector3D(1, 1, 0) << nothing << none << none
            << none;
        QTest::newRow("scale along a reference at the centre")
            << withReferences(setup(Deformer::O3DOpModeScale, top, 0x0c, o), o, o, 1) << x << 2 * x
            << nothing << none << none << none;
        // All three axes take the factor 2, although the constraint is the one that limited the
        // top face to x.
        QTest::newRow("scale all") << setup(Deformer::O3DOpModeScaleAll, undef, 0x0c, x) << x
                                   << 2 * x << 0x0c << none << QVariant(QVector3D(2, 2, 2)) << none;

        QTest::newRow("rotate the top seen from above")
            << setup(Deformer::O3DOpModeRotate, top, 0x30, x) << x << y << 0x30 << none << none
            << QVariant(turn(z, 90));
        QTest::newRow("rotate the bottom seen from below")
            << setup(Deformer::O3DOpModeRotate,
                     bottom,
                     0x30,
                     x,
                     viewFrom(QVector3D(0, 0, -10), QVector3D(0, 1, 0)))
            << x << y << 0x30 << none << none << QVariant(turn(z, 90));
        // The same face and drag as in the row before, seen from the other side: the turn changes
        // its sign.
        QTest::newRow("rotate the bottom seen from above")
            << setup(Deformer::O3DOpModeRotate, bottom, 0x30, x) << x << y << 0x30 << none << none
            << QVariant(turn(z, -90));
        // Turning x towards z is negative about y, because a positive turn about y takes z to x.
        QTest::newRow("rotate the front seen from the front")
            << setup(Deformer::O3DOpModeRotate,
                     front,
                     0x30,
                     x,
                     viewFrom(QVector3D(0, -10, 0), QVector3D(0, 0, 1)))
            << x << z << 0x30 << none << none << QVariant(turn(y, -90));
        QTest::newRow("rotate by less than 0.0001 radians")
            << setup(Deformer::O3DOpModeRotate, top, 0x30, x) << x << QVector3D(1, 0.00005f, 0)
            << nothing << none << none << none;
        QTest::newRow("rotate from closer than 0.001 to the centre")
            << setup(Deformer::O3DOpModeRotate, top, 0x30, x) << QVector3D(0.0009f, 0, 0) << y
            << nothing << none << none << none;
        // Without a face the drag still counts as done: the constraint is returned and the slot
        // stays set, with the identity as rotation.
        QTest::newRow("rotate without a face")
            << setup(Deformer::O3DOpModeRotate, undef, 0x30, x) << x << y << 0x30 << none << none
            << QVariant(QQuaternion());

        const Setup scaleRotate = setup(Deformer::O3DOpModeScaleRotate, top, 0x0c, x);
        // The factor is the ratio of the distances from the centre, 2 / 1, since the end point has
        // no part along x.
        QTest::newRow("scale and rotate") << scaleRotate << x << 2 * y << 0x0c << none
                                          << QVariant(QVector3D(2, 1, 1)) << QVariant(turn(z, 90));
        // The end is 0.005 from the centre and passes the distance limit, but the ratio 0.005 / 10
        // = 0.0005 is too small.
        QTest::newRow("scale and rotate with a ratio below 0.001")
            << setup(Deformer::O3DOpModeScaleRotate, top, 0x0c, 10 * x) << 10 * x
            << QVector3D(0, 0.005f, 0) << nothing << none << none << none;
        // With no turn the scale of 2 is not produced either; this mode gives both parts or none.
        QTest::newRow("scale and rotate by less than 0.0001 radians")
            << scaleRotate << x << 2 * x << nothing << none << none << none;
    }

    void compute()
    {
        QFETCH(Setup, setup);
        QFETCH(QVector3D, from);
        QFETCH(QVector3D, to);
        QFETCH(int, result);
        QFETCH(QVariant, translation);
        QFETCH(QVariant, scale);
        QFETCH(QVariant, rotation);

        Deformer deformer;
        deformer.setViewMatrix(setup.view);
        deformer.setMode(setup.mode, setup.face, setup.constraint);
        deformer.setPoints(setup.xReference,
                           QVector3D(0, 0, 0),
                           setup.yReference,
                           setup.zReference,
                           setup.selection);

        QVector3D translated(0, 0, 0);
        // Starts at zero, not at one, so that an untouched scale differs from a produced scale of
        // 1.
        QVector3D scaled(0, 0, 0);
        QQuaternion turned;
        QVector3D *translationSlot = &translated;
        QVector3D *scaleSlot = &scaled;
        QQuaternion *rotationSlot = &turned;
        // Each argument is the address of a pointer, through which compute() can set the pointer
        // to null to report a part it did not produce.
        QCOMPARE(deformer.compute(&translationSlot, &scaleSlot, &rotationSlot, from, to), result);

        QCOMPARE(translationSlot != nullptr, translation.isValid());
        QCOMPARE(scaleSlot != nullptr, scale.isValid());
        QCOMPARE(rotationSlot != nullptr, rotation.isValid());
        // Translations are compared exactly, while scale and rotation below allow for rounding.
        if (translation.isValid())
            QCOMPARE(translated, translation.value<QVector3D>());
        else
            QCOMPARE(translated, QVector3D(0, 0, 0));
        if (scale.isValid())
            QVERIFY2(isNear(scaled, scale.value<QVector3D>()), qPrintable(text(scaled)));
        else
            QCOMPARE(scaled, QVector3D(0, 0, 0));
        if (rotation.isValid())
            QVERIFY2(isNear(turned, rotation.value<QQuaternion>()), qPrintable(text(turned)));
        else
            QCOMPARE(turned, QQuaternion());
    }

    // Only asked parts are produced: a null slot and a slot pointing at null ask for nothing.
    void slotsNotAskedFor()
    {
        Deformer deformer;
        // The drag used here is a move of length 1, far above the limit, so getting nothing can
        // only be due to the slots.
        deformer.setMode(Deformer::O3DOpModeTrans, Object3dUtils::O3DOperateTop, 0x30);
        const QVector3D from(0, 0, 0);
        const QVector3D to(1, 0, 0);
        QCOMPARE(deformer.compute(nullptr, nullptr, nullptr, from, to), Deformer::kNothingProduced);

        QVector3D *notAsked = nullptr;
        QCOMPARE(deformer.compute(&notAsked, nullptr, nullptr, from, to),
                 Deformer::kNothingProduced);
        QVERIFY(!notAsked);

        // The same deformer and drag now produce a result, which shows that the earlier calls left
        // its settings intact.
        QVector3D moved(0, 0, 0);
        QVector3D *asked = &moved;
        QCOMPARE(deformer.compute(&asked, nullptr, nullptr, from, to), 0x30);
        QCOMPARE(asked, &moved);
        QCOMPARE(moved, to);
    }

    void freshDeformerProducesNothing()
    {
        Deformer deformer;
        QCOMPARE(deformer.mode(), int(Deformer::O3DOpModeNoUse));
        QCOMPARE(deformer.face(), int(Object3dUtils::O3DOperateUndef));
        QCOMPARE(deformer.constraint(), 128);
        QVector3D moved;
        QVector3D *slot = &moved;
        // The drag is long enough for a move, so it is the initial mode that produces nothing and
        // sets the slot to null.
        QCOMPARE(deformer.compute(&slot, nullptr, nullptr, QVector3D(), QVector3D(5, 0, 0)),
                 Deformer::kNothingProduced);
        QVERIFY(!slot);
    }
};

QTEST_GUILESS_MAIN(tst_Object3dDeformer)
#include "tst_Object3dDeformer.moc"
