/*
 * Checks a component that places an object by scale, rotation, translate and a centre, and that
 * caches where this centre lies in the world. Small builders make an object at rest or a turned
 * one, many edits come as callables out of data tables, and results are judged by the returned
 * change bits, the rounded values, the owner's signals and what undo and redo bring back. The
 * history is shared by the test functions, so it is emptied before each of them. The expected
 * numbers follow from world centre = translate + rotation * (scale * centre).
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrFactory.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include "SignalText.h"
#include <QtConcurrent>

#include <QtTest>

#include <functional>
#include <limits>

using History = ExtPrHistoryRequest;
using Edit = std::function<int(ExtPrTransfer3d &)>;
// Lets a callable be a test data column, which QTest::addColumn and QFETCH need. The macro
// specialises a Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)
namespace {
// Declared ahead because SceneEdit and its metatype must be declared at global scope before the
// full type appears further down.
struct Scene;
}
using SceneEdit = std::function<void(Scene &)>;
Q_DECLARE_METATYPE(SceneEdit)

namespace {

// The three components differ and none is zero, so a swapped or dropped axis shows up in the
// expected values.
const QVector3D kCenter(1, 2, 3);
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Adds the transfer that is tested and a second component of another class, which later serves as
// the wrong argument for accessor entries and copyFrom.
QSharedPointer<BundleExtObject> makePlaced(miid_t id)
{
    auto object = QSharedPointer<BundleExtObject>::create(id);
    object->addComponent(ExtPrCommon3d::typeId());
    object->addComponent(ExtPrTransfer3d::typeId());
    return object;
}

QSharedPointer<ExtPrTransfer3d> transferOf(const QSharedPointer<BundleExtObject> &object)
{
    // The cast gives a null pointer when the component is missing or of another class. Most
    // callers dereference the result at once, so pass objects built by makePlaced.
    return qSharedPointerDynamicCast<ExtPrTransfer3d>(
        object->search(ExtPrTransfer3d::typeId(), 0, SearchOwnOnly));
}

// An object at rest with its pivot at kCenter: translate 0, so the world pivot is kCenter.
QSharedPointer<BundleExtObject> makeAtRest(miid_t id)
{
    auto object = makePlaced(id);
    transferOf(object)->setCenter(kCenter);
    return object;
}

// Scaled unevenly and turned about a slanted axis.
QSharedPointer<BundleExtObject> makeTurned(miid_t id)
{
    // The centre goes first because setCenter also moves the world centre. In the other order the
    // object would not end with its pivot at (-3, 4, 1).
    auto object = makePlaced(id);
    const auto transfer = transferOf(object);
    transfer->setCenter(QVector3D(0, 0.5f, 1));
    const QVector3D world(-3, 4, 1);
    const QVector3D scale(2, 1, 0.5f);
    const QQuaternion rotation = QQuaternion::fromAxisAndAngle(QVector3D(1, 1, 0), 30);
    transfer->setWorldCenterScaleRotation(&world, &scale, &rotation);
    return object;
}

// Rounds to three decimals and drops the sign of a rounded zero: -0.0004 would print as "-0.000"
// and differ as text from 0.0004, though both mean zero here.
QString number(float value)
{
    const QString text = QString::number(double(value), 'f', 3);
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

QString text(const QVector3D &v)
{
    return number(v.x()) + ' ' + number(v.y()) + ' ' + number(v.z());
}

QString text(const QQuaternion &q)
{
    return number(q.scalar()) + ' ' + text(q.vector());
}

// All five values, rounded so that float noise of undo and redo does not count.
QString placement(const Transfer3dCenter &t)
{
    // The component itself can be passed as well as a copied Transfer3dCenter, so values from
    // before an edit compare with live ones.
    return QStringLiteral("T %1 S %2 R %3 C %4 W %5")
        .arg(text(t.translate()),
             text(t.scale()),
             text(t.rotation()),
             text(t.center()),
             text(t.worldCenter()));
}

// The two start values differ in kind: a has unit scale and no rotation, b is unevenly scaled and
// turned. A fresh Scene per data row keeps rows independent.
struct Scene
{
    QSharedPointer<BundleExtObject> a = makeAtRest(10001);
    QSharedPointer<BundleExtObject> b = makeTurned(10002);
};

// Four vectors of three floats plus four rotation parts: 4 * 3 + 4 = 16. It must match what
// appendValues writes, since undoRedo cuts the second object's values out at this index.
constexpr int kValuesPerObject = 16;

// The order fixes the index shown by difference: 0 translate, 3 scale, 6 centre, 9 world centre,
// 12 rotation with the scalar first. Index 25 is thus 16 + 9, the x of the second object's world
// centre.
void appendValues(QVector<float> &values, const Transfer3dCenter &t)
{
    const QVector3D vectors[] = {t.translate(), t.scale(), t.center(), t.worldCenter()};
    for (const QVector3D &v : vectors)
        values << v.x() << v.y() << v.z();
    values << t.rotation().scalar() << t.rotation().x() << t.rotation().y() << t.rotation().z();
}

// All values of both objects.
QVector<float> state(const Scene &scene)
{
    QVector<float> values;
    appendValues(values, *transferOf(scene.a));
    appendValues(values, *transferOf(scene.b));
    return values;
}

// Empty when the states agree up to the rounding of undo and redo.
QString difference(const QVector<float> &actual, const QVector<float> &expected)
{
    // Both lists must have the same length, as the loop runs over actual and reads expected at the
    // same index. Rotations are compared part by part, so q and -q count as different although
    // they turn alike.
    QString report;
    for (int i = 0; i < actual.size(); ++i) {
        if (qAbs(actual.at(i) - expected.at(i)) > 1e-4f)
            report += QStringLiteral("[%1] %2 != %3 ").arg(i).arg(actual.at(i)).arg(expected.at(i));
    }
    return report;
}

// A plain function on a raw pointer, so that QtConcurrent can call it for each list element. The
// null arguments leave scale, rotation and pivot offset out of the edit.
void moveTransfer(ExtPrTransfer3d *transfer)
{
    const QVector3D delta(0.25f, -1, 2);
    transfer->applyRelative(&delta, nullptr, nullptr, nullptr);
}

void moveBy(const QSharedPointer<BundleExtObject> &object)
{
    moveTransfer(transferOf(object).data());
}

} // namespace

class tst_ExtPrTransfer3d : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, ahead of the first test function, so the registrations are done
    // before any object is built.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Runs before each test function and each data row. Without it a record left by an earlier row
    // would make undoEnable true where a test expects no record.
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void defaults()
    {
        // The returned shared pointer keeps the component alive after the temporary object handle
        // is dropped at the end of this statement.
        const auto transfer = transferOf(makePlaced(10001));
        QVERIFY(transfer);
        QCOMPARE(placement(*transfer),
                 placement(Transfer3dCenter(nullptr, nullptr, nullptr, QVector3D())));
        // Compared exactly as well, since the placement text has only three decimals.
        QCOMPARE(transfer->rotation(), QQuaternion());
    }

    // Each row edits an object at rest with centre (1, 2, 3). The bits add up: 8 for a new centre,
    // 4 for rotation, 2 for scale and 1 when the translate or the world centre moved.
    void operations_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QVector3D>("translate");
        QTest::addColumn<QVector3D>("world");

        const QVector3D zero(0, 0, 0);
        // The translate stays 0, so the world centre follows the new centre to (0, 0, 1). That
        // move adds 1 to the 8 of the centre itself.
        QTest::newRow("new centre")
            << Edit([](ExtPrTransfer3d &t) { return t.setCenter(QVector3D(0, 0, 1)); }) << 9 << zero
            << QVector3D(0, 0, 1);
        // Only the translate can bring the pivot there: (5, 5, 5) - (1, 2, 3) = (4, 3, 2).
        QTest::newRow("world centre")
            << Edit([](ExtPrTransfer3d &t) { return t.setWorldCenter(QVector3D(5, 5, 5)); }) << 1
            << QVector3D(4, 3, 2) << QVector3D(5, 5, 5);
        // Scaling holds the world centre still, so the translate makes up for it: (1, 2, 3) - (2,
        // 4, 6) = (-1, -2, -3). Hence 2 + 1, though the pivot did not move.
        QTest::newRow("uniform scale")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(2, 2, 2)); }) << 3
            << -kCenter << kCenter;
        // Mirroring is allowed. The scaled centre is (-1, 2, 3), and (1, 2, 3) minus that gives
        // (2, 0, 0).
        QTest::newRow("negative scale")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(-1, 1, 1)); }) << 3
            << QVector3D(2, 0, 0) << kCenter;
        // A quarter turn about z takes (1, 2, 3) to (-2, 1, 3), so the translate becomes (3, 1, 0)
        // to keep the pivot in place.
        QTest::newRow("rotation") << Edit([](ExtPrTransfer3d &t) {
            return t.setRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 90));
        }) << 5 << QVector3D(3, 1, 0)
                                  << kCenter;
        // Scale acts before rotation: (1, 2, 3) becomes (1, 2, 6), then (-1, -2, 6). With the
        // pivot at the origin the translate is the negative of that. One call reports 4 + 2 + 1.
        QTest::newRow("all three") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D world(0, 0, 0);
            const QVector3D scale(1, 1, 2);
            const QQuaternion rotation = QQuaternion::fromAxisAndAngle(0, 0, 1, 180);
            return t.setWorldCenterScaleRotation(&world, &scale, &rotation);
        }) << 7 << QVector3D(1, 2, -6)
                                   << zero;
        QTest::newRow("move") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D delta(1, 0, 0);
            return t.applyRelative(&delta, nullptr, nullptr, nullptr);
        }) << 1 << QVector3D(1, 0, 0)
                              << QVector3D(2, 2, 3);
        // The offset counts from the world centre, so the fixed point is (1, 2, 3) - (1, 2, 3),
        // the origin. The pivot moves out to (2, 4, 6), and the translate is (2, 4, 6) - (2, 4, 6)
        // = 0.
        QTest::newRow("scale about the origin") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D factor(2, 2, 2);
            const QVector3D offset = -kCenter;
            return t.applyRelative(nullptr, &factor, nullptr, &offset);
        }) << 3 << zero << 2 * kCenter;
        // Unlike applyRelative, the first argument is the new world centre and not a delta: 0 -
        // (1, 2, 3) gives the translate.
        QTest::newRow("placement by id") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D world(0, 0, 0);
            return t.setTransform(&world, nullptr, nullptr, nullptr);
        }) << 1 << -kCenter << zero;

        // Nothing changes: no bits, no signal.
        QTest::newRow("same centre")
            << Edit([](ExtPrTransfer3d &t) { return t.setCenter(kCenter); }) << 0 << zero
            << kCenter;
        QTest::newRow("same world centre")
            << Edit([](ExtPrTransfer3d &t) { return t.setWorldCenter(kCenter); }) << 0 << zero
            << kCenter;
        QTest::newRow("same scale")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(1, 1, 1)); }) << 0 << zero
            << kCenter;
        QTest::newRow("move by zero") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D delta(0, 0, 0);
            return t.applyRelative(&delta, nullptr, nullptr, nullptr);
        }) << 0 << zero << kCenter;

        // Refused: the history could not invert such a value.
        QTest::newRow("zero scale component")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(1, 0, 1)); }) << 0 << zero
            << kCenter;
        QTest::newRow("nan scale")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(kNan, 1, 1)); }) << 0
            << zero << kCenter;
        // 3e38 still fits a float, but the scaled centre does not: 2 * 3e38 is beyond the limit of
        // about 3.4e38. The check has to cover derived values too, not just the argument.
        QTest::newRow("overflowing scale")
            << Edit([](ExtPrTransfer3d &t) { return t.setScale(QVector3D(3e38f, 3e38f, 3e38f)); })
            << 0 << zero << kCenter;
        QTest::newRow("infinite position")
            << Edit([](ExtPrTransfer3d &t) { return t.setWorldCenter(QVector3D(0, kInf, 0)); }) << 0
            << zero << kCenter;
        QTest::newRow("nan centre")
            << Edit([](ExtPrTransfer3d &t) { return t.setCenter(QVector3D(kNan, 0, 0)); }) << 0
            << zero << kCenter;
        QTest::newRow("zero rotation")
            << Edit([](ExtPrTransfer3d &t) { return t.setRotation(QQuaternion(0, 0, 0, 0)); }) << 0
            << zero << kCenter;
        // The length is about 1.4e-7, not zero, yet too short to give a usable direction when
        // normalised.
        QTest::newRow("almost zero rotation") << Edit([](ExtPrTransfer3d &t) {
            return t.setRotation(QQuaternion(1e-7f, 1e-7f, 0, 0));
        }) << 0 << zero << kCenter;
        // One zero factor refuses the whole edit. The two valid factors are not applied either.
        QTest::newRow("zero scale factor") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D factor(2, 2, 0);
            return t.applyRelative(nullptr, &factor, nullptr, nullptr);
        }) << 0 << zero << kCenter;
        QTest::newRow("zero rotation delta") << Edit([](ExtPrTransfer3d &t) {
            const QQuaternion delta(0, 0, 0, 0);
            return t.applyRelative(nullptr, nullptr, &delta, nullptr);
        }) << 0 << zero << kCenter;
        // The scale alone would be accepted. The bad offset must stop the call before anything is
        // stored.
        QTest::newRow("nan pivot offset") << Edit([](ExtPrTransfer3d &t) {
            const QVector3D scale(2, 2, 2);
            const QVector3D offset(kNan, 0, 0);
            return t.setTransform(nullptr, &scale, nullptr, &offset);
        }) << 0 << zero << kCenter;
    }

    void operations()
    {
        QFETCH(Edit, edit);
        QFETCH(int, bits);
        QFETCH(QVector3D, translate);
        QFETCH(QVector3D, world);

        const auto object = makeAtRest(10001);
        const auto transfer = transferOf(object);
        // A copy of the values alone, which later edits of the component do not touch.
        const Transfer3dCenter start = *transfer;
        // Attached after the object is built, so the signals of the setup are not counted.
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        QCOMPARE(edit(*transfer), bits);
        QCOMPARE(text(transfer->translate()), text(translate));
        QCOMPARE(text(transfer->worldCenter()), text(world));
        if (bits == 0) {
            QCOMPARE(placement(*transfer), placement(start));
            QCOMPARE(spy.count(), 0);
        } else {
            // One edit sends one signal, however many values it changed, and its last part carries
            // the same bits that the call returned.
            QCOMPARE(signalsOf(spy), QStringList{QStringLiteral("3/0/%1").arg(bits)});
        }
    }

    void undoRedo_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<SceneEdit>("edit");
        QTest::addColumn<bool>("recorded");

        QTest::newRow("move one") << 2 << SceneEdit([](Scene &s) { moveBy(s.a); }) << true;
        QTest::newRow("move two in one record") << 2 << SceneEdit([](Scene &s) {
            moveBy(s.a);
            moveBy(s.b);
        }) << true;
        // The same two moves as the row above with the extra bit 0x1000 in the mode. One undo must
        // still restore both objects.
        QTest::newRow("move two, separate mode") << 0x1002 << SceneEdit([](Scene &s) {
            moveBy(s.a);
            moveBy(s.b);
        }) << true;
        // Two edits of one object fall into one record, so a single undo has to pass over both and
        // send b one signal.
        QTest::newRow("move then scale") << 2 << SceneEdit([](Scene &s) {
            moveBy(s.b);
            transferOf(s.b)->setScale(QVector3D(1.5f, 3, 0.25f));
        }) << true;
        // The fixed point lies off the centre, so the pivot is carried along while scale and
        // rotation change in the same call.
        QTest::newRow("turn and scale about a box point") << 2 << SceneEdit([](Scene &s) {
            const QVector3D factor(1, 2, 1);
            const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 0, 1, 45);
            const QVector3D offset(0.5f, -0.5f, 0);
            transferOf(s.b)->applyRelative(nullptr, &factor, &turn, &offset);
        }) << true;
        QTest::newRow("three edits of one object") << 2 << SceneEdit([](Scene &s) {
            transferOf(s.a)->setWorldCenter(QVector3D(7, 0, 0));
            transferOf(s.a)->setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 60));
            transferOf(s.a)->setWorldCenter(QVector3D(0, 7, 0));
        }) << true;
        // Not zero, so it is accepted. The undo half tells most here: scale x must come back from
        // 1e-20 to 2.
        QTest::newRow("tiny scale")
            << 2 << SceneEdit([](Scene &s) { transferOf(s.b)->setScale(QVector3D(1e-20f, 1, 1)); })
            << true;
        // The values at the end equal those at the start, so no record may remain, even though two
        // edits took place in between.
        QTest::newRow("moved and back") << 2 << SceneEdit([](Scene &s) {
            transferOf(s.a)->setWorldCenter(QVector3D(7, 0, 0));
            transferOf(s.a)->setWorldCenter(kCenter);
        }) << false;
        // The object does move here, but in mode 1 a change of values leaves nothing to undo.
        QTest::newRow("membership record")
            << 1 << SceneEdit([](Scene &s) { moveBy(s.a); }) << false;
        QTest::newRow("refused scale")
            << 2 << SceneEdit([](Scene &s) { transferOf(s.a)->setScale(QVector3D(0, 0, 0)); })
            << false;
    }

    void undoRedo()
    {
        QFETCH(int, mode);
        QFETCH(SceneEdit, edit);
        QFETCH(bool, recorded);

        Scene scene;
        const QVector<float> before = state(scene);

        History::recordStart(mode);
        edit(scene);
        History::recordEnd();
        // Taken after recordEnd, so that it holds the state which redo has to reach.
        const QVector<float> after = state(scene);
        QCOMPARE(History::instance()->undoEnable(), recorded);
        if (!recorded) {
            // With no record undo reports false, and there is nothing further to compare in such a
            // row.
            QVERIFY(!History::undo());
            return;
        }
        // Guards the checks below: an edit without effect would let the comparison after undo
        // succeed for no reason.
        QVERIFY(!difference(after, before).isEmpty());

        // Created after the edit and read before redo, so it counts the signals of the undo alone.
        QSignalSpy spyB(scene.b.data(), &SignalReceiver::relaySignalToParent);
        QVERIFY(History::undo());
        // Comparing with an empty string, rather than testing for emptiness, prints the differing
        // indexes when the check fails.
        QCOMPARE(difference(state(scene), before), QString());
        QVERIFY(History::instance()->redoEnable());
        // Each object that changed hears one signal of its own restore.
        const bool bChanged
            = !difference(after.mid(kValuesPerObject), before.mid(kValuesPerObject)).isEmpty();
        // In "move one" only a changes, so b must stay silent. In "move then scale" b was edited
        // twice but is restored with one signal.
        QCOMPARE(spyB.count(), bChanged ? 1 : 0);

        QVERIFY(History::redo());
        QCOMPARE(difference(state(scene), after), QString());
        QVERIFY(History::instance()->undoEnable());
        QVERIFY(!History::instance()->redoEnable());
    }

    // The centre is not restored: undo brings the pivot back to its world position.
    void undoOfCentreChange()
    {
        const auto object = makeTurned(10001);
        const auto transfer = transferOf(object);
        const Transfer3dCenter before = *transfer;
        const QVector3D centre(1, -1, 2);

        History::recordStart(HistoryRecordMode::Values);
        // 8 for the centre and 1 for the world centre, which moves along with it.
        QCOMPARE(transfer->setCenter(centre), 9);
        History::recordEnd();
        const Transfer3dCenter after = *transfer;

        QVERIFY(History::undo());
        // The translate is left out of these checks on purpose: with the new centre kept and the
        // old world centre restored, it has to differ from its earlier value.
        QCOMPARE(text(transfer->center()), text(centre));
        QCOMPARE(text(transfer->worldCenter()), text(before.worldCenter()));
        QCOMPARE(text(transfer->scale()), text(before.scale()));
        QCOMPARE(text(transfer->rotation()), text(before.rotation()));
        QVERIFY(History::redo());
        QCOMPARE(placement(*transfer), placement(after));
    }

    // Edits 32 objects from several threads inside one record. A single undo must restore all of
    // them and a single redo must move them again.
    void parallelMove()
    {
        // Holds the objects for the whole test, as the list beside it has only raw pointers to
        // their components.
        QList<QSharedPointer<BundleExtObject>> objects;
        QList<ExtPrTransfer3d *> transfers;
        for (int i = 0; i < 32; ++i) {
            objects << makeTurned(10001 + i);
            transfers << transferOf(objects.last()).data();
        }
        auto placements = [&transfers] {
            QStringList list;
            for (const ExtPrTransfer3d *transfer : qAsConst(transfers))
                list << placement(*transfer);
            return list;
        };
        const QStringList before = placements();

        History::recordStart(HistoryRecordMode::Values);
        // Returns only when every element is done, so no edit can still be running when the record
        // is closed.
        QtConcurrent::blockingMap(transfers, &moveTransfer);
        History::recordEnd();
        const QStringList after = placements();
        QVERIFY(after != before);

        QVERIFY(History::undo());
        QCOMPARE(placements(), before);
        QVERIFY(History::redo());
        QCOMPARE(placements(), after);
    }

    void accessorTable()
    {
        const auto object = makeAtRest(10001);
        const auto transfer = transferOf(object);
        QCOMPARE(transfer->accessorCount(), int(ExtPrTransfer3d::AccessorCount));
        // A vector value reports type 8 and a rotation 9. An index outside the table, below or
        // above, reports 0.
        QCOMPARE(transfer->valueType(ExtPrTransfer3d::AccessorCenter), 8);
        QCOMPARE(transfer->valueType(ExtPrTransfer3d::AccessorWorldCenter), 8);
        QCOMPARE(transfer->valueType(ExtPrTransfer3d::AccessorScale), 8);
        QCOMPARE(transfer->valueType(ExtPrTransfer3d::AccessorRotation), 9);
        QCOMPARE(transfer->valueType(-1), 0);
        QCOMPARE(transfer->valueType(ExtPrTransfer3d::AccessorCount), 0);
        for (int index = 0; index < 4; ++index) {
            QVERIFY(transfer->accessorAt(index)->getter);
            QVERIFY(transfer->accessorAt(index)->setter);
        }

        // Filled beforehand to show that a failed read clears the text instead of leaving the old
        // one.
        QString value = QStringLiteral("stale");
        QVERIFY(!transfer->getValueText(ExtPrTransfer3d::AccessorCount, value));
        QCOMPARE(value, QString());
        QVERIFY(!transfer->setValueText(-1, QStringLiteral("1,2,3")));

        // The entries refuse a component of another class.
        const auto common = object->search(ExtPrCommon3d::typeId(), 0, SearchOwnOnly);
        value = QStringLiteral("stale");
        // Calls the table entry directly with the other component. It must check the class itself,
        // fail and still clear the text.
        QVERIFY(!transfer->accessorAt(ExtPrTransfer3d::AccessorWorldCenter)
                     ->getter(common.data(), &value));
        QCOMPARE(value, QString());
        QVERIFY(!transfer->accessorAt(ExtPrTransfer3d::AccessorWorldCenter)
                     ->setter(common.data(), QStringLiteral("1,2,3")));
    }

    void accessorValues()
    {
        const auto object = makeAtRest(10001);
        const auto transfer = transferOf(object);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        QString value;
        QVERIFY(transfer->getValueText(ExtPrTransfer3d::AccessorCenter, value));
        QCOMPARE(value, QStringLiteral("1,2,3"));
        // The world position of the pivot, not the translate.
        QVERIFY(transfer->getValueText(ExtPrTransfer3d::AccessorWorldCenter, value));
        QCOMPARE(value, QStringLiteral("1,2,3"));
        QVERIFY(transfer->getValueText(ExtPrTransfer3d::AccessorScale, value));
        QCOMPARE(value, QStringLiteral("1,1,1"));
        QVERIFY(transfer->getValueText(ExtPrTransfer3d::AccessorRotation, value));
        // The scalar comes first in the text, so this is the rotation that does nothing.
        QCOMPARE(value, QStringLiteral("1,0,0,0"));

        QVERIFY(
            transfer->setValueText(ExtPrTransfer3d::AccessorWorldCenter, QStringLiteral("5,5,5")));
        QCOMPARE(transfer->translate(), QVector3D(4, 3, 2));
        QCOMPARE(signalsOf(spy), QStringList{"3/0/1"});

        spy.clear();
        // The pivot stays at (5, 5, 5) while the translate goes from (4, 3, 2) to (5, 5, 5) - (2,
        // 4, 6) = (3, 1, -1). That is why the signal says 3 and not 2.
        QVERIFY(transfer->setValueText(ExtPrTransfer3d::AccessorScale, QStringLiteral("2,2,2")));
        QVERIFY(transfer->getValueText(ExtPrTransfer3d::AccessorWorldCenter, value));
        QCOMPARE(value, QStringLiteral("5,5,5"));
        QCOMPARE(signalsOf(spy), QStringList{"3/0/3"});

        // An unchanged value is taken and sends nothing.
        spy.clear();
        QVERIFY(transfer->setValueText(ExtPrTransfer3d::AccessorScale, QStringLiteral("2,2,2")));
        QVERIFY(
            transfer->setValueText(ExtPrTransfer3d::AccessorRotation, QStringLiteral("1,0,0,0")));
        QCOMPARE(spy.count(), 0);
    }

    void accessorRoundTrip()
    {
        const auto source = transferOf(makeTurned(10001));
        const auto target = transferOf(makePlaced(10002));
        // The order of the indexes matters. Setting the centre also moves the world centre, so
        // index 0 has to come before index 1. Scale and rotation follow and hold the pivot where
        // it is.
        for (int index = 0; index < source->accessorCount(); ++index) {
            QString value;
            QVERIFY(source->getValueText(index, value));
            QVERIFY(target->setValueText(index, value));
        }
        QCOMPARE(placement(*target), placement(*source));
    }

    void rotationTextIsNormalised()
    {
        const auto transfer = transferOf(makePlaced(10003));
        // The length is the root of 8, not 1. Divided by it, the parts become about 0.707, 0, 0,
        // 0.707, a quarter turn about z.
        QVERIFY(
            transfer->setValueText(ExtPrTransfer3d::AccessorRotation, QStringLiteral("2,0,0,2")));
        const QQuaternion stored = transfer->rotation();
        QVERIFY(qFuzzyCompare(stored.length(), 1.0f));
        QVERIFY(qFuzzyCompare(stored, QQuaternion::fromAxisAndAngle(0, 0, 1, 90)));
        // The cached pivot is where the model matrix puts the centre.
        const QVector3D drawn = Transfer3d::modelMatrixOf(*transfer).map(transfer->center());
        QVERIFY((drawn - transfer->worldCenter()).length() < 1e-4f);
    }

    // The index picks the value: 0 centre, 1 world centre, 2 scale, 3 rotation. The rows cover a
    // wrong number of parts, text that is no number, and numbers that parse but cannot be stored.
    void accessorRefusals_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");

        QTest::newRow("centre with two parts") << 0 << "1,2";
        QTest::newRow("centre with letters") << 0 << "a,b,c";
        QTest::newRow("centre nan") << 0 << "0,nan,0";
        QTest::newRow("position with an empty part") << 1 << "1,,3";
        QTest::newRow("position infinite") << 1 << "0,inf,0";
        // Parses as a double but is beyond the float limit of about 3.4e38.
        QTest::newRow("position beyond float") << 1 << "1e39,0,0";
        QTest::newRow("scale with a zero") << 2 << "1,0,1";
        QTest::newRow("scale overflowing the pivot") << 2 << "3e38,3e38,3e38";
        QTest::newRow("rotation with three parts") << 3 << "1,0,0";
        QTest::newRow("rotation of zero length") << 3 << "0,0,0,0";
        QTest::newRow("rotation nan") << 3 << "nan,0,0,0";
        // Four parts by the commas, but the last one is empty. It must not be read as zero.
        QTest::newRow("rotation as a vector") << 3 << "1,0,0,";
    }

    void accessorRefusals()
    {
        QFETCH(int, index);
        QFETCH(QString, value);

        const auto object = makeTurned(10001);
        const auto transfer = transferOf(object);
        const QString start = placement(*transfer);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        // The refused call runs inside an open record, so that a value change noted by mistake
        // would show up as something to undo.
        History::recordStart(HistoryRecordMode::Values);
        QVERIFY(!transfer->setValueText(index, value));
        History::recordEnd();
        QCOMPARE(placement(*transfer), start);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!History::instance()->undoEnable());
    }

    // Unlike the setters, copyFrom changes all values without a signal and without a history
    // entry, even while a record is open.
    void copyValues()
    {
        const auto source = transferOf(makeTurned(10001));
        const auto object = makePlaced(10002);
        const auto target = transferOf(object);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        History::recordStart(HistoryRecordMode::Values);
        QVERIFY(target->copyFrom(source));
        History::recordEnd();
        // Written with != on the values themselves, which is stricter than the rounded text used
        // further down.
        QVERIFY(!(*target != *source));
        QCOMPARE(target->worldCenter(), source->worldCenter());
        QCOMPARE(spy.count(), 0);
        QVERIFY(!History::instance()->undoEnable());

        const auto common = object->search(ExtPrCommon3d::typeId(), 0, SearchOwnOnly);
        // A component of another class is refused, and the values copied before must survive that.
        QVERIFY(!target->copyFrom(common));
        QCOMPARE(placement(*target), placement(*source));
    }

    // A component made by the factory with a null owner must read, write and edit like an owned
    // one, although there is no object to send its signal.
    void withoutOwner()
    {
        const QSharedPointer<ExtPrBaseObj> component
            = createExtPrByType(ComponentTypeId::ExtPrTransfer3d, nullptr);
        const auto transfer = qSharedPointerDynamicCast<ExtPrTransfer3d>(component);
        QVERIFY(transfer);
        QCOMPARE(component->owner(), nullptr);
        QCOMPARE(component->accessorCount(), int(ExtPrTransfer3d::AccessorCount));
        QCOMPARE(component->valueType(ExtPrTransfer3d::AccessorWorldCenter), 8);
        QCOMPARE(component->valueType(ExtPrTransfer3d::AccessorRotation), 9);
        QVERIFY(
            component->setValueText(ExtPrTransfer3d::AccessorWorldCenter, QStringLiteral("1,2,3")));
        QString value;
        QVERIFY(component->getValueText(ExtPrTransfer3d::AccessorWorldCenter, value));
        QCOMPARE(value, QStringLiteral("1,2,3"));
        // Gives 2 and not 3, because the centre is still (0, 0, 0): scaling it moves nothing, and
        // the translate stays at (1, 2, 3).
        QCOMPARE(transfer->setScale(QVector3D(2, 2, 2)), 2);
    }
};

// Starts the tests without a GUI application, as vectors and quaternions are plain values. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_ExtPrTransfer3d)
#include "tst_ExtPrTransfer3d.moc"
