/*
 * Fills a layout the way a user would, resets it through ExtIfLayoutReset and compares text
 * snapshots taken before and after. Layout owns the level chain and builds the used state in
 * fill(); text(), keptObjects() and historyText() turn the result into values that the test rows
 * can spell out. Placed objects, catalogue items, selection, floor state and history must go,
 * while units, wall and camera settings stay. The history is one instance shared by the whole
 * process, so init() empties it before each row. A second test checks that a reset built on an
 * unsuitable level refuses and changes nothing.
 */
#include "LevelChain.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtIfLayoutReset.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ModelComponents.h"

#include <QColor>
#include <QtTest>

#include <algorithm>

using History = ExtPrHistoryRequest;
using Obj = QSharedPointer<BundleExtObject>;
using WeakObj = QWeakPointer<BundleExtObject>;

namespace {

constexpr int kMembership = HistoryRecordMode::Membership;
constexpr int kValues = HistoryRecordMode::Values;

// Names the object a reset is built on. The rows carry it as an int, and NoObject becomes a null
// pointer in Layout::target().
enum Target : int { Master, ViewModel, DocumentLevel, CatalogueLevel, NoObject };

// The chain has to stay the first member: the three interfaces below it are initialised from its
// objects, and members are initialised in order of declaration.
struct Layout
{
    LevelChain chain;
    ExtIfBase<ExtPrState> state{chain.master.data(), SearchOwnOnly};
    ExtIfBase<ExtPrBundle3d> placed{chain.master.data(), SearchOwnOnly};
    ExtIfBase<ExtPrBundleLayoutable> catalogue{chain.items.data(), SearchOwnOnly};
    // Only the layout, its history and its catalogue hold these.
    QList<WeakObj> objects;

    // Ids come from the counter the caller names, not from literals, so a second Layout in the
    // same process does not depend on which ids an earlier one used.
    static int nextId(int counter)
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> ids;
        return ids->next(counter);
    }

    ExtObject *target(Target target) const
    {
        switch (target) {
        case Master:
            return chain.master.data();
        case ViewModel:
            return chain.viewModel.data();
        case DocumentLevel:
            return chain.document.data();
        case CatalogueLevel:
            return chain.items.data();
        case NoObject:
            break;
        }
        return nullptr;
    }

    // A layout in use in the given unit: its document copies taken from the settings, a scale
    // and a floor plan set, two placed objects (a current, b unselectable), a third removed
    // again but kept by the history, a floor-state step, and two catalogue items.
    void fill(int unit)
    {
        ExtPrSettings &settings = *chain.settings.component();
        settings.setUnitSystem(unit);
        settings.setWallHeight(2.5f);
        settings.setWallThickness(0.25f);
        settings.setWallColor(QColor("#112233"));
        settings.setCameraHeight(2.75f);
        // The copies are taken only after all five settings are set, because the sync calls carry
        // over whatever the settings hold at that moment.
        ExtIfSyncSettings sync(chain.viewModel.data());
        sync.syncUnitSystemToDocument();
        sync.syncWallHeightToDocument();
        sync.syncWallThicknessToDocument();
        sync.syncWallColorToDocument();
        sync.syncCameraHeightToDocument();
        // 2.5 is neither of the factors expected after a reset (1 for metres, kFeetPerMetre for
        // feet), so a reset that left the scale alone would show up in the snapshot.
        chain.scale->setCoefficient(2.5);
        chain.floor->setOriginPosition({1.0f, 2.0f, 3.0f});
        // The camera label switch and the size of 50 are kept by a reset, unlike the origin and
        // the floor state: the expected texts hold "labels 0 size 50" both before and after.
        chain.floor->setExportCameraName(false);
        chain.floor->setCameraSizePercent(50.0f);

        const Obj a = ExtObjectBuilder::createBundleExtObj(nextId(ExtPrCounter::PlacedObjects));
        const Obj b = ExtObjectBuilder::createBundleExtObj(nextId(ExtPrCounter::PlacedObjects));
        const Obj x = ExtObjectBuilder::createBundleExtObj(nextId(ExtPrCounter::PlacedObjects));
        History::recordStart(kMembership);
        placed->addMembers({a, b, x});
        History::recordEnd();
        // The removal of x gets a record of its own. From here the history step is what keeps x
        // alive once the local pointer is gone, which gives the reset something to release.
        History::recordStart(kMembership);
        placed->removeMember(x->id());
        History::recordEnd();
        History::recordStart(kValues);
        chain.floor->setFloorState(2);
        History::recordEnd();
        // The order counts: a is chosen first, the choice is then turned into the active set, and
        // only an active object is then offered as the current one.
        state->select(a);
        state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
        state->setCurrentIfActive(a);
        state->addUnselectable(b);

        for (const char *kind : {"Adult Male", "Child"}) {
            catalogue->addMember(ExtObjectBuilderItems::createExtObjForLayoutableItem(
                nextId(ExtPrCounter::CatalogueItems), kind, "Human", 2, "Object::HumanBasic"));
        }
        // Stored as weak pointers, so the list itself keeps nothing alive. The strong locals a, b
        // and x end with this function.
        objects = {a, b, x};
        for (const Obj &item : catalogue->members())
            objects.append(item);
        // Drops the signals caused by the filling, so that the next takeSignals() shows those of
        // the reset alone.
        chain.takeSignals();
    }

    // One line for everything a reset may touch, so a failed comparison shows the whole layout at
    // once. Booleans print as 0 or 1, and the document part goes in as a ready-made text from the
    // chain.
    QString text() const
    {
        return QStringLiteral("placed %1 catalogue %2 current %3 active %4 %5 floor %6 at "
                              "(%7 %8 %9) labels %10 size %11")
            .arg(placed->count())
            .arg(catalogue->count())
            .arg(!state->currentObject().isNull())
            .arg(state->haveActive() || state->haveSelected())
            .arg(chain.documentText())
            .arg(chain.floor->floorState())
            .arg(chain.floor->originPosition().x())
            .arg(chain.floor->originPosition().y())
            .arg(chain.floor->originPosition().z())
            .arg(chain.floor->exportCameraName())
            .arg(chain.floor->cameraSizePercent());
    }

    // Counts the objects that still have an owner somewhere: 5 after fill() (a, b, x and two
    // catalogue items), 0 once the layout, the catalogue and the history have all let go.
    int keptObjects() const
    {
        return int(std::count_if(objects.cbegin(), objects.cend(), [](const WeakObj &object) {
            return !object.isNull();
        }));
    }
};

QString historyText()
{
    return QStringLiteral("undo %1 redo %2")
        .arg(History::instance()->undoEnable())
        .arg(History::instance()->redoEnable());
}

} // namespace

class tst_ExtIfLayoutReset : public QObject
{
    Q_OBJECT

private slots:
    // A skip raised here skips all the test functions, so no settings object is created without
    // the separate directory. The component types are registered before the first Layout asks for
    // them.
    void initTestCase()
    {
        // The settings save themselves; never into the settings of the person running this.
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            QSKIP("needs its own XDG_CONFIG_HOME; run it through ctest");
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Runs before each data row, not just once per test function. Steps left by an earlier row
    // would otherwise change the expected "undo 0 redo 0" and keep foreign objects alive.
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void resetAll_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("inRecord");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("signalTrace");

        // The texts are filled in two stages: inMetres.arg(2.5) gives "unit 0 coefficient 2.5 wall
        // ...", and that result then replaces the single %1 in used or reset.
        const QString inMetres = "unit 0 coefficient %1 wall 2.5/0.25 #112233 camera 2.75";
        const QString inFeet = "unit 1 coefficient %1 wall 2.5/0.25 #112233 camera 2.75";
        const QString used = "placed 2 catalogue 2 current 1 active 1 %1 floor 2 at (1 2 3) "
                             "labels 0 size 50";
        const QString reset = "placed 0 catalogue 0 current 0 active 0 %1 floor 0 at (0 0 0) "
                              "labels 0 size 50";
        // The state forgets before the master bundle is cleared.
        const QString allSignals = "0/1/0, 0/0/0, 1/2/0, 8/2/0, 10/0/1, 11/0/1, 11/0/1";

        QTest::newRow("metres") << 0 << true << false << used.arg(inMetres.arg(2.5))
                                << reset.arg(inMetres.arg(1)) << allSignals;
        // 17 significant digits identify a double exactly. The default of arg() would round the
        // feet factor to six digits and the texts would no longer match in full.
        QTest::newRow("feet") << 1 << true << false << used.arg(inFeet.arg(2.5))
                              << reset.arg(inFeet.arg(ExtPrCoefficient::kFeetPerMetre, 0, 'g', 17))
                              << allSignals;
        // The delete-everything action wraps the reset in a membership record.
        QTest::newRow("feet, inside a membership record")
            << 1 << true << true << used.arg(inFeet.arg(2.5))
            << reset.arg(inFeet.arg(ExtPrCoefficient::kFeetPerMetre, 0, 'g', 17)) << allSignals;
        // Only what differs signals; the two bundles always announce their clearing.
        QTest::newRow("a new layout")
            << 0 << false << false
            << "placed 0 catalogue 0 current 0 active 0 unit 0 coefficient 1 wall 0/0 #000000 "
               "camera 0 floor 0 at (0 0 0) labels 1 size 100"
            << "placed 0 catalogue 0 current 0 active 0 unit 0 coefficient 1 wall 0/0 #000000 "
               "camera 0 floor 0 at (0 0 0) labels 1 size 100"
            << "1/2/0, 8/2/0";
    }

    void resetAll()
    {
        QFETCH(int, unit);
        QFETCH(bool, filled);
        QFETCH(bool, inRecord);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, signalTrace);
        Layout layout;
        if (filled) {
            layout.fill(unit);
            // Three placed objects and two catalogue items. The removed x is among them, which
            // proves that the history really holds it before the reset is tried.
            QCOMPARE(layout.keptObjects(), 5);
            QCOMPARE(historyText(), QStringLiteral("undo 1 redo 0"));
        }
        QCOMPARE(layout.text(), before);

        ExtIfLayoutReset reset(layout.chain.viewModel.data());
        QVERIFY(!reset.isInvalid());
        // The record is still open while the reset clears the history, and recordEnd() closes it
        // afterwards. That must not leave a step behind: the history is expected to be empty in
        // this case too.
        if (inRecord)
            History::recordStart(kMembership);
        QVERIFY(reset.resetAll());
        if (inRecord)
            History::recordEnd();

        QCOMPARE(layout.text(), after);
        // Checked on the numbers as well as in the text: the scale falls back to the factor of the
        // unit in use, not to a fixed 1.
        QCOMPARE(layout.chain.scale->coefficient(), layout.chain.scale->unitFactor());
        QCOMPARE(layout.chain.takeSignals(), signalTrace);
        QCOMPARE(historyText(), QStringLiteral("undo 0 redo 0"));
        QVERIFY(!History::undo());
        QVERIFY2(layout.keptObjects() == 0, "no step keeps a removed object");
        QVERIFY(layout.state->idsInState({}, Object3dUtils::O3DStateHidden).isEmpty());

        // The history works as before.
        History::recordStart(kValues);
        // The floor state is 0 after the reset, so a recorded change to 1 followed by one undo has
        // to arrive at 0 again.
        layout.chain.floor->setFloorState(1);
        History::recordEnd();
        QVERIFY(History::undo());
        QCOMPARE(layout.chain.floor->floorState(), 0);
    }

    void invalidResetChangesNothing_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("invalid");

        // The first two rows only show which levels are accepted. The rows marked invalid go on to
        // call resetAll().
        QTest::newRow("3D master") << int(Master) << false;
        QTest::newRow("view model") << int(ViewModel) << false;
        QTest::newRow("document level") << int(DocumentLevel) << true;
        QTest::newRow("catalogue level") << int(CatalogueLevel) << true;
        QTest::newRow("no object") << int(NoObject) << true;
    }

    void invalidResetChangesNothing()
    {
        QFETCH(int, target);
        QFETCH(bool, invalid);
        Layout layout;
        layout.fill(0);
        const QString before = layout.text();

        ExtIfLayoutReset reset(layout.target(Target(target)));
        QCOMPARE(reset.isInvalid(), invalid);
        // Valid targets stop here, since their reset is covered by resetAll(). For the others the
        // used layout from fill(), its undo step included, must survive the refused call.
        if (!invalid)
            return;
        QVERIFY(!reset.resetAll());
        QCOMPARE(layout.text(), before);
        QCOMPARE(layout.chain.takeSignals(), QString());
        QCOMPARE(historyText(), QStringLiteral("undo 1 redo 0"));
    }
};

// Runs with a QCoreApplication and so needs no display. The moc file is included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ExtIfLayoutReset)
#include "tst_ExtIfLayoutReset.moc"
