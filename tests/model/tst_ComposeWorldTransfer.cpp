/*
 * Checks how composeWorldTransfer combines an object's own placement with its parent's transfer,
 * one inheritance bit at a time. placedObject builds the object with the wanted bits, kParent
 * supplies a parent that moves, scales and turns, and the rows give the translation, scale and
 * angle expected for that bit.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/ComposeWorldTransfer.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include <QtTest>

namespace {

// An object placed at (1, 0, 0) with its pivot at (0, 1, 0) in its own coordinates.
QSharedPointer<BundleExtObject> placedObject(int relationshipBits)
{
    // The components have to be added before the interfaces are bound to them. With no scale or
    // rotation, the translation is the world pivot less the own pivot: (1, 1, 0) - (0, 1, 0) = (1,
    // 0, 0).
    auto object = QSharedPointer<BundleExtObject>::create(10001);
    object->addComponent(ExtPrTransfer3d::typeId());
    object->addComponent(ExtPrRelationship3d::typeId());
    ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    transfer->setCenter(QVector3D(0, 1, 0));
    transfer->setWorldCenter(QVector3D(1, 1, 0));
    ExtIfBase<ExtPrRelationship3d>(object.data(), SearchOwnOnly)->setFlags(relationshipBits);
    return object;
}

// No part is neutral, so a part that was wrongly inherited or left out changes the result.
const Transfer3d kParent(QVector3D(10, 0, 0),
                         QVector3D(2, 2, 2),
                         QQuaternion::fromAxisAndAngle(0, 0, 1, 90));

// An absolute distance is used because many expected components are 0, where a relative comparison
// fails on the slightest rounding.
bool fuzzyEqual(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-4f;
}

} // namespace

class tst_ComposeWorldTransfer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots, so the component types are registered before
    // placedObject adds them by type id.
    void initTestCase() { registerModelComponents(); }

    void bits_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QVector3D>("translate");
        QTest::addColumn<QVector3D>("scale");
        QTest::addColumn<float>("angle");

        // With bit 1 the parent's 10 is simply added to the object's 1; the parent's scale and
        // rotation do not touch the offset.
        QTest::newRow("nothing inherited") << 0 << QVector3D(1, 0, 0) << QVector3D(1, 1, 1) << 0.f;
        QTest::newRow("translation moves") << 1 << QVector3D(11, 0, 0) << QVector3D(1, 1, 1) << 0.f;
        // The pivot (0, 1, 0) scaled by 2 lands at (0, 2, 0): the object moves by (0, 1, 0).
        QTest::newRow("scale moves the pivot")
            << 2 << QVector3D(1, 1, 0) << QVector3D(1, 1, 1) << 0.f;
        // Scaling about the pivot keeps its world position (1, 1, 0).
        QTest::newRow("scale inherited") << 4 << QVector3D(1, -1, 0) << QVector3D(2, 2, 2) << 0.f;
        // The pivot turned by 90 degrees about z lands at (-1, 0, 0): a move by (-1, -1, 0).
        QTest::newRow("rotation moves the pivot")
            << 8 << QVector3D(0, -1, 0) << QVector3D(1, 1, 1) << 0.f;
        // The pivot stays at (1, 1, 0) while its offset (0, 1, 0) turns to (-1, 0, 0), so the
        // translation becomes (1, 1, 0) - (-1, 0, 0) = (2, 1, 0).
        QTest::newRow("rotation inherited")
            << 16 << QVector3D(2, 1, 0) << QVector3D(1, 1, 1) << 90.f;
    }

    void bits()
    {
        QFETCH(int, bits);
        QFETCH(QVector3D, translate);
        QFETCH(QVector3D, scale);
        QFETCH(float, angle);

        const auto object = placedObject(bits);
        const Transfer3d world = composeWorldTransfer(object.data(), kParent);
        QVERIFY2(fuzzyEqual(world.translate(), translate),
                 qPrintable(QStringLiteral("%1 %2 %3")
                                .arg(world.translate().x())
                                .arg(world.translate().y())
                                .arg(world.translate().z())));
        QVERIFY(fuzzyEqual(world.scale(), scale));
        QVERIFY(qFuzzyCompare(world.rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, angle)));
    }

    void withoutComponentsFollowsTheParent()
    {
        // An object without a placement and a null object both yield the parent's transfer.
        BundleExtObject bare(10002);
        const Transfer3d world = composeWorldTransfer(&bare, kParent);
        QVERIFY(fuzzyEqual(world.translate(), kParent.translate()));
        QVERIFY(fuzzyEqual(world.scale(), kParent.scale()));
        QVERIFY(qFuzzyCompare(world.rotation(), kParent.rotation()));
        QVERIFY(fuzzyEqual(composeWorldTransfer(nullptr, kParent).translate(), kParent.translate()));
    }
};

QTEST_GUILESS_MAIN(tst_ComposeWorldTransfer)
#include "tst_ComposeWorldTransfer.moc"
