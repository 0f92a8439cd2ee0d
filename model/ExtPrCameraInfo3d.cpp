/*
 * Keeps a camera's angles, directions and close-up distance within their ranges and reports
 * changes. The ranged setters share one path: the request is wrapped or clamped, written between
 * beginChange and endChange so that undo can capture it, and then signalled. Text input and output
 * use an accessor table whose entries lead to valueText and setValueFromText, and the latter calls
 * the same setters. Undo and redo bypass the setters: restore writes ranges and values directly
 * and signals at the end.
 */
#include "model/ExtPrCameraInfo3d.h"

#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"

#include <QString>

#include <cmath>
#include <iterator>

namespace {

// The default ranges, in the order of the fields; the range setters test against the
// viewing-angle and depression pairs.
enum LimitIndex {
    InstallationDirectionLimits = 0,
    HorizontalAngleLimits = 1,
    VerticalAngleLimits = 2,
    DepressionAngleLimits = 3,
    HorizontalDirectionLimits = 4,
    CloseUpDistanceLimits = 5,
};

// A row is picked by its LimitIndex value, so rows and enumerators must be reordered together. The
// rows from -180 to 180 span a full turn, which is what allows fitIntoRange to wrap them.
constexpr ExtPrCameraInfo3dRange kLimits[] = {
    {-180.0f, 180.0f},
    {0.1f, 150.0f},
    {0.1f, 150.0f},
    {-180.0f, 180.0f},
    {-180.0f, 180.0f},
    {0.1f, 9999.99f},
};

// Directions and the depression angle ask for wrapping; the viewing angles and the distance are
// only clamped.
constexpr bool kNormalise = true;
constexpr bool kClampOnly = false;

// A request fitted into a range: the value to store, the request as it compares with that
// value (wrapped, when wrapping applies), and whether it was taken as asked.
struct Fitted
{
    float value;
    double request;
    bool asAsked;
};

// Wrapping needs a range in which every angle has an equivalent. A range of -90 to 90 does not
// qualify, so a request of 190 is clamped to 90 there. The difference is taken in double, because
// float rounding could lift a span just below 360 up to 360.
bool spansFullTurn(const ExtPrCameraInfo3dRange &range)
{
    return std::abs(static_cast<double>(range.maximum) - static_cast<double>(range.minimum))
           >= 360.0;
}

// Into [-180, 180] by whole turns; a value inside, the ends included, stays as it is. fmod is
// exact and bounded for every finite input, where stepping by 360 would never finish for
// large floats.
double wrapAngle(double angle)
{
    if (angle >= -180.0 && angle <= 180.0)
        return angle;
    // fmod keeps the sign of the angle and stays within one turn, so a single correction is
    // enough: 190 becomes -170, -190 becomes 170, and 540 gives 180, which stays.
    double wrapped = std::fmod(angle, 360.0);
    if (wrapped > 180.0)
        wrapped -= 360.0;
    else if (wrapped < -180.0)
        wrapped += 360.0;
    return wrapped;
}

// The request must be finite.
Fitted fitIntoRange(float request, const ExtPrCameraInfo3dRange &range, bool normalise)
{
    Fitted fitted{request, request, true};
    if (normalise && spansFullTurn(range)) {
        const double wrapped = wrapAngle(fitted.request);
        if (wrapped != fitted.request) {
            // The wrapped angle replaces the request as well, so that a mere wrap is not counted
            // as excess: for 190 both request and value become -170.
            fitted.request = wrapped;
            fitted.value = static_cast<float>(wrapped);
            fitted.asAsked = false;
        }
    }
    // Either end counts as inside. Clamping leaves request alone, so setRangedValue can still tell
    // how far it lay outside.
    if (fitted.value < range.minimum) {
        fitted.value = range.minimum;
        fitted.asAsked = false;
    } else if (fitted.value > range.maximum) {
        fitted.value = range.maximum;
        fitted.asAsked = false;
    }
    return fitted;
}

bool withinLimits(float value, const ExtPrCameraInfo3dRange &limits)
{
    return value >= limits.minimum && value <= limits.maximum;
}

// Writes a restored value fitted into its range; the change bit when the value moved.
int restoreValue(
    float &field, float value, const ExtPrCameraInfo3dRange &range, bool normalise, int bit)
{
    // NaN would pass both comparisons of the clamp and end up in the field, so the field keeps its
    // present value instead.
    if (!std::isfinite(value))
        return 0;
    // The comparison uses the fitted value, so a restored number that ends at the present one sets
    // no bit.
    const float fitted = fitIntoRange(value, range, normalise).value;
    if (fitted == field)
        return 0;
    field = fitted;
    return bit;
}

} // namespace

// The ranges start as copies of kLimits. The range setters change the copies, while kLimits stays
// the measure for their results.
ExtPrCameraInfo3dValues::ExtPrCameraInfo3dValues()
    : cameraId(0)
    , installationDirectionRange(kLimits[InstallationDirectionLimits])
    , horizontalAngleRange(kLimits[HorizontalAngleLimits])
    , verticalAngleRange(kLimits[VerticalAngleLimits])
    , depressionAngleRange(kLimits[DepressionAngleLimits])
    , horizontalDirectionRange(kLimits[HorizontalDirectionLimits])
    , closeUpDistanceRange(kLimits[CloseUpDistanceLimits])
    , resolutionIndex(-1)
    , resolutionAspect(1.0f)
    , installationDirection(0.0f)
    , horizontalAngle(60.0f)
    , verticalAngle(60.0f)
    , depressionAngle(0.0f)
    , horizontalDirection(0.0f)
    , closeUpDistance(0.0f)
{}

bool ExtPrCameraInfo3dValues::operator==(const ExtPrCameraInfo3dValues &other) const
{
    // Floats are compared exactly. A new field has to be added here too, or two sets that differ
    // only in it would count as equal.
    return cameraId == other.cameraId
           && installationDirectionRange == other.installationDirectionRange
           && horizontalAngleRange == other.horizontalAngleRange
           && verticalAngleRange == other.verticalAngleRange
           && depressionAngleRange == other.depressionAngleRange
           && horizontalDirectionRange == other.horizontalDirectionRange
           && closeUpDistanceRange == other.closeUpDistanceRange
           && resolutionIndex == other.resolutionIndex && resolutionAspect == other.resolutionAspect
           && installationDirection == other.installationDirection
           && horizontalAngle == other.horizontalAngle && verticalAngle == other.verticalAngle
           && depressionAngle == other.depressionAngle
           && horizontalDirection == other.horizontalDirection
           && closeUpDistance == other.closeUpDistance;
}

ExtPrCameraInfo3d::ExtPrCameraInfo3d(ExtObject *owner)
    : ExtPrBase<ExtPrCameraInfo3d>(owner)
{}

void ExtPrCameraInfo3d::setCameraId(int cameraId)
{
    if (cameraId == m_values.cameraId)
        return;
    // Not bracketed by beginChange and endChange, and restore does not touch the id, so undo does
    // not bring back an earlier one.
    m_values.cameraId = cameraId;
    sendChange(CameraIdChanged);
}

void ExtPrCameraInfo3d::setResolution(int index, float aspect)
{
    // A NaN aspect would never equal the stored one, so storeResolution would see a change on
    // every call.
    if (!std::isfinite(aspect))
        return;
    storeResolution(index, aspect);
}

void ExtPrCameraInfo3d::setResolutionIndex(int index)
{
    // The aspect stays as it was. The accessor table has an entry for the index but none for the
    // aspect, so text input reaches only the index.
    storeResolution(index, m_values.resolutionAspect);
}

void ExtPrCameraInfo3d::storeResolution(int index, float aspect)
{
    // Index and aspect change as a pair, with one capture and one signal even when both differ.
    if (index == m_values.resolutionIndex && aspect == m_values.resolutionAspect)
        return;
    beginChange();
    m_values.resolutionIndex = index;
    m_values.resolutionAspect = aspect;
    endChange();
    sendChange(ResolutionChanged);
}

bool ExtPrCameraInfo3d::setInstallationDirection(float &value)
{
    // With the default range, -270 is stored as 90 and the result is false because the request was
    // altered.
    return setRangedValue(m_values.installationDirection,
                          m_values.installationDirectionRange,
                          kNormalise,
                          InstallationDirectionChanged,
                          value);
}

bool ExtPrCameraInfo3d::setHorizontalAngle(float &value)
{
    // With the default range, 200 is stored as 150 and value comes back as 50.
    return setRangedValue(m_values.horizontalAngle,
                          m_values.horizontalAngleRange,
                          kClampOnly,
                          HorizontalAngleChanged,
                          value);
}

bool ExtPrCameraInfo3d::setVerticalAngle(float &value)
{
    // After setVerticalAngleRange(10, 90), a request of 5 is stored as 10 and value comes back as
    // -5.
    return setRangedValue(m_values.verticalAngle,
                          m_values.verticalAngleRange,
                          kClampOnly,
                          VerticalAngleChanged,
                          value);
}

bool ExtPrCameraInfo3d::setDepressionAngle(float &value)
{
    // Wraps only while the range spans a full turn: 200 becomes -160 by default, but is clamped to
    // 90 once the range is -90 to 90.
    return setRangedValue(m_values.depressionAngle,
                          m_values.depressionAngleRange,
                          kNormalise,
                          DepressionAngleChanged,
                          value);
}

bool ExtPrCameraInfo3d::setCloseUpDistance(float &value)
{
    return setRangedValue(m_values.closeUpDistance,
                          m_values.closeUpDistanceRange,
                          kClampOnly,
                          CloseUpDistanceChanged,
                          value);
}

bool ExtPrCameraInfo3d::setHorizontalDirection(float &value)
{
    return setRangedValue(m_values.horizontalDirection,
                          m_values.horizontalDirectionRange,
                          kNormalise,
                          HorizontalDirectionChanged,
                          value);
}

// Common path of the six ranged setters. The argument value is both input and output: on return it
// holds the request minus the stored value, which is what clamping cut off, or 0 after a plain
// wrap. False means that the request was altered or not finite, so the field may have changed even
// then.
bool ExtPrCameraInfo3d::setRangedValue(
    float &field, const ExtPrCameraInfo3dRange &range, bool normalise, int bit, float &value)
{
    // Leaves both the field and the caller's value as they were.
    if (!std::isfinite(value))
        return false;
    const Fitted fitted = fitIntoRange(value, range, normalise);
    value = static_cast<float>(fitted.request - static_cast<double>(fitted.value));
    // The fitted value is compared, not the request: with 150 as the maximum, asking for 170 and
    // then 180 records and signals at most once.
    if (fitted.value != field) {
        beginChange();
        field = fitted.value;
        endChange();
        sendChange(bit);
    }
    return fitted.asAsked;
}

bool ExtPrCameraInfo3d::setHorizontalAngleRange(float min, float max)
{
    // A range of 10 to 200 is stored, yet the result is false because 200 exceeds the default
    // maximum of 150.
    return setRange(m_values.horizontalAngleRange, kLimits[HorizontalAngleLimits], min, max);
}

bool ExtPrCameraInfo3d::setVerticalAngleRange(float min, float max)
{
    return setRange(m_values.verticalAngleRange, kLimits[VerticalAngleLimits], min, max);
}

bool ExtPrCameraInfo3d::setDepressionAngleRange(float min, float max)
{
    return setRange(m_values.depressionAngleRange, kLimits[DepressionAngleLimits], min, max);
}

bool ExtPrCameraInfo3d::setRange(ExtPrCameraInfo3dRange &field,
                                 const ExtPrCameraInfo3dRange &limits,
                                 float min,
                                 float max)
{
    // A non-finite end would let every later value through its clamp unchecked.
    if (!std::isfinite(min) || !std::isfinite(max))
        return false;
    const ExtPrCameraInfo3dRange range{min, max};
    // No signal is sent for a range, and the current value is not refitted; the new range takes
    // effect at the next set call.
    if (range != field) {
        beginChange();
        field = range;
        endChange();
    }
    // Judges the ends only after storing them, so false does not mean that the range was left
    // unchanged.
    return withinLimits(min, limits) && withinLimits(max, limits) && min <= max;
}

void ExtPrCameraInfo3d::copyValues(const QSharedPointer<ExtPrCameraInfo3d> &other)
{
    if (!other || other.data() == this)
        return;
    // Takes over everything, the camera id and the ranges included, without a capture or a signal.
    m_values = other->m_values;
}

// The index is a template argument because the table holds plain function pointers, which cannot
// carry one. A component of another type casts to null and yields false.
template<int Index>
bool ExtPrCameraInfo3d::textGetter(const ExtPrBaseObj *component, QString *text)
{
    const auto *info = dynamic_cast<const ExtPrCameraInfo3d *>(component);
    return info && text && info->valueText(Index, *text);
}

template<int Index>
bool ExtPrCameraInfo3d::textSetter(ExtPrBaseObj *component, const QString &text)
{
    auto *info = dynamic_cast<ExtPrCameraInfo3d *>(component);
    return info && info->setValueFromText(Index, text);
}

ExtPrAccessorTable ExtPrCameraInfo3d::accessorTable() const
{
    using namespace ExtPrValueUtils;
    // Static, so that the table handed out outlives the call and is shared by all instances.
    static const ExtPrAccessor kTable[] = {
        {Int, &textGetter<AccessorCameraId>, &textSetter<AccessorCameraId>},
        {Int, &textGetter<AccessorResolutionIndex>, &textSetter<AccessorResolutionIndex>},
        {Float,
         &textGetter<AccessorInstallationDirection>,
         &textSetter<AccessorInstallationDirection>},
        {Float, &textGetter<AccessorHorizontalAngle>, &textSetter<AccessorHorizontalAngle>},
        {Float, &textGetter<AccessorVerticalAngle>, &textSetter<AccessorVerticalAngle>},
        {Float, &textGetter<AccessorDepressionAngle>, &textSetter<AccessorDepressionAngle>},
        {Float, &textGetter<AccessorHorizontalDirection>, &textSetter<AccessorHorizontalDirection>},
        {Float, &textGetter<AccessorCloseUpDistance>, &textSetter<AccessorCloseUpDistance>},
    };
    // Checks the number of rows only, not their order, nor that getter and setter of a row use the
    // same index.
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

bool ExtPrCameraInfo3d::valueText(int index, QString &text) const
{
    using namespace ExtPrValueUtils;
    switch (index) {
    case AccessorCameraId:
        text = intToText(m_values.cameraId);
        return true;
    case AccessorResolutionIndex:
        text = intToText(m_values.resolutionIndex);
        return true;
    case AccessorInstallationDirection:
        text = floatToText(m_values.installationDirection);
        return true;
    case AccessorHorizontalAngle:
        text = floatToText(m_values.horizontalAngle);
        return true;
    case AccessorVerticalAngle:
        text = floatToText(m_values.verticalAngle);
        return true;
    case AccessorDepressionAngle:
        text = floatToText(m_values.depressionAngle);
        return true;
    case AccessorHorizontalDirection:
        text = floatToText(m_values.horizontalDirection);
        return true;
    case AccessorCloseUpDistance:
        text = floatToText(m_values.closeUpDistance);
        return true;
    // An index without a case leaves text untouched.
    default:
        return false;
    }
}

// Document input: a value that does not parse, or is not finite, is refused; one outside its
// range is accepted and stored at the range's end.
bool ExtPrCameraInfo3d::setValueFromText(int index, const QString &text)
{
    using namespace ExtPrValueUtils;
    // The two integer entries are handled first because they parse differently. True means that
    // the text was a number, even if it equals the stored one.
    if (index == AccessorCameraId || index == AccessorResolutionIndex) {
        int parsed = 0;
        if (!textToInt(text, parsed))
            return false;
        if (index == AccessorCameraId)
            setCameraId(parsed);
        else
            setResolutionIndex(parsed);
        return true;
    }
    float value = 0.0f;
    if (!textToFloat(text, value) || !std::isfinite(value))
        return false;
    // The results of the setters are dropped on purpose, since they are false for wrapped or
    // clamped values, which are accepted here: 200 as horizontal angle stores 150 and returns
    // true. The range in force at this moment applies, so a range has to be set before its value.
    switch (index) {
    case AccessorInstallationDirection:
        setInstallationDirection(value);
        return true;
    case AccessorHorizontalAngle:
        setHorizontalAngle(value);
        return true;
    case AccessorVerticalAngle:
        setVerticalAngle(value);
        return true;
    case AccessorDepressionAngle:
        setDepressionAngle(value);
        return true;
    case AccessorHorizontalDirection:
        setHorizontalDirection(value);
        return true;
    case AccessorCloseUpDistance:
        setCloseUpDistance(value);
        return true;
    default:
        return false;
    }
}

void ExtPrCameraInfo3d::restoreForUndo(const ExtPrCameraInfo3dHistory &before,
                                       const ExtPrCameraInfo3dHistory &)
{
    restore(before);
}

void ExtPrCameraInfo3d::restoreForRedo(const ExtPrCameraInfo3dHistory &,
                                       const ExtPrCameraInfo3dHistory &after)
{
    restore(after);
}

// Runs while no record is open, so nothing is recorded. The ranges come back first, so that
// each value is fitted into its restored range rather than the newer one.
void ExtPrCameraInfo3d::restore(const ExtPrCameraInfo3dValues &values)
{
    m_values.horizontalAngleRange = values.horizontalAngleRange;
    m_values.verticalAngleRange = values.verticalAngleRange;
    m_values.depressionAngleRange = values.depressionAngleRange;
    m_values.horizontalDirectionRange = values.horizontalDirectionRange;
    m_values.closeUpDistanceRange = values.closeUpDistanceRange;

    int changed = 0;
    // Index and aspect have no range, so they are copied as they are and share one bit.
    if (values.resolutionIndex != m_values.resolutionIndex
        || values.resolutionAspect != m_values.resolutionAspect) {
        m_values.resolutionIndex = values.resolutionIndex;
        m_values.resolutionAspect = values.resolutionAspect;
        changed |= ResolutionChanged;
    }
    changed |= restoreValue(m_values.installationDirection,
                            values.installationDirection,
                            m_values.installationDirectionRange,
                            kNormalise,
                            InstallationDirectionChanged);
    // The captured value can lie outside its captured range, as setRange does not refit: 120
    // captured with a range of 10 to 90 comes back as 90.
    changed |= restoreValue(m_values.horizontalAngle,
                            values.horizontalAngle,
                            m_values.horizontalAngleRange,
                            kClampOnly,
                            HorizontalAngleChanged);
    changed |= restoreValue(m_values.verticalAngle,
                            values.verticalAngle,
                            m_values.verticalAngleRange,
                            kClampOnly,
                            VerticalAngleChanged);
    changed |= restoreValue(m_values.depressionAngle,
                            values.depressionAngle,
                            m_values.depressionAngleRange,
                            kNormalise,
                            DepressionAngleChanged);
    changed |= restoreValue(m_values.horizontalDirection,
                            values.horizontalDirection,
                            m_values.horizontalDirectionRange,
                            kNormalise,
                            HorizontalDirectionChanged);
    changed |= restoreValue(m_values.closeUpDistance,
                            values.closeUpDistance,
                            m_values.closeUpDistanceRange,
                            kClampOnly,
                            CloseUpDistanceChanged);

    // One signal per changed value, sent once all are back: a handler reads the whole
    // component.
    for (int bit = ResolutionChanged; bit <= CloseUpDistanceChanged; bit <<= 1) {
        // The loop doubles bit each time, so it relies on the change constants being single bits,
        // with the restored ones lying between ResolutionChanged and CloseUpDistanceChanged.
        if (changed & bit)
            sendChange(bit);
    }
}

void ExtPrCameraInfo3d::beginChange()
{
    // Hands over a copy of all values, not just the field about to change, so it has to run before
    // the write.
    captureBefore([this] { return m_values; });
}

void ExtPrCameraInfo3d::endChange()
{
    // Has to run after the write. The setters send their signal only afterwards, so handlers run
    // when the capture is done.
    captureAfter([this] { return m_values; });
}

void ExtPrCameraInfo3d::sendChange(int bits) const
{
    signalSender().send(typeId(), 0, bits);
}
