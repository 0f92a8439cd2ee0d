/*
 * Declares a view model with two cached flags, so that QML can read them without reaching into the
 * document. Writes go out through the setters, and changes in the floor settings come back through
 * the two private handlers, which onInitialized registers once the view model is bound.
 */
#pragma once

#include "views/ViewModel.h"

#include "framework/SignalObserver.h"

// Whether the image and print exports label cameras with their names and model names; the
// flags live in the document's floor settings.
class LayoutExportSettingsVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(bool exportCameraName READ exportCameraName WRITE setExportCameraName NOTIFY
                   exportCameraNameChanged)
    Q_PROPERTY(bool exportModelName READ exportModelName WRITE setExportModelName NOTIFY
                   exportModelNameChanged)

public:
    explicit LayoutExportSettingsVM(QObject *parent = nullptr);
    ~LayoutExportSettingsVM() override;

    bool exportCameraName() const { return m_exportCameraName; }
    bool exportModelName() const { return m_exportModelName; }
    // Setting the current value again emits nothing and writes nothing.
    void setExportCameraName(bool enable);
    void setExportModelName(bool enable);

signals:
    void exportCameraNameChanged();
    void exportModelNameChanged();

protected:
    void onInitialized() override;

private:
    bool onExportCameraNameChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onExportModelNameChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    // Both flags start as true and hold that until a setter or a floor signal brings another
    // value.
    bool m_exportCameraName = true;
    bool m_exportModelName = true;
};
