/*
 * Checks that a stored language code is tested for its form, falls back to English when no
 * translation can be loaded, and is what the language list reads and writes. The tests share that
 * code through ExtPrSettings, so a test that depends on it stores its own value first. Translators
 * left in the application by one test are taken out after it.
 */
#include "app/LanguageOperator.h"
#include "app/Translation.h"

#include "framework/ExtIfBase.h"
#include "model/ExtPrSettings.h"
#include "render/CollectionContainer.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

namespace {

void removeInstalledTranslators()
{
    // findChildren returns a separate list, so deleting a translator, which also drops it from the
    // application's children, does not disturb the loop.
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

// Choosing and loading the language at start, and the list the settings dialog shows, with
// only the translations of the resources.
class tst_Translation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CollectionContainer::instance(); }
    void cleanupTestCase() { CollectionContainer::destroyInstance(); }
    // Also runs between data rows, so the Japanese translator of one row cannot answer the lookup
    // of the next, which expects English.
    void cleanup() { removeInstalledTranslators(); }

    // The length limits are tested from both sides: 8 letters pass, 9 and 1 fail. Dots, slashes
    // and dashes fail, so a setting cannot act as a path.
    void plainLanguageCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("plain");
        QTest::newRow("en") << "en" << true;
        QTest::newRow("territory") << "zh_TW" << true;
        QTest::newRow("eight") << "abcdefgh" << true;
        QTest::newRow("one letter") << "e" << false;
        QTest::newRow("nine") << "abcdefghi" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dash") << "de-DE" << false;
        QTest::newRow("path") << "../../x" << false;
        QTest::newRow("slash") << "/tmp/ja" << false;
    }

    void plainLanguageCodes()
    {
        QFETCH(QString, code);
        QTEST(isPlainLanguageCode(code), "plain");
    }

    void settingChoosesTheLanguage_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("english");
        QTest::newRow("japanese") << "ja"
                                  << "ja" << QString::fromUtf8("日本語");
        QTest::newRow("missing file") << "fr"
                                      << "en"
                                      << "English";
        QTest::newRow("not a code") << "../../lang/nax_ja"
                                    << "en"
                                    << "English";
    }

    void settingChoosesTheLanguage()
    {
        QFETCH(QString, setting);
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        QVERIFY(settings.isValid());
        settings->setLanguage(setting);
        // Reads the stored code and writes back the one in use: "fr" has no translation here and
        // becomes "en".
        setupTranslator(QCoreApplication::instance());
        QTEST(settings->language(), "written");
        // Without a translator Qt returns the source text, so "English" shows that none is
        // installed.
        QTEST(QCoreApplication::translate("MainWindow", "English"), "english");
    }

    void languageListHoldsTheResourceTranslations()
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        settings->setLanguage(QStringLiteral("ja"));
        LanguageOperator languages;
        QCOMPARE(languages.langNameList(), QStringList({"English", QString::fromUtf8("日本語")}));
        QCOMPARE(languages.langCodeList(), QStringList({"en", "ja"}));
        QCOMPARE(languages.langIndex(), 1);
        // A code that is not in the list gives index 0, which is English.
        settings->setLanguage(QStringLiteral("fr"));
        QCOMPARE(languages.langIndex(), 0);
    }

    void writingTheIndexStoresTheCode()
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        settings->setLanguage(QStringLiteral("en"));
        LanguageOperator languages;
        QSignalSpy changed(&languages, &LanguageOperator::langListChanged);
        // Index 0 is already the current language, so nothing is signalled.
        languages.setLangIndex(0);
        QCOMPARE(changed.count(), 0);
        languages.setLangIndex(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->language(), QStringLiteral("ja"));
        // The list has two entries, so 2 and -1 are out of range and must change nothing.
        languages.setLangIndex(2);
        languages.setLangIndex(-1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->language(), QStringLiteral("ja"));
    }
};

QTEST_GUILESS_MAIN(tst_Translation)
#include "tst_Translation.moc"
