/*
 * Answers which unit of length is in force, switches it, and shows a modal information box.
 * Nothing is cached: the getters ask the settings entry point on each call. Both setters go
 * through setUnitSystem, which leaves early if the unit is unchanged, so choosing the current unit
 * again keeps the undo history.
 */
#include "views/SettingsVM.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrSettings.h"

#include <QApplication>
#include <QMessageBox>

bool SettingsVM::unitMeter() const
{
    // Without valid settings both getters return false, so neither unit may be reported as active.
    const ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    return settings.isValid() && settings->unitSystem() == ExtPrCoefficient::Metre;
}

bool SettingsVM::unitFeet() const
{
    const ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    return settings.isValid() && settings->unitSystem() == ExtPrCoefficient::Feet;
}

void SettingsVM::setUnitMeter()
{
    setUnitSystem(ExtPrCoefficient::Metre);
}

void SettingsVM::setUnitFeet()
{
    setUnitSystem(ExtPrCoefficient::Feet);
}

void SettingsVM::setUnitSystem(int unitSystem)
{
    ExtIfSyncSettings sync(getExtObj());
    if (!sync.isValid() || sync->unitSystem() == unitSystem)
        return;
    // Undo steps recorded in the old unit would restore lengths in the wrong one.
    ExtPrHistoryRequest::clearAllRecord(false);
    sync.setUnitSystem(unitSystem);
    // Emitted after the write, because bindings re-read the getters in response.
    emit unitSyetemChanged();
}

void SettingsVM::showReflectedInfoMessageDialog(const QString &message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(ExtPrSettings::applicationTitle());
    // Clears only the help button bit and keeps the other window flags.
    box.setWindowFlags(box.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    box.setIcon(QMessageBox::Information);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
