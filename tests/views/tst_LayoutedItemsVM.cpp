/*
 * Checks that the list of placed objects, its sorted and filtered table and the selection stay in
 * step with the scene through placing, renaming, deleting, copying, undo and redo. A test builds a
 * fixture, binds the view model to the layout's master object, changes the scene or the table, and
 * compares text snapshots of the rows and of the selection. Changes travel both ways: scene
 * signals update the source list and tell the table what to select, while table calls rename or
 * activate objects in the scene. Source rows keep insertion order, table rows depend on the filter
 * and the sorting, so a row number has a meaning only for one of the two models. The undo history
 * is shared by the tests and is cleared before each of them.
 */
#include "PlacedLayout.h"

#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/LayoutedItemsVM.h"
#include "views/Object3dActionCopyVM.h"
#include "views/Object3dActionDeleteVM.h"

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QtTest>

#include <memory>

using History = ExtPrHistoryRequest;
using Tester = QAbstractItemModelTester;

namespace {

constexpr int kCamera = ExtPrCommon3d::TypeCamera;
constexpr int kPerson = ExtPrCommon3d::TypePerson;
constexpr int kSolid = ExtPrCommon3d::TypeSolid;
constexpr int kBoth = LayoutedItemsVM::FilterTCamera | LayoutedItemsVM::FilterTOther;

// A placed-objects list bound to a layout, with the model checks attached before the first
// row arrives and a spy on what the table is told to select.
struct ListFixture
{
    // With the QtTest reporting mode a broken model rule, such as a wrong row count during an
    // insertion, fails the running test instead of only being logged.
    ListFixture()
        : listTester(vm.layoutedItemList(), Tester::FailureReportingMode::QtTest)
        , proxyTester(vm.layoutedItemSortFilter(), Tester::FailureReportingMode::QtTest)
        , gui(&vm, &LayoutedItemsVM::updateGuiDisplaySelection)
    {}

    // Binding is a step of its own so that a test can choose whether objects arrive as signals
    // after it or are already there when it happens.
    void bind() { vm.initializeBy(&layout.master); }

    // The table's rows as "name/model".
    QString tableText() const
    {
        QStringList rows;
        // The method is const and so is vm inside it, but the accessor is not, hence the cast.
        // Nothing is changed through the pointer.
        LayoutedItemSortFilter *proxy = const_cast<LayoutedItemsVM &>(vm).layoutedItemSortFilter();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex index = proxy->index(row, 0);
            rows.append(index.data(LayoutedItemList::Object3dNameRole).toString() + "/"
                        + index.data(LayoutedItemList::ModelNameRole).toString());
        }
        return rows.join(QLatin1Char(' '));
    }

    // The source rows' names in insertion order; "broken" when they stop matching the
    // members of the master bundle.
    QString listText() const
    {
        LayoutedItemList *list = const_cast<LayoutedItemsVM &>(vm).layoutedItemList();
        QList<int> rowIds;
        QStringList names;
        for (const LayoutedItem &item : list->items()) {
            rowIds.append(item.miid());
            names.append(item.object3dName());
            if (item.object3dName() != layout.nameOf(item.miid()))
                return QStringLiteral("broken: a row's name");
        }
        // Rows stand in insertion order, and an undone deletion puts its objects back at the end,
        // so the ids need not ascend. They are sorted before the comparison, which relies on
        // memberIds() being in ascending order.
        std::sort(rowIds.begin(), rowIds.end());
        if (rowIds != layout.bundle()->memberIds())
            return QStringLiteral("broken: rows and members differ");
        return names.join(QLatin1Char(' '));
    }

    // The rows the table was last told to select, by name; "-" when it was told nothing.
    QString takeGuiSelection()
    {
        // "-" and "[]" are different answers: the first means no signal since the spy was last
        // cleared, the second a signal carrying an empty selection.
        if (gui.isEmpty())
            return QStringLiteral("-");
        // Only the last signal counts and the earlier ones are dropped. The row numbers are turned
        // into names with the table as it is now, so call this before the next change of filter,
        // sorting or rows.
        const QList<int> rows = gui.takeLast().at(0).value<QList<int>>();
        gui.clear();
        QStringList names;
        for (int row : rows)
            names.append(vm.layoutedItemSortFilter()
                             ->index(row, 0)
                             .data(LayoutedItemList::Object3dNameRole)
                             .toString());
        return QStringLiteral("[%1]").arg(names.join(QLatin1Char(' ')));
    }

    // The table's own selection handed over, by names of proxy rows.
    void selectInTable(const QStringList &names)
    {
        // The rows are handed over one at a time between the start and end calls, which make them
        // one selection. With no matching name the bracket is empty, which clears the selection in
        // the scene.
        vm.startUpdateGuiSelectionList();
        LayoutedItemSortFilter *proxy = vm.layoutedItemSortFilter();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            // Matching goes by name, so two rows with the same name are both selected, and a name
            // that the filter hides is passed over without an error.
            if (names.contains(
                    proxy->index(row, 0).data(LayoutedItemList::Object3dNameRole).toString()))
                vm.setGuiSelection(row);
        }
        vm.endUpdateGuiSelectionList();
    }

    // The order of these members matters. The testers and the spy are built from vm and so come
    // after it, and as destruction runs backwards they go first, then vm, and last the layout vm
    // is bound to.
    PlacedLayout layout;
    LayoutedItemsVM vm;
    Tester listTester;
    Tester proxyTester;
    QSignalSpy gui;
};

// Three cameras, a person, two walls and the floor plate.
struct Placed
{
    // Constructing this does the placing; the fields keep the returned ids for later calls.
    explicit Placed(PlacedLayout &layout)
        : floor(layout.place(ExtPrCommon3d::TypeFloorPlate, "Object::BasicPlate", "floor"))
        , cam1(layout.placeCamera("cam1"))
        , person(layout.place(kPerson, "Object::HumanBasic", "person"))
        , cam2(layout.placeCamera("cam2", PlacedLayout::kMarkupCameraId))
        , wall1(layout.place(kSolid, "Object::BasicCube", "wall1"))
        , wall2(layout.place(kSolid, "Object::BasicCube", "wall2"))
        , cam3(layout.placeCamera("cam3"))
    {}

    // Members are initialized in the order declared here, whatever the order of the initializer
    // list. This line therefore decides the placement order, and with it the expected "floor cam1
    // person cam2 wall1 wall2 cam3".
    int floor, cam1, person, cam2, wall1, wall2, cam3;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once for each row.
class tst_LayoutedItemsVM : public QObject
{
    Q_OBJECT

private slots:
    // The types and designs have to be registered before the first object is placed. If the check
    // fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // Runs before each test and each data row, so an undo cannot reach back into records left by
    // an earlier one.
    void init() { History::clearAllRecord(true); }

    // The records are dropped while the factory still exists, and only then is the factory
    // destroyed.
    void cleanupTestCase()
    {
        History::clearAllRecord(true);
        Object3dFactory::destroyInstance();
    }

    void unboundHasNoRows()
    {
        LayoutedItemsVM vm;
        QCOMPARE(vm.layoutedItemList()->rowCount(), 0);
        QCOMPARE(vm.layoutedItemSortFilter()->sourceModel(), vm.layoutedItemList());
        QCOMPARE(vm.selectionModel()->model(), vm.layoutedItemList());
        // The filter starts on cameras, even before binding. Tests that set no filter therefore
        // see only cameras in the table.
        QCOMPARE(vm.filterPattern(), QStringLiteral("[0]"));
        // With no layout bound there is no row 0 to rename; this call and the filter change have
        // to pass without effect or crash.
        vm.updateName(0, "x");
        vm.setFilterType(kBoth);
        QCOMPARE(vm.qt_metacast("LayoutedItemsVM"), static_cast<void *>(&vm));
        // The expected address is that of the SignalObserver base within the object. The inner
        // cast has to come first, because with several bases that address can differ from the
        // address of the object itself.
        QCOMPARE(vm.qt_metacast("SignalObserver"),
                 static_cast<void *>(static_cast<SignalObserver *>(&vm)));
    }

    void filterByKind_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("table");

        QTest::newRow("cameras") << int(LayoutedItemsVM::FilterTCamera) << "[0]"
                                 << "cam1/Bullet 2 cam2/<b>Dome</b> & X cam3/Bullet 2";
        // The pattern [^01] accepts a type written with a character other than 0 and 1. The floor
        // plate matches neither this nor [0], which is why it is also missing from the combined
        // pattern below.
        QTest::newRow("other objects") << int(LayoutedItemsVM::FilterTOther) << "[^01]"
                                       << "person/Adult Male wall1/Cube wall2/Cube";
        QTest::newRow("both") << kBoth << "[0]|[^01]"
                              << "cam1/Bullet 2 person/Adult Male cam2/<b>Dome</b> & X "
                                 "wall1/Cube wall2/Cube cam3/Bullet 2";
        // An empty pattern matches everything, so this is the one filter that shows the floor
        // plate. It has no model name, hence the bare "floor/".
        QTest::newRow("none: every row")
            << 0 << ""
            << "floor/ cam1/Bullet 2 person/Adult Male cam2/<b>Dome</b> & X wall1/Cube "
               "wall2/Cube cam3/Bullet 2";
    }

    // The rows follow the placements; the floor plate is never a camera nor another object;
    // a camera's model is that of its catalogue camera, as plain text.
    void filterByKind()
    {
        QFETCH(int, filter);
        QFETCH(QString, pattern);
        QFETCH(QString, table);

        ListFixture f;
        f.bind();
        // Placed after binding, so these rows arrive one by one through the scene's signals.
        Placed placed(f.layout);
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person cam2 wall1 wall2 cam3"));
        QCOMPARE(f.tableText(), QStringLiteral("cam1/Bullet 2 cam2/<b>Dome</b> & X cam3/Bullet 2"));

        f.vm.setFilterType(filter);
        QCOMPARE(f.vm.filterPattern(), pattern);
        QCOMPARE(f.tableText(), table);
        // Nothing is active in the scene, so the last selection the table was told is an empty
        // one.
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[]"));
        QCOMPARE(f.vm.layoutedItemSortFilter()->filterRole(),
                 int(LayoutedItemList::LayoutedTypeRole));
    }

    // Binding lists what is already placed, in id order, with the active set selected.
    void bindingListsThePlacedObjects()
    {
        ListFixture f;
        Placed placed(f.layout);
        // The set is activated before the view model is bound, so no signal about it can have been
        // received. Binding has to read the active set by itself.
        f.layout.activate({placed.cam2, placed.cam3});
        f.bind();
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person cam2 wall1 wall2 cam3"));
        QCOMPARE(f.vm.selectionModel()->selectedIndexes().size(), 2);
        // In this text "*" marks an active object, "^" one that is both active and current, and
        // "~" a hidden one. With two active objects none is current.
        QCOMPARE(f.layout.selectionText(), QStringLiteral("cam2* cam3*"));
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[cam2 cam3]"));
    }

    // Goes through three ways of removal: one object by its id, the active set, and everything at
    // once.
    void removalsAndClearing()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        ExtIfO3dMasterCreator creator(f.layout.masterObject());

        QVERIFY(creator.removeObject(placed.person));
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 cam2 wall1 wall2 cam3"));

        f.layout.activate({placed.cam1, placed.wall2, placed.cam3});
        creator.deleteActiveObjects();
        QCOMPARE(f.listText(), QStringLiteral("floor cam2 wall1"));
        // wall1 is still in the source list, but the camera filter keeps it out of the table.
        QCOMPARE(f.tableText(), QStringLiteral("cam2/<b>Dome</b> & X"));
        // The deleted objects were the selected ones, so their rows must leave the selection model
        // too.
        QCOMPARE(f.vm.selectionModel()->selectedIndexes().size(), 0);

        creator.removeAllObjects();
        // An empty text also shows that the master has no members left, since listText() would
        // otherwise answer "broken".
        QCOMPARE(f.listText(), QString());
        QCOMPARE(f.tableText(), QString());
    }

    // A removal undone brings the objects back at the end of the list.
    void undoAndRedoOfPlacements()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        QVERIFY(History::undo());
        // Each placement is one undo step, so two undos take back cam3 and then wall2. The single
        // redo below returns wall2 only.
        QVERIFY(History::undo());
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person cam2 wall1"));
        QVERIFY(History::redo());
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person cam2 wall1 wall2"));
        // The object is needed for the placements its constructor makes; its ids are not read
        // here.
        Q_UNUSED(placed)
    }

    void renames()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        f.layout.activate({placed.cam2});
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[cam2]"));

        // In the scene or the property panel; the row keeps its selection.
        f.layout.component<ExtPrCommon3d>(placed.cam2)->setName("<u>entry</u>");
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person <u>entry</u> wall1 wall2 cam3"));
        // The rename makes the table hear its selection again although the same row stays
        // selected, so the answer is the new name and not "-".
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[<u>entry</u>]"));

        // From the table, inside the record the table opens: one undo step.
        History::recordStart(HistoryRecordMode::Values);
        // The row number is that of the table. Under the camera filter table row 0 is cam1,
        // whereas row 0 of the source list is the floor plate.
        f.vm.updateName(0, "front");
        History::recordEnd();
        QCOMPARE(f.tableText(),
                 QStringLiteral("front/Bullet 2 <u>entry</u>/<b>Dome</b> & X cam3/Bullet 2"));
        QVERIFY(History::undo());
        QCOMPARE(f.layout.nameOf(placed.cam1), QStringLiteral("cam1"));
        QCOMPARE(f.tableText(),
                 QStringLiteral("cam1/Bullet 2 <u>entry</u>/<b>Dome</b> & X cam3/Bullet 2"));
        QVERIFY(History::redo());
        QCOMPARE(f.layout.nameOf(placed.cam1), QStringLiteral("front"));

        // A row outside the table names nothing.
        f.vm.updateName(3, "lost");
        // The table has rows 0 to 2, so 3 and -1 lie just outside. The source list does have a row
        // 3, the renamed cam2, and it must not be hit by mistake.
        f.vm.updateName(-1, "lost");
        QCOMPARE(f.listText(), QStringLiteral("floor front person <u>entry</u> wall1 wall2 cam3"));

        // Another catalogue camera: another model.
        f.layout.component<ExtPrCameraInfo3d>(placed.cam3)
            ->setCameraId(PlacedLayout::kMarkupCameraId);
        QCOMPARE(f.tableText(),
                 QStringLiteral(
                     "front/Bullet 2 <u>entry</u>/<b>Dome</b> & X cam3/<b>Dome</b> & X"));
        // For this id the model name is expected to become empty, while the row itself stays in
        // the table.
        f.layout.component<ExtPrCameraInfo3d>(placed.cam3)->setCameraId(12345);
        QCOMPARE(f.tableText(), QStringLiteral("front/Bullet 2 <u>entry</u>/<b>Dome</b> & X cam3/"));
    }

    void sorting_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("afterRename");

        // The orders 0 and 1 are the values of Qt::AscendingOrder and Qt::DescendingOrder. The
        // last column shows the table after "d" has been renamed to "a".
        QTest::newRow("name ascending")
            << QByteArray("object3dName") << 0 << "b/Argus 4K c/<b>Dome</b> & X d/Bullet 2"
            << "a/Bullet 2 b/Argus 4K c/<b>Dome</b> & X";
        QTest::newRow("name descending")
            << QByteArray("object3dName") << 1 << "d/Bullet 2 c/<b>Dome</b> & X b/Argus 4K"
            << "c/<b>Dome</b> & X b/Argus 4K a/Bullet 2";
        // The character "<" sorts before the letters, so the Dome model comes first. A rename does
        // not touch the sort key here, and the renamed row keeps its place.
        QTest::newRow("model ascending")
            << QByteArray("modelName") << 0 << "c/<b>Dome</b> & X b/Argus 4K d/Bullet 2"
            << "c/<b>Dome</b> & X b/Argus 4K a/Bullet 2";
        // The objects are placed as d, c, b, so at first this looks the same as names descending.
        // The rename tells them apart: insertion order gives a, c, b, descending gives c, b, a.
        QTest::newRow("insertion order")
            << QByteArray("object3dName") << -1 << "d/Bullet 2 c/<b>Dome</b> & X b/Argus 4K"
            << "a/Bullet 2 c/<b>Dome</b> & X b/Argus 4K";
    }

    // Sorting is dynamic: a renamed row moves to its place. Order -1 returns to insertion
    // order, also after another sorting.
    void sorting()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, order);
        QFETCH(QString, table);
        QFETCH(QString, afterRename);

        ListFixture f;
        f.bind();
        const int d = f.layout.placeCamera("d");
        f.layout.placeCamera("c", PlacedLayout::kMarkupCameraId);
        f.layout.placeCamera("b", PlacedLayout::kThirdCameraId);
        // Sorting by model first gives each data row another sorting to replace. For order -1 this
        // means there is a real sorting to undo.
        f.vm.layoutedItemsListSort("modelName", 1);
        QCOMPARE(f.tableText(), QStringLiteral("d/Bullet 2 b/Argus 4K c/<b>Dome</b> & X"));
        f.gui.clear();

        f.vm.layoutedItemsListSort(role, order);
        QCOMPARE(f.tableText(), table);
        // The spy was cleared just before the sort, so "[]" rather than "-" shows that sorting
        // tells the table its selection again. Row numbers move when sorted, so an earlier list of
        // them would no longer fit.
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[]"));
        // No sort call follows the rename; the row has to move by itself.
        f.layout.component<ExtPrCommon3d>(d)->setName("a");
        QCOMPARE(f.tableText(), afterRename);
    }

    // The scene's active set selects its rows; the table hears of the rows it shows.
    void sceneSelectionSelectsRows()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        f.gui.clear();

        f.layout.activate({placed.cam2});
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[cam2]"));
        QCOMPARE(f.layout.selectionText(), QStringLiteral("cam2^"));

        f.layout.activate({placed.cam1, placed.person});
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[cam1]"));
        // The selection model works on the source list and holds both rows, cam1 and person, while
        // the table is told only of cam1.
        QCOMPARE(f.vm.selectionModel()->selectedIndexes().size(), 2);

        // A row filtered out is selected but not shown; the other filter shows it selected.
        f.layout.activate({placed.wall1});
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[]"));
        f.vm.setFilterType(LayoutedItemsVM::FilterTOther);
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[wall1]"));
        QCOMPARE(f.layout.selectionText(), QStringLiteral("wall1^"));

        // Ends the active state without deleting anything. The filter shows wall1 at this point,
        // so the table has to be told that it is no longer selected.
        ExtIfO3dMasterState(f.layout.masterObject()).setSelectedAndActiveToBasic();
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[]"));
        QCOMPARE(f.layout.selectionText(), QString());
    }

    void tableSelectionSelectsInScene_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("told");

        // The person is hidden and stays so.
        QTest::newRow("one row: active and current") << QStringList{"cam2"} << "person~ cam2^"
                                                     << "-";
        QTest::newRow("two rows: active, none current")
            << QStringList{"cam1", "cam3"} << "cam1* person~ cam3*"
            << "-";
        // wall1 is active before each case, so an empty choice has to clear it in the scene.
        QTest::newRow("no row") << QStringList{} << "person~"
                                << "-";
        // The scene refuses the hidden object, and the table is told.
        QTest::newRow("a hidden object's row") << QStringList{"cam1", "person"} << "cam1* person~"
                                               << "[cam1]";
    }

    void tableSelectionSelectsInScene()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, scene);
        QFETCH(QString, told);

        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        // Both kinds are shown so that the person has a row to choose. Hiding the object in the
        // scene does not take that row away.
        f.vm.setFilterType(kBoth);
        f.layout.hide(placed.person);
        // An earlier selection is set up so that the table's choice must replace it and not add to
        // it; wall1 is missing from the expected texts.
        f.layout.activate({placed.wall1});
        f.gui.clear();

        f.selectInTable(rows);
        QCOMPARE(f.layout.selectionText(), scene);
        // The table's own choice is not echoed back to it.
        QCOMPARE(f.takeGuiSelection(), told);
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person cam2 wall1 wall2 cam3"));
    }

    // The parts of a placed object have a bundle of their own, whose signals pass the
    // master: they are no rows.
    void partsAreNoRows()
    {
        ListFixture f;
        f.bind();
        const int cam = f.layout.placeCamera("cam");
        const auto parts = f.layout.component<ExtPrBundle3d>(cam);
        // Without parts of its own the camera would make the clearing below prove nothing.
        QVERIFY(parts && parts->count() > 0);
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        // The id comes from the counter for placed objects. It is the bundle the part joins, not
        // its number, that has to keep it out of the list.
        const auto part = ExtObjectBuilder::createBundleExtObj(
            counter->next(ExtPrCounter::PlacedObjects));
        parts->addMember(part);
        QCOMPARE(f.listText(), QStringLiteral("cam"));
        parts->removeMember(part->id());
        // Empties the bundle of the camera and not that of the master, so the camera's own row
        // must survive.
        parts->clearMembers();
        QCOMPARE(f.listText(), QStringLiteral("cam"));

        f.layout.activate({cam});
        ExtIfO3dMasterCreator creator(f.layout.masterObject());
        QCOMPARE(creator.duplicateActiveObjects().size(), 1);
        // The duplicate keeps the name, so names are not unique in the list; rows are told apart
        // by id.
        QCOMPARE(f.listText(), QStringLiteral("cam cam"));
    }

    // The tool bar's copy and delete, each undone and redone, as the list shows them.
    void followsTheActions()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        Object3dActionCopyVM copy;
        // All three view models work on the same master, so the list learns of a copy or deletion
        // only through the scene.
        copy.initializeBy(&f.layout.master);
        Object3dActionDeleteVM remove;
        remove.initializeBy(&f.layout.master);
        const QString placedRows = QStringLiteral("floor cam1 person cam2 wall1 wall2 cam3");
        f.layout.activate({placed.cam1, placed.cam3});
        f.gui.clear();

        copy.copyActiveObjects();
        QCOMPARE(f.listText(), placedRows + QStringLiteral(" cam1 cam3"));
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[cam1 cam3]"));
        // The names alone cannot tell copies from originals. The seven placed objects fill rows 0
        // to 6, so a first selected row of 7 shows that the selection has moved to the copies.
        QCOMPARE(f.vm.selectionModel()->selectedIndexes().constFirst().row(), 7);
        // Both copies go in one undo step.
        QVERIFY(History::undo());
        QCOMPARE(f.listText(), placedRows);
        QVERIFY(History::redo());
        QCOMPARE(f.listText(), placedRows + QStringLiteral(" cam1 cam3"));

        f.layout.activate({placed.cam2, placed.wall1});
        remove.deleteActiveObjects();
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person wall2 cam3 cam1 cam3"));
        QCOMPARE(f.takeGuiSelection(), QStringLiteral("[]"));
        QVERIFY(History::undo());
        // The two objects return at the end and not at their old rows 3 and 4. The redo below must
        // therefore find them at their new places.
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person wall2 cam3 cam1 cam3 cam2 wall1"));
        QVERIFY(History::redo());
        QCOMPARE(f.listText(), QStringLiteral("floor cam1 person wall2 cam3 cam1 cam3"));
    }

    // What the table's QML sees: the proxy, the enum, the invokables and plain strings.
    void reachableFromQml()
    {
        ListFixture f;
        f.bind();
        Placed placed(f.layout);
        f.layout.component<ExtPrCommon3d>(placed.person)->setName("<b>bold</b>");
        // Declared after the fixture, the engine is destroyed first, while the view model it
        // refers to still exists. Setting a context property does not hand over ownership.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("vm", &f.vm);
        // On an error the message is returned in place of the result, so a failing text comparison
        // prints what QML complained about.
        auto evaluate = [&engine](const QString &expression) {
            QQmlExpression qml(engine.rootContext(), nullptr, expression);
            const QVariant result = qml.evaluate();
            if (qml.hasError())
                return QVariant(qml.error().toString());
            return result;
        };
        // The value 2 selects the other objects: person, wall1 and wall2 make three rows.
        QCOMPARE(evaluate("vm.setFilterType(2); vm.layoutedItemSortFilter.rowCount()").toInt(), 3);
        // Role 257 is expected to give the name. The typeof part checks that script code receives
        // a plain string, with the markup characters left as they are.
        QCOMPARE(evaluate("vm.layoutedItemsListSort('object3dName', 0); "
                          "var m = vm.layoutedItemSortFilter; "
                          "var v = m.data(m.index(0, 0), 257); typeof v + ':' + v")
                     .toString(),
                 QStringLiteral("string:<b>bold</b>"));
        // Sorted by name the rows are "<b>bold</b>", wall1 and wall2, so index 2 is wall2.
        QCOMPARE(evaluate("vm.layoutedItemSortFilter.data(vm.layoutedItemSortFilter.index(2, 0), "
                          "257)")
                     .toString(),
                 QStringLiteral("wall2"));
        // Row 1 is wall1, first selected and then renamed to "w". The new name still sorts between
        // the other two, and the closing 0 only gives the script a value to return.
        QCOMPARE(evaluate("vm.startUpdateGuiSelectionList(); vm.setGuiSelection(1); "
                          "vm.endUpdateGuiSelectionList(); vm.updateName(1, 'w'); 0")
                     .toInt(),
                 0);
        // One text confirms both effects: the object is active and current, and it carries the new
        // name.
        QCOMPARE(f.layout.selectionText(), QStringLiteral("w^"));
    }
};

// Runs with a core application only, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(tst_LayoutedItemsVM)
#include "tst_LayoutedItemsVM.moc"
