/*
 * Checks the component that holds a placed object's name and numeric type, covering signals, undo,
 * text access, copying and life without an owner. The two values follow different rules: a rename
 * through the setter sends a signal and can be undone, while a type change does neither.
 * makePlaced() builds the object, commonOf() finds its component, and state() joins the values
 * with the flags of the shared undo history, which init() clears before each test. undoRedo()
 * receives its edits as functions from the data rows.
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrFactory.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtPrCommon3d.h"
#include "model/ModelComponents.h"

#include "SignalText.h"

#include <QtTest>

#include <functional>

using History = ExtPrHistoryRequest;
using Edit = std::function<void(ExtPrCommon3d &)>;
// Lets a std::function travel through a test data column, which stores its values by meta type.
// The macro specialises a Qt template, so it has to stay outside the unnamed namespace and come
// before the first use.
Q_DECLARE_METATYPE(Edit)

namespace {

// The counter component is there as a component of another class, for the tests that hand a wrong
// type to a getter or to copyFrom().
QSharedPointer<BundleExtObject> makePlaced(miid_t id)
{
    auto object = QSharedPointer<BundleExtObject>::create(id);
    object->addComponent(ExtPrCommon3d::typeId());
    object->addComponent(ExtPrCounter::typeId());
    return object;
}

// Returns the object's own component, not a copy, so edits through the pointer change the object.
// The result is null if the object has no such component.
QSharedPointer<ExtPrCommon3d> commonOf(const QSharedPointer<BundleExtObject> &object)
{
    return qSharedPointerDynamicCast<ExtPrCommon3d>(
        object->search(ExtPrCommon3d::typeId(), 0, SearchOwnOnly));
}

// Reads like "A|4|undo 0|redo 0": name, type, then the two history flags as 0 or 1.
QString state(const ExtPrCommon3d &common)
{
    return QStringLiteral("%1|%2|undo %3|redo %4")
        .arg(common.name())
        .arg(common.objectType())
        .arg(History::instance()->undoEnable())
        .arg(History::instance()->redoEnable());
}

} // namespace

class tst_ExtPrCommon3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // The history is shared by all tests; a leftover step would change the flags that state()
    // prints.
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void defaults()
    {
        const auto object = makePlaced(10001);
        const auto common = commonOf(object);
        QVERIFY(common);
        QCOMPARE(common->name(), QString());
        // An object that was never given a type reports 4, not 0; 0 is a value that has to be set.
        QCOMPARE(common->objectType(), 4);
        // The old text shows that the getter really writes its result, even when that result is
        // empty.
        QString text = QStringLiteral("stale");
        QVERIFY(common->getValueText(ExtPrCommon3d::AccessorName, text));
        QCOMPARE(text, QString());
        QVERIFY(common->getValueText(ExtPrCommon3d::AccessorObjectType, text));
        QCOMPARE(text, QStringLiteral("4"));
    }

    void setters()
    {
        const auto object = makePlaced(10001);
        const auto common = commonOf(object);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        common->setName(QStringLiteral("Camera 1"));
        QCOMPARE(common->name(), QStringLiteral("Camera 1"));
        QCOMPARE(signalsOf(spy), QStringList{"2/0/1"});

        // Cleared so that the repeated name is judged by itself: an equal name sends nothing.
        spy.clear();
        common->setName(QStringLiteral("Camera 1"));
        QCOMPARE(spy.count(), 0);

        // Going back to an empty name is a change like any other and sends a signal.
        common->setName(QString());
        QCOMPARE(common->name(), QString());
        QCOMPARE(signalsOf(spy), QStringList{"2/0/1"});

        spy.clear();
        common->setObjectType(0);
        QCOMPARE(common->objectType(), 0);
        QCOMPARE(common->objectTypeRef(), 0);
        // The type is stored without a range check, so code that reads it must cope with numbers
        // it does not know. Neither type change sends a signal.
        common->setObjectType(-7);
        QCOMPARE(common->objectType(), -7);
        QCOMPARE(spy.count(), 0);
    }

    void undoRedo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("recorded");

        QTest::newRow("rename") << 2 << Edit([](ExtPrCommon3d &c) { c.setName("B"); })
                                << QString("B|4|undo 1|redo 0") << true;
        QTest::newRow("rename twice") << 2 << Edit([](ExtPrCommon3d &c) {
            c.setName("B");
            c.setName("C");
        }) << QString("C|4|undo 1|redo 0")
                                      << true;
        // 0x1002 is mode 2 with the bit 0x1000 added; the name is still recorded.
        QTest::newRow("separate mode") << 0x1002 << Edit([](ExtPrCommon3d &c) { c.setName("B"); })
                                       << QString("B|4|undo 1|redo 0") << true;
        // The name ends where it started, so the record holds no difference and leaves no undo
        // step.
        QTest::newRow("rename and back") << 2 << Edit([](ExtPrCommon3d &c) {
            c.setName("B");
            c.setName("A");
        }) << QString("A|4|undo 0|redo 0")
                                         << false;
        // Mode 1 does not record values: the rename takes effect but cannot be undone.
        QTest::newRow("membership record") << 1 << Edit([](ExtPrCommon3d &c) { c.setName("B"); })
                                           << QString("B|4|undo 0|redo 0") << false;
        QTest::newRow("type only") << 2 << Edit([](ExtPrCommon3d &c) { c.setObjectType(0); })
                                   << QString("A|0|undo 0|redo 0") << false;
    }

    void undoRedo()
    {
        QFETCH(int, mode);
        QFETCH(Edit, edit);
        QFETCH(QString, expected);
        QFETCH(bool, recorded);

        const auto object = makePlaced(10001);
        const auto common = commonOf(object);
        // Named before the recording, so "A" is what undo must bring back. For the row that
        // renames to B and then C, one undo skips B.
        common->setName(QStringLiteral("A"));
        const QString before = state(*common);
        QCOMPARE(before, QStringLiteral("A|4|undo 0|redo 0"));

        History::recordStart(mode);
        edit(*common);
        History::recordEnd();
        const QString after = state(*common);
        QCOMPARE(after, expected);
        // With nothing recorded, undo() itself has to report failure, not just the flag.
        if (!recorded) {
            QVERIFY(!History::undo());
            return;
        }

        // Created after the edit, so it sees the signals of undo and redo alone.
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
        QVERIFY(History::undo());
        QCOMPARE(state(*common), QStringLiteral("A|4|undo 0|redo 1"));
        QCOMPARE(signalsOf(spy), QStringList{"2/0/1"});
        QVERIFY(History::redo());
        QCOMPARE(state(*common), after);
        // The spy is not cleared after the undo, so the list holds one signal from undo and one
        // from redo.
        QCOMPARE(signalsOf(spy), (QStringList{"2/0/1", "2/0/1"}));
    }

    // Name and type change in the same record, but undo restores just the name. The expected text
    // starts with "|" because the name is empty again, while the type stays 3.
    void typeIsNotUndone()
    {
        const auto object = makePlaced(10001);
        const auto common = commonOf(object);
        History::recordStart(HistoryRecordMode::Values);
        common->setName(QStringLiteral("Car"));
        common->setObjectType(3);
        History::recordEnd();
        QVERIFY(History::undo());
        QCOMPARE(state(*common), QStringLiteral("|3|undo 0|redo 1"));
    }

    void accessors()
    {
        const auto object = makePlaced(10001);
        const auto common = commonOf(object);
        common->setName(QStringLiteral("Person, 1"));
        common->setObjectType(2);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        QCOMPARE(common->accessorCount(), int(ExtPrCommon3d::AccessorCount));
        QCOMPARE(common->valueType(ExtPrCommon3d::AccessorName), 1);
        QCOMPARE(common->valueType(ExtPrCommon3d::AccessorObjectType), 3);
        // An index outside the table, below or above, gives value type 0 and is not an error.
        QCOMPARE(common->valueType(-1), 0);
        QCOMPARE(common->valueType(ExtPrCommon3d::AccessorCount), 0);

        QString text;
        QVERIFY(common->getValueText(ExtPrCommon3d::AccessorName, text));
        QCOMPARE(text, QStringLiteral("Person, 1"));
        QVERIFY(common->getValueText(ExtPrCommon3d::AccessorObjectType, text));
        QCOMPARE(text, QStringLiteral("2"));
        // A failed read clears the caller's text, so an old value cannot be mistaken for a result.
        text = QStringLiteral("stale");
        QVERIFY(!common->getValueText(ExtPrCommon3d::AccessorCount, text));
        QCOMPARE(text, QString());

        // Read-only: the document reader passes name and type to the object creator.
        for (int index = 0; index < 2; ++index)
            QVERIFY(!common->accessorAt(index)->setter);
        // Without a setter the call still returns true and drops the text. True therefore means
        // "not an error" here, not "stored".
        QVERIFY(common->setValueText(ExtPrCommon3d::AccessorName, QStringLiteral("Other")));
        QVERIFY(common->setValueText(ExtPrCommon3d::AccessorObjectType, QStringLiteral("0")));
        QCOMPARE(common->name(), QStringLiteral("Person, 1"));
        QCOMPARE(common->objectType(), 2);
        QCOMPARE(spy.count(), 0);

        // A getter handed a component of another class refuses.
        const auto other = object->search(ExtPrCounter::typeId(), 0, SearchOwnOnly);
        text = QStringLiteral("stale");
        // Calls the getter directly with the counter component. The getter has to check the class
        // of what it is given before reading from it.
        QVERIFY(!common->accessorAt(ExtPrCommon3d::AccessorName)->getter(other.data(), &text));
        QCOMPARE(text, QString());
    }

    void copyValues()
    {
        const auto source = makePlaced(10001);
        commonOf(source)->setName(QStringLiteral("Wall"));
        commonOf(source)->setObjectType(3);
        const auto target = makePlaced(10002);
        QSignalSpy spy(target.data(), &SignalReceiver::relaySignalToParent);

        // Copying takes both name and type, but bypasses what setName() does: it sends no signal
        // and records no undo step, even while a recording is open.
        History::recordStart(HistoryRecordMode::Values);
        QVERIFY(commonOf(target)->copyFrom(commonOf(source)));
        History::recordEnd();
        QCOMPARE(commonOf(target)->name(), QStringLiteral("Wall"));
        QCOMPARE(commonOf(target)->objectType(), 3);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!History::instance()->undoEnable());

        const auto other = source->search(ExtPrCounter::typeId(), 0, SearchOwnOnly);
        // A source of another class is refused and the target keeps its values.
        QVERIFY(!commonOf(target)->copyFrom(other));
        QCOMPARE(commonOf(target)->name(), QStringLiteral("Wall"));
    }

    // A component made by the factory may have no owner. Text access must work all the same, and
    // setName() must store the name although there is no object to pass a signal to.
    void withoutOwner()
    {
        const QSharedPointer<ExtPrBaseObj> component
            = createExtPrByType(ComponentTypeId::ExtPrCommon3d, nullptr);
        QVERIFY(qSharedPointerDynamicCast<ExtPrCommon3d>(component));
        QCOMPARE(component->owner(), nullptr);
        QCOMPARE(component->accessorCount(), int(ExtPrCommon3d::AccessorCount));
        QCOMPARE(component->valueType(ExtPrCommon3d::AccessorName), 1);
        QCOMPARE(component->valueType(ExtPrCommon3d::AccessorObjectType), 3);
        QString text;
        QVERIFY(component->getValueText(ExtPrCommon3d::AccessorObjectType, text));
        QCOMPARE(text, QStringLiteral("4"));
        qSharedPointerDynamicCast<ExtPrCommon3d>(component)->setName(QStringLiteral("Nobody"));
        QVERIFY(component->getValueText(ExtPrCommon3d::AccessorName, text));
        QCOMPARE(text, QStringLiteral("Nobody"));
    }
};

// Needs no GUI. The moc include must follow because the test class is defined here.
QTEST_GUILESS_MAIN(tst_ExtPrCommon3d)
#include "tst_ExtPrCommon3d.moc"
