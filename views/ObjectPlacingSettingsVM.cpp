/*
 * Keeps the values for new walls and cameras in step between the properties, the settings and the
 * floor. A setter drops a value equal to the stored one; otherwise it stores it, emits the signal
 * and writes it out through ExtIfSyncSettings. The handlers registered in onInitialized read the
 * changed floor and call the same setters, and the setter's comparison ends that circle.
 */
#include "views/ObjectPlacingSettingsVM.h"

#include "views/RoundedNumberText.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"

namespace {

constexpr int kLengthDecimals = 2;

bool sameLength(float a, float b)
{
    // Rounding comes before comparing: 2.501 and 2.504 both read 2.5 and are equal, while 2.504
    // and 2.506 read 2.5 and 2.51 and differ, though they lie closer together.
    return roundedNumberText(a, kLengthDecimals) == roundedNumberText(b, kLengthDecimals);
}

} // namespace

ObjectPlacingSettingsVM::ObjectPlacingSettingsVM(QObject *parent)
    : ViewModel(parent)
{}

ObjectPlacingSettingsVM::~ObjectPlacingSettingsVM() = default;

void ObjectPlacingSettingsVM::setWallHeight(float height)
{
    if (sameLength(m_wallHeight, height))
        return;
    // Stored before the signal and the write, so a floor handler called back by the write finds
    // the new value here and stops at the comparison.
    m_wallHeight = height;
    emit wallHeightChanged();
    ExtIfSyncSettings(getExtObj()).setWallHeight(m_wallHeight);
}

void ObjectPlacingSettingsVM::setWallThickness(float thickness)
{
    if (sameLength(m_wallThickness, thickness))
        return;
    m_wallThickness = thickness;
    emit wallThicknessChanged();
    ExtIfSyncSettings(getExtObj()).setWallThickness(m_wallThickness);
}

void ObjectPlacingSettingsVM::setWallColor(const QColor &color)
{
    // Compared exactly, alpha included; colours have no rounding step.
    if (color == m_wallColor)
        return;
    m_wallColor = color;
    emit wallColorChanged();
    ExtIfSyncSettings(getExtObj()).setWallColor(m_wallColor);
}

void ObjectPlacingSettingsVM::setCameraHeight(float height)
{
    if (sameLength(m_cameraHeight, height))
        return;
    m_cameraHeight = height;
    emit cameraHeightChanged();
    ExtIfSyncSettings(getExtObj()).setCameraHeight(m_cameraHeight);
}

void ObjectPlacingSettingsVM::onInitialized()
{
    using Handler = SignalHandlerImpl<ObjectPlacingSettingsVM>;
    // Overlap lets one floor signal with several change bits reach several of these handlers; the
    // unit handler below asks for equal bits instead.
    const int overlap = SignalMatchType | SignalMatchKind | SignalMatchBitsOverlap;
    const struct
    {
        int bit;
        Handler::Member callback;
    } floorHandlers[] = {
        {ExtPrFloor::WallHeightChanged, &ObjectPlacingSettingsVM::onWallHeightChanged},
        {ExtPrFloor::WallThicknessChanged, &ObjectPlacingSettingsVM::onWallThicknessChanged},
        {ExtPrFloor::WallColorChanged, &ObjectPlacingSettingsVM::onWallColorChanged},
        {ExtPrFloor::CameraHeightChanged, &ObjectPlacingSettingsVM::onCameraHeightChanged},
    };
    for (const auto &entry : floorHandlers) {
        auto *handler = new Handler(this);
        handler->setFilter(overlap, ComponentTypeId::ExtPrFloor, 0, entry.bit);
        handler->setCallback(entry.callback);
        addHandler(handler);
    }
    auto *unit = new Handler(this);
    unit->setFilter(SignalMatchType | SignalMatchKind | SignalMatchBitsEqual,
                    ComponentTypeId::ExtPrCoefficient,
                    0,
                    ExtPrCoefficient::UnitChanged);
    unit->setCallback(&ObjectPlacingSettingsVM::onUnitSystemChanged);
    addHandler(unit);
    subscribe(this);

    // Comes after subscribe, so that floor changes caused by these calls reach the handlers.
    // Nothing here fills the fields, which start at 0 and black, from the settings directly.
    ExtIfSyncSettings sync(getExtObj());
    sync.syncWallHeightToDocument();
    sync.syncWallThicknessToDocument();
    sync.syncWallColorToDocument();
    sync.syncCameraHeightToDocument();
}

bool ObjectPlacingSettingsVM::onWallHeightChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    // Going through the setter also emits the property signal and writes the document's height to
    // the application settings.
    if (floor.isValid())
        setWallHeight(floor->wallHeight());
    return true;
}

bool ObjectPlacingSettingsVM::onWallThicknessChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setWallThickness(floor->wallThickness());
    return true;
}

bool ObjectPlacingSettingsVM::onWallColorChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setWallColor(floor->wallColor());
    return true;
}

bool ObjectPlacingSettingsVM::onCameraHeightChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setCameraHeight(floor->cameraHeight());
    return true;
}

bool ObjectPlacingSettingsVM::onUnitSystemChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    const ExtIfBase<ExtPrCoefficient> scale(getExtObj(), 0);
    if (!floor.isValid() || !scale.isValid())
        return true;
    // Converts the floor's lengths, not the fields: with a factor of 2, a wall height of 3 becomes
    // 6 and is written back. A second run for the same switch would give 12.
    const double factor = scale->unitChangeFactor();
    setWallHeight(float(double(floor->wallHeight()) * factor));
    setWallThickness(float(double(floor->wallThickness()) * factor));
    setCameraHeight(float(double(floor->cameraHeight()) * factor));
    return true;
}
