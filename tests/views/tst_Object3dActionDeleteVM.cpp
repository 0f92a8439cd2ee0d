/*
 * Checks deleting the active objects and emptying the whole layout, without a window. Scene places
 * a camera, a person and a wall, clears the history and binds the action; the tests compare the
 * layout as text before the action, after it, and after undo and redo. Several tests open a
 * history record around the action, since a record of the kind used for drags must make it refuse.
 * Each record opened has to be closed again before the next test starts.
 */
#include "PlacedLayout.h"

#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/Object3dActionDeleteVM.h"

#include <QtTest>

using History = ExtPrHistoryRequest;

namespace {

// Marks the row in which no record is opened; it must not equal a real record mode.
constexpr int kNoRecord = -1;

// A camera, a person and a wall, each placed somewhere of its own; the placements are
// forgotten by the history, so every step afterwards is the action's.
struct Scene
{
    Scene()
    {
        cam = layout.placeCamera("cam");
        person = layout.place(ExtPrCommon3d::TypePerson, "Object::HumanBasic", "person", {2, 0, 0});
        wall = layout.place(ExtPrCommon3d::TypeSolid, "Object::BasicCube", "wall", {0, 3, 0});
        History::clearAllRecord(true);
        vm.initializeBy(&layout.master);
    }

    // Declared before vm and therefore destroyed after it, so the action does not outlive the
    // layout it is bound to.
    PlacedLayout layout;
    Object3dActionDeleteVM vm;
    int cam = 0;
    int person = 0;
    int wall = 0;
};

} // namespace

class tst_Object3dActionDeleteVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void init() { History::clearAllRecord(true); }

    void cleanupTestCase()
    {
        History::clearAllRecord(true);
        Object3dFactory::destroyInstance();
    }

    // Without initializeBy() neither action has a layout to work on; both calls must return and
    // leave no undo step.
    void unboundDoesNothing()
    {
        Object3dActionDeleteVM vm;
        vm.deleteActiveObjects();
        vm.deleteAllObjectsAndSpecs();
        QVERIFY(!History::instance()->undoEnable());
    }

    // One undo step; undo restores the objects, redo deletes them again.
    void deleteActiveObjects()
    {
        Scene s;
        s.layout.activate({s.cam, s.wall});
        const QString before = s.layout.sceneText();
        QCOMPARE(before, QStringLiteral("cam@0,0,0 person@2,0,0 wall@0,3,0"));

        s.vm.deleteActiveObjects();
        const QString after = s.layout.sceneText();
        QCOMPARE(after, QStringLiteral("person@2,0,0"));
        // Deleted objects must also leave the active set; an empty text means that no object is
        // chosen, active or hidden.
        QCOMPARE(s.layout.selectionText(), QString());

        QVERIFY(History::undo());
        // The text includes the order of the objects, so the camera has to come back in front of
        // the person and not at the end.
        QCOMPARE(s.layout.sceneText(), before);
        QVERIFY(!History::instance()->undoEnable());
        QVERIFY(History::redo());
        QCOMPARE(s.layout.sceneText(), after);
    }

    // A hidden object is not active: it stays, hidden.
    void hiddenObjectsStay()
    {
        Scene s;
        s.layout.hide(s.person);
        s.layout.activate({s.cam});
        s.vm.deleteActiveObjects();
        QCOMPARE(s.layout.sceneText(), QStringLiteral("person@2,0,0 wall@0,3,0"));
        QCOMPARE(s.layout.selectionText(), QStringLiteral("person~"));
    }

    void nothingActiveAddsNoStep()
    {
        Scene s;
        s.layout.hide(s.person);
        s.vm.deleteActiveObjects();
        QCOMPARE(s.layout.sceneText(), QStringLiteral("cam@0,0,0 person@2,0,0 wall@0,3,0"));
        QVERIFY(!History::instance()->undoEnable());
    }

    void openRecord_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("runs");

        QTest::newRow("none") << kNoRecord << true;
        QTest::newRow("a move being dragged") << int(HistoryRecordMode::Values) << false;
        QTest::newRow("a handle being dragged") << int(HistoryRecordMode::ValuesSeparate) << false;
        // Nested into the membership record of a caller, whose step it joins.
        QTest::newRow("a membership record") << int(HistoryRecordMode::Membership) << true;
    }

    // Deleting during a drag would be lost from the history, and undoing the drag would
    // write into objects that are gone: it is refused.
    void openRecord()
    {
        QFETCH(int, mode);
        QFETCH(bool, runs);

        Scene s;
        s.layout.activate({s.person});
        const QString before = s.layout.sceneText();
        if (mode != kNoRecord)
            History::recordStart(mode);
        // Runs inside the record when one is open. The record is closed before any check, because
        // a failed check returns at once and would leave it open for the next row.
        s.vm.deleteActiveObjects();
        if (mode != kNoRecord)
            History::recordEnd();
        const QString after = s.layout.sceneText();
        QCOMPARE(after, runs ? QStringLiteral("cam@0,0,0 wall@0,3,0") : before);
        QCOMPARE(History::instance()->undoEnable(), runs);
        // A refused delete made no step, so there is nothing to undo, and the person stays active.
        if (!runs) {
            QCOMPARE(s.layout.selectionText(), QStringLiteral("person^"));
            return;
        }
        // The membership record was closed above, so this one undo covers the delete that ran
        // inside it.
        QVERIFY(History::undo());
        QCOMPARE(s.layout.sceneText(), before);
        QVERIFY(History::redo());
        QCOMPARE(s.layout.sceneText(), after);
    }

    // Quitting empties the layout and its catalogue and forgets the history.
    void deleteAllObjectsAndSpecs()
    {
        Scene s;
        const ExtIfBase<ExtPrBundleLayoutable> catalogue(s.layout.masterObject(), SearchNormal);
        const ExtIfBase<ExtPrCoefficient> scale(s.layout.masterObject(), SearchNormal);
        const ExtIfBase<ExtPrFloor> floor(s.layout.masterObject(), SearchNormal);
        QVERIFY(catalogue->count() > 0);
        // Scale, floor state and origin are moved away from the values expected after the delete,
        // so the checks can tell a reset from values that were never touched.
        scale->setCoefficient(2.5);
        floor->setFloorState(2);
        floor->setOriginPosition({1, 2, 0});
        s.layout.activate({s.cam});
        // Leaves one finished step in the history for the delete to forget. The record is closed
        // first, as the action is refused during a drag.
        History::recordStart(HistoryRecordMode::Values);
        s.layout.component<ExtPrCommon3d>(s.person)->setName("renamed");
        History::recordEnd();

        s.vm.deleteAllObjectsAndSpecs();
        QCOMPARE(s.layout.sceneText(), QString());
        QCOMPARE(catalogue->count(), 0);
        QCOMPARE(scale->coefficient(), scale->unitFactor());
        QCOMPARE(floor->floorState(), 0);
        QCOMPARE(floor->originPosition(), QVector3D());
        QVERIFY(!History::instance()->undoEnable());
        QVERIFY(!History::undo());
    }

    void deleteAllRefusedDuringADrag()
    {
        Scene s;
        History::recordStart(HistoryRecordMode::ValuesSeparate);
        s.vm.deleteAllObjectsAndSpecs();
        // The refusal must leave the drag's own record open and in its mode, since the recordEnd()
        // that follows belongs to it.
        QCOMPARE(History::openRecordMode(), int(HistoryRecordMode::ValuesSeparate));
        History::recordEnd();
        QCOMPARE(s.layout.sceneText(), QStringLiteral("cam@0,0,0 person@2,0,0 wall@0,3,0"));
    }
};

QTEST_GUILESS_MAIN(tst_Object3dActionDeleteVM)
#include "tst_Object3dActionDeleteVM.moc"
