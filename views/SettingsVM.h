#pragma once

#include "views/ViewModel.h"

#include <QString>

// The unit system of the settings window, and the information box it shows. Bound to the 3D
// master trunk; it observes nothing, since the window reads the unit each time it opens.
class SettingsVM : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool unitMeter READ unitMeter NOTIFY unitSyetemChanged)
    Q_PROPERTY(bool unitFeet READ unitFeet NOTIFY unitSyetemChanged)

public:
    using ViewModel::ViewModel;

    bool unitMeter() const;
    bool unitFeet() const;

    // A switch clears the undo history first (it stays while a record is open), then
    // writes the unit to the settings and to the document, which keeps its physical scale.
    Q_INVOKABLE void setUnitMeter();
    Q_INVOKABLE void setUnitFeet();
    // Modal; returns when the user has closed the box.
    Q_INVOKABLE void showReflectedInfoMessageDialog(const QString &message);

signals:
    void unitSyetemChanged();

private:
    void setUnitSystem(int unitSystem);
};
