#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"

// The (min, max) range of one camera setting.
struct ExtPrCameraInfo3dRange
{
    float minimum;
    float maximum;

    bool operator==(const ExtPrCameraInfo3dRange &other) const
    {
        return minimum == other.minimum && maximum == other.maximum;
    }
    bool operator!=(const ExtPrCameraInfo3dRange &other) const { return !(*this == other); }
};

// Every value of a placed camera; a default struct holds the defaults of a new component.
// It is also the undo value: undo and redo restore all but the catalogue camera id and the
// fixed installation direction range.
struct ExtPrCameraInfo3dValues
{
    ExtPrCameraInfo3dValues();

    bool operator==(const ExtPrCameraInfo3dValues &other) const;
    bool operator!=(const ExtPrCameraInfo3dValues &other) const { return !(*this == other); }

    int cameraId;
    ExtPrCameraInfo3dRange installationDirectionRange;
    ExtPrCameraInfo3dRange horizontalAngleRange;
    ExtPrCameraInfo3dRange verticalAngleRange;
    ExtPrCameraInfo3dRange depressionAngleRange;
    ExtPrCameraInfo3dRange horizontalDirectionRange;
    ExtPrCameraInfo3dRange closeUpDistanceRange;
    int resolutionIndex;
    float resolutionAspect;
    float installationDirection;
    float horizontalAngle;
    float verticalAngle;
    float depressionAngle;
    float horizontalDirection;
    float closeUpDistance;
};

using ExtPrCameraInfo3dHistory = ExtPrCameraInfo3dValues;

// The settings of one placed camera: which catalogue camera it is, the selected resolution,
// and its angles (degrees) and close-up distance (scene units), each kept inside its range.
// The component only keeps numbers; the camera operator moves the 3D parts to match them and
// is the one caller of the range setters.
//
// No setter fails. A value setter takes the request by reference, stores it wrapped and
// clamped into its range, gives back in the argument the part that was not applied (the
// wrapped request minus the stored value), and returns true only when the request was taken
// as asked. A non-finite request or range end is refused: nothing changes, the argument keeps
// the whole request, and the result is false. Recorded setters follow the history protocol
// and send (13, 0, bit) afterwards, only when a value changed. GUI thread only.
class ExtPrCameraInfo3d : public ExtPrBase<ExtPrCameraInfo3d>,
                          public ExtPrHistoryTarget<ExtPrCameraInfo3d, ExtPrCameraInfo3dHistory>
{
public:
    enum ChangeBit {
        CameraIdChanged = 1,
        ResolutionChanged = 2,
        InstallationDirectionChanged = 4,
        HorizontalAngleChanged = 8,
        VerticalAngleChanged = 16,
        DepressionAngleChanged = 32,
        HorizontalDirectionChanged = 64,
        CloseUpDistanceChanged = 128,
    };

    // The text accessors, in the order of the layout document: never reorder.
    enum Accessor {
        AccessorCameraId = 0,
        AccessorResolutionIndex = 1,
        AccessorInstallationDirection = 2,
        AccessorHorizontalAngle = 3,
        AccessorVerticalAngle = 4,
        AccessorDepressionAngle = 5,
        AccessorHorizontalDirection = 6,
        AccessorCloseUpDistance = 7,
        AccessorCount = 8,
    };

    explicit ExtPrCameraInfo3d(ExtObject *owner);

    static int typeId() { return ComponentTypeId::ExtPrCameraInfo3d; }

    int cameraId() const { return m_values.cameraId; }
    int resolutionIndex() const { return m_values.resolutionIndex; }
    float resolutionAspect() const { return m_values.resolutionAspect; }
    float installationDirection() const { return m_values.installationDirection; }
    float horizontalAngle() const { return m_values.horizontalAngle; }
    float verticalAngle() const { return m_values.verticalAngle; }
    float depressionAngle() const { return m_values.depressionAngle; }
    float closeUpDistance() const { return m_values.closeUpDistance; }
    float horizontalAngleMin() const { return m_values.horizontalAngleRange.minimum; }
    float horizontalAngleMax() const { return m_values.horizontalAngleRange.maximum; }
    float verticalAngleMin() const { return m_values.verticalAngleRange.minimum; }
    float verticalAngleMax() const { return m_values.verticalAngleRange.maximum; }
    float depressionAngleMin() const { return m_values.depressionAngleRange.minimum; }
    float depressionAngleMax() const { return m_values.depressionAngleRange.maximum; }

    // Not recorded.
    void setCameraId(int cameraId);
    // A non-finite aspect is ignored.
    void setResolution(int index, float aspect);

    bool setInstallationDirection(float &value);
    bool setHorizontalAngle(float &value);
    bool setVerticalAngle(float &value);
    bool setDepressionAngle(float &value);
    bool setCloseUpDistance(float &value);

    // Store the pair when it differs, also outside the limits; true when both ends lie within
    // the limits and min is not above max. They send nothing: the caller re-applies the
    // dependent value.
    bool setHorizontalAngleRange(float min, float max);
    bool setVerticalAngleRange(float min, float max);
    bool setDepressionAngleRange(float min, float max);

    void copyValues(const QSharedPointer<ExtPrCameraInfo3d> &other) override;
    ExtPrAccessorTable accessorTable() const override;

protected:
    void restoreForUndo(const ExtPrCameraInfo3dHistory &before,
                        const ExtPrCameraInfo3dHistory &after) override;
    void restoreForRedo(const ExtPrCameraInfo3dHistory &before,
                        const ExtPrCameraInfo3dHistory &after) override;

private:
    template<int Index>
    static bool textGetter(const ExtPrBaseObj *component, QString *text);
    template<int Index>
    static bool textSetter(ExtPrBaseObj *component, const QString &text);

    bool valueText(int index, QString &text) const;
    bool setValueFromText(int index, const QString &text);

    bool setHorizontalDirection(float &value);
    void setResolutionIndex(int index);
    bool setRangedValue(
        float &field, const ExtPrCameraInfo3dRange &range, bool normalise, int bit, float &value);
    bool setRange(ExtPrCameraInfo3dRange &field,
                  const ExtPrCameraInfo3dRange &limits,
                  float min,
                  float max);
    void storeResolution(int index, float aspect);

    void restore(const ExtPrCameraInfo3dValues &values);
    void beginChange();
    void endChange();
    void sendChange(int bits) const;

    ExtPrCameraInfo3dValues m_values;
};
