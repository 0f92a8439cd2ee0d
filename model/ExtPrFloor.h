#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QColor>
#include <QVector3D>

// The undo values of the floor: only the floor state and the origin are recorded.
struct ExtPrFloorHistory
{
    int floorState = 0;
    QVector3D originPosition;

    bool operator==(const ExtPrFloorHistory &other) const
    {
        return floorState == other.floorState && originPosition == other.originPosition;
    }
};

// Every value of the floor, with the defaults of a new document; the component keeps them in
// one struct.
struct ExtPrFloorValues
{
    ExtPrFloorHistory recorded;
    float wallHeight = 0.0f;
    float wallThickness = 0.0f;
    QColor wallColor = QColor(0, 0, 0);
    float cameraHeight = 0.0f;
    bool exportCameraName = true;
    bool exportModelName = true;
    float cameraSizePercent = 100.0f;
    bool operatingLookAt = false;
};

// The floor and layout settings of one document, on the document level: how far the floor
// plan is set up, the origin of displayed positions (scene units), the values for new walls
// and cameras (display length unit), the export labels, the camera size and the look-at drag
// flag. Every setter stores only a different value and then sends (11, 0, the field's bit);
// floor state and origin are undo-recorded, the others are not. A non-finite number is
// ignored, so it never reaches the document.
class ExtPrFloor : public ExtPrBase<ExtPrFloor>,
                   public ExtPrHistoryTarget<ExtPrFloor, ExtPrFloorHistory>
{
public:
    enum ChangeBit {
        FloorStateChanged = 1, // floor state and origin
        WallHeightChanged = 2,
        WallThicknessChanged = 4,
        WallColorChanged = 8,
        CameraHeightChanged = 16,
        ExportCameraNameChanged = 32,
        ExportModelNameChanged = 64,
        CameraSizePercentChanged = 128,
        OperatingLookAtChanged = 256,
    };

    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorFloorState = 0,
        AccessorOriginPosition = 1,
        AccessorWallHeight = 2,
        AccessorWallThickness = 3,
        AccessorWallColor = 4,
        AccessorCameraHeight = 5,
        AccessorExportCameraName = 6,
        AccessorExportModelName = 7,
        AccessorCameraSizePercent = 8,
        AccessorCount = 9,
    };

    explicit ExtPrFloor(ExtObject *owner);
    ~ExtPrFloor() override;

    static int typeId() { return ComponentTypeId::ExtPrFloor; }

    int floorState() const { return m_values.recorded.floorState; }
    QVector3D originPosition() const { return m_values.recorded.originPosition; }
    float wallHeight() const { return m_values.wallHeight; }
    float wallThickness() const { return m_values.wallThickness; }
    const QColor &wallColor() const { return m_values.wallColor; }
    float cameraHeight() const { return m_values.cameraHeight; }
    bool exportCameraName() const { return m_values.exportCameraName; }
    bool exportModelName() const { return m_values.exportModelName; }
    float cameraSizePercent() const { return m_values.cameraSizePercent; }
    bool isOperatingLookAt() const { return m_values.operatingLookAt; }

    void setFloorState(int state);
    void setOriginPosition(const QVector3D &position);
    void setWallHeight(float height);
    void setWallThickness(float thickness);
    // Any colour is stored, an invalid one too.
    void setWallColor(const QColor &color);
    void setCameraHeight(float height);
    void setExportCameraName(bool enable);
    void setExportModelName(bool enable);
    void setCameraSizePercent(float percent);
    void setOperatingLookAt(bool operating);

    ExtPrAccessorTable accessorTable() const override;

protected:
    void restoreForUndo(const ExtPrFloorHistory &before, const ExtPrFloorHistory &after) override;
    void restoreForRedo(const ExtPrFloorHistory &before, const ExtPrFloorHistory &after) override;

private:
    // Changes the recorded values as one recorded step.
    template<class Change>
    void changeRecorded(const Change &change);
    void setFloatValue(float &field, float value, int bit);
    void setBoolValue(bool &field, bool value, int bit);
    void restore(const ExtPrFloorHistory &values);
    void send(int bits);

    ExtPrFloorValues m_values;
};
