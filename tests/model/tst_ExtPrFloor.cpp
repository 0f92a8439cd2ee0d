/*
 * Checks the component that holds a document's floor, wall, camera and export settings. A changed
 * value sends one signal with the bit of its setting, and a repeated value sends none; floor state
 * and origin share bit 1. Those two are also restored by undo, while the wall height is left as it
 * is. The tests drive the setters directly or through text, watch the document level with a spy,
 * and rely on init() to empty the shared history. Unlike the spy, the history is not tied to a
 * Document.
 */
#include "model/ExtPrFloor.h"
#include "model/ModelComponents.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"

#include "SignalText.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// The level is declared first because the interface is built from its raw pointer and must not
// outlive it.
struct Document
{
    QSharedPointer<TrunkExtObject> level = ExtObjectBuilder::createExtObjForDocOption({});
    ExtIfBase<ExtPrFloor> floor{level.data(), 0};
};

// The change signals the document level passed on since the last call.
QStringList takeSignals(QSignalSpy &spy)
{
    // The texts are built before the spy is cleared, so each call reports just the signals since
    // the previous one.
    const QStringList seen = signalsOf(spy);
    spy.clear();
    return seen;
}

// The caller owns the result; the tests put it into a unique_ptr. It is returned by pointer
// because a spy is a QObject and cannot be copied. Create it after the Document, so that it is
// destroyed before the level it watches.
QSignalSpy *spyOn(const Document &doc)
{
    return new QSignalSpy(doc.level.data(), &SignalReceiver::relaySignalToParent);
}

// The wall height is included as a value that undo must not touch, next to the state and origin
// that it restores.
QString recordedState(const ExtPrFloor &floor)
{
    const QVector3D o = floor.originPosition();
    return QStringLiteral("state %1 origin %2,%3,%4 wall %5 undo %6 redo %7")
        .arg(floor.floorState())
        .arg(o.x())
        .arg(o.y())
        .arg(o.z())
        .arg(floor.wallHeight())
        .arg(ExtPrHistoryRequest::instance()->undoEnable())
        .arg(ExtPrHistoryRequest::instance()->redoEnable());
}

using Edit = std::function<void(ExtPrFloor *)>;

} // namespace

// Needed to pass an Edit through a test data column. It must stand outside the unnamed namespace,
// since it specialises a Qt template, and before the first addColumn<Edit>().
Q_DECLARE_METATYPE(Edit)

class tst_ExtPrFloor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Without this, a step left by an earlier test would show in the undo and redo flags.
    void init() { QVERIFY(ExtPrHistoryRequest::clearAllRecord(true)); }

    void newComponent()
    {
        Document doc;
        QVERIFY(doc.floor.isValid());
        const ExtPrFloor &floor = *doc.floor.component();
        QCOMPARE(ExtPrFloor::typeId(), int(ComponentTypeId::ExtPrFloor));
        QCOMPARE(floor.floorState(), 0);
        QCOMPARE(floor.originPosition(), QVector3D(0, 0, 0));
        QCOMPARE(floor.wallHeight(), 0.0f);
        QCOMPARE(floor.wallThickness(), 0.0f);
        QCOMPARE(floor.wallColor(), QColor("#000000"));
        QCOMPARE(floor.cameraHeight(), 0.0f);
        // Not all values start at zero: both export flags start as true and the camera size at 100
        // percent. Tests that need a change therefore switch the flags off or choose another
        // percentage.
        QVERIFY(floor.exportCameraName());
        QVERIFY(floor.exportModelName());
        QCOMPARE(floor.cameraSizePercent(), 100.0f);
        QVERIFY(!floor.isOperatingLookAt());
    }

    void settersSignalOnlyChanges_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("bits");

        QTest::newRow("floor state") << Edit([](ExtPrFloor *f) { f->setFloorState(2); }) << 1;
        // Just z differs from the default, so a comparison that looked at x and y alone would miss
        // the change.
        QTest::newRow("origin differing in z only") << Edit([](ExtPrFloor *f) {
            f->setOriginPosition({0, 0, 0.5f});
        }) << 1;
        QTest::newRow("wall height") << Edit([](ExtPrFloor *f) { f->setWallHeight(2.5f); }) << 2;
        QTest::newRow("wall thickness")
            << Edit([](ExtPrFloor *f) { f->setWallThickness(0.2f); }) << 4;
        QTest::newRow("wall colour")
            << Edit([](ExtPrFloor *f) { f->setWallColor(QColor("#90baba")); }) << 8;
        // An invalid QColor is not equal to the default black, although both give the name
        // "#000000". The change is seen only if the colours are compared as QColor and not by
        // name.
        QTest::newRow("invalid wall colour is stored")
            << Edit([](ExtPrFloor *f) { f->setWallColor(QColor()); }) << 8;
        QTest::newRow("camera height")
            << Edit([](ExtPrFloor *f) { f->setCameraHeight(3.0f); }) << 16;
        QTest::newRow("export camera name")
            << Edit([](ExtPrFloor *f) { f->setExportCameraName(false); }) << 32;
        QTest::newRow("export model name")
            << Edit([](ExtPrFloor *f) { f->setExportModelName(false); }) << 64;
        QTest::newRow("camera size half")
            << Edit([](ExtPrFloor *f) { f->setCameraSizePercent(50.0f); }) << 128;
        QTest::newRow("look-at drag")
            << Edit([](ExtPrFloor *f) { f->setOperatingLookAt(true); }) << 256;
    }

    void settersSignalOnlyChanges()
    {
        QFETCH(Edit, edit);
        QFETCH(int, bits);
        Document doc;
        std::unique_ptr<QSignalSpy> spy(spyOn(doc));

        // The same edit runs twice. The first call must send exactly one signal, such as "11/0/2"
        // for the wall height (component type 11, kind 0, bit 2); the second finds the value
        // already set and must stay silent.
        edit(doc.floor.component());
        QCOMPARE(takeSignals(*spy), QStringList{QStringLiteral("11/0/%1").arg(bits)});
        edit(doc.floor.component());
        QCOMPARE(takeSignals(*spy), QStringList());
    }

    // Infinite and NaN values are dropped without a report, as these setters return nothing to
    // check. A stored NaN would also be unequal to itself, so every later repeat would look like a
    // change.
    void nonFiniteNumbersAreIgnored()
    {
        Document doc;
        std::unique_ptr<QSignalSpy> spy(spyOn(doc));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        doc.floor->setWallHeight(nan);
        doc.floor->setWallThickness(inf);
        doc.floor->setCameraHeight(-inf);
        doc.floor->setCameraSizePercent(nan);
        // One bad coordinate rejects the whole vector: x stays 0 although 1 was a valid number.
        doc.floor->setOriginPosition({1, nan, 0});
        QCOMPARE(takeSignals(*spy), QStringList());
        QCOMPARE(doc.floor->wallHeight(), 0.0f);
        QCOMPARE(doc.floor->cameraSizePercent(), 100.0f);
        QCOMPARE(doc.floor->originPosition(), QVector3D());
    }

    void accessors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("initialText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("refusedText");

        QTest::newRow("0 floor state") << 0 << 3 << "0"
                                       << "2"
                                       << "2" << 1 << "two";
        // An origin is three numbers separated by commas; two are not enough. In the next row a
        // single infinite part refuses the whole text.
        QTest::newRow("1 origin") << 1 << 8 << "0,0,0"
                                  << "1.5,-2,0.25"
                                  << "1.5,-2,0.25" << 1 << "1,2";
        QTest::newRow("1 origin not finite") << 1 << 8 << "0,0,0"
                                             << "0,0,1"
                                             << "0,0,1" << 1 << "1,inf,0";
        QTest::newRow("2 wall height") << 2 << 6 << "0"
                                       << "3"
                                       << "3" << 2 << "high";
        // The text is "0.1" again and not the float's longer expansion 0.100000001, so a saved
        // document keeps short numbers.
        QTest::newRow("2 wall height not finite") << 2 << 6 << "0"
                                                  << "0.1"
                                                  << "0.1" << 2 << "nan";
        QTest::newRow("3 wall thickness") << 3 << 6 << "0"
                                          << "0.2"
                                          << "0.2" << 4 << "";
        // Colours are written with the alpha value first, so "#90baba" reads back as "#ff90baba".
        // The null text means this row has no refused text, because an unknown colour name is not
        // refused; accessorEdges() covers that.
        QTest::newRow("4 wall colour") << 4 << 2 << "#ff000000"
                                       << "#90baba"
                                       << "#ff90baba" << 8 << QString();
        // 1e40 fits a double but not a float, whose largest value is about 3.4e38, so it would
        // turn into infinity.
        QTest::newRow("5 camera height") << 5 << 6 << "0"
                                         << "2.75"
                                         << "2.75" << 16 << "1e40";
        // Upper and lower case are both accepted and written back in lower case. Digits are
        // refused, and so is the leading space in the next row.
        QTest::newRow("6 export camera name") << 6 << 7 << "true"
                                              << "FALSE"
                                              << "false" << 32 << "0";
        QTest::newRow("7 export model name") << 7 << 7 << "true"
                                             << "false"
                                             << "false" << 64 << " false";
        QTest::newRow("8 camera size") << 8 << 6 << "100"
                                       << "50"
                                       << "50" << 128 << "-inf";
    }

    void accessors()
    {
        QFETCH(int, index);
        QFETCH(int, valueType);
        QFETCH(QString, initialText);
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(int, bits);
        QFETCH(QString, refusedText);
        Document doc;
        ExtPrFloor &floor = *doc.floor.component();
        std::unique_ptr<QSignalSpy> spy(spyOn(doc));

        QCOMPARE(floor.accessorCount(), int(ExtPrFloor::AccessorCount));
        QCOMPARE(floor.valueType(index), valueType);
        QString got;
        QVERIFY(floor.getValueText(index, got));
        QCOMPARE(got, initialText);

        // isNull() and not isEmpty(), so that an empty text still counts as one to try.
        if (!refusedText.isNull()) {
            QVERIFY(!floor.setValueText(index, refusedText));
            QVERIFY(floor.getValueText(index, got));
            QCOMPARE(got, initialText);
            // A refused text must leave no trace: the value is the initial one and no signal went
            // out.
            QCOMPARE(takeSignals(*spy), QStringList());
        }

        QVERIFY(floor.setValueText(index, text));
        QVERIFY(floor.getValueText(index, got));
        QCOMPARE(got, readBack);
        QCOMPARE(takeSignals(*spy), QStringList{QStringLiteral("11/0/%1").arg(bits)});
        // Setting the same text again succeeds without a signal, as with the plain setters.
        QVERIFY(floor.setValueText(index, text));
        QCOMPARE(takeSignals(*spy), QStringList());
    }

    void accessorEdges()
    {
        Document doc;
        ExtPrFloor &floor = *doc.floor.component();
        std::unique_ptr<QSignalSpy> spy(spyOn(doc));
        QString got;
        // AccessorCount is the first index past the end. Reading and writing fail there, and the
        // value type is 0.
        QVERIFY(!floor.getValueText(ExtPrFloor::AccessorCount, got));
        QVERIFY(!floor.setValueText(ExtPrFloor::AccessorCount, "1"));
        QCOMPARE(floor.valueType(ExtPrFloor::AccessorCount), 0);

        // A text that names no colour keeps the colour the document had.
        floor.setWallColor(QColor("#123456"));
        // Drops the signal of the set-up colour, so the check below sees just what the text
        // caused.
        spy->clear();
        // Returns true although the colour stays, unlike a bad number, which returns false. A
        // caller cannot tell from the result whether the colour was taken.
        QVERIFY(floor.setValueText(ExtPrFloor::AccessorWallColor, "no such colour"));
        QCOMPARE(floor.wallColor(), QColor("#123456"));
        QCOMPARE(takeSignals(*spy), QStringList());
    }

    void floorStateAndOriginUndoRedo()
    {
        Document doc;
        ExtPrFloor &floor = *doc.floor.component();
        std::unique_ptr<QSignalSpy> spy(spyOn(doc));
        const QString before = recordedState(floor);
        QCOMPARE(before, QStringLiteral("state 0 origin 0,0,0 wall 0 undo 0 redo 0"));

        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        floor.setFloorState(1);
        floor.setOriginPosition({1, 2, 3});
        // The state is set twice in one record, with the origin in between. Undo goes back to 0,
        // the value before the first change, and redo goes to 2, never to the 1 in between.
        floor.setFloorState(2);
        floor.setWallHeight(4); // not recorded
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(recordedState(floor), QStringLiteral("state 2 origin 1,2,3 wall 4 undo 1 redo 0"));
        spy->clear();

        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(recordedState(floor), QStringLiteral("state 0 origin 0,0,0 wall 4 undo 0 redo 1"));
        // Two signals, one for the state and one for the origin, although the state changed twice
        // while recording. Both carry bit 1, so the texts do not tell which came first.
        QCOMPARE(takeSignals(*spy), (QStringList{"11/0/1", "11/0/1"}));

        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(recordedState(floor), QStringLiteral("state 2 origin 1,2,3 wall 4 undo 1 redo 0"));
        QCOMPARE(takeSignals(*spy), (QStringList{"11/0/1", "11/0/1"}));
    }

    void membershipRecordLeavesFloorAlone()
    {
        Document doc;
        // A membership record does not capture the floor state: the new value stays, but there is
        // no step to undo.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        doc.floor->setFloorState(1);
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QCOMPARE(doc.floor->floorState(), 1);
    }

    void copyingCopiesNothing()
    {
        Document source;
        source.floor->setFloorState(2);
        Document target;
        // The copy reports success yet takes nothing over, so the target keeps its floor state of
        // 0.
        QVERIFY(target.floor->copyFrom(source.floor.sharedComponent()));
        QCOMPARE(target.floor->floorState(), 0);
    }
};

// Runs without a GUI application; the moc include belongs to the test class defined above.
QTEST_GUILESS_MAIN(tst_ExtPrFloor)
#include "tst_ExtPrFloor.moc"
