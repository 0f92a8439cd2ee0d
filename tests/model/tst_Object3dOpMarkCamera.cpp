/*
 * Checks that a fresh mark sits at zero, that setPosition stores both the view point and the world
 * point, and that posOnViewChanged is sent only when the view point differs from the stored one.
 */
#include "model/Object3dOpMarkCamera.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

class tst_Object3dOpMarkCamera : public QObject
{
    Q_OBJECT

private slots:
    void fresh()
    {
        const Object3dOpMarkCamera mark;
        QCOMPARE(mark.posOnView(), QPoint(0, 0));
        QCOMPARE(mark.worldPosition(), QVector3D(0, 0, 0));
        // An unknown name would give an invalid property, which also reports itself as not
        // writable; the notify signal comparison is what catches a missing posOnView.
        const QMetaProperty property = mark.metaObject()->property(
            mark.metaObject()->indexOfProperty("posOnView"));
        QVERIFY(!property.isWritable());
        QCOMPARE(property.notifySignal(),
                 QMetaMethod::fromSignal(&Object3dOpMarkCamera::posOnViewChanged));
    }

    void setPosition_data()
    {
        QTest::addColumn<QPoint>("viewPoint");
        QTest::addColumn<int>("emitted");

        QTest::newRow("new view point") << QPoint(12, -3) << 1;
        // The world point is stored all the same.
        QTest::newRow("equal view point") << QPoint(0, 0) << 0;
    }

    void setPosition()
    {
        QFETCH(QPoint, viewPoint);
        QFETCH(int, emitted);

        Object3dOpMarkCamera mark;
        QSignalSpy spy(&mark, &Object3dOpMarkCamera::posOnViewChanged);
        const QVector3D world(1.5f, -2.0f, 3.0f);
        mark.setPosition(viewPoint, world);
        QCOMPARE(spy.count(), emitted);
        QCOMPARE(mark.posOnView(), viewPoint);
        QCOMPARE(mark.property("posOnView").toPoint(), viewPoint);
        QCOMPARE(mark.worldPosition(), world);

        // Setting it again sends nothing.
        mark.setPosition(viewPoint, world);
        // The spy counts over the whole test, so the total stays at the 1 or 0 of the first call.
        QCOMPARE(spy.count(), emitted);
    }
};

QTEST_GUILESS_MAIN(tst_Object3dOpMarkCamera)
#include "tst_Object3dOpMarkCamera.moc"
