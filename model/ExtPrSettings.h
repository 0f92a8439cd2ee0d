#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrHistoryTarget.h"

#include <QColor>
#include <QString>

// The undo value of the application settings: the unit system.
struct ExtPrSettingsHistory
{
    int unitSystem = 0;

    bool operator==(const ExtPrSettingsHistory &other) const
    {
        return unitSystem == other.unitSystem;
    }
};

// The user settings that outlive a run, on the application-option level (one per process):
// unit system, interface language and the defaults for new walls and cameras, the lengths
// in the unit of the unit system. The constructor loads them from the INI file "settings"
// in the user's config folder, save writes them back. No accessors and no change signals;
// the unit system alone is undo-recorded. Values that would be unsafe elsewhere never get
// in: a unit system other than 0 or 1, a non-finite length, an invalid colour and an empty
// language are ignored by the setters and by loading.
class ExtPrSettings : public ExtPrBase<ExtPrSettings>,
                      public ExtPrHistoryTarget<ExtPrSettings, ExtPrSettingsHistory>
{
public:
    explicit ExtPrSettings(ExtObject *owner);
    // Writes the file once more.
    ~ExtPrSettings() override;

    static int typeId() { return ComponentTypeId::ExtPrSettings; }
    // The product name in the translation context "QObject": the title of windows and
    // message boxes.
    static QString applicationTitle();

    int unitSystem() const { return m_unitSystem; }
    // False for a unit system other than 0 metre or 1 feet, which changes nothing.
    bool setUnitSystem(int unitSystem);

    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    // The language used when the translation of the chosen one cannot be loaded.
    const QString &defaultLanguage() const { return m_defaultLanguage; }

    float wallHeight() const { return m_wallHeight; }
    void setWallHeight(float height);
    float wallThickness() const { return m_wallThickness; }
    void setWallThickness(float thickness);
    const QColor &wallColor() const { return m_wallColor; }
    void setWallColor(const QColor &color);
    float cameraHeight() const { return m_cameraHeight; }
    void setCameraHeight(float height);

    // Writes all six values; a file that cannot be written is reported as a critical
    // message and gives false.
    bool save() const;

protected:
    void restoreForUndo(const ExtPrSettingsHistory &before,
                        const ExtPrSettingsHistory &after) override;
    void restoreForRedo(const ExtPrSettingsHistory &before,
                        const ExtPrSettingsHistory &after) override;

private:
    void load();

    const QString m_defaultLanguage;
    int m_unitSystem = 0;
    QString m_language;
    float m_wallHeight = 0.0f;
    float m_wallThickness = 0.0f;
    QColor m_wallColor;
    float m_cameraHeight = 0.0f;
};
