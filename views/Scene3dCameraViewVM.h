#pragma once

#include "framework/MiId.h"
#include "views/ViewModel.h"

#include <QSize>
#include <QVector3D>

// Turns the values of the selected camera into the view of the camera-view trunk's 3D view:
// every change of position, view angle, depression, direction or size recomputes it. Bound to
// a NonOperatedScene3dViewTrunk; subscribes to nothing. GUI thread only.
class Scene3dCameraViewVM : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(QVector3D viewCameraPosition READ viewCameraPosition WRITE setViewCameraPosition
                   NOTIFY viewCameraPositionChanged)
    Q_PROPERTY(double angleDegrees READ angleDegrees WRITE setAngleDegrees NOTIFY angleDegreesChanged)
    Q_PROPERTY(double viewCameraDepressionAngle READ viewCameraDepressionAngle WRITE
                   setViewCameraDepressionAngle NOTIFY viewCameraDepressionAngleChanged)
    Q_PROPERTY(double viewCameraRotation READ viewCameraRotation WRITE setViewCameraRotation NOTIFY
                   viewCameraRotationChanged)
    Q_PROPERTY(miid_t viewCameraOriginCameraMiId READ viewCameraOriginCameraMiId WRITE
                   setViewCameraOriginCameraMiId NOTIFY viewCameraOriginCameraMiIdChanged)

public:
    explicit Scene3dCameraViewVM(QObject *parent = nullptr);
    ~Scene3dCameraViewVM() override;

    QVector3D viewCameraPosition() const { return m_viewCameraPosition; }
    // Stored without comparison: the same position still recomputes the view.
    void setViewCameraPosition(const QVector3D &position);
    double angleDegrees() const { return m_angleDegrees; }
    void setAngleDegrees(double degrees);
    double viewCameraDepressionAngle() const { return m_viewCameraDepressionAngle; }
    void setViewCameraDepressionAngle(double degrees);
    double viewCameraRotation() const { return m_viewCameraRotation; }
    void setViewCameraRotation(double degrees);
    miid_t viewCameraOriginCameraMiId() const { return m_viewCameraOriginCameraMiId; }
    void setViewCameraOriginCameraMiId(miid_t id);

    Q_INVOKABLE void setViewDevicePixel(int width, int height);

public slots:
    void viewChangedAction();

signals:
    void viewCameraPositionChanged();
    void angleDegreesChanged();
    void viewCameraDepressionAngleChanged();
    void viewCameraRotationChanged();
    void viewCameraOriginCameraMiIdChanged();

private:
    bool originAutoFlip() const;

    QSize m_devicePixel{0, 0};
    double m_angleDegrees = 45.0;
    QVector3D m_viewCameraPosition;
    double m_viewCameraDepressionAngle = 0.0;
    double m_viewCameraRotation = 0.0;
    miid_t m_viewCameraOriginCameraMiId = 0;
};
