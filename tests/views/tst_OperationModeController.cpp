/*
 * Checks the one shared controller that holds the operation mode, the right-drag mode and the id
 * of the item to add. All tests work on the same object, so state carries over from one to the
 * next, and Qt Test runs them in the order of declaration. Signal counts tell real changes from
 * repeated writes.
 */
#include "views/OperationModeController.h"

#include <QtTest>

class tst_OperationModeController : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing has written the controller yet.
    void startsOperatingItems()
    {
        auto *c = OperationModeController::instance();
        QCOMPARE(c->operationMode(), int(OperationModeController::OperateItems));
        QCOMPARE(c->rightDragMode(), int(OperationModeController::None));
        QCOMPARE(c->addingLayoutableMiId(), 0);
        QCOMPARE(OperationModeController::instance(), c);
    }

    void writingTheModeAlwaysForgetsTheItem()
    {
        auto *c = OperationModeController::instance();
        QSignalSpy spy(c, &OperationModeController::operationModeChanged);
        // Sets the id and the mode in one call, with a single mode signal.
        c->setAddingLayoutableMiIdAndChangeToAddMode(7);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c->operationMode(), int(OperationModeController::AddItems));
        QCOMPARE(c->addingLayoutableMiId(), 7);

        c->setAddingLayoutableMiIdAndChangeToAddMode(9); // already adding: no signal
        QCOMPARE(spy.count(), 1);
        QCOMPARE(c->addingLayoutableMiId(), 9);

        c->setOperationMode(OperationModeController::AddItems); // same mode: no signal
        QCOMPARE(spy.count(), 1);
        // The id falls from 9 to 0 although the mode stayed the same, so the setter must clear it
        // before any early return for an equal mode.
        QCOMPARE(c->addingLayoutableMiId(), 0);

        c->setOperationMode(OperationModeController::EditWalls);
        QCOMPARE(spy.count(), 2);
        // Goes through the property system, which has to reach the same setter and signal. It also
        // leaves the controller in its starting mode.
        QVERIFY(c->setProperty("operationMode", int(OperationModeController::OperateItems)));
        QCOMPARE(spy.count(), 3);
    }

    void rightDragModeSignalsOnlyChanges()
    {
        auto *c = OperationModeController::instance();
        QSignalSpy spy(c, &OperationModeController::rightDragModeChanged);
        c->setRightDragMode(OperationModeController::Slide);
        c->setRightDragMode(OperationModeController::Slide);
        c->setRightDragMode(OperationModeController::None);
        // Of three writes, only None to Slide and Slide to None are changes.
        QCOMPARE(spy.count(), 2);
        // This property cannot be written by name: setProperty returns false and the mode stays
        // None.
        QVERIFY(!c->setProperty("rightDragMode", int(OperationModeController::Rotate)));
        QCOMPARE(c->rightDragMode(), int(OperationModeController::None));
    }
};

QTEST_GUILESS_MAIN(tst_OperationModeController)
#include "tst_OperationModeController.moc"
