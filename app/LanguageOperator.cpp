/*
 * Builds two parallel lists, language codes and shown names, and maps the language setting to an
 * index in them. Index 0 is the default language, and scanFolder appends one entry for each
 * further translation file.
 */
#include "app/LanguageOperator.h"

#include "app/Translation.h"
#include "framework/ExtIfBase.h"
#include "model/ExtPrSettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QTranslator>

LanguageOperator::LanguageOperator(QObject *parent)
    : QObject(parent)
{
    loadLanguageList();
}

LanguageOperator::~LanguageOperator() = default;

int LanguageOperator::langIndex() const
{
    const ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    if (!settings.isValid())
        return 0;
    const int index = m_codes.indexOf(settings->language());
    // A stored code without a translation file shows as the default language, as do settings that
    // cannot be reached.
    return index < 0 ? 0 : index;
}

void LanguageOperator::setLangIndex(int index)
{
    if (index < 0 || index >= m_codes.size())
        return;
    ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    if (!settings.isValid())
        return;
    const QString &code = m_codes.at(index);
    // Choosing the current language again writes nothing and emits no signal.
    if (code == settings->language())
        return;
    settings->setLanguage(code);
    emit langListChanged();
}

void LanguageOperator::loadLanguageList()
{
    m_names.clear();
    m_codes.clear();
    const ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    m_codes.append(settings.isValid() ? settings->defaultLanguage() : QStringLiteral("en"));
    m_names.append(QStringLiteral("English"));
    // The folder beside the executable is scanned first, so its file wins over a built-in one of
    // the same code.
    scanFolder(translationFolderBesideExecutable());
    scanFolder(QStringLiteral(":///lang"));
    emit langListChanged();
}

void LanguageOperator::scanFolder(const QString &folder)
{
    static const QRegularExpression separators(QStringLiteral("(nax_|.qm)"));
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("nax_*.qm")},
                                            QDir::Files,
                                            QDir::Unsorted);
    for (const QString &file : files) {
        // nax_de.qm splits into an empty piece, "de" and another empty piece; the code is piece 1.
        const QStringList pieces = file.split(separators);
        if (pieces.size() < 2)
            continue;
        const QString code = pieces.at(1);
        if (m_codes.contains(code))
            continue;
        QTranslator translator;
        translator.load(dir.filePath(file));
        m_codes.append(code);
        // The file's own translation of "English" becomes the shown name. Both lists must grow
        // together.
        m_names.append(translator.translate("MainWindow", "English"));
    }
}
