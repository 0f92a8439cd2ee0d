#include "model/ExtPrSettings.h"

#include "framework/ExtPrValueUtils.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSettings>
#include <QtDebug>
#include <QtMath>

namespace {

// The program is the executable "Nordaxis" and never sets an application name, so its
// settings live under that base name; tests write to the same place.
const char kOrganisation[] = "Nordaxis";
const char kApplication[] = "settings";

const char kUnitSystemKey[] = "UNITSYSTEM";
const char kLanguageKey[] = "LANGUAGE";
const char kWallHeightKey[] = "WALLHEIGHT";
const char kWallThicknessKey[] = "WALLTHICKNESS";
const char kWallColorKey[] = "WALLCOLOR";
const char kCameraHeightKey[] = "CAMERAHEIGHT";

const char kDefaultWallHeight[] = "3.0";
const char kDefaultWallThickness[] = "0.2";
const char kDefaultWallColor[] = "#90baba";
const char kDefaultCameraHeight[] = "3.0";

using SettingsValues = QList<QPair<QString, QString>>;

// QSettings reports a malformed line of the old file as the status of the write too; only
// the file itself tells whether the new values arrived.
bool holdsValues(const QString &fileName, const SettingsValues &values)
{
    const QSettings file(fileName, QSettings::IniFormat);
    for (const auto &value : values) {
        if (file.value(value.first).toString() != value.second)
            return false;
    }
    return true;
}

void assignFinite(float &field, float value)
{
    if (qIsFinite(value) && value != field)
        field = value;
}

} // namespace

ExtPrSettings::ExtPrSettings(ExtObject *owner)
    : ExtPrBase<ExtPrSettings>(owner)
    , m_defaultLanguage(QStringLiteral("en"))
    , m_wallColor(0, 0, 0)
{
    load();
}

ExtPrSettings::~ExtPrSettings()
{
    // Destroyed after the application object (at process exit), Qt's settings machinery is
    // already gone; the shell has saved at shut-down by then.
    if (QCoreApplication::instance())
        save();
}

QString ExtPrSettings::applicationTitle()
{
    return QObject::tr("Nordaxis");
}

bool ExtPrSettings::setUnitSystem(int unitSystem)
{
    if (unitSystem != 0 && unitSystem != 1)
        return false;
    if (unitSystem == m_unitSystem)
        return true;
    recordChange([this] { return ExtPrSettingsHistory{m_unitSystem}; },
                 [&] { m_unitSystem = unitSystem; });
    return true;
}

void ExtPrSettings::setLanguage(const QString &language)
{
    if (!language.isEmpty())
        m_language = language;
}

void ExtPrSettings::setWallHeight(float height)
{
    assignFinite(m_wallHeight, height);
}

void ExtPrSettings::setWallThickness(float thickness)
{
    assignFinite(m_wallThickness, thickness);
}

void ExtPrSettings::setWallColor(const QColor &color)
{
    if (color.isValid())
        m_wallColor = color;
}

void ExtPrSettings::setCameraHeight(float height)
{
    assignFinite(m_cameraHeight, height);
}

bool ExtPrSettings::save() const
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication);
    const SettingsValues values = {
        {kUnitSystemKey, QString::number(m_unitSystem)},
        {kLanguageKey, m_language},
        {kWallHeightKey, ExtPrValueUtils::floatToText(m_wallHeight)},
        {kWallThicknessKey, ExtPrValueUtils::floatToText(m_wallThickness)},
        {kWallColorKey, m_wallColor.name()},
        {kCameraHeightKey, ExtPrValueUtils::floatToText(m_cameraHeight)},
    };
    for (const auto &value : values)
        settings.setValue(value.first, value.second);
    settings.sync();
    const bool written = settings.status() == QSettings::NoError
                         || (settings.status() == QSettings::FormatError
                             && holdsValues(settings.fileName(), values));
    if (!written) {
        qCritical().noquote() << "The settings could not be written to" << settings.fileName();
        return false;
    }
    return true;
}

void ExtPrSettings::restoreForUndo(const ExtPrSettingsHistory &before, const ExtPrSettingsHistory &)
{
    setUnitSystem(before.unitSystem);
}

void ExtPrSettings::restoreForRedo(const ExtPrSettingsHistory &, const ExtPrSettingsHistory &after)
{
    setUnitSystem(after.unitSystem);
}

// A value that does not convert reads as 0; one the setters refuse leaves the value of
// construction.
void ExtPrSettings::load()
{
    const QSettings settings(QSettings::IniFormat,
                             QSettings::UserScope,
                             kOrganisation,
                             kApplication);
    setUnitSystem(settings.value(kUnitSystemKey, 0).toInt());
    setLanguage(settings.value(kLanguageKey, QString()).toString());
    setWallHeight(settings.value(kWallHeightKey, kDefaultWallHeight).toFloat());
    setWallThickness(settings.value(kWallThicknessKey, kDefaultWallThickness).toFloat());
    const QColor color(settings.value(kWallColorKey, kDefaultWallColor).toString());
    m_wallColor = color.isValid() ? color : QColor(kDefaultWallColor);
    setCameraHeight(settings.value(kCameraHeightKey, kDefaultCameraHeight).toFloat());
}
