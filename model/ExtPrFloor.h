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

    int floorState() const { return m_floorState; }
    QVector3D originPosition() const { return m_originPosition; }
    float wallHeight() const { return m_wallHeight; }
    float wallThickness() const { return m_wallThickness; }
    const QColor &wallColor() const { return m_wallColor; }
    float cameraHeight() const { return m_cameraHeight; }
    bool exportCameraName() const { return m_exportCameraName; }
    bool exportModelName() const { return m_exportModelName; }
    float cameraSizePercent() const { return m_cameraSizePercent; }
    bool isOperatingLookAt() const { return m_operatingLookAt; }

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
    ExtPrFloorHistory capture() const;
    void beginChange();
    void endChange();
    void setFloatValue(float &field, float value, int bit);
    void setBoolValue(bool &field, bool value, int bit);
    void restore(const ExtPrFloorHistory &values);
    void send(int bits);

    int m_floorState = 0;
    QVector3D m_originPosition;
    float m_wallHeight = 0.0f;
    float m_wallThickness = 0.0f;
    QColor m_wallColor;
    float m_cameraHeight = 0.0f;
    bool m_exportCameraName = true;
    bool m_exportModelName = true;
    float m_cameraSizePercent = 100.0f;
    bool m_operatingLookAt = false;
};
