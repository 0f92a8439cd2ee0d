/*
 * Holds the floor state and origin, wall and camera drawing values and a few switches, and signals
 * a change only when a value really differs. The state and the origin go through changeRecorded()
 * and can be undone; the rest go through setFloatValue(), setBoolValue() or setWallColor() and
 * leave no history. The text accessors parse first and then call the public setters, so values
 * from text meet the same checks. restore() uses the setters too, so undo and redo signal like an
 * ordinary change.
 */
#include "model/ExtPrFloor.h"

#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QtMath>

#include <iterator>

namespace {

using GeometryMath::isFinite;

// The cast is unchecked, so the accessor functions must be given an ExtPrFloor.
const ExtPrFloor *floorOf(const ExtPrBaseObj *component)
{
    return static_cast<const ExtPrFloor *>(component);
}

ExtPrFloor *floorOf(ExtPrBaseObj *component)
{
    return static_cast<ExtPrFloor *>(component);
}

// Accessors of a float field: the text must convert to a finite float.
template<float (ExtPrFloor::*Get)() const, void (ExtPrFloor::*Set)(float)>
struct FloatAccess
{
    static bool get(const ExtPrBaseObj *component, QString *text)
    {
        *text = ExtPrValueUtils::floatToText((floorOf(component)->*Get)());
        return true;
    }
    static bool set(ExtPrBaseObj *component, const QString &text)
    {
        float value = 0.0f;
        if (!ExtPrValueUtils::textToFloat(text, value))
            return false;
        (floorOf(component)->*Set)(value);
        // Set returns nothing, so true means that the text could be converted, not that the stored
        // value changed.
        return true;
    }
};

// Built like FloatAccess: getter and setter are template arguments, so each field gets its own
// pair of plain functions whose addresses fit the accessor table.
template<bool (ExtPrFloor::*Get)() const, void (ExtPrFloor::*Set)(bool)>
struct BoolAccess
{
    static bool get(const ExtPrBaseObj *component, QString *text)
    {
        *text = ExtPrValueUtils::boolToText((floorOf(component)->*Get)());
        return true;
    }
    static bool set(ExtPrBaseObj *component, const QString &text)
    {
        bool value = false;
        if (!ExtPrValueUtils::textToBool(text, value))
            return false;
        (floorOf(component)->*Set)(value);
        return true;
    }
};

bool getFloorState(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::intToText(floorOf(component)->floorState());
    return true;
}

bool setFloorStateText(ExtPrBaseObj *component, const QString &text)
{
    int value = 0;
    if (!ExtPrValueUtils::textToInt(text, value))
        return false;
    floorOf(component)->setFloorState(value);
    return true;
}

bool getOriginPosition(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::vector3dToText(floorOf(component)->originPosition());
    return true;
}

bool setOriginPositionText(ExtPrBaseObj *component, const QString &text)
{
    QVector3D value;
    if (!ExtPrValueUtils::textToVector3d(text, value))
        return false;
    floorOf(component)->setOriginPosition(value);
    return true;
}

bool getWallColor(const ExtPrBaseObj *component, QString *text)
{
    *text = ExtPrValueUtils::colorToText(floorOf(component)->wallColor());
    return true;
}

// A text that names no colour leaves the colour as it was; the document still opens.
bool setWallColorText(ExtPrBaseObj *component, const QString &text)
{
    // A default QColor is invalid, and isValid() alone decides whether the colour is stored; the
    // result is true either way.
    QColor value;
    ExtPrValueUtils::textToColor(text, value);
    if (value.isValid())
        floorOf(component)->setWallColor(value);
    return true;
}

using WallHeight = FloatAccess<&ExtPrFloor::wallHeight, &ExtPrFloor::setWallHeight>;
using WallThickness = FloatAccess<&ExtPrFloor::wallThickness, &ExtPrFloor::setWallThickness>;
using CameraHeight = FloatAccess<&ExtPrFloor::cameraHeight, &ExtPrFloor::setCameraHeight>;
using CameraSize = FloatAccess<&ExtPrFloor::cameraSizePercent, &ExtPrFloor::setCameraSizePercent>;
using ExportCameraName = BoolAccess<&ExtPrFloor::exportCameraName, &ExtPrFloor::setExportCameraName>;
using ExportModelName = BoolAccess<&ExtPrFloor::exportModelName, &ExtPrFloor::setExportModelName>;

} // namespace

ExtPrFloor::ExtPrFloor(ExtObject *owner)
    : ExtPrBase<ExtPrFloor>(owner)
{}

ExtPrFloor::~ExtPrFloor() = default;

void ExtPrFloor::setFloorState(int state)
{
    if (state == m_values.recorded.floorState)
        return;
    changeRecorded([&] { m_values.recorded.floorState = state; });
    send(FloorStateChanged);
}

void ExtPrFloor::setOriginPosition(const QVector3D &position)
{
    // A vector holding NaN compares unequal even to itself, so the equality test alone would let
    // it through; the finite test stops it.
    if (position == m_values.recorded.originPosition || !isFinite(position))
        return;
    changeRecorded([&] { m_values.recorded.originPosition = position; });
    send(FloorStateChanged);
}

void ExtPrFloor::setWallHeight(float height)
{
    setFloatValue(m_values.wallHeight, height, WallHeightChanged);
}

void ExtPrFloor::setWallThickness(float thickness)
{
    setFloatValue(m_values.wallThickness, thickness, WallThicknessChanged);
}

void ExtPrFloor::setWallColor(const QColor &color)
{
    // QColor equality also compares the colour model, so the same shade given once as RGB and once
    // as HSV counts as a change.
    if (color == m_values.wallColor)
        return;
    m_values.wallColor = color;
    send(WallColorChanged);
}

void ExtPrFloor::setCameraHeight(float height)
{
    setFloatValue(m_values.cameraHeight, height, CameraHeightChanged);
}

void ExtPrFloor::setExportCameraName(bool enable)
{
    setBoolValue(m_values.exportCameraName, enable, ExportCameraNameChanged);
}

void ExtPrFloor::setExportModelName(bool enable)
{
    setBoolValue(m_values.exportModelName, enable, ExportModelNameChanged);
}

void ExtPrFloor::setCameraSizePercent(float percent)
{
    setFloatValue(m_values.cameraSizePercent, percent, CameraSizePercentChanged);
}

void ExtPrFloor::setOperatingLookAt(bool operating)
{
    // This switch has no row in the accessor table, so it has no text form.
    setBoolValue(m_values.operatingLookAt, operating, OperatingLookAtChanged);
}

ExtPrAccessorTable ExtPrFloor::accessorTable() const
{
    // The assertion below catches a wrong number of rows but not two swapped ones, so a new row
    // needs care with its position. The table is static because the returned value points to it.
    static const ExtPrAccessor kTable[] = {
        {ExtPrValueUtils::Int, &getFloorState, &setFloorStateText},
        {ExtPrValueUtils::Vector3D, &getOriginPosition, &setOriginPositionText},
        {ExtPrValueUtils::Float, &WallHeight::get, &WallHeight::set},
        {ExtPrValueUtils::Float, &WallThickness::get, &WallThickness::set},
        {ExtPrValueUtils::Color, &getWallColor, &setWallColorText},
        {ExtPrValueUtils::Float, &CameraHeight::get, &CameraHeight::set},
        {ExtPrValueUtils::Bool, &ExportCameraName::get, &ExportCameraName::set},
        {ExtPrValueUtils::Bool, &ExportModelName::get, &ExportModelName::set},
        {ExtPrValueUtils::Float, &CameraSize::get, &CameraSize::set},
    };
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

void ExtPrFloor::restoreForUndo(const ExtPrFloorHistory &before, const ExtPrFloorHistory &)
{
    restore(before);
}

void ExtPrFloor::restoreForRedo(const ExtPrFloorHistory &, const ExtPrFloorHistory &after)
{
    restore(after);
}

template<class Change>
void ExtPrFloor::changeRecorded(const Change &change)
{
    // Only the recorded part is taken as the snapshot, so a wall height or colour set between two
    // steps survives an undo.
    recordChange([this] { return m_values.recorded; }, change);
}

void ExtPrFloor::setFloatValue(float &field, float value, int bit)
{
    // NaN is unequal to everything, so without the finite test it would be stored and signalled on
    // each call. Setting 2.5 over a stored 2.5 also ends here, without a signal.
    if (!qIsFinite(value) || value == field)
        return;
    field = value;
    send(bit);
}

void ExtPrFloor::setBoolValue(bool &field, bool value, int bit)
{
    if (value == field)
        return;
    field = value;
    send(bit);
}

// The state first, then the origin, each with its own signal.
void ExtPrFloor::restore(const ExtPrFloorHistory &values)
{
    // When both differ, the first signal goes out while the origin still has its old value; a part
    // that is already equal sends nothing.
    setFloorState(values.floorState);
    setOriginPosition(values.originPosition);
}

void ExtPrFloor::send(int bits)
{
    signalSender().send(typeId(), 0, bits);
}
