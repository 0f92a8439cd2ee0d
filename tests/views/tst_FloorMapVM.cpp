/*
 * Checks that a FloorMapVM repeats the floor state held by the model and signals it onwards. Both
 * tests build their own chain of model objects; the first binds the view model with initializeBy
 * before it edits the floor, the second leaves it unbound and expects silence.
 */
#include "SceneViewChain.h"

#include "framework/ExtIfBase.h"
#include "model/ExtPrFloor.h"
#include "model/ModelComponents.h"
#include "views/FloorMapVM.h"

#include <QtTest>

class tst_FloorMapVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void followsTheFloorState()
    {
        SceneViewChain chain;
        FloorMapVM vm;
        QCOMPARE(vm.floorState(), 0);
        vm.initializeBy(&chain.master);
        QSignalSpy changed(&vm, &FloorMapVM::floorStateChanged);
        ExtIfBase<ExtPrFloor> floor(vm.getExtObj(), 0);
        QVERIFY(floor.isValid());

        floor->setFloorState(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(vm.floorState(), 1);

        // Moving the origin tells again, with the same state.
        floor->setOriginPosition(QVector3D(1, 2, 0));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(vm.floorState(), 1);

        // Wall height and camera size sit on the same floor object, but they must not raise the
        // floor state signal, so the count stays at 2.
        floor->setWallHeight(floor->wallHeight() + 1.0f);
        floor->setCameraSizePercent(50.0f);
        QCOMPARE(changed.count(), 2);

        floor->setFloorState(0);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(vm.floorState(), 0);
    }

    void unboundHearsNothing()
    {
        SceneViewChain chain;
        FloorMapVM vm;
        QSignalSpy changed(&vm, &FloorMapVM::floorStateChanged);
        ExtIfBase<ExtPrFloor> floor(chain.master.getExtObj().data(), 0);
        floor->setFloorState(1);
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_FloorMapVM)
#include "tst_FloorMapVM.moc"
