/*
 * Exercises the camera component as part of a real owner object: value setters, range setters,
 * text accessors, copying and the undo history. Changes go in through a setter or a text, and the
 * tests then read back the stored value, the returned answer and the signals that reach the owner.
 * The history is static state shared by all the tests, so it is emptied before each one, and edits
 * meant for undo run between a record's start and end. Whole-component comparisons go through a
 * list of strings, in which one differing float is enough to fail.
 */
#include "model/ExtPrCameraInfo3d.h"
#include "model/ModelComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrFactory.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using History = ExtPrHistoryRequest;
using Edit = void (*)(ExtPrCameraInfo3d &);

// Lets a plain function pointer travel in a QVariant, which is how the data tables carry an edit
// to its test. The macro specializes a Qt template, so it stands at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(Edit)

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Numbers the float settings for the data tables. The order is tied to the array in bitOf, and
// CloseUp is handled by the default branch in apply and valueOf, so a new entry must be added in
// all three places.
enum Setting { Direction, Horizontal, Vertical, Depression, CloseUp };

struct Camera
{
    QSharedPointer<BundleExtObject> object;
    QSharedPointer<ExtPrCameraInfo3d> info;
};

// Takes the component from its owner instead of creating it alone, so that its signals can be
// observed on the object. The returned struct holds both pointers, which keeps the owner alive
// while a test works with the component.
Camera makeCamera()
{
    Camera camera;
    camera.object = ExtObjectBuilder::createBundleExtObj(10001);
    camera.object->addComponent(ExtPrCameraInfo3d::typeId());
    camera.info = qSharedPointerDynamicCast<ExtPrCameraInfo3d>(
        camera.object->search(ExtPrCameraInfo3d::typeId(), 0, SearchOwnOnly));
    return camera;
}

// As the add tool leaves a camera: a new component's close-up distance of 0 lies below its
// range, and a restore would fit it to 0.1.
Camera makePlacedCamera()
{
    Camera camera = makeCamera();
    float distance = 5.0f;
    camera.info->setCloseUpDistance(distance);
    return camera;
}

// The setters take the float by reference and write back the part they could not store, so value
// is both request and result. The answer is true only when the request was stored as asked: a
// horizontal 200 answers false, stores 150 and leaves 50 in value.
bool apply(ExtPrCameraInfo3d &info, int setting, float &value)
{
    switch (setting) {
    case Direction:
        return info.setInstallationDirection(value);
    case Horizontal:
        return info.setHorizontalAngle(value);
    case Vertical:
        return info.setVerticalAngle(value);
    case Depression:
        return info.setDepressionAngle(value);
    default:
        return info.setCloseUpDistance(value);
    }
}

float valueOf(const ExtPrCameraInfo3d &info, int setting)
{
    switch (setting) {
    case Direction:
        return info.installationDirection();
    case Horizontal:
        return info.horizontalAngle();
    case Vertical:
        return info.verticalAngle();
    case Depression:
        return info.depressionAngle();
    default:
        return info.closeUpDistance();
    }
}

// Gives the change bit expected in the signal, indexed by Setting. Bit 64 is absent because it
// belongs to the horizontal direction, which these tests set by text and not through apply.
int bitOf(int setting)
{
    static const int bits[] = {4, 8, 16, 32, 128};
    return bits[setting];
}

// Exact, with nan equal to nan.
bool same(float a, float b)
{
    // A nan never equals itself, so a bare comparison would fail the rows that expect nan back.
    // Infinities need no such help: two of the same sign compare equal.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

QString exact(float value)
{
    // Nine significant digits tell any two different floats apart, so equal texts here mean equal
    // values.
    return QString::number(static_cast<double>(value), 'g', 9);
}

// The bits of every change signal caught, after checking that each is (13, 0, bit).
QList<int> bitsOf(const QSignalSpy &spy)
{
    // Keeps the order in which the signals came, so callers can check sequence as well as content.
    // A signal of another component or kind turns the result into {-1}, which equals no expected
    // list and so fails the comparison.
    QList<int> bits;
    for (const QList<QVariant> &arguments : spy) {
        const SignalDataShared data = arguments.at(1).value<SignalDataShared>();
        if (data->componentTypeId() != ExtPrCameraInfo3d::typeId() || data->kind() != 0)
            return {-1};
        bits.append(data->bits());
    }
    return bits;
}

QString textAt(const ExtPrCameraInfo3d &info, int index)
{
    // The text stays empty when the index has no accessor, which the row past the end of the table
    // relies on.
    QString text;
    info.getValueText(index, text);
    return text;
}

// Every text and every value the history restores.
QStringList state(const ExtPrCameraInfo3d &info)
{
    QStringList values;
    for (int index = 0; index < info.accessorCount(); ++index)
        values << textAt(info, index);
    // The aspect and the range ends have no accessor, so they are added here. The angles and the
    // distance appear a second time with nine digits, in case the accessor text rounds a
    // difference away. As strings, two nan values would also compare equal.
    values << exact(info.resolutionAspect()) << exact(info.horizontalAngleMin())
           << exact(info.horizontalAngleMax()) << exact(info.verticalAngleMin())
           << exact(info.verticalAngleMax()) << exact(info.depressionAngleMin())
           << exact(info.depressionAngleMax()) << exact(info.installationDirection())
           << exact(info.horizontalAngle()) << exact(info.verticalAngle())
           << exact(info.depressionAngle()) << exact(info.closeUpDistance());
    return values;
}

// Runs the edit inside one record, so that all its changes become a single undo step, or none.
// With mode 2 value changes are recorded; with mode 1 the same change leaves nothing to undo.
void inRecord(int modeBits, ExtPrCameraInfo3d &info, Edit edit)
{
    History::recordStart(modeBits);
    edit(info);
    History::recordEnd();
}

// Takes the value by copy to give the setter a variable it can write the remainder into, since a
// literal such as 20.0f cannot bind to its reference parameter. The remainder and the answer are
// dropped.
void set(bool (ExtPrCameraInfo3d::*setter)(float &), ExtPrCameraInfo3d &info, float value)
{
    (info.*setter)(value);
}

} // namespace

class tst_ExtPrCameraInfo3d : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any other slot, so the types are registered before the first component is
    // created by type id and before the first spy is set up.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Qt Test calls this before every test function and every data row. Without it, an undo step
    // left by one row would make undoEnable true in a later row that expects no step. If clearing
    // fails, the test itself is not run.
    void init() { QVERIFY(History::clearAllRecord(true)); }

    void defaults()
    {
        const Camera camera = makeCamera();
        // Ends the test on a failed search or cast, before the null pointer would be dereferenced
        // below.
        QVERIFY(camera.info);
        const ExtPrCameraInfo3d &info = *camera.info;
        QCOMPARE(ExtPrCameraInfo3d::typeId(), int(ComponentTypeId::ExtPrCameraInfo3d));
        QCOMPARE(info.cameraId(), 0);
        // A new component has no resolution chosen: the index is -1 and the aspect is a neutral 1.
        QCOMPARE(info.resolutionIndex(), -1);
        QCOMPARE(info.resolutionAspect(), 1.0f);
        QCOMPARE(info.horizontalAngle(), 60.0f);
        QCOMPARE(info.verticalAngle(), 60.0f);
        QCOMPARE(info.installationDirection(), 0.0f);
        QCOMPARE(info.depressionAngle(), 0.0f);
        QCOMPARE(textAt(info, 6), QStringLiteral("0"));
        QCOMPARE(info.closeUpDistance(), 0.0f);
        // The range ends are compared with == because QCOMPARE accepts floats that are merely
        // close.
        QVERIFY(info.horizontalAngleMin() == 0.1f && info.horizontalAngleMax() == 150.0f);
        QVERIFY(info.verticalAngleMin() == 0.1f && info.verticalAngleMax() == 150.0f);
        QVERIFY(info.depressionAngleMin() == -180.0f && info.depressionAngleMax() == 180.0f);
    }

    // Columns: the request goes in, stored is the value read back, remainder is what the setter
    // leaves in its argument, and asAsked is its answer. Clamping leaves request minus stored,
    // wrapping leaves 0, and a refused nan or infinity leaves the request itself with the old
    // value kept.
    void valueSetters_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<bool>("narrowDepression");
        QTest::addColumn<float>("request");
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("remainder");
        QTest::addColumn<bool>("asAsked");

        QTest::newRow("direction inside")
            << int(Direction) << false << 30.0f << 30.0f << 0.0f << true;
        QTest::newRow("direction at 180")
            << int(Direction) << false << 180.0f << 180.0f << 0.0f << true;
        QTest::newRow("direction at -180")
            << int(Direction) << false << -180.0f << -180.0f << 0.0f << true;
        // Wrapping removes whole turns: 180.5 - 360 = -179.5. Both ends belong to the range and
        // keep their sign, so 540 becomes 180 and -540 becomes -180.
        QTest::newRow("direction above 180")
            << int(Direction) << false << 180.5f << -179.5f << 0.0f << false;
        QTest::newRow("direction 540")
            << int(Direction) << false << 540.0f << 180.0f << 0.0f << false;
        QTest::newRow("direction -540")
            << int(Direction) << false << -540.0f << -180.0f << 0.0f << false;
        QTest::newRow("direction -190")
            << int(Direction) << false << -190.0f << 170.0f << 0.0f << false;
        // 2^40 is exact as a float and equals 3054198966 * 360 + 16, so 16 is left. The reduction
        // must be exact: a float of this size cannot hold the result of subtracting a single turn.
        QTest::newRow("direction 2^40")
            << int(Direction) << false << 1099511627776.0f << 16.0f << 0.0f << false;
        // It is the nearest float that gets wrapped, not the decimal number. Exactly 10^30 would
        // leave 280, that is -80, while the float 1e30f leaves 120.
        QTest::newRow("direction 1e30")
            << int(Direction) << false << 1e30f << 120.0f << 0.0f << false;
        QTest::newRow("direction -1e30")
            << int(Direction) << false << -1e30f << -120.0f << 0.0f << false;
        // The largest float is 16777215 * 2^104, a whole multiple of 360, so 0 is the wrapped
        // result and not a refusal. The remainder of 0 tells the two apart: the nan and infinity
        // rows below also end at 0 but hand the request back.
        QTest::newRow("direction max float")
            << int(Direction) << false << kFloatMax << 0.0f << 0.0f << false;
        QTest::newRow("direction nan") << int(Direction) << false << kNan << 0.0f << kNan << false;
        QTest::newRow("direction inf") << int(Direction) << false << kInf << 0.0f << kInf << false;
        QTest::newRow("direction -inf")
            << int(Direction) << false << -kInf << 0.0f << -kInf << false;

        QTest::newRow("horizontal inside")
            << int(Horizontal) << false << 90.0f << 90.0f << 0.0f << true;
        // Opening angles are clamped to 0.1 to 150 and not wrapped: 200 stores 150 and leaves 50,
        // and -5 stores 0.1 and leaves -5.1.
        QTest::newRow("horizontal above")
            << int(Horizontal) << false << 200.0f << 150.0f << 50.0f << false;
        QTest::newRow("horizontal negative")
            << int(Horizontal) << false << -5.0f << 0.1f << -5.1f << false;
        // 1e30 - 150 rounds back to 1e30 in a float, so the remainder looks like the request
        // although 150 was stored.
        QTest::newRow("horizontal 1e30")
            << int(Horizontal) << false << 1e30f << 150.0f << 1e30f << false;
        QTest::newRow("horizontal nan")
            << int(Horizontal) << false << kNan << 60.0f << kNan << false;
        QTest::newRow("vertical at min") << int(Vertical) << false << 0.1f << 0.1f << 0.0f << true;
        QTest::newRow("vertical zero") << int(Vertical) << false << 0.0f << 0.1f << -0.1f << false;
        // An infinity is refused like nan, not clamped to the nearest end, so the initial 60
        // stays.
        QTest::newRow("vertical -inf")
            << int(Vertical) << false << -kInf << 60.0f << -kInf << false;

        QTest::newRow("depression inside")
            << int(Depression) << false << 45.0f << 45.0f << 0.0f << true;
        // With its full range of -180 to 180 the depression angle wraps like the direction: 190 -
        // 360 = -170.
        QTest::newRow("depression wrapped")
            << int(Depression) << false << 190.0f << -170.0f << 0.0f << false;
        QTest::newRow("depression -1e30")
            << int(Depression) << false << -1e30f << -120.0f << 0.0f << false;
        QTest::newRow("narrow depression inside")
            << int(Depression) << true << 45.0f << 45.0f << 0.0f << true;
        // Once the range is narrower than a full turn the angle is clamped. With -10 to 90, a
        // request of 200 stops at 90 and leaves 110, where wrapping would have given -160.
        QTest::newRow("narrow depression above")
            << int(Depression) << true << 200.0f << 90.0f << 110.0f << false;
        QTest::newRow("narrow depression below")
            << int(Depression) << true << -30.0f << -10.0f << -20.0f << false;
        QTest::newRow("narrow depression 1e30")
            << int(Depression) << true << 1e30f << 90.0f << 1e30f << false;
        QTest::newRow("narrow depression nan")
            << int(Depression) << true << kNan << 0.0f << kNan << false;

        QTest::newRow("close-up inside") << int(CloseUp) << false << 5.0f << 5.0f << 0.0f << true;
        QTest::newRow("close-up zero") << int(CloseUp) << false << 0.0f << 0.1f << -0.1f << false;
        // The float nearest to 9999.99 is 9999.990234375, and 100000 minus that is
        // 90000.009765625. Floats near 90000 are 0.0078125 apart, which makes the remainder
        // 90000.0078125.
        QTest::newRow("close-up above")
            << int(CloseUp) << false << 1e5f << 9999.99f << 90000.0078125f << false;
        QTest::newRow("close-up -max float")
            << int(CloseUp) << false << -kFloatMax << 0.1f << -kFloatMax << false;
        // A refused request leaves even an out-of-range value alone: the new component's distance
        // of 0 is not raised to 0.1.
        QTest::newRow("close-up inf") << int(CloseUp) << false << kInf << 0.0f << kInf << false;
    }

    void valueSetters()
    {
        QFETCH(int, setting);
        QFETCH(bool, narrowDepression);
        QFETCH(float, request);
        QFETCH(float, stored);
        QFETCH(float, remainder);
        QFETCH(bool, asAsked);

        const Camera camera = makeCamera();
        ExtPrCameraInfo3d &info = *camera.info;
        // The range has to be narrowed before the initial value is read and the spy starts, so
        // that only the value setter is measured.
        if (narrowDepression)
            QVERIFY(info.setDepressionAngleRange(-10.0f, 90.0f));
        const float initial = valueOf(info, setting);
        // The spy listens on the owner, so a caught signal also shows that the component's change
        // was passed on to its object.
        QSignalSpy spy(camera.object.data(), &SignalReceiver::relaySignalToParent);

        float value = request;
        QCOMPARE(apply(info, setting, value), asAsked);
        QVERIFY2(same(valueOf(info, setting), stored), qPrintable(exact(valueOf(info, setting))));
        QVERIFY2(same(value, remainder), qPrintable(exact(value)));
        // A signal is expected only when the stored value differs from the initial one. A
        // horizontal nan keeps 60 and sends nothing; a horizontal 200 changes 60 to 150 and sends
        // bit 8 once.
        QCOMPARE(bitsOf(spy), stored == initial ? QList<int>() : QList<int>{bitOf(setting)});

        // The same request again gives the same answer and, with an equal value, no signal.
        spy.clear();
        // The first call replaced value with the remainder, so the request has to be loaded again.
        value = request;
        QCOMPARE(apply(info, setting, value), asAsked);
        QVERIFY(same(value, remainder));
        QCOMPARE(spy.count(), 0);
    }

    // Tells three outcomes apart. Ordered ends within the limits are stored and answer true,
    // finite ends that are reversed or beyond the limits are stored but answer false, and a nan or
    // infinite end is refused, leaving both ends as they were.
    void rangeSetters_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("max");
        QTest::addColumn<bool>("withinLimits");
        QTest::addColumn<bool>("stored");

        QTest::newRow("horizontal catalogue") << int(Horizontal) << 3.2f << 60.4f << true << true;
        QTest::newRow("horizontal at limits") << int(Horizontal) << 0.1f << 150.0f << true << true;
        QTest::newRow("horizontal above limit")
            << int(Horizontal) << 3.2f << 160.0f << false << true;
        QTest::newRow("horizontal reversed") << int(Horizontal) << 60.0f << 3.0f << false << true;
        QTest::newRow("horizontal nan end") << int(Horizontal) << kNan << 60.0f << false << false;
        QTest::newRow("vertical derived") << int(Vertical) << 1.8f << 36.26f << true << true;
        QTest::newRow("vertical below limit") << int(Vertical) << 0.0f << 36.0f << false << true;
        QTest::newRow("vertical inf end") << int(Vertical) << 1.0f << kInf << false << false;
        QTest::newRow("depression catalogue") << int(Depression) << -10.0f << 90.0f << true << true;
        QTest::newRow("depression below limit")
            << int(Depression) << -200.0f << 90.0f << false << true;
        QTest::newRow("depression -inf end") << int(Depression) << -kInf << 90.0f << false << false;
    }

    void rangeSetters()
    {
        QFETCH(int, setting);
        QFETCH(float, min);
        QFETCH(float, max);
        QFETCH(bool, withinLimits);
        QFETCH(bool, stored);

        const Camera camera = makeCamera();
        ExtPrCameraInfo3d &info = *camera.info;
        // A snapshot of everything shows that a refused range changed neither end, not even the
        // finite one.
        const QStringList before = state(info);
        QSignalSpy spy(camera.object.data(), &SignalReceiver::relaySignalToParent);

        bool result = false;
        float gotMin = 0.0f;
        float gotMax = 0.0f;
        if (setting == Horizontal) {
            result = info.setHorizontalAngleRange(min, max);
            gotMin = info.horizontalAngleMin();
            gotMax = info.horizontalAngleMax();
        } else if (setting == Vertical) {
            result = info.setVerticalAngleRange(min, max);
            gotMin = info.verticalAngleMin();
            gotMax = info.verticalAngleMax();
        } else {
            result = info.setDepressionAngleRange(min, max);
            gotMin = info.depressionAngleMin();
            gotMax = info.depressionAngleMax();
        }
        QCOMPARE(result, withinLimits);
        if (stored)
            QVERIFY(gotMin == min && gotMax == max);
        else
            QCOMPARE(state(info), before);
        // No signal, and the dependent value waits for its own setter.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(info.horizontalAngle(), 60.0f);
        // After the range 1.8 to 36.26 the vertical angle still reads 60, above its new maximum,
        // until the angle's own setter is called.
        QCOMPARE(info.verticalAngle(), 60.0f);
    }

    void cameraIdAndResolution()
    {
        const Camera camera = makeCamera();
        ExtPrCameraInfo3d &info = *camera.info;
        QSignalSpy spy(camera.object.data(), &SignalReceiver::relaySignalToParent);

        info.setCameraId(5);
        info.setCameraId(5);
        QCOMPARE(info.cameraId(), 5);
        QCOMPARE(bitsOf(spy), QList<int>{1});

        spy.clear();
        // Of these four calls two send a signal: the first, and the third, where the index stays 2
        // but the aspect changes. The second repeats equal values, and the nan aspect is ignored,
        // which leaves 1.3333334 in place.
        info.setResolution(2, 1.7777778f);
        info.setResolution(2, 1.7777778f);
        info.setResolution(2, 1.3333334f);
        info.setResolution(2, kNan);
        QCOMPARE(info.resolutionIndex(), 2);
        QCOMPARE(info.resolutionAspect(), 1.3333334f);
        QCOMPARE(bitsOf(spy), (QList<int>{2, 2}));
    }

    // The edits are wrapped in Edit(...) because the column needs exactly that type, and a lambda
    // without captures does not convert by itself in this template call. undoBits lists the
    // signals of the undo in ascending bit order, which need not be the order of the edits.
    void undoRedo_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<int>>("undoBits");

        // Two changes of one value in a record undo together: a single signal, straight back to 60
        // and not to 20.
        QTest::newRow("horizontal angle") << Edit([](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 20.0f);
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 30.0f);
        }) << QList<int>{8};
        // 270 is stored as -90 and the distance goes from 5 to 0.1. Undo and redo must bring back
        // these stored values, not the requests.
        QTest::newRow("wrapped direction and clamped distance") << Edit([](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setInstallationDirection, info, 270.0f);
            set(&ExtPrCameraInfo3d::setCloseUpDistance, info, 0.0f);
        }) << QList<int>{4, 128};
        // Undo restores the ranges first: the angles come back unclamped.
        QTest::newRow("resolution with narrower ranges") << Edit([](ExtPrCameraInfo3d &info) {
            // The ranges come first so that asking for 60, the value already there, is clamped to
            // 30 and 17 and counts as a change. If undo set the angles while these ranges still
            // held, 60 would be clamped again.
            info.setHorizontalAngleRange(3.2f, 30.0f);
            info.setVerticalAngleRange(1.8f, 17.0f);
            // This range changes around an angle of 0 that still fits, so undo puts the range back
            // without a signal for bit 32.
            info.setDepressionAngleRange(-10.0f, 90.0f);
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 60.0f);
            set(&ExtPrCameraInfo3d::setVerticalAngle, info, 60.0f);
            info.setResolution(1, 1.7777778f);
        }) << QList<int>{2, 8, 16};
        // Text edits are recorded like direct ones. The last text, 200, wraps to -160 before it is
        // stored.
        QTest::newRow("texts") << Edit([](ExtPrCameraInfo3d &info) {
            info.setValueText(ExtPrCameraInfo3d::AccessorResolutionIndex, "4");
            info.setValueText(ExtPrCameraInfo3d::AccessorDepressionAngle, "-30");
            info.setValueText(ExtPrCameraInfo3d::AccessorHorizontalDirection, "200");
        }) << QList<int>{2, 32, 64};
    }

    void undoRedo()
    {
        QFETCH(Edit, edit);
        QFETCH(QList<int>, undoBits);

        const Camera camera = makePlacedCamera();
        ExtPrCameraInfo3d &info = *camera.info;
        const QStringList before = state(info);
        inRecord(2, info, edit);
        const QStringList after = state(info);
        // Guards against an edit that does nothing, for which the undo and redo comparisons would
        // pass without proving anything.
        QVERIFY(after != before);
        QVERIFY(History::instance()->undoEnable());

        // Created after the edit, so that it catches only what undo sends. The bits are checked
        // before redo, whose signals would land in the same spy.
        QSignalSpy spy(camera.object.data(), &SignalReceiver::relaySignalToParent);
        QVERIFY(History::undo());
        QCOMPARE(state(info), before);
        QCOMPARE(bitsOf(spy), undoBits);
        QVERIFY(History::redo());
        QCOMPARE(state(info), after);
        QVERIFY(!History::instance()->redoEnable());
    }

    // Covers the ways a record can end up empty: a mode that does not take values, no net change,
    // a value the history does not track, and requests that were refused.
    void editsThatLeaveNoStep_data()
    {
        QTest::addColumn<int>("modeBits");
        QTest::addColumn<Edit>("edit");

        const Edit change = [](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 20.0f);
        };
        QTest::newRow("membership record") << 1 << change;
        // The step depends on the values at the start and end of the record, so 60 to 20 and back
        // to 60 leaves nothing to undo.
        QTest::newRow("changed and back") << 2 << Edit([](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 20.0f);
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 60.0f);
        });
        QTest::newRow("equal value") << 2 << Edit([](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setHorizontalAngle, info, 60.0f);
            info.setResolution(-1, 1.0f);
        });
        // The id really changes from 0 to 7, but the history does not track it.
        QTest::newRow("camera id")
            << 2 << Edit([](ExtPrCameraInfo3d &info) { info.setCameraId(7); });
        QTest::newRow("refused requests") << 2 << Edit([](ExtPrCameraInfo3d &info) {
            set(&ExtPrCameraInfo3d::setDepressionAngle, info, kNan);
            info.setHorizontalAngleRange(kNan, 10.0f);
            info.setValueText(ExtPrCameraInfo3d::AccessorCloseUpDistance, "inf");
        });
    }

    void editsThatLeaveNoStep()
    {
        QFETCH(int, modeBits);
        QFETCH(Edit, edit);

        const Camera camera = makeCamera();
        inRecord(modeBits, *camera.info, edit);
        QVERIFY(!History::instance()->undoEnable());
    }

    void copyTakesEverythingSilently()
    {
        const Camera source = makeCamera();
        ExtPrCameraInfo3d &from = *source.info;
        // The source gets values that differ from a new component's, so that an equal state
        // afterwards can only come from the copy. Each range is set before the value that has to
        // fit it.
        from.setCameraId(3);
        from.setHorizontalAngleRange(3.2f, 60.4f);
        from.setDepressionAngleRange(-10.0f, 90.0f);
        from.setResolution(0, 1.7777778f);
        set(&ExtPrCameraInfo3d::setDepressionAngle, from, 17.4576f);
        set(&ExtPrCameraInfo3d::setCloseUpDistance, from, 5.0f);
        from.setValueText(ExtPrCameraInfo3d::AccessorHorizontalDirection, "12.5");

        const Camera target = makeCamera();
        QSignalSpy spy(target.object.data(), &SignalReceiver::relaySignalToParent);
        // The copy runs inside an open record to show that it adds no undo step, just as it sends
        // no signal.
        History::recordStart(HistoryRecordMode::Values);
        QVERIFY(target.info->copyFrom(source.info));
        History::recordEnd();
        QCOMPARE(state(*target.info), state(from));
        QCOMPARE(spy.count(), 0);
        QVERIFY(!History::instance()->undoEnable());
        // A component of another class is refused with false.
        QVERIFY(!target.info->copyFrom(createExtPrByType(ExtPrCounter::typeId(), nullptr)));
    }

    void accessorTable()
    {
        const Camera camera = makeCamera();
        const ExtPrCameraInfo3d &info = *camera.info;
        // The two integer entries, camera id and resolution index, answer 3 and the remaining six
        // answer 6. The list follows the accessor order, so moving an entry in the table breaks
        // this test.
        const QList<int> types{3, 3, 6, 6, 6, 6, 6, 6};
        QCOMPARE(info.accessorCount(), types.size());
        for (int index = 0; index < types.size(); ++index) {
            QCOMPARE(info.valueType(index), types.at(index));
            const ExtPrAccessor *entry = info.accessorAt(index);
            QVERIFY(entry && entry->getter && entry->setter);
        }
        // Outside the table the type is 0 and the entry is null, whether the index is too high or
        // negative.
        QCOMPARE(info.valueType(types.size()), 0);
        QVERIFY(!info.accessorAt(-1));
    }

    // Here accepted means that the text was a finite number for an existing entry, not that it was
    // stored unchanged: "200" for the horizontal angle is accepted and becomes 150, where the
    // float setter would answer false.
    void textSetters_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("bits");

        QTest::newRow("camera id") << 0 << "42" << true << "42" << QList<int>{1};
        QTest::newRow("camera id not a number") << 0 << "4x" << false << "0" << QList<int>{};
        QTest::newRow("resolution index") << 1 << "3" << true << "3" << QList<int>{2};
        QTest::newRow("direction wrapped") << 2 << "190" << true << "-170" << QList<int>{4};
        QTest::newRow("direction 2^40") << 2 << "1099511627776" << true << "16" << QList<int>{4};
        QTest::newRow("horizontal clamped") << 3 << "200" << true << "150" << QList<int>{8};
        // The whole text has to be a number; leading digits are not enough.
        QTest::newRow("horizontal letters after digits")
            << 3 << "12abc" << false << "60" << QList<int>{};
        QTest::newRow("horizontal equal") << 3 << "60" << true << "60" << QList<int>{};
        QTest::newRow("vertical") << 4 << "45.5" << true << "45.5" << QList<int>{16};
        QTest::newRow("depression wrapped") << 5 << "-190" << true << "170" << QList<int>{32};
        QTest::newRow("horizontal direction wrapped")
            << 6 << "181" << true << "-179" << QList<int>{64};
        QTest::newRow("horizontal direction -1e30")
            << 6 << "-1e30" << true << "-120" << QList<int>{64};
        QTest::newRow("close-up zero") << 7 << "0" << true << "0.1" << QList<int>{128};
        QTest::newRow("close-up huge") << 7 << "1e30" << true << "9999.99" << QList<int>{128};
        QTest::newRow("close-up nan") << 7 << "nan" << false << "0" << QList<int>{};
        QTest::newRow("close-up inf") << 7 << "inf" << false << "0" << QList<int>{};
        QTest::newRow("depression -inf") << 5 << "-inf" << false << "0" << QList<int>{};
        // 1e39 lies above the largest float, about 3.4e38, and is refused like an infinity, while
        // 1e30 still fits and is wrapped or clamped.
        QTest::newRow("direction beyond float") << 2 << "1e39" << false << "0" << QList<int>{};
        QTest::newRow("empty") << 3 << "" << false << "60" << QList<int>{};
        QTest::newRow("past the table") << 8 << "1" << false << "" << QList<int>{};
    }

    void textSetters()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        QFETCH(QList<int>, bits);

        const Camera camera = makeCamera();
        ExtPrCameraInfo3d &info = *camera.info;
        QSignalSpy spy(camera.object.data(), &SignalReceiver::relaySignalToParent);
        QCOMPARE(info.setValueText(index, text), accepted);
        QCOMPARE(textAt(info, index), stored);
        QCOMPARE(bitsOf(spy), bits);
        // Setting the resolution index by text leaves the aspect alone, since a text carries only
        // the index.
        QCOMPARE(info.resolutionAspect(), 1.0f);
    }

    void textRoundTrip()
    {
        const Camera source = makeCamera();
        ExtPrCameraInfo3d &from = *source.info;
        // Each text lies within its range and is already in the form the getter writes, because it
        // is compared as text below. 58.7 and 17.4576 have no exact float, so the getter must
        // print the short form and not digits such as 58.7000008.
        const QStringList texts{"17", "2", "-135.25", "58.7", "33.125", "17.4576", "-0.5", "5.25"};
        for (int index = 0; index < texts.size(); ++index)
            QVERIFY(from.setValueText(index, texts.at(index)));

        const Camera target = makeCamera();
        for (int index = 0; index < texts.size(); ++index) {
            QCOMPARE(textAt(from, index), texts.at(index));
            QVERIFY(target.info->setValueText(index, textAt(from, index)));
        }
        // The comparison with nine digits shows that the short texts carried the floats over
        // without loss.
        QCOMPARE(state(*target.info), state(from));
    }

    // A component can exist without an owner, for example to answer questions about its accessors.
    // Its text setter must then work with nobody to signal to.
    void nullOwnerAnswersAccessorQuestions()
    {
        const QSharedPointer<ExtPrBaseObj> component
            = createExtPrByType(ComponentTypeId::ExtPrCameraInfo3d, nullptr);
        const auto info = qSharedPointerDynamicCast<ExtPrCameraInfo3d>(component);
        QVERIFY(info);
        QVERIFY(!info->owner());
        QCOMPARE(component->accessorCount(), int(ExtPrCameraInfo3d::AccessorCount));
        QCOMPARE(component->valueType(ExtPrCameraInfo3d::AccessorCloseUpDistance), 6);
        QCOMPARE(textAt(*info, 3), QStringLiteral("60"));
        QVERIFY(component->setValueText(ExtPrCameraInfo3d::AccessorHorizontalAngle, "70"));
        QCOMPARE(info->horizontalAngle(), 70.0f);

        // An entry handed a component of another class refuses.
        const QSharedPointer<ExtPrBaseObj> other = createExtPrByType(ExtPrCounter::typeId(),
                                                                     nullptr);
        // The accessor functions receive the component as an argument, so an entry from this table
        // can be handed any component. They have to check its class first, or they would read and
        // write the fields of an unrelated object.
        const ExtPrAccessor *entry = info->accessorAt(ExtPrCameraInfo3d::AccessorHorizontalAngle);
        QString text = "stale";
        QVERIFY(!entry->getter(other.data(), &text));
        QVERIFY(!entry->setter(other.data(), "1"));
    }
};

// Runs the slots with a core application, without a window system. The generated moc source is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ExtPrCameraInfo3d)
#include "tst_ExtPrCameraInfo3d.moc"
