/*
 * Turns a language code into an installed translator. setupTranslator() drives the work: it passes
 * a candidate code to loadTranslation(), which checks it and then looks in two places for the
 * file, and the code of the last attempt goes back to the settings.
 */
#include "app/Translation.h"

#include "framework/ExtIfBase.h"
#include "model/ExtPrSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

bool isPlainLanguageCode(const QString &code)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_]{2,8}$"));
    return plain.match(code).hasMatch();
}

QString translationFolderBesideExecutable()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lang");
}

bool loadTranslation(QTranslator *translator, const QString &code)
{
    if (!isPlainLanguageCode(code))
        return false;
    const QString fileName = QStringLiteral("nax_%1.qm").arg(code);
    if (translator->load(fileName, translationFolderBesideExecutable()))
        return true;
    return translator->load(fileName, QStringLiteral(":/lang"));
}

void setupTranslator(QCoreApplication *application)
{
    ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
    QString code = settings.isValid() ? settings->language() : QString();
    if (!isPlainLanguageCode(code))
        code.clear();
    if (code.isEmpty()) {
        const QStringList languages = QLocale::system().uiLanguages();
        // A system language of "de-DE" gives the locale name "de_DE", and the part before the
        // underscore, "de", becomes the code.
        if (!languages.isEmpty())
            code = QLocale(languages.first()).name().section(QLatin1Char('_'), 0, 0);
    }

    auto *translator = new QTranslator(application);
    if (loadTranslation(translator, code)) {
        QCoreApplication::installTranslator(translator);
    } else {
        code = settings.isValid() ? settings->defaultLanguage() : QStringLiteral("en");
        // The same translator object is tried again; after a second failure it stays uninstalled
        // as a child of the application.
        if (loadTranslation(translator, code))
            QCoreApplication::installTranslator(translator);
    }
    if (settings.isValid())
        settings->setLanguage(code);
}
