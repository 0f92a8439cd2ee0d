// Times the placed-objects list following its layout: placing objects one by one, copying
// and deleting half of them (every other object, so no two removed rows touch), undoing the
// deletion and clearing the layout, on layouts of 1,000 and 2,000 cubes, with the list sorted
// by name. Prints one line per step and size; exits with 1 when the rows stop matching the
// members. Usage: nax_bench_layouted_items [--without-list] (the same steps, list unbound).

#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/LayoutableItemsGenerator.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/LayoutedItemsVM.h"
#include "views/Object3dActionCopyVM.h"
#include "views/Object3dActionDeleteVM.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

using History = ExtPrHistoryRequest;

// Compares ids as a sorted list, so the display order of the rows plays no part, while a missing,
// extra or duplicated row makes the result false. Only the row ids are sorted, so the comparison
// relies on memberIds() being in ascending order.
bool rowsMatch(LayoutedItemsVM &vm, ExtPrBundle3d &bundle)
{
    QList<int> ids;
    for (const LayoutedItem &item : vm.layoutedItemList()->items())
        ids.append(item.miid());
    std::sort(ids.begin(), ids.end());
    return ids == bundle.memberIds();
}

bool run(int count, bool withList)
{
    // Each trunk is initialized by the one before it, and app by itself as the root. As locals
    // they are destroyed in reverse order, so the view models and trunks declared later go before
    // those they were bound to.
    AppOptionTrunk app;
    DocOptionTrunk doc;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;
    app.initializeBy(&app);
    doc.initializeBy(&app);
    items.initializeBy(&doc);
    master.initializeBy(&items);
    ExtObject *level = master.getExtObj().data();
    LayoutableItemsGenerator generator;
    generator.bind(level);
    generator.generateLayoutableItems();

    LayoutedItemsVM list;
    if (withList)
        list.initializeBy(&master);
    list.setFilterType(LayoutedItemsVM::FilterTOther);
    list.layoutedItemsListSort("object3dName", 0);
    Object3dActionCopyVM copy;
    copy.initializeBy(&master);
    Object3dActionDeleteVM remove;
    remove.initializeBy(&master);
    ExtIfO3dMasterCreator creator(level);
    ExtIfO3dMasterState state(level);
    ExtIfBase<ExtPrBundle3d> bundle(level, SearchOwnOnly);
    ExtIfBase<ExtPrState> states(level, SearchOwnOnly);

    auto report = [count](const char *step, const QElapsedTimer &timer) {
        std::printf("%-28s %6d objects %9.1f ms\n", step, count, timer.nsecsElapsed() / 1e6);
    };
    // Takes the members at even positions: of five, those at 0, 2 and 4. The ids are read afresh
    // on each call, so the call before the deletion also picks from the copies: 1,000 cubes plus
    // 500 copies leave 750 to delete.
    auto activateEveryOther = [&] {
        QList<int> ids;
        const QList<int> members = bundle->memberIds();
        for (int i = 0; i < members.size(); i += 2)
            ids.append(members.at(i));
        // Held until the lambda returns, so all three state changes below fall within the
        // blocker's lifetime.
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = states->createSignalBlocker();
        state.setSelectedAndActiveToBasic();
        state.selectObjects(ids);
        state.activateSelected();
    };

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        // Integer division lays the cubes out in rows of 100: i = 1234 lands at (34, 12, 0).
        const QVector3D at(i % 100, i / 100, 0);
        History::recordStart(HistoryRecordMode::Membership);
        creator.createObject(3, "Object::BasicCube", QStringLiteral("cube %1").arg(i), &at);
        History::recordEnd();
    }
    report("place one by one", timer);

    activateEveryOther();
    // Restarted after the activation, so that the selection work stays out of the figure.
    timer.start();
    copy.copyActiveObjects();
    report("copy every other", timer);

    activateEveryOther();
    timer.start();
    remove.deleteActiveObjects();
    report("delete every other", timer);
    // Must be read before the undo changes the members again, and after the report so that the
    // comparison is not timed.
    const bool afterDelete = rowsMatch(list, *bundle.component());

    timer.start();
    History::undo();
    report("undo the deletion", timer);
    const bool afterUndo = rowsMatch(list, *bundle.component());

    timer.start();
    creator.removeAllObjects();
    report("clear", timer);
    // The history is reached through static calls and would carry over into the next size, so it
    // is emptied while this run's objects still exist.
    History::clearAllRecord(true);
    // An unbound list has no rows to compare, so without it the run always passes.
    return !withList || (afterDelete && afterUndo && list.layoutedItemList()->rowCount() == 0);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    registerFrameworkMetaTypes();
    registerModelComponents();
    if (!registerObject3dDesigns(Object3dFactory::instance()))
        return 1;
    const bool withList = !application.arguments().contains(QStringLiteral("--without-list"));
    bool ok = true;
    for (int count : {1000, 2000})
        ok = run(count, withList) && ok;
    Object3dFactory::destroyInstance();
    if (!ok)
        std::printf("the rows no longer match the members\n");
    return ok ? 0 : 1;
}
