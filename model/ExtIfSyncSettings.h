#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrSettings.h"

class QColor;

// Keeps the five values that the application settings and the open document both hold in
// step: the unit system (the document's scale), the wall height, wall thickness, wall colour
// and camera height (the document's floor). It holds the application settings from
// construction and finds the document's scale and floor from the object it is made on, so
// any object on or below the document level will do. Every write goes through the target's
// own setter: only a different value is stored, and only the document side signals.
// Short-lived: made on the stack for one operation. An operation whose two components are
// not both found changes nothing.
class ExtIfSyncSettings : public ExtIfBaseWithFixedEntryPoint<ExtPrSettings>
{
public:
    explicit ExtIfSyncSettings(ExtObject *object);
    ~ExtIfSyncSettings() override;

    // Writes to the settings, then to the document with the unit switch that keeps the
    // physical scale. False, changing nothing, for a unit other than 0 metre or 1 feet, or
    // when the document refuses the switch.
    bool setUnitSystem(int unitSystem);
    // Each writes to the settings, then to the document's floor.
    void setWallHeight(float height);
    void setWallThickness(float thickness);
    // The settings ignore an invalid colour; the floor stores it.
    void setWallColor(const QColor &color);
    void setCameraHeight(float height);

    void syncUnitSystemToDocument();
    void syncWallHeightToDocument();
    void syncWallThicknessToDocument();
    void syncWallColorToDocument();
    void syncCameraHeightToDocument();

    void syncUnitSystemFromDocument();
    void syncWallHeightFromDocument();
    void syncWallThicknessFromDocument();
    // An invalid colour of the floor leaves the setting as it is.
    void syncWallColorFromDocument();
    void syncCameraHeightFromDocument();

private:
    bool hasScale() const;
    bool hasFloor() const;

    ExtIfBase<ExtPrCoefficient> m_scale;
    ExtIfBase<ExtPrFloor> m_floor;
};
