/*
 * Checks the component that keeps a scale coefficient and a length unit on the document level, and
 * the free function that rescales a placed object by them. Tests build their own Document, so
 * values start from the defaults, but the undo history is one shared instance that init() clears
 * before each test. A change goes from the component to the level object, whose relayed signal the
 * spy records. takeSignals() drains the spy, so a test drains its set-up changes first and then
 * compares what follows. state() folds the values and both history flags into one string, so one
 * comparison covers them together.
 */
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/RelayedExtObject.h"
#include "framework/TrunkExtObject.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Feet per metre, 1 / 0.3048. Some tests compare with ==, so this must be the very same double the
// component uses, not a shorter rounding.
constexpr double kFeet = 3.280839895013123;

// Member order matters: the interface and the spy both take the level's raw pointer, so the level
// must be built first and destroyed last. The spy comes after the interface and so records nothing
// from the set-up.
struct Document
{
    QSharedPointer<TrunkExtObject> level = ExtObjectBuilder::createExtObjForDocOption({});
    ExtIfBase<ExtPrCoefficient> scale{level.data(), 0};
    std::unique_ptr<QSignalSpy> spy
        = std::make_unique<QSignalSpy>(level.data(), &SignalReceiver::relaySignalToParent);

    // The change signals passed on since the last call, as "type/kind/bits".
    QStringList takeSignals()
    {
        QStringList seen;
        // qAsConst keeps the range loop from detaching the spy's list.
        for (const QList<QVariant> &arguments : qAsConst(*spy)) {
            // The change data is the second signal argument. For example "10/0/1" means component
            // type 10, kind 0 and bit 1, the coefficient; bit 2 is the unit.
            const auto data = arguments.at(1).value<SignalDataShared>();
            seen.append(QStringLiteral("%1/%2/%3")
                            .arg(data->componentTypeId())
                            .arg(data->kind())
                            .arg(data->bits()));
        }
        spy->clear();
        return seen;
    }
};

// A placed object of the given type with a scale of (2, 1, 0.5); type -1 gives it no type
// component.
QSharedPointer<BundleExtObject> placedObject(int objectType)
{
    auto object = ExtObjectBuilder::createBundleExtObj(10001);
    object->addComponent(ExtPrTransfer3d::typeId());
    // Powers of two, so halving to (1, 0.5, 0.25) or doubling to (4, 2, 1) is exact in float and
    // the results can be compared without rounding trouble.
    ExtIfBase<ExtPrTransfer3d>(object.data(), 0)->setScale({2.0f, 1.0f, 0.5f});
    if (objectType >= 0) {
        object->addComponent(ExtPrCommon3d::typeId());
        ExtIfBase<ExtPrCommon3d>(object.data(), 0)->setObjectType(objectType);
    }
    return object;
}

QVector3D scaleOf(const QSharedPointer<BundleExtObject> &object)
{
    return ExtIfBase<ExtPrTransfer3d>(object.data(), 0)->scale();
}

// Seventeen significant digits tell any two doubles apart, so a difference in the last bit shows
// in the text. The flags print as 0 or 1, as in "2 m factor 1 undo 0 redo 0".
QString state(const ExtPrCoefficient &scale)
{
    return QStringLiteral("%1 %2 factor %3 undo %4 redo %5")
        .arg(scale.coefficient(), 0, 'g', 17)
        .arg(scale.unitName())
        .arg(scale.unitFactor(), 0, 'g', 17)
        .arg(ExtPrHistoryRequest::instance()->undoEnable())
        .arg(ExtPrHistoryRequest::instance()->redoEnable());
}

} // namespace

class tst_ExtPrCoefficient : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the registrations are in place by the time a Document is
    // built.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // The history outlives a Document. Without this, a step recorded by one test would show up as
    // "undo 1" in the next test's state().
    void init() { QVERIFY(ExtPrHistoryRequest::clearAllRecord(true)); }

    void newComponentIsMetres()
    {
        Document doc;
        QVERIFY(doc.scale.isValid());
        const ExtPrCoefficient &scale = *doc.scale.component();
        QCOMPARE(ExtPrCoefficient::typeId(), int(ComponentTypeId::ExtPrCoefficient));
        QCOMPARE(scale.coefficient(), 1.0);
        QCOMPARE(scale.unitFactor(), 1.0);
        QCOMPARE(scale.unitIndex(), 0);
        QCOMPARE(scale.unitName(), QStringLiteral("m"));
        QCOMPARE(scale.pixelDensityUnitName(), QStringLiteral("px/m"));
        // The first check is exact and pins the factor as one over feet per metre. The second is
        // Qt's tolerant comparison with 0.3048. The factor leads from the other unit into the
        // current one, so it is 0.3048 in metres and 3.28 in feet.
        QVERIFY(scale.unitChangeFactor() == 1.0 / kFeet);
        QCOMPARE(scale.unitChangeFactor(), 0.3048);
    }

    void setCoefficient()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        QVERIFY(scale.setCoefficient(2.5));
        QCOMPARE(scale.coefficient(), 2.5);
        QCOMPARE(doc.takeSignals(), QStringList{"10/0/1"});
        // Setting the value already held succeeds but stays silent, so a caller may repeat a value
        // without causing updates.
        QVERIFY(scale.setCoefficient(2.5));
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    void refusedCoefficient_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.0;
        // NaN makes every ordered comparison false, so a plain "value <= 0" test would let it
        // through; it has to be caught separately.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }

    void refusedCoefficient()
    {
        QFETCH(double, value);
        Document doc;
        // The recording is open during the refused call, so a value that slipped into the history
        // would turn "undo 0" into "undo 1" below.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        QVERIFY(!doc.scale->setCoefficient(value));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(state(*doc.scale.component()), QStringLiteral("1 m factor 1 undo 0 redo 0"));
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    // setUnitIndex() swaps the unit and leaves the number alone, so 2 per metre becomes 2 per foot
    // and the physical scale changes. setUnitSystem() is the call that converts the number as
    // well.
    void setUnitIndexKeepsCoefficient()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        QVERIFY(scale.setCoefficient(2.0));
        doc.takeSignals();
        QVERIFY(scale.setUnitIndex(1));
        QCOMPARE(scale.coefficient(), 2.0);
        QCOMPARE(scale.unitFactor(), kFeet);
        QCOMPARE(scale.unitName(), QStringLiteral("ft"));
        QCOMPARE(scale.pixelDensityUnitName(), QStringLiteral("px/ft"));
        QCOMPARE(scale.unitChangeFactor(), kFeet);
        QCOMPARE(doc.takeSignals(), QStringList{"10/0/2"});
        QVERIFY(scale.setUnitIndex(1));
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    void unitOutsideTheTableIsRefused()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        // Units 0 and 1 exist, so 2 is the first index past the end. Both setters must refuse,
        // since either one could otherwise leave a unit with no name or factor.
        for (int unit : {2, -1, 100}) {
            QVERIFY(!scale.setUnitIndex(unit));
            QVERIFY(!scale.setUnitSystem(unit));
        }
        QCOMPARE(scale.unitIndex(), 0);
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    // The expected number is the coefficient times the target unit's factor over the starting
    // unit's. Half a unit in metres gives 0.5 * 3.2808 = 1.6404 in feet; 10 in feet gives 10 /
    // 3.2808 = 3.048 in metres.
    void unitSwitchKeepsPhysicalScale_data()
    {
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("converted");

        QTest::newRow("metre to feet") << 1.0 << 0 << 1 << kFeet;
        QTest::newRow("feet to metre") << kFeet << 1 << 0 << 1.0;
        QTest::newRow("scaled plan to feet") << 0.5 << 0 << 1 << 0.5 * kFeet;
        QTest::newRow("scaled plan to metre") << 10.0 << 1 << 0 << 10.0 / kFeet;
    }

    void unitSwitchKeepsPhysicalScale()
    {
        QFETCH(double, coefficient);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, converted);
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        // This does not rescale, so the start is exactly the row's unit and coefficient.
        QVERIFY(scale.setUnitIndex(from));
        QVERIFY(scale.setCoefficient(coefficient));
        // The quantity a unit switch must preserve. For the row from 10 in feet it is 10 / 3.2808
        // = 3.048 before, and 3.048 / 1 after.
        const double metresPerSceneUnit = scale.coefficient() / scale.unitFactor();
        doc.takeSignals();

        QVERIFY(scale.setUnitSystem(to));
        QCOMPARE(scale.unitIndex(), to);
        QCOMPARE(scale.coefficient(), converted);
        QCOMPARE(scale.coefficient() / scale.unitFactor(), metresPerSceneUnit);
        // A switch sends two signals, the unit first and the coefficient second. A listener that
        // reacts to the first should not assume that the second has already arrived.
        QCOMPARE(doc.takeSignals(), (QStringList{"10/0/2", "10/0/1"}));
    }

    // Uses == because QCOMPARE tolerates small differences in doubles and would hide drift.
    // Switching from 1 to kFeet and back must land on exactly 1, or repeated switching could
    // slowly change a drawing's scale.
    void unitSwitchThereAndBackIsExact()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        QVERIFY(scale.setUnitSystem(1));
        QVERIFY(scale.coefficient() == kFeet);
        QVERIFY(scale.setUnitSystem(0));
        QVERIFY(scale.coefficient() == 1.0);
        QVERIFY(scale.unitFactor() == 1.0);
    }

    // Choosing the current unit counts as success, yet it adds no undo step and sends no signal.
    void unitSwitchToTheSameUnitDoesNothing()
    {
        Document doc;
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        QVERIFY(doc.scale->setUnitSystem(0));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(state(*doc.scale.component()), QStringLiteral("1 m factor 1 undo 0 redo 0"));
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    void unitSwitchThatWouldOverflowIsRefused()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        // The largest double times 3.28 is infinity. The whole switch is refused, unit included,
        // because a new unit with the old number would silently change the scale.
        QVERIFY(scale.setCoefficient(std::numeric_limits<double>::max()));
        doc.takeSignals();
        QVERIFY(!scale.setUnitSystem(1));
        QCOMPARE(scale.unitIndex(), 0);
        QCOMPARE(scale.coefficient(), std::numeric_limits<double>::max());
        QCOMPARE(doc.takeSignals(), QStringList());
    }

    void unitSwitchUndoRedo()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        // Set before recording starts, so it is the baseline for undo and not a step of its own.
        QVERIFY(scale.setCoefficient(2.0));
        doc.takeSignals();
        const QString before = state(scale);
        QCOMPARE(before, QStringLiteral("2 m factor 1 undo 0 redo 0"));

        // The switch changes two values inside one record, so a single undo has to bring back
        // both.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        QVERIFY(scale.setUnitSystem(1));
        ExtPrHistoryRequest::recordEnd();
        const QString after = state(scale);
        QCOMPARE(after,
                 QStringLiteral("6.561679790026246 ft factor 3.280839895013123 undo 1 "
                                "redo 0"));
        doc.takeSignals();

        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(state(scale), QStringLiteral("2 m factor 1 undo 0 redo 1"));
        // Undo and redo announce the unit before the coefficient, the same order as the original
        // switch.
        QCOMPARE(doc.takeSignals(), (QStringList{"10/0/2", "10/0/1"}));

        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(state(scale), after);
        QCOMPARE(doc.takeSignals(), (QStringList{"10/0/2", "10/0/1"}));
    }

    void coefficientUndoRedoAndRecordMask()
    {
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();
        // A membership record does not capture values: the coefficient becomes 3 but there is
        // nothing to undo.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        QVERIFY(scale.setCoefficient(3.0));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(state(scale), QStringLiteral("3 m factor 1 undo 0 redo 0"));

        // Two changes in one record merge into one step. Undo returns to 3, the value before the
        // first change, and redo goes to 5, the last one; the 4 in between is never restored.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        QVERIFY(scale.setCoefficient(4.0));
        QVERIFY(scale.setCoefficient(5.0));
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(state(scale), QStringLiteral("3 m factor 1 undo 0 redo 1"));
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(state(scale), QStringLiteral("5 m factor 1 undo 1 redo 0"));
    }

    void accessors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("initialText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QStringList>("signalsSent");
        QTest::addColumn<QStringList>("refused");

        // The getter writes 15 significant digits here, so 3.280839895013123 comes back as
        // 3.28083989501312. Among the refused texts, 1e999 is a well-formed number but too large
        // for a double.
        QTest::newRow("0 coefficient")
            << 0 << 5 << "1"
            << "3.280839895013123"
            << "3.28083989501312" << QStringList{"10/0/1"}
            << QStringList{"abc", "0", "-2.5", "nan", "inf", "1e999", ""};
        // Writing the unit as text acts like setUnitIndex(): one signal with bit 2 and no
        // conversion. Whole-number text is required, so "1.0" is refused.
        QTest::newRow("1 unit index without rescaling")
            << 1 << 3 << "0"
            << "1"
            << "1" << QStringList{"10/0/2"} << QStringList{"2", "-1", "feet", "1.0"};
    }

    void accessors()
    {
        QFETCH(int, index);
        QFETCH(int, valueType);
        QFETCH(QString, initialText);
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(QStringList, signalsSent);
        QFETCH(QStringList, refused);
        Document doc;
        ExtPrCoefficient &scale = *doc.scale.component();

        QCOMPARE(scale.accessorCount(), int(ExtPrCoefficient::AccessorCount));
        QCOMPARE(scale.valueType(index), valueType);
        QString got;
        // The value is read back after every refused text, so a partly applied one is caught at
        // once and named by the message.
        for (const QString &bad : refused) {
            QVERIFY2(!scale.setValueText(index, bad), qPrintable(bad));
            QVERIFY(scale.getValueText(index, got));
            QCOMPARE(got, initialText);
        }
        QCOMPARE(doc.takeSignals(), QStringList());

        QVERIFY(scale.setValueText(index, text));
        QVERIFY(scale.getValueText(index, got));
        QCOMPARE(got, readBack);
        QCOMPARE(doc.takeSignals(), signalsSent);
        // Reading one value never touches the other.
        QVERIFY(scale.getValueText(1 - index, got));
        // With index 0 the other value is the unit, still 0. With index 1 it is the coefficient,
        // still 1, which shows that the unit text did not convert it.
        QCOMPARE(got, index == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    }

    // A document that saves must reopen: the getter's text is what the setter takes.
    void coefficientTextReadsBack_data()
    {
        QTest::addColumn<double>("value");
        // Fifteen digits would round this up to 1.79769313486232e+308, which is above the largest
        // double and would be refused as infinite. The getter must write more digits for such
        // values.
        QTest::newRow("largest double") << std::numeric_limits<double>::max();
        QTest::newRow("next below the largest")
            << std::nextafter(std::numeric_limits<double>::max(), 0.0);
        // Must not come back as zero, which the setter refuses.
        QTest::newRow("smallest positive") << std::numeric_limits<double>::denorm_min();
        QTest::newRow("feet per metre") << kFeet;
    }
    void coefficientTextReadsBack()
    {
        QFETCH(double, value);
        Document written;
        QVERIFY(written.scale->setCoefficient(value));
        QString text;
        QVERIFY(written.scale->getValueText(ExtPrCoefficient::AccessorCoefficient, text));

        // A second document stands for the reopened one, so the value can only arrive through the
        // text.
        Document read;
        QVERIFY2(read.scale->setValueText(ExtPrCoefficient::AccessorCoefficient, text),
                 qPrintable(text));
        QString again;
        QVERIFY(read.scale->getValueText(ExtPrCoefficient::AccessorCoefficient, again));
        // Writing again must give the same text, so repeated saving and opening does not drift.
        QCOMPARE(again, text);
        // The text for kFeet has 15 digits and reads back as a slightly different double, so for
        // that row the comparison of texts is the whole check.
        if (value != kFeet)
            QCOMPARE(read.scale->coefficient(), value);
    }

    void applyCoefficientToScale_data()
    {
        QTest::addColumn<int>("objectType");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<QVector3D>("scale");

        // The expected result is the design scale times the unit factor over the coefficient. In
        // feet with 2 * kFeet that is kFeet / (2 * kFeet) = 0.5, giving (1, 0.5, 0.25). Types 0, 2
        // and 3 are rescaled; types 1 and 4, or no type component, leave the scale alone.
        const QVector3D design(2.0f, 1.0f, 0.5f);
        QTest::newRow("person, scene unit of one metre") << 2 << 0 << 1.0 << design;
        QTest::newRow("person in feet, scene unit of one metre") << 2 << 1 << kFeet << design;
        QTest::newRow("person at twice the coefficient")
            << 2 << 0 << 2.0 << QVector3D(1.0f, 0.5f, 0.25f);
        QTest::newRow("solid in feet at twice the coefficient")
            << 3 << 1 << 2.0 * kFeet << QVector3D(1.0f, 0.5f, 0.25f);
        QTest::newRow("camera at half the coefficient")
            << 0 << 0 << 0.5 << QVector3D(4.0f, 2.0f, 1.0f);
        QTest::newRow("floor plate stays") << 1 << 0 << 2.0 << design;
        QTest::newRow("unspecified type stays") << 4 << 0 << 2.0 << design;
        QTest::newRow("no type component") << -1 << 0 << 2.0 << design;
    }

    // This slot has the same name as the free function and hides it inside the class, so the call
    // needs the leading "::".
    void applyCoefficientToScale()
    {
        QFETCH(int, objectType);
        QFETCH(int, unit);
        QFETCH(double, coefficient);
        QFETCH(QVector3D, scale);
        Document doc;
        QVERIFY(doc.scale->setUnitIndex(unit));
        QVERIFY(doc.scale->setCoefficient(coefficient));
        // As a view model does: from its relay onto the document level.
        auto viewModelObject = ExtObjectBuilder::createRelayedExtObj(doc.level);
        // The object is not attached to the document; the function reaches the coefficient through
        // its first argument.
        const auto object = placedObject(objectType);

        ::applyCoefficientToScale(viewModelObject.data(), object);
        QCOMPARE(scaleOf(object), scale);
    }

    void applyCoefficientToScaleWithoutDocument()
    {
        auto elsewhere = ExtObjectBuilder::createEmptyTrunkExtObj();
        // Type 2 is rescaled when a document is found, so an unchanged scale here comes from the
        // missing coefficient and not from the type.
        const auto object = placedObject(2);
        ::applyCoefficientToScale(elsewhere.data(), object);
        ::applyCoefficientToScale(nullptr, object);
        QCOMPARE(scaleOf(object), QVector3D(2.0f, 1.0f, 0.5f));
    }

    // copyFrom() reports success but takes nothing over: the target keeps its default of 1
    // although the source holds 7.
    void copyingCopiesNothing()
    {
        Document source;
        QVERIFY(source.scale->setCoefficient(7.0));
        Document target;
        QVERIFY(target.scale->copyFrom(source.scale.sharedComponent()));
        QCOMPARE(target.scale->coefficient(), 1.0);
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ExtPrCoefficient)
#include "tst_ExtPrCoefficient.moc"
