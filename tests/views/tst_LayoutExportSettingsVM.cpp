/*
 * Checks that the two export flags of LayoutExportSettingsVM and those of the floor follow each
 * other in both directions. A write to the view model reaches the floor, a write to the floor
 * comes back with a signal, and repeating a value stays silent.
 */
#include "ViewChain.h"

#include "views/LayoutExportSettingsVM.h"

#include <QtTest>

class tst_LayoutExportSettingsVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void flags_data()
    {
        QTest::addColumn<bool>("modelName");
        QTest::newRow("camera name") << false;
        QTest::newRow("model name") << true;
    }

    void flags()
    {
        QFETCH(bool, modelName);
        ViewChain chain;
        LayoutExportSettingsVM vm;
        vm.initializeBy(&chain.master);
        // The data row chooses one flag, and its accessors and signal are held as member pointers,
        // so both flags run through the very same steps.
        const auto get = modelName ? &LayoutExportSettingsVM::exportModelName
                                   : &LayoutExportSettingsVM::exportCameraName;
        const auto set = modelName ? &LayoutExportSettingsVM::setExportModelName
                                   : &LayoutExportSettingsVM::setExportCameraName;
        const auto floorGet = modelName ? &ExtPrFloor::exportModelName
                                        : &ExtPrFloor::exportCameraName;
        const auto floorSet = modelName ? &ExtPrFloor::setExportModelName
                                        : &ExtPrFloor::setExportCameraName;
        QSignalSpy changed(&vm,
                           modelName ? &LayoutExportSettingsVM::exportModelNameChanged
                                     : &LayoutExportSettingsVM::exportCameraNameChanged);
        ExtPrFloor *floor = chain.find<ExtPrFloor>();

        QCOMPARE((vm.*get)(), true);
        (vm.*set)(false);
        QCOMPARE(changed.count(), 1);
        QCOMPARE((floor->*floorGet)(), false);
        (vm.*set)(false);
        QCOMPARE(changed.count(), 1);

        (floor->*floorSet)(true);
        // The count goes from 1 to 2 although the view model's own setter was not used: the
        // floor's change arrived by signal.
        QCOMPARE((vm.*get)(), true);
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_LayoutExportSettingsVM)
#include "tst_LayoutExportSettingsVM.moc"
