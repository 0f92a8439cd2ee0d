/*
 * Checks that wall height, wall thickness, wall colour and camera height stay equal in the view
 * model, the document's ExtPrFloor and the settings. Each test builds its own ViewChain and view
 * model, joins them with initializeBy, writes on one side and reads the others. The settings come
 * from a static function and not from the chain, so values can carry over between tests;
 * lengthWrites and colourWrite therefore set a starting value first.
 */
#include "ViewChain.h"

#include "views/ObjectPlacingSettingsVM.h"

#include <QtTest>

class tst_ObjectPlacingSettingsVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void bindingCopiesTheSettingsIntoTheDocument()
    {
        ViewChain chain;
        // Written after the document was built and before the view model is bound, so the floor
        // cannot have picked these values up during its construction.
        ViewChain::settings()->setWallHeight(2.4f);
        ViewChain::settings()->setWallThickness(0.2f);
        ViewChain::settings()->setWallColor(QColor("#336699"));
        ViewChain::settings()->setCameraHeight(3.0f);
        ObjectPlacingSettingsVM vm;
        vm.initializeBy(&chain.master);
        QCOMPARE(vm.wallHeight(), 2.4f);
        QCOMPARE(vm.wallThickness(), 0.2f);
        QCOMPARE(vm.wallColor(), QColor("#336699"));
        QCOMPARE(vm.cameraHeight(), 3.0f);
        const ExtPrFloor *floor = chain.find<ExtPrFloor>();
        QCOMPARE(floor->wallHeight(), 2.4f);
        QCOMPARE(floor->wallThickness(), 0.2f);
        QCOMPARE(floor->wallColor(), QColor("#336699"));
        QCOMPARE(floor->cameraHeight(), 3.0f);
    }

    // The expected values assume a length of 2.5, which lengthWrites sets first; emitted counts
    // only the signals after that.
    void lengthWrites_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("emitted");

        // At two decimals 2.504 reads 2.50, the same as the present value, so the write is dropped
        // and 2.5 stays.
        QTest::newRow("below the last decimal") << 2.504f << 2.5f << 0;
        // At two decimals 2.506 reads 2.51, so the write counts as a change. The value is kept
        // unrounded: the decimals decide only whether to store.
        QTest::newRow("above the last decimal") << 2.506f << 2.506f << 1;
        QTest::newRow("same value") << 2.5f << 2.5f << 0;
        QTest::newRow("new value") << 3.0f << 3.0f << 1;
    }

    void lengthWrites()
    {
        QFETCH(float, value);
        QFETCH(float, stored);
        QFETCH(int, emitted);

        using Getter = float (ObjectPlacingSettingsVM::*)() const;
        using Setter = void (ObjectPlacingSettingsVM::*)(float);
        using FloorGetter = float (ExtPrFloor::*)() const;
        using SettingsGetter = float (ExtPrSettings::*)() const;
        // One entry for each length, so every data row runs against all three. The member pointers
        // must follow the field order: getter, setter, signal, floor getter, settings getter.
        const struct
        {
            Getter get;
            Setter set;
            void (ObjectPlacingSettingsVM::*changed)();
            FloorGetter floor;
            SettingsGetter settings;
        } lengths[] = {
            {&ObjectPlacingSettingsVM::wallHeight,
             &ObjectPlacingSettingsVM::setWallHeight,
             &ObjectPlacingSettingsVM::wallHeightChanged,
             &ExtPrFloor::wallHeight,
             &ExtPrSettings::wallHeight},
            {&ObjectPlacingSettingsVM::wallThickness,
             &ObjectPlacingSettingsVM::setWallThickness,
             &ObjectPlacingSettingsVM::wallThicknessChanged,
             &ExtPrFloor::wallThickness,
             &ExtPrSettings::wallThickness},
            {&ObjectPlacingSettingsVM::cameraHeight,
             &ObjectPlacingSettingsVM::setCameraHeight,
             &ObjectPlacingSettingsVM::cameraHeightChanged,
             &ExtPrFloor::cameraHeight,
             &ExtPrSettings::cameraHeight},
        };
        for (const auto &length : lengths) {
            // A fresh document for each length keeps the lengths from influencing one another.
            ViewChain chain;
            ObjectPlacingSettingsVM vm;
            vm.initializeBy(&chain.master);
            (vm.*length.set)(2.5f);
            // Created after the starting write, which may or may not emit, depending on what the
            // settings held before.
            QSignalSpy changed(&vm, length.changed);
            (vm.*length.set)(value);
            QCOMPARE((vm.*length.get)(), stored);
            QCOMPARE(changed.count(), emitted);
            // A dropped write must leave the document and the settings at the old value too, not
            // only the view model.
            QCOMPARE((chain.find<ExtPrFloor>()->*length.floor)(), stored);
            QCOMPARE((ViewChain::settings()->*length.settings)(), stored);
        }
    }

    void colourWrite()
    {
        ViewChain chain;
        ObjectPlacingSettingsVM vm;
        vm.initializeBy(&chain.master);
        vm.setWallColor(QColor("#102030"));
        // The first colour is written before the spy exists, so the repeated write below is a true
        // repeat whatever colour the settings held.
        QSignalSpy changed(&vm, &ObjectPlacingSettingsVM::wallColorChanged);
        vm.setWallColor(QColor("#102030"));
        QCOMPARE(changed.count(), 0);
        vm.setWallColor(QColor("#a0b0c0"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chain.find<ExtPrFloor>()->wallColor(), QColor("#a0b0c0"));
        QCOMPARE(ViewChain::settings()->wallColor(), QColor("#a0b0c0"));
    }

    // A loaded document's floor values become the properties and the settings.
    void floorChangesComeBack()
    {
        ViewChain chain;
        ObjectPlacingSettingsVM vm;
        vm.initializeBy(&chain.master);
        // Watches the wall height only, so the count of 1 also shows that the camera height change
        // does not raise this signal.
        QSignalSpy height(&vm, &ObjectPlacingSettingsVM::wallHeightChanged);
        // Writes to the floor directly, past the view model's setters, as a change from the
        // document side would.
        chain.find<ExtPrFloor>()->setWallHeight(3.25f);
        chain.find<ExtPrFloor>()->setCameraHeight(4.0f);
        QCOMPARE(height.count(), 1);
        QCOMPARE(vm.wallHeight(), 3.25f);
        QCOMPARE(vm.cameraHeight(), 4.0f);
        QCOMPARE(ViewChain::settings()->wallHeight(), 3.25f);
        QCOMPARE(ViewChain::settings()->cameraHeight(), 4.0f);
    }

    // Only the unit converts the lengths; a new drawing scale leaves them.
    void unitAndScale()
    {
        ViewChain chain;
        ObjectPlacingSettingsVM vm;
        vm.initializeBy(&chain.master);
        vm.setWallHeight(2.5f);
        vm.setWallThickness(0.1f);
        vm.setCameraHeight(3.0f);
        // Doubling the drawing scale while the unit stays the same must not turn 2.5 into another
        // number.
        chain.find<ExtPrCoefficient>()->setCoefficient(2.0);
        QCOMPARE(vm.wallHeight(), 2.5f);
        ExtIfSyncSettings(chain.object()).setUnitSystem(ExtPrCoefficient::Feet);
        // The lengths were entered in metres, so the change to feet multiplies them once by the
        // factor. The product is formed in double and then narrowed to float.
        QCOMPARE(vm.wallHeight(), float(2.5 * ExtPrCoefficient::kFeetPerMetre));
        // Starts from the float 0.1f widened to double, because 0.1 has no exact float, unlike 2.5
        // and 3.0.
        QCOMPARE(vm.wallThickness(), float(double(0.1f) * ExtPrCoefficient::kFeetPerMetre));
        QCOMPARE(vm.cameraHeight(), float(3.0 * ExtPrCoefficient::kFeetPerMetre));
        // The settings have to follow the converted value, not keep the metres.
        QCOMPARE(ViewChain::settings()->cameraHeight(), vm.cameraHeight());
    }
};

QTEST_GUILESS_MAIN(tst_ObjectPlacingSettingsVM)
#include "tst_ObjectPlacingSettingsVM.moc"
