/*
 * Checks the two item tabs of the main window against the catalogue they list. The tabs are bound
 * and given their type while the catalogue is empty, then the generator fills it and the rows must
 * follow by signals. Rows are compared as "name/type/design" texts, the camera rows with a list
 * read separately by CameraListReader. The last test follows a picked row's id into the shared
 * OperationModeController.
 */
#include "ViewChain.h"

#include "views/LayoutableItem.h"
#include "views/LayoutableItemsListModel.h"
#include "views/LayoutableItemsVM.h"

#include "model/CameraListReader.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the rows through index and data with the roles, the way a view does, so the role handling
// is tested along with the content.
QStringList rowTexts(const LayoutableItemsListModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        rows << QStringLiteral("%1/%2/%3")
                    .arg(index.data(LayoutableItemsListModel::ModelNameRole).toString(),
                         index.data(LayoutableItemsListModel::ModelTypeRole).toString(),
                         index.data(LayoutableItemsListModel::DesignRole).toString());
    }
    return rows;
}

// The built-in catalogue's cameras as the camera tab lists them.
QStringList builtInCameraRows()
{
    // With an empty directory the reader finds no camera list there and is left with the built-in
    // one. A failed load gives an empty list, which the size check of 58 in the calling test turns
    // into a failure.
    QTemporaryDir empty;
    CameraListReader reader;
    reader.setDirectory(empty.path());
    QStringList rows;
    if (!reader.load())
        return rows;
    for (const CameraSpec &spec : reader.cameras()) {
        rows << QStringLiteral("%1/%2/%3")
                    .arg(spec.model(),
                         CameraSpec::typeToDisplayName(spec.type()),
                         CameraSpec::typeToDesignId(spec.type()));
    }
    return rows;
}

// Both tabs, bound and typed as the main window does it, before the generator runs.
struct Tabs
{
    // The members are initialised before this body runs, so the model testers already watch both
    // lists while the tabs are bound and filled.
    Tabs(ViewChain &chain)
    {
        cameras.initializeBy(&chain.master);
        cameras.setLayoutableTabType(QStringLiteral("Camera"));
        others.initializeBy(&chain.master);
        others.setLayoutableTabType(QStringLiteral("Others"));
    }
    LayoutableItemsVM cameras;
    LayoutableItemsVM others;
    // The testers must be declared after the view models: each needs an existing list when it is
    // made, and members are destroyed in reverse order, so the testers go first.
    QAbstractItemModelTester cameraTester{cameras.layoutableItemsListTab(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester otherTester{others.layoutableItemsListTab(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

class tst_LayoutableItemsVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void tabsListTheCatalogue()
    {
        ViewChain chain(ExtPrCoefficient::Metre, false);
        Tabs tabs(chain);
        LayoutableItemsVM untyped;
        untyped.initializeBy(&chain.master);
        QAbstractItemModelTester
            untypedTester(untyped.layoutableItemsListTab(),
                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(tabs.cameras.layoutableItemsListTab()->count(), 0);
        QCOMPARE(tabs.others.layoutableItemsListTab()->count(), 0);

        QSignalSpy changed(&tabs.cameras, &LayoutableItemsVM::layoutableItemsListTabChanged);
        // The tabs are already listening, so filling the catalogue reaches them as a series of
        // single additions, which the signal count below relies on.
        chain.generator.initializeBy(&chain.master);

        const QStringList cameras = builtInCameraRows();
        QCOMPARE(cameras.size(), 58);
        QCOMPARE(rowTexts(tabs.cameras.layoutableItemsListTab()), cameras);
        QCOMPARE(rowTexts(tabs.others.layoutableItemsListTab()),
                 QStringList({"Adult Male/Human/Object::HumanBasic",
                              "Adult Female/Human/Object::HumanWoman",
                              "Child/Human/Object::HumanBoy",
                              "Sedan/Car/Object::CarBasic",
                              "Truck/Car/Object::CarTruck",
                              "Cube/Polyhedron/Object::BasicCube",
                              "Sphere/Polyhedron/Object::BasicSphere",
                              "Pot/Polyhedron/Object::BasicPot",
                              "Cylinder/Polyhedron/Object::BasicCylinder"}));
        // Rebuilt after each of the 58 + 9 additions.
        QCOMPARE(changed.count(), 67);
        // This view model was bound like the others but never given a tab type, so it lists
        // nothing however full the catalogue is.
        QCOMPARE(untyped.layoutableItemsListTab()->count(), 0);
        QCOMPARE(tabs.cameras.cameralistVersion(), QStringLiteral("1.4.1"));
    }

    void rowsAreTheCatalogueItems()
    {
        ViewChain chain(ExtPrCoefficient::Metre, false);
        Tabs tabs(chain);
        chain.generator.initializeBy(&chain.master);
        const LayoutableItemsListModel *model = tabs.cameras.layoutableItemsListTab();
        const QHash<int, QByteArray> roles = model->roleNames();
        QCOMPARE(roles.value(LayoutableItemsListModel::MiIdRole), QByteArray("miid"));
        QCOMPARE(roles.value(LayoutableItemsListModel::ModelNameRole), QByteArray("modelName"));
        QCOMPARE(roles.value(LayoutableItemsListModel::ModelTypeRole), QByteArray("modelType"));
        for (int row = 0; row < model->count(); ++row) {
            const LayoutableItem *item = model->item(row);
            QVERIFY(item);
            // Follows the row's id back to the catalogue. The id is what a pick hands on, so it
            // has to lead to the entry whose name the row shows.
            const QSharedPointer<BundleExtObject> entry
                = chain.find<ExtPrBundleLayoutable>()->member(item->miid());
            QVERIFY(entry);
            QCOMPARE(item->modelName(), ViewChain::own<ExtPrLayoutable>(entry.data())->modelName());
            QCOMPARE(model->index(row).data(LayoutableItemsListModel::MiIdRole).toInt(),
                     item->miid());
        }
        // A row just outside either end gives null, so callers can test the result instead of the
        // range.
        QVERIFY(!model->item(-1));
        QVERIFY(!model->item(model->count()));
        QCOMPARE(LayoutableItem().miid(), 0);
        QCOMPARE(LayoutableItem().modelName(), QString());
    }

    // Every addition, removal and clearing of the catalogue rebuilds the rows.
    void rebuiltOnChange()
    {
        ViewChain chain(ExtPrCoefficient::Metre, false);
        Tabs tabs(chain);
        QCOMPARE(tabs.cameras.layoutableItemsListTab()->count(), 0);
        ExtPrBundleLayoutable *catalogue = chain.find<ExtPrBundleLayoutable>();
        // An entry added by hand shows up in the Others tab at once and goes again by its id. The
        // tab is then empty when the generator brings its 9 items.
        catalogue->addMember(
            ExtObjectBuilderItems::createExtObjForLayoutableItem(999999,
                                                                 "Lamp",
                                                                 "Other",
                                                                 ExtPrLayoutable::TypePeople,
                                                                 "Object::HumanBasic"));
        QCOMPARE(tabs.others.layoutableItemsListTab()->count(), 1);
        catalogue->removeMember(999999);
        QCOMPARE(tabs.others.layoutableItemsListTab()->count(), 0);
        chain.generator.initializeBy(&chain.master);
        QCOMPARE(tabs.others.layoutableItemsListTab()->count(), 9);
        catalogue->clearMembers();
        QCOMPARE(tabs.others.layoutableItemsListTab()->count(), 0);
        QCOMPARE(tabs.cameras.layoutableItemsListTab()->count(), 0);
    }

    void unknownTabTypeChangesNothing()
    {
        ViewChain chain(ExtPrCoefficient::Metre, false);
        LayoutableItemsVM vm;
        vm.initializeBy(&chain.master);
        vm.setLayoutableTabType(QStringLiteral("Camera"));
        // The type names are case-sensitive: "camera" is unknown and leaves the tab on cameras.
        vm.setLayoutableTabType(QStringLiteral("camera"));
        QCOMPARE(vm.tabType(), int(LayoutableItemsVM::TabCameras));
        vm.setLayoutableTabType(QStringLiteral("Others"));
        QCOMPARE(vm.tabType(), int(LayoutableItemsVM::TabOthers));
    }

    // What a row pick does: the mode turns to adding with the row's item; a second pick while
    // adding replaces the item without another mode change.
    void pickingSwitchesToAdding()
    {
        ViewChain chain(ExtPrCoefficient::Metre, false);
        Tabs tabs(chain);
        chain.generator.initializeBy(&chain.master);
        // The controller is one instance shared by the whole program, so the mode set here would
        // last beyond this test.
        OperationModeController *mode = OperationModeController::instance();
        QSignalSpy changed(mode, &OperationModeController::operationModeChanged);

        // Goes through the meta-object as QML does, so the methods have to stay invokable under
        // these names and argument types. A failing QVERIFY inside the lambda leaves only the
        // lambda, and the checks after the call still run.
        const auto pick = [mode](LayoutableItemsListModel *model, int row) {
            LayoutableItem *item = nullptr;
            QVERIFY(QMetaObject::invokeMethod(model,
                                              "item",
                                              Q_RETURN_ARG(LayoutableItem *, item),
                                              Q_ARG(int, row)));
            QVERIFY(item);
            QVERIFY(QMetaObject::invokeMethod(mode,
                                              "setAddingLayoutableMiIdAndChangeToAddMode",
                                              Q_ARG(miid_t, item->property("miid").toInt())));
        };
        pick(tabs.cameras.layoutableItemsListTab(), 0);
        QCOMPARE(mode->operationMode(), int(OperationModeController::AddItems));
        QCOMPARE(mode->addingLayoutableMiId(),
                 tabs.cameras.layoutableItemsListTab()->item(0)->miid());
        QCOMPARE(changed.count(), 1);

        // Row 3 of the Others tab is the Sedan, after the three people in rows 0 to 2, hence the
        // design Object::CarBasic below.
        pick(tabs.others.layoutableItemsListTab(), 3);
        // The mode was adding already, so only the item changes and the count stays at 1.
        QCOMPARE(changed.count(), 1);
        const int picked = mode->addingLayoutableMiId();
        QCOMPARE(ViewChain::own<ExtPrLayoutable>(
                     chain.find<ExtPrBundleLayoutable>()->member(picked).data())
                     ->design(),
                 QStringLiteral("Object::CarBasic"));
        // Puts the shared controller back, so that a later test does not start in adding mode.
        mode->setOperationMode(OperationModeController::OperateItems);
    }
};

QTEST_GUILESS_MAIN(tst_LayoutableItemsVM)
#include "tst_LayoutableItemsVM.moc"
