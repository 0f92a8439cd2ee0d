#pragma once

#include "views/ViewModel.h"

#include "framework/SignalObserver.h"

#include <QColor>

// The values for new walls and cameras: wall height, thickness and colour, camera
// installation height, the lengths in the display unit. A change is written through to the
// application settings and to the document's floor; a change of the floor (a loaded document)
// comes back as a property change, and a switch of the unit system converts the lengths.
class ObjectPlacingSettingsVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(float wallHeight READ wallHeight WRITE setWallHeight NOTIFY wallHeightChanged)
    Q_PROPERTY(
        float wallThickness READ wallThickness WRITE setWallThickness NOTIFY wallThicknessChanged)
    Q_PROPERTY(QColor wallColor READ wallColor WRITE setWallColor NOTIFY wallColorChanged)
    Q_PROPERTY(float cameraHeight READ cameraHeight WRITE setCameraHeight NOTIFY cameraHeightChanged)

public:
    explicit ObjectPlacingSettingsVM(QObject *parent = nullptr);
    ~ObjectPlacingSettingsVM() override;

    float wallHeight() const { return m_wallHeight; }
    float wallThickness() const { return m_wallThickness; }
    QColor wallColor() const { return m_wallColor; }
    float cameraHeight() const { return m_cameraHeight; }

    // Lengths are compared as texts with two decimals: a change below the last shown decimal
    // is no change.
    void setWallHeight(float height);
    void setWallThickness(float thickness);
    void setWallColor(const QColor &color);
    void setCameraHeight(float height);

signals:
    void wallHeightChanged();
    void wallThicknessChanged();
    void wallColorChanged();
    void cameraHeightChanged();

protected:
    void onInitialized() override;

private:
    bool onWallHeightChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onWallThicknessChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onWallColorChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onCameraHeightChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onUnitSystemChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    float m_wallHeight = 0.0f;
    float m_wallThickness = 0.0f;
    QColor m_wallColor{0, 0, 0};
    float m_cameraHeight = 0.0f;
};
