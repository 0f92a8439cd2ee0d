#pragma once

#include "views/ViewModel.h"

#include "framework/SignalObserver.h"

// The display size of camera bodies in percent, kept in the document's floor settings and
// applied to every placed camera whenever it changes.
class CameraDisplaySettingsVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(double cameraSizePercent READ cameraSizePercent WRITE setCameraSizePercent NOTIFY
                   cameraSizePercentChanged)

public:
    explicit CameraDisplaySettingsVM(QObject *parent = nullptr);
    ~CameraDisplaySettingsVM() override;

    double cameraSizePercent() const { return m_cameraSizePercent; }
    // Compared in whole percent.
    void setCameraSizePercent(double percent);

signals:
    void cameraSizePercentChanged();

protected:
    void onInitialized() override;

private:
    bool onCameraSizePercentChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    float m_cameraSizePercent = 100.0f;
};
