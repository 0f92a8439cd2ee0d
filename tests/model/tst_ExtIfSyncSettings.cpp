/*
 * Runs every setter and sync call of ExtIfSyncSettings as one row of a table and compares all that
 * can be seen afterwards: the return value, both copies of the values and the trace of document
 * signals. prepare() puts a new LevelChain into a known state, run() turns the row's operation
 * into a call, and the chain then gives its state as text. settingsValueAtSignal() adds to the
 * trace what the settings held while a signal was being delivered, which proves the order of the
 * two writes. A second test repeats some of the calls where no document can be reached.
 */
#include "LevelChain.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/MetaTypes.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ModelComponents.h"

#include <QColor>
#include <QtTest>

namespace {

// Each start after the first departs from BothMetres in one point, so a row that needs a special
// state still shares the other values with kSettings and kDocument.
enum Start : int { BothMetres, SettingsFeet, DocumentFeet, DocumentColorInvalid, HugeScale };

enum Operation : int {
    SetUnitSystem,
    SetWallHeight,
    SetWallThickness,
    SetWallColor,
    SetCameraHeight,
    UnitToDocument,
    WallHeightToDocument,
    WallThicknessToDocument,
    WallColorToDocument,
    CameraHeightToDocument,
    UnitFromDocument,
    WallHeightFromDocument,
    WallThicknessFromDocument,
    WallColorFromDocument,
    CameraHeightFromDocument,
};

// What settingsText() gives after prepare() while the unit is metres. Rows that expect untouched
// settings compare with it, so it has to follow any change of the values set in prepare(). With
// SettingsFeet the text begins with "unit 1", and such rows spell it out.
const char kSettings[] = "unit 0 wall 2.5/0.25 #112233 camera 2.75";
// Unit and coefficient come from the scale component, wall and camera from the floor component. It
// does not fit DocumentFeet, DocumentColorInvalid or HugeScale, which differ in one value.
const char kDocument[] = "unit 0 coefficient 2 wall 4/0.5 #445566 camera 5";

// The two copies disagree in every value, so each copy shows where it went.
void prepare(LevelChain &chain, Start start)
{
    ExtPrSettings &settings = *chain.settings.component();
    settings.setUnitSystem(start == SettingsFeet ? 1 : 0);
    settings.setWallHeight(2.5f);
    settings.setWallThickness(0.25f);
    settings.setWallColor(QColor("#112233"));
    settings.setCameraHeight(2.75f);
    ExtPrCoefficient &scale = *chain.scale.component();
    // 1e308 still fits a double, whose largest value is about 1.8e308. Divided by 0.3048 for feet
    // it would be about 3.3e308, which overflows.
    scale.setCoefficient(start == HugeScale ? 1e308 : 2.0);
    // Setting the index alone converts nothing: DocumentFeet leaves unit 1 with coefficient 2, and
    // the rows for that start expect just this pair.
    scale.setUnitIndex(start == DocumentFeet ? 1 : 0);
    ExtPrFloor &floor = *chain.floor.component();
    floor.setWallHeight(4.0f);
    floor.setWallThickness(0.5f);
    // A default constructed QColor is invalid, which differs from black: isValid() is false and no
    // colour was ever given.
    floor.setWallColor(start == DocumentColorInvalid ? QColor() : QColor("#445566"));
    floor.setCameraHeight(5.0f);
    // The setters above may have left signals in the chain. Taking them here empties the record,
    // so that the trace of a row holds what its own operation caused.
    chain.takeSignals();
}

// While a document signal is delivered: the settings' copy of the value it announces.
QString settingsValueAtSignal(const LevelChain &chain, const SignalData &data)
{
    const ExtPrSettings &settings = *chain.settings.component();
    // The scale has a single value that the settings copy, the unit, so the changed bits need no
    // look here; a signal for the coefficient gets the unit as its note too.
    if (data.componentTypeId() == ExtPrCoefficient::typeId())
        return QStringLiteral("s=%1").arg(settings.unitSystem());
    if (data.componentTypeId() != ExtPrFloor::typeId())
        return {};
    // The whole bit set is compared, not single bits. A floor signal that announced two values at
    // once would get no note, and its row would fail on the missing "s=".
    switch (data.bits()) {
    case ExtPrFloor::WallHeightChanged:
        return QStringLiteral("s=%1").arg(settings.wallHeight());
    case ExtPrFloor::WallThicknessChanged:
        return QStringLiteral("s=%1").arg(settings.wallThickness());
    case ExtPrFloor::WallColorChanged:
        return QStringLiteral("s=%1").arg(settings.wallColor().name());
    case ExtPrFloor::CameraHeightChanged:
        return QStringLiteral("s=%1").arg(settings.cameraHeight());
    default:
        return {};
    }
}

// Runs one operation; the result of those that have one, else true.
bool run(ExtIfSyncSettings &sync, Operation operation, const QString &argument)
{
    switch (operation) {
    case SetUnitSystem:
        // The one operation with a result of its own. The others fall through to the true at the
        // end, so the result column says nothing about them.
        return sync.setUnitSystem(argument.toInt());
    case SetWallHeight:
        sync.setWallHeight(argument.toFloat());
        break;
    case SetWallThickness:
        sync.setWallThickness(argument.toFloat());
        break;
    case SetWallColor:
        // A text that is no colour name, such as "no colour", gives an invalid QColor; that is how
        // the row for invalid colours gets its value.
        sync.setWallColor(QColor(argument));
        break;
    case SetCameraHeight:
        sync.setCameraHeight(argument.toFloat());
        break;
    case UnitToDocument:
        sync.syncUnitSystemToDocument();
        break;
    case WallHeightToDocument:
        sync.syncWallHeightToDocument();
        break;
    case WallThicknessToDocument:
        sync.syncWallThicknessToDocument();
        break;
    case WallColorToDocument:
        sync.syncWallColorToDocument();
        break;
    case CameraHeightToDocument:
        sync.syncCameraHeightToDocument();
        break;
    case UnitFromDocument:
        sync.syncUnitSystemFromDocument();
        break;
    case WallHeightFromDocument:
        sync.syncWallHeightFromDocument();
        break;
    case WallThicknessFromDocument:
        sync.syncWallThicknessFromDocument();
        break;
    case WallColorFromDocument:
        sync.syncWallColorFromDocument();
        break;
    case CameraHeightFromDocument:
        sync.syncCameraHeightFromDocument();
        break;
    }
    return true;
}

// The values must be streamed in the order and with the types of the columns in operations_data(),
// as QtTest checks the types while the program runs. Hence the casts to int and QString.
void row(const char *name,
         Start start,
         Operation operation,
         const char *argument,
         bool result,
         const char *settings,
         const char *document,
         const char *signalTrace)
{
    QTest::newRow(name) << int(start) << int(operation) << QString(argument) << result
                        << QString(settings) << QString(document) << QString(signalTrace);
}

} // namespace

// Each data row builds its own LevelChain, so rows share no component values. What they do share
// is the undo history, which init() empties.
class tst_ExtIfSyncSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The settings save themselves; never into the settings of the person running this.
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            QSKIP("needs its own XDG_CONFIG_HOME; run it through ctest");
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Runs before each data row. The history is one instance for the whole program, so a record
    // left by an earlier row would make the undoEnable() check at the end of operations() fail for
    // the wrong row.
    void init() { QVERIFY(ExtPrHistoryRequest::clearAllRecord(true)); }

    void operations_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("signalTrace");

        // clang-format off
        // Each document signal shows the settings' value at that moment: "s=" followed by
        // the new value means that the settings were written first.
        row("setUnitSystem: feet", BothMetres, SetUnitSystem, "1", true,
            "unit 1 wall 2.5/0.25 #112233 camera 2.75",
            "unit 1 coefficient 6.561679790026246 wall 4/0.5 #445566 camera 5",
            "10/0/2 s=1, 10/0/1 s=1");
        // The document is in metres already, so the settings alone change. The empty trace shows
        // that this sends nothing.
        row("setUnitSystem: back to metres", SettingsFeet, SetUnitSystem, "0", true,
            kSettings, kDocument, "");
        row("setUnitSystem: the unit already set", BothMetres, SetUnitSystem, "0", true,
            kSettings, kDocument, "");
        row("setUnitSystem: 2 is refused", BothMetres, SetUnitSystem, "2", false,
            kSettings, kDocument, "");
        // Starts in feet on purpose: had -1 been taken as 0, the settings would read "unit 0"
        // instead of keeping 1.
        row("setUnitSystem: -1 is refused", SettingsFeet, SetUnitSystem, "-1", false,
            "unit 1 wall 2.5/0.25 #112233 camera 2.75", kDocument, "");
        // In feet the scale would overflow: the document refuses, so the settings stay too.
        row("setUnitSystem: the document refuses", HugeScale, SetUnitSystem, "1", false,
            kSettings, "unit 0 coefficient 1e+308 wall 4/0.5 #445566 camera 5", "");
        row("setWallHeight", BothMetres, SetWallHeight, "3.5", true,
            "unit 0 wall 3.5/0.25 #112233 camera 2.75",
            "unit 0 coefficient 2 wall 3.5/0.5 #445566 camera 5", "11/0/2 s=3.5");
        // Equality with the document must not end the call early: the settings still go from 2.5
        // to 4, while the document has nothing to announce.
        row("setWallHeight: equal to the document", BothMetres, SetWallHeight, "4", true,
            "unit 0 wall 4/0.25 #112233 camera 2.75", kDocument, "");
        row("setWallThickness", BothMetres, SetWallThickness, "0.3", true,
            "unit 0 wall 2.5/0.3 #112233 camera 2.75",
            "unit 0 coefficient 2 wall 4/0.3 #445566 camera 5", "11/0/4 s=0.3");
        row("setWallColor", BothMetres, SetWallColor, "#778899", true,
            "unit 0 wall 2.5/0.25 #778899 camera 2.75",
            "unit 0 coefficient 2 wall 4/0.5 #778899 camera 5", "11/0/8 s=#778899");
        // The two copies part here. The document takes the invalid colour and announces it, the
        // settings keep #112233, and so the note shows the old colour.
        row("setWallColor: invalid", BothMetres, SetWallColor, "no colour", true,
            kSettings, "unit 0 coefficient 2 wall 4/0.5 invalid camera 5", "11/0/8 s=#112233");
        row("setCameraHeight", BothMetres, SetCameraHeight, "2", true,
            "unit 0 wall 2.5/0.25 #112233 camera 2",
            "unit 0 coefficient 2 wall 4/0.5 #445566 camera 2", "11/0/16 s=2");

        // The coefficient is converted with the unit: 2 / 0.3048 = 6.561679790026246. Wall and
        // camera keep their numbers. Two signals leave the scale, bits 2 before bits 1, and both
        // find the settings at 1.
        row("syncUnitSystemToDocument", SettingsFeet, UnitToDocument, "", true,
            "unit 1 wall 2.5/0.25 #112233 camera 2.75",
            "unit 1 coefficient 6.561679790026246 wall 4/0.5 #445566 camera 5",
            "10/0/2 s=1, 10/0/1 s=1");
        row("syncUnitSystemToDocument: both agree", BothMetres, UnitToDocument, "", true,
            kSettings, kDocument, "");
        // In this direction the settings are the source and stay as they were; one floor value
        // changes and one signal tells of it. The next three rows follow the same pattern.
        row("syncWallHeightToDocument", BothMetres, WallHeightToDocument, "", true,
            kSettings, "unit 0 coefficient 2 wall 2.5/0.5 #445566 camera 5", "11/0/2 s=2.5");
        row("syncWallThicknessToDocument", BothMetres, WallThicknessToDocument, "", true,
            kSettings, "unit 0 coefficient 2 wall 4/0.25 #445566 camera 5", "11/0/4 s=0.25");
        row("syncWallColorToDocument", BothMetres, WallColorToDocument, "", true,
            kSettings, "unit 0 coefficient 2 wall 4/0.5 #112233 camera 5", "11/0/8 s=#112233");
        row("syncCameraHeightToDocument", BothMetres, CameraHeightToDocument, "", true,
            kSettings, "unit 0 coefficient 2 wall 4/0.5 #445566 camera 2.75", "11/0/16 s=2.75");

        // The settings send nothing.
        row("syncUnitSystemFromDocument: a document in feet", DocumentFeet, UnitFromDocument,
            "", true, "unit 1 wall 2.5/0.25 #112233 camera 2.75",
            "unit 1 coefficient 2 wall 4/0.5 #445566 camera 5", "");
        // The reverse direction writes one settings value and leaves the document alone, so the
        // trace is empty.
        row("syncWallHeightFromDocument", BothMetres, WallHeightFromDocument, "", true,
            "unit 0 wall 4/0.25 #112233 camera 2.75", kDocument, "");
        row("syncWallThicknessFromDocument", BothMetres, WallThicknessFromDocument, "", true,
            "unit 0 wall 2.5/0.5 #112233 camera 2.75", kDocument, "");
        row("syncWallColorFromDocument", BothMetres, WallColorFromDocument, "", true,
            "unit 0 wall 2.5/0.25 #445566 camera 2.75", kDocument, "");
        // An invalid document colour is not taken over, so the settings keep their last valid one.
        row("syncWallColorFromDocument: invalid", DocumentColorInvalid, WallColorFromDocument,
            "", true, kSettings, "unit 0 coefficient 2 wall 4/0.5 invalid camera 5", "");
        row("syncCameraHeightFromDocument", BothMetres, CameraHeightFromDocument, "", true,
            "unit 0 wall 2.5/0.25 #112233 camera 5", kDocument, "");
        // clang-format on
    }

    void operations()
    {
        QFETCH(int, start);
        QFETCH(int, operation);
        QFETCH(QString, argument);
        QFETCH(bool, result);
        QFETCH(QString, settings);
        QFETCH(QString, document);
        QFETCH(QString, signalTrace);
        LevelChain chain;
        prepare(chain, Start(start));
        // Set after prepare(), so the notes begin with the operation under test. The lambda refers
        // to the chain, which lives until the end of the function.
        chain.note = [&chain](const SignalData &data) { return settingsValueAtSignal(chain, data); };

        // Made on a view model's object, as the callers do.
        ExtIfSyncSettings sync(chain.viewModel.data());
        // The operation runs inside this comparison, so the checks below must stay after it.
        QCOMPARE(run(sync, Operation(operation), argument), result);
        QCOMPARE(chain.settingsText(), settings);
        QCOMPARE(chain.documentText(), document);
        QCOMPARE(chain.takeSignals(), signalTrace);
        // None of the operations may leave a step that the user could undo.
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    void withoutDocumentNothingChanges_data()
    {
        QTest::addColumn<bool>("onApplicationLevel");
        QTest::newRow("application level") << true;
        QTest::newRow("no object") << false;
    }

    void withoutDocumentNothingChanges()
    {
        QFETCH(bool, onApplicationLevel);
        LevelChain chain;
        // DocumentFeet makes the units differ too, so a sync of the unit that went through would
        // show up as "unit 1" in the settings.
        prepare(chain, DocumentFeet);
        ExtIfSyncSettings sync(onApplicationLevel ? chain.appOption.data() : nullptr);
        // The settings are found in both rows, even with a null object. A wrongly accepted write
        // would therefore reach them and show in the text below.
        QCOMPARE(sync.component(), chain.settings.component());

        // Just this call can report the refusal. The others return nothing, so the texts and the
        // empty trace at the end are the proof that they did nothing.
        QVERIFY(!sync.setUnitSystem(1));
        sync.setWallHeight(7.0f);
        sync.setWallColor(QColor("#010203"));
        sync.syncUnitSystemFromDocument();
        sync.syncWallThicknessFromDocument();
        sync.syncCameraHeightToDocument();
        QCOMPARE(chain.settingsText(), QString(kSettings));
        QCOMPARE(chain.documentText(),
                 QStringLiteral("unit 1 coefficient 2 wall 4/0.5 #445566 camera 5"));
        QCOMPARE(chain.takeSignals(), QString());
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfSyncSettings)
#include "tst_ExtIfSyncSettings.moc"
