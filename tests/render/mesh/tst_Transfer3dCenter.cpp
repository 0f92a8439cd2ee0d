/*
 * Checks a placement that also has a pivot, given in object coordinates, and caches where that
 * pivot lies in the world. Scaling and turning must leave the pivot in place, so they may have to
 * change translate too, and the returned bits show which parts changed. checkInvariant recomputes
 * the cached point from the stored parts after most changes. The later tests cover relative
 * changes: undo and redo built from them, and input that must be refused without altering
 * anything.
 */
#include "render/mesh/Transfer3dCenter.h"

#include <QtTest>

#include <limits>

namespace {

// Three different non-zero components, so that mixed-up axes change the result.
const QVector3D kCenter(1, 2, 3);

// With null parts the object gets no translation, unit scale and no rotation, so the pivot's world
// position equals its object position.
Transfer3dCenter makeAtRest(const QVector3D &center = kCenter)
{
    return Transfer3dCenter(nullptr, nullptr, nullptr, center);
}

// Scaled unevenly, turned about a slanted axis, pivot away from the object's origin.
Transfer3dCenter makePlaced()
{
    // This is where the pivot ends up in the world, not the translation; translate follows from it
    // together with scale, rotation and centre.
    const QVector3D world(5, -4, 2);
    const QVector3D scale(2, 0.5f, 3);
    const QQuaternion rotation = QQuaternion::fromAxisAndAngle(QVector3D(1, 1, 1), 50);
    return Transfer3dCenter(&world, &scale, &rotation, kCenter);
}

// Compares by absolute distance, which also works for components that should be zero, where a
// relative comparison would fail.
bool near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-4f)
{
    return (a - b).length() <= tolerance;
}

// Compares the components, so q and -q, which describe the same rotation, count as far apart.
bool near(const QQuaternion &a, const QQuaternion &b, float tolerance = 1e-5f)
{
    return (a - b).length() <= tolerance;
}

bool isFinite(const Transfer3dCenter &t)
{
    const QVector3D v[] = {t.translate(),
                           t.scale(),
                           t.rotation().toVector4D().toVector3D(),
                           t.center(),
                           t.worldCenter()};
    for (const QVector3D &x : v) {
        if (!qIsFinite(x.x()) || !qIsFinite(x.y()) || !qIsFinite(x.z()))
            return false;
    }
    // The conversion to QVector3D above keeps x, y and z only, so the scalar part needs its own
    // check.
    return qIsFinite(t.rotation().scalar());
}

// The cache is recomputed from the stored parts after every change, so it matches exactly.
void checkInvariant(const Transfer3dCenter &t)
{
    // Scale first, then rotation, then translation. The comparison is exact, so a change in the
    // order of these float operations could make it fail.
    const QVector3D expected = t.translate() + t.rotation().rotatedVector(t.scale() * t.center());
    // A failure here returns from this helper only; the calling test is marked as failed but runs
    // on.
    QCOMPARE(t.worldCenter(), expected);
}

// Exact comparison that includes the cached world centre, which operator!= leaves out.
bool sameParts(const Transfer3dCenter &a, const Transfer3dCenter &b)
{
    return a.translate() == b.translate() && a.scale() == b.scale() && a.rotation() == b.rotation()
           && a.center() == b.center() && a.worldCenter() == b.worldCenter();
}

// The pointer refers to the caller's object, so that object has to outlive its use; the callers
// pass named locals.
const QVector3D *given(bool give, const QVector3D &v)
{
    return give ? &v : nullptr;
}

const QQuaternion *given(bool give, const QQuaternion &q)
{
    return give ? &q : nullptr;
}

} // namespace

class tst_Transfer3dCenter : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        const Transfer3dCenter rest = makeAtRest();
        QCOMPARE(rest.translate(), QVector3D(0, 0, 0));
        QCOMPARE(rest.scale(), QVector3D(1, 1, 1));
        QCOMPARE(rest.rotation(), QQuaternion());
        QCOMPARE(rest.worldCenter(), kCenter);
        checkInvariant(rest);

        const Transfer3dCenter placed = makePlaced();
        // Only near, because translate is derived from the requested point and the point is then
        // recomputed from translate, with rounding both ways.
        QVERIFY(near(placed.worldCenter(), QVector3D(5, -4, 2)));
        QCOMPARE(placed.scale(), QVector3D(2, 0.5f, 3));
        checkInvariant(placed);

        const Transfer3dCenter copy = placed;
        QVERIFY(sameParts(copy, placed));
    }

    void setScaleKeepsPivot()
    {
        Transfer3dCenter t = makeAtRest();
        // 3 is scale (2) plus translate (1), as translate has to make up for the pivot's shift.
        QCOMPARE(t.setScale(QVector3D(3, 3, 3)), 3);
        // For the pivot (1, 2, 3) this gives (-2, -4, -6); adding the scaled pivot (3, 6, 9) leads
        // back to (1, 2, 3).
        QCOMPARE(t.translate(), kCenter - 3 * kCenter);
        QCOMPARE(t.worldCenter(), kCenter);
        checkInvariant(t);
        QCOMPARE(t.setScale(QVector3D(3, 3, 3)), 0);
    }

    void pivotAtOriginNeverMovesTranslate()
    {
        // Scaling or turning a zero vector leaves it zero, so there is nothing to compensate and
        // the translate bit stays clear.
        Transfer3dCenter t = makeAtRest(QVector3D(0, 0, 0));
        QCOMPARE(t.setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 30)), 4);
        QCOMPARE(t.setScale(QVector3D(2, 3, 4)), 2);
        QCOMPARE(t.translate(), QVector3D(0, 0, 0));
        checkInvariant(t);
    }

    void setWorldCenterLandsPivot()
    {
        Transfer3dCenter t = makePlaced();
        const QVector3D p(-7, 8, 0.5f);
        QCOMPARE(t.setWorldCenter(p), 1);
        QVERIFY(near(t.worldCenter(), p));
        checkInvariant(t);
        // Repeating the target must report no change, although the pivot is only required to land
        // within the tolerance.
        QCOMPARE(t.setWorldCenter(p), 0);
    }

    void setCenterMovesOnlyThePivot()
    {
        Transfer3dCenter t = makePlaced();
        const Transfer3dCenter before = t;
        QCOMPARE(t.setCenter(kCenter), 0);
        // 9 is 8 for the centre plus 1. The 1 is set although translate stays the same: what moved
        // is the pivot's world position.
        QCOMPARE(t.setCenter(QVector3D(0, 0, 1)), 9);
        QCOMPARE(t.translate(), before.translate());
        QCOMPARE(t.scale(), before.scale());
        QCOMPARE(t.rotation(), before.rotation());
        checkInvariant(t);
    }

    void setTransformAboutOffsetPivot()
    {
        // The box corner at centre + offset stays where it is while the object grows.
        Transfer3dCenter t = makePlaced();
        // Measured from the centre in object coordinates, so the fixed point is (1, 2, 3) + (1, 1,
        // -1) = (2, 3, 2).
        const QVector3D offset(1, 1, -1);
        const QVector3D corner = Transfer3d::modelMatrixOf(t).map(kCenter + offset);
        const QVector3D scale(4, 4, 4);
        QCOMPARE(t.setTransform(nullptr, &scale, nullptr, &offset), 3);
        QVERIFY(near(Transfer3d::modelMatrixOf(t).map(kCenter + offset), corner));
        checkInvariant(t);

        const QVector3D target(1, 1, 1);
        // With an offset, the first argument says where the offset point should land in the world,
        // not where the centre should.
        t.setTransform(&target, nullptr, nullptr, &offset);
        QVERIFY(near(Transfer3d::modelMatrixOf(t).map(kCenter + offset), target));
        checkInvariant(t);
    }

    void setPartsKeepsCache()
    {
        Transfer3dCenter t = makeAtRest();
        const QVector3D translate(1, 0, 0);
        // Called on the derived type, setParts has to refresh the cached centre as well, or the
        // check below fails.
        QCOMPARE(t.setParts(&translate, nullptr, nullptr), 1);
        checkInvariant(t);
    }

    void notEqualIgnoresCache()
    {
        Transfer3dCenter a = makeAtRest();
        Transfer3dCenter b = makeAtRest();
        const QVector3D translate(1, 0, 0);
        a.setParts(&translate, nullptr, nullptr);
        // Through the base the cache is left behind: only the cache differs then.
        static_cast<Transfer3d &>(b).setParts(&translate, nullptr, nullptr);
        // Both now have translate (1, 0, 0), but a caches (2, 2, 3) while b still holds (1, 2, 3).
        QVERIFY(a.worldCenter() != b.worldCenter());
        QVERIFY(!(a != b));

        // The centre itself is a real part of the value, so a difference there does count.
        b.setCenter(QVector3D(0, 0, 0));
        QVERIFY(a != b);
    }

    void translateBy()
    {
        Transfer3dCenter t = makePlaced();
        const Transfer3dCenter before = t;
        const QVector3D d(1, -2, 0.5f);
        QCOMPARE(t.translateBy(d), 1);
        QCOMPARE(t.translate(), before.translate() + d);
        QVERIFY(near(t.worldCenter(), before.worldCenter() + d));
        checkInvariant(t);
        QCOMPARE(t.translateBy(QVector3D(0, 0, 0)), 0);
    }

    void relativeRotationTurnsAboutPivot_data()
    {
        QTest::addColumn<QVector3D>("center");
        QTest::addColumn<int>("bits");
        // Turning the pivot (1, 2, 3) by 90 degrees about z takes it to (-2, 1, 3). Translate must
        // become (3, 1, 0) to bring it back, which gives 4 + 1 = 5.
        QTest::newRow("pivot off the origin") << kCenter << 5;
        QTest::newRow("pivot at the origin") << QVector3D(0, 0, 0) << 4;
    }

    void relativeRotationTurnsAboutPivot()
    {
        QFETCH(QVector3D, center);
        QFETCH(int, bits);
        Transfer3dCenter t = makeAtRest(center);
        const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
        // The null fourth argument means no offset from the pivot, and false selects the forward
        // direction.
        QCOMPARE(t.applyRelative(nullptr, nullptr, &turn, nullptr, false), bits);
        QVERIFY(near(t.worldCenter(), center));
        QVERIFY(near(t.rotation(), turn));
        checkInvariant(t);
    }

    void scaleByMultiplies()
    {
        Transfer3dCenter t = makePlaced();
        const QVector3D pivot = t.worldCenter();
        // The mask looks at the scale bit alone; whether translate was reported as well is left
        // open.
        QCOMPARE(t.scaleBy(QVector3D(2, 3, 1)) & 2, 2);
        // Component by component: (2, 0.5, 3) times (2, 3, 1).
        QCOMPARE(t.scale(), QVector3D(4, 1.5f, 3));
        QVERIFY(near(t.worldCenter(), pivot));
        checkInvariant(t);
    }

    // The history keeps, for each side, the change relative to the other side's absolute
    // state, and applies it forward on undo and on redo.
    void relativeUndoRedo_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("resize");
        QTest::addColumn<bool>("turn");
        QTest::newRow("move") << true << false << false;
        QTest::newRow("resize") << false << true << false;
        QTest::newRow("turn") << false << false << true;
        QTest::newRow("all") << true << true << true;
    }

    void relativeUndoRedo()
    {
        QFETCH(bool, move);
        QFETCH(bool, resize);
        QFETCH(bool, turn);

        const Transfer3dCenter before = makePlaced();
        Transfer3dCenter component = before;
        const QVector3D world(-1, 3, 7);
        const QVector3D scale(0.25f, 4, 1);
        const QQuaternion rotation = QQuaternion::fromAxisAndAngle(QVector3D(0, 1, 2), -70);
        component.setWorldCenterScaleRotation(given(move, world),
                                              given(resize, scale),
                                              given(turn, rotation));
        const Transfer3dCenter after = component;

        // After the call below this copy is no longer a placement: its world centre, scale and
        // rotation hold the step that leads from the after state to the before state.
        Transfer3dCenter beforeRelative = before;
        const QVector3D toBefore = before.center() - after.center();
        const QVector3D afterWorld = after.worldCenter();
        const QVector3D afterScale = after.scale();
        const QQuaternion afterRotation = after.rotation();
        QVERIFY(
            beforeRelative.applyRelativeInverse(&afterWorld, &afterScale, &afterRotation, &toBefore)
            != 0);
        // The opposite step, from before to after, built from the absolute before state.
        Transfer3dCenter afterRelative = after;
        const QVector3D toAfter = after.center() - before.center();
        const QVector3D beforeWorld = before.worldCenter();
        const QVector3D beforeScale = before.scale();
        const QQuaternion beforeRotation = before.rotation();
        QVERIFY(
            afterRelative.applyRelativeInverse(&beforeWorld, &beforeScale, &beforeRotation, &toAfter)
            != 0);

        // Captures component by reference, so undo and redo act on the same object one after the
        // other. The step's world centre serves as the distance to move and its scale as a factor:
        // for the resize row, x goes back from 0.25 to 2 by the factor 8.
        auto applyForward = [&component](const Transfer3dCenter &relative) {
            const QVector3D delta = relative.worldCenter();
            const QVector3D factor = relative.scale();
            const QQuaternion rotationDelta = relative.rotation();
            component.applyRelative(&delta, &factor, &rotationDelta, nullptr, false);
        };

        applyForward(beforeRelative);
        QVERIFY(near(component.translate(), before.translate()));
        QVERIFY(near(component.scale(), before.scale()));
        QVERIFY(near(component.rotation(), before.rotation()));
        checkInvariant(component);

        // Redo starts from the undone state, not from a fresh copy, so rounding from both steps
        // adds up; hence the tolerant comparisons.
        applyForward(afterRelative);
        QVERIFY(near(component.translate(), after.translate()));
        QVERIFY(near(component.scale(), after.scale()));
        QVERIFY(near(component.rotation(), after.rotation()));
        checkInvariant(component);
    }

    void relativeRefusesUnusableInput_data()
    {
        const float inf = std::numeric_limits<float>::infinity();
        const float nan = std::numeric_limits<float>::quiet_NaN();

        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QVector3D>("delta");
        QTest::addColumn<QVector3D>("factor");
        QTest::addColumn<QQuaternion>("rotation");

        const QVector3D d(1, 1, 1);
        const QVector3D s(2, 2, 2);
        const QQuaternion r = QQuaternion::fromAxisAndAngle(0, 0, 1, 10);
        // The inverse divides by the scale, so a zero component has no usable result.
        QTest::newRow("inverse, zero scale component") << true << d << QVector3D(2, 0, 2) << r;
        // 1e-39 is not zero, but its reciprocal 1e39 lies beyond the float range of about 3.4e38.
        QTest::newRow("inverse, tiny scale component") << true << d << QVector3D(2, 1e-39f, 2) << r;
        // A quaternion of length zero has no inverse.
        QTest::newRow("inverse, zero rotation") << true << d << s << QQuaternion(0, 0, 0, 0);
        QTest::newRow("inverse, infinite delta") << true << QVector3D(inf, 0, 0) << s << r;
        QTest::newRow("inverse, NaN rotation") << true << d << s << QQuaternion(nan, 0, 0, 1);
        QTest::newRow("forward, NaN delta") << false << QVector3D(0, nan, 0) << s << r;
        QTest::newRow("forward, infinite factor") << false << d << QVector3D(1, 1, inf) << r;
        // The factor itself is finite, but multiplied by the present x scale of 2 it gives 6e38,
        // which overflows. The result has to be checked, not just the input.
        QTest::newRow("forward, overflowing factor") << false << d << QVector3D(3e38f, 1, 1) << r;
    }

    void relativeRefusesUnusableInput()
    {
        QFETCH(bool, inverse);
        QFETCH(QVector3D, delta);
        QFETCH(QVector3D, factor);
        QFETCH(QQuaternion, rotation);

        Transfer3dCenter t = makePlaced();
        const Transfer3dCenter before = t;
        // All or nothing: most of the arguments in a row are usable, yet one bad part must keep
        // the others from being applied.
        QCOMPARE(t.applyRelative(&delta, &factor, &rotation, nullptr, inverse), 0);
        QVERIFY(sameParts(t, before));
        QVERIFY(isFinite(t));
    }

    void forwardScaleToZeroIsAllowed()
    {
        Transfer3dCenter t = makePlaced();
        // Going forward only multiplies, so a zero factor gives a finite result, unlike the zero
        // scale refused for the inverse: y becomes 0.5 * 0 = 0.
        const QVector3D factor(1, 0, 1);
        QCOMPARE(t.applyRelative(nullptr, &factor, nullptr, nullptr, false) & 2, 2);
        QCOMPARE(t.scale(), QVector3D(2, 0, 3));
        QVERIFY(isFinite(t));
        checkInvariant(t);
    }
};

QTEST_GUILESS_MAIN(tst_Transfer3dCenter)
#include "tst_Transfer3dCenter.moc"
