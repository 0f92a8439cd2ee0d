/*
 * Moves each value between the settings component and its counterpart in the document. The plain
 * setters write both sides, and the sync methods copy one side onto the other in the direction of
 * their name. The unit depends on the scale being found and the four other values on the floor, so
 * either group works when only its own component is there.
 */
#include "model/ExtIfSyncSettings.h"

#include "framework/Searcher.h"

#include <QColor>

// The object serves only to find the scale and the floor; the base gets no object.
ExtIfSyncSettings::ExtIfSyncSettings(ExtObject *object)
    : m_scale(object, SearchNormal)
    , m_floor(object, SearchNormal)
{}

ExtIfSyncSettings::~ExtIfSyncSettings() = default;

bool ExtIfSyncSettings::setUnitSystem(int unitSystem)
{
    if (!hasScale())
        return false;
    ExtPrSettings *settings = component();
    // Read before the write, as the settings hold no other record of the old unit. With 0 stored
    // and 1 requested, the settings go to 1, and a refusal by the scale puts 0 back.
    const int previous = settings->unitSystem();
    if (!settings->setUnitSystem(unitSystem))
        return false;
    if (!m_scale->setUnitSystem(unitSystem)) {
        // The two copies must never disagree about the unit.
        settings->setUnitSystem(previous);
        return false;
    }
    return true;
}

void ExtIfSyncSettings::setWallHeight(float height)
{
    // Tested before the settings are written: without a floor the settings keep their old height
    // too, instead of running ahead of the document. The other floor setters follow the same rule.
    if (!hasFloor())
        return;
    component()->setWallHeight(height);
    m_floor->setWallHeight(height);
}

void ExtIfSyncSettings::setWallThickness(float thickness)
{
    if (!hasFloor())
        return;
    component()->setWallThickness(thickness);
    m_floor->setWallThickness(thickness);
}

void ExtIfSyncSettings::setWallColor(const QColor &color)
{
    if (!hasFloor())
        return;
    component()->setWallColor(color);
    m_floor->setWallColor(color);
}

void ExtIfSyncSettings::setCameraHeight(float height)
{
    if (!hasFloor())
        return;
    component()->setCameraHeight(height);
    m_floor->setCameraHeight(height);
}

void ExtIfSyncSettings::syncUnitSystemToDocument()
{
    if (hasScale())
        m_scale->setUnitSystem(component()->unitSystem());
}

void ExtIfSyncSettings::syncWallHeightToDocument()
{
    if (hasFloor())
        m_floor->setWallHeight(component()->wallHeight());
}

void ExtIfSyncSettings::syncWallThicknessToDocument()
{
    if (hasFloor())
        m_floor->setWallThickness(component()->wallThickness());
}

void ExtIfSyncSettings::syncWallColorToDocument()
{
    if (hasFloor())
        m_floor->setWallColor(component()->wallColor());
}

void ExtIfSyncSettings::syncCameraHeightToDocument()
{
    if (hasFloor())
        m_floor->setCameraHeight(component()->cameraHeight());
}

void ExtIfSyncSettings::syncUnitSystemFromDocument()
{
    // The setter's answer is dropped, so a unit that it refuses leaves the setting unchanged.
    if (hasScale())
        component()->setUnitSystem(m_scale->unitIndex());
}

void ExtIfSyncSettings::syncWallHeightFromDocument()
{
    if (hasFloor())
        component()->setWallHeight(m_floor->wallHeight());
}

void ExtIfSyncSettings::syncWallThicknessFromDocument()
{
    if (hasFloor())
        component()->setWallThickness(m_floor->wallThickness());
}

void ExtIfSyncSettings::syncWallColorFromDocument()
{
    if (hasFloor())
        component()->setWallColor(m_floor->wallColor());
}

void ExtIfSyncSettings::syncCameraHeightFromDocument()
{
    if (hasFloor())
        component()->setCameraHeight(m_floor->cameraHeight());
}

bool ExtIfSyncSettings::hasScale() const
{
    // Covers the settings component as well as the scale, so callers may use component() and
    // m_scale without a further test.
    return isValid() && m_scale.isValid();
}

bool ExtIfSyncSettings::hasFloor() const
{
    return isValid() && m_floor.isValid();
}
