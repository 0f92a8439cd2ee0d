/*
 * Runs the settings component against a real INI file and the process-wide undo history. A
 * settings object reads the file while it is constructed, so a test that needs file content writes
 * it first; values go back to disk on save() and again at destruction. state() and undoState()
 * flatten an object into one string, so a single comparison covers several fields. init() clears
 * both the history and the file before each test, and the run is skipped unless XDG_CONFIG_HOME is
 * set.
 */
#include "model/ExtPrSettings.h"
#include "model/ModelComponents.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <unistd.h>

#include <memory>

namespace {

// With XDG_CONFIG_HOME=/tmp/t this gives /tmp/t/Nordaxis. An empty variable would give /Nordaxis
// at the file system root, and initTestCase() skips the run before that path is used.
QString configFolder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Nordaxis");
}

QString settingsFile()
{
    return configFolder() + QStringLiteral("/settings.ini");
}

// The file as another run of the program would find it: only the given keys.
void writeFile(const QMap<QString, QString> &values)
{
    QSettings file(settingsFile(), QSettings::IniFormat);
    file.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.setValue(it.key(), it.value());
    // QSettings would otherwise put off writing until its destructor, and the status check below
    // would then see nothing of a failed write.
    file.sync();
    // A failing QCOMPARE returns from this helper only; the calling test is marked as failed but
    // carries on.
    QCOMPARE(file.status(), QSettings::NoError);
}

// Values are turned into strings, so the tests compare their text form and not the type QSettings
// holds them in.
QMap<QString, QString> readFile()
{
    QMap<QString, QString> values;
    const QSettings file(settingsFile(), QSettings::IniFormat);
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key).toString());
    return values;
}

QString state(const ExtPrSettings &settings)
{
    return QStringLiteral("unit %1 language '%2' wall %3/%4 %5 camera %6")
        .arg(settings.unitSystem())
        .arg(settings.language())
        .arg(settings.wallHeight())
        .arg(settings.wallThickness())
        .arg(settings.wallColor().name())
        .arg(settings.cameraHeight());
}

// The undo and redo flags belong to the shared history and not to the given settings, so the
// result is only meaningful when init() has emptied the history first. Booleans print as 0 or 1.
QString undoState(const ExtPrSettings &settings)
{
    return QStringLiteral("unit %1 undo %2 redo %3")
        .arg(settings.unitSystem())
        .arg(ExtPrHistoryRequest::instance()->undoEnable())
        .arg(ExtPrHistoryRequest::instance()->redoEnable());
}

using Values = QMap<QString, QString>;

} // namespace

class tst_ExtPrSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Never touch the settings of the person running the test.
        if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            QSKIP("needs its own XDG_CONFIG_HOME; run it through ctest");
        registerModelComponents();
    }

    void init()
    {
        // The history outlives a single test, so records from an earlier one would otherwise show
        // up in undoState().
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        // The path may be a file or, after unwritableFileIsReported() has stopped early, a folder.
        // Each of the two calls removes one kind and does nothing to the other.
        QDir(settingsFile()).removeRecursively();
        QFile::remove(settingsFile());
    }

    void livesInTheUsersConfigFolder()
    {
        // The option object must exist before the interface below can find its settings. The inner
        // block ends that interface before the object is reset and released.
        auto appOption = ExtObjectBuilder::createExtObjForAppOption(0);
        {
            ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
            QVERIFY(settings.isValid());
            QCOMPARE(ExtPrSettings::typeId(), int(ComponentTypeId::ExtPrSettings));
            QVERIFY(settings->save());
        }
        appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(0);
        QVERIFY(QFile::exists(settingsFile()));
    }

    void firstStartAndConstants()
    {
        ExtPrSettings settings(nullptr);
        // init() has removed the file, so these are the built-in defaults. The language stays
        // empty and is not replaced by "en", which defaultLanguage() reports separately.
        QCOMPARE(state(settings), QStringLiteral("unit 0 language '' wall 3/0.2 #90baba camera 3"));
        QCOMPARE(settings.defaultLanguage(), QStringLiteral("en"));
        QCOMPARE(ExtPrSettings::applicationTitle(), QStringLiteral("Nordaxis"));
        QCOMPARE(settings.accessorCount(), 0);
    }

    void load_data()
    {
        QTest::addColumn<Values>("file");
        QTest::addColumn<QString>("loaded");

        QTest::newRow("all keys") << Values{{"UNITSYSTEM", "1"},
                                            {"LANGUAGE", "ja"},
                                            {"WALLHEIGHT", "2.5"},
                                            {"WALLTHICKNESS", "0.15"},
                                            {"WALLCOLOR", "#112233"},
                                            {"CAMERAHEIGHT", "2.75"}}
                                  << "unit 1 language 'ja' wall 2.5/0.15 #112233 camera 2.75";
        QTest::newRow("missing keys")
            << Values{{"LANGUAGE", "ja"}} << "unit 0 language 'ja' wall 3/0.2 #90baba camera 3";
        QTest::newRow("empty language")
            << Values{{"LANGUAGE", ""}} << "unit 0 language '' wall 3/0.2 #90baba camera 3";
        // An unknown unit system is not clamped to the nearest valid one: 7 becomes 0, not 1.
        QTest::newRow("unit system out of range")
            << Values{{"UNITSYSTEM", "7"}} << "unit 0 language '' wall 3/0.2 #90baba camera 3";
        QTest::newRow("negative unit system")
            << Values{{"UNITSYSTEM", "-1"}} << "unit 0 language '' wall 3/0.2 #90baba camera 3";
        QTest::newRow("name that is no colour") << Values{{"WALLCOLOR", "greenish"}}
                                                << "unit 0 language '' wall 3/0.2 #90baba camera 3";
        QTest::newRow("colour by name")
            << Values{{"WALLCOLOR", "red"}} << "unit 0 language '' wall 3/0.2 #ff0000 camera 3";
        // A key that is present but holds no number gives 0 and not the default: the wall height
        // becomes 0 although a missing key would give 3. The thickness has no key here and keeps
        // 0.2.
        QTest::newRow("unreadable numbers")
            << Values{{"UNITSYSTEM", "feet"}, {"WALLHEIGHT", "high"}, {"CAMERAHEIGHT", ""}}
            << "unit 0 language '' wall 0/0.2 #90baba camera 0";
        // Non-finite numbers parse successfully but are replaced by 0, again not by the defaults 3
        // and 0.2.
        QTest::newRow("numbers that are not finite")
            << Values{{"WALLHEIGHT", "nan"}, {"WALLTHICKNESS", "inf"}, {"CAMERAHEIGHT", "-inf"}}
            << "unit 0 language '' wall 0/0 #90baba camera 0";
    }

    void load()
    {
        QFETCH(Values, file);
        QFETCH(QString, loaded);
        // Must come before the constructor, which is where the file is read.
        writeFile(file);
        ExtPrSettings settings(nullptr);
        QCOMPARE(state(settings), loaded);
    }

    void saveRoundTrip()
    {
        {
            ExtPrSettings settings(nullptr);
            QVERIFY(settings.setUnitSystem(1));
            settings.setLanguage("ja");
            settings.setWallHeight(9.5f);
            settings.setWallThickness(0.5f);
            // The alpha of 0x80 is lost on the way to the file: only #123456 is written.
            settings.setWallColor(QColor(0x12, 0x34, 0x56, 0x80));
            settings.setCameraHeight(8.25f);
            QVERIFY(settings.save());
            QCOMPARE(readFile(),
                     (Values{{"UNITSYSTEM", "1"},
                             {"LANGUAGE", "ja"},
                             {"WALLHEIGHT", "9.5"},
                             {"WALLTHICKNESS", "0.5"},
                             {"WALLCOLOR", "#123456"},
                             {"CAMERAHEIGHT", "8.25"}}));
            // Written once more when the settings die.
            settings.setWallHeight(10.0f);
        }
        // The block above has ended, so its destructor has already written. The reload must see 10
        // and not the 9.5 of the explicit save().
        ExtPrSettings reloaded(nullptr);
        QCOMPARE(state(reloaded),
                 QStringLiteral("unit 1 language 'ja' wall 10/0.5 #123456 camera 8.25"));
    }

    void emptyLanguageIsWrittenToo()
    {
        ExtPrSettings settings(nullptr);
        QVERIFY(settings.save());
        const Values written = readFile();
        QCOMPARE(written.size(), 6);
        // The fallback "missing" tells an absent key from one stored with an empty value; without
        // it both would read as an empty string.
        QCOMPARE(written.value("LANGUAGE", "missing"), QString());
    }

    void settersIgnoreUnsafeValues()
    {
        ExtPrSettings settings(nullptr);
        const QString loaded = state(settings);
        QVERIFY(!settings.setUnitSystem(2));
        QVERIFY(!settings.setUnitSystem(-1));
        settings.setLanguage(QString());
        settings.setWallColor(QColor());
        settings.setWallHeight(std::numeric_limits<float>::quiet_NaN());
        settings.setWallThickness(std::numeric_limits<float>::infinity());
        settings.setCameraHeight(-std::numeric_limits<float>::infinity());
        // One comparison covers all the refused calls: the invalid colour and the non-finite sizes
        // leave the loaded values in place, where load() turns non-finite numbers into 0.
        QCOMPARE(state(settings), loaded);
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    void unitSystemUndoRedo()
    {
        ExtPrSettings settings(nullptr);
        const QString before = undoState(settings);
        QCOMPARE(before, QStringLiteral("unit 0 undo 0 redo 0"));

        // The change has to lie between recordStart() and recordEnd() to become an undo step.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        QVERIFY(settings.setUnitSystem(1));
        ExtPrHistoryRequest::recordEnd();
        const QString after = undoState(settings);
        QCOMPARE(after, QStringLiteral("unit 1 undo 1 redo 0"));

        QVERIFY(ExtPrHistoryRequest::undo());
        // The single step moves from the undo side to the redo side, so the flags swap.
        QCOMPARE(undoState(settings), QStringLiteral("unit 0 undo 0 redo 1"));
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(undoState(settings), after);
    }

    void unitSystemRecordsOnlyChanges()
    {
        ExtPrSettings settings(nullptr);
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        // Setting the value it already has is accepted with true but adds nothing to the open
        // record.
        QVERIFY(settings.setUnitSystem(0));
        ExtPrHistoryRequest::recordEnd();
        // In Membership mode the change takes effect but is not recorded, so the unit ends at 1
        // with nothing to undo.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        QVERIFY(settings.setUnitSystem(1));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(undoState(settings), QStringLiteral("unit 1 undo 0 redo 0"));
    }

    void copyKeepsOwnValues()
    {
        auto source = QSharedPointer<ExtPrSettings>::create(nullptr);
        source->setWallHeight(7.0f);
        ExtPrSettings target(nullptr);
        target.setWallHeight(1.0f);
        // copyFrom() reports success although it takes nothing over: the target keeps 1 and not
        // the source's 7.
        QVERIFY(target.copyFrom(source));
        QCOMPARE(target.wallHeight(), 1.0f);
    }

    // Another run left a malformed line in the file since this one read it: QSettings reports
    // it after the write, which itself succeeds.
    void malformedOldFileIsOverwritten()
    {
        // Constructed before the file below is written, so it holds nothing of LANGUAGE=de.
        ExtPrSettings settings(nullptr);
        QVERIFY(QDir().mkpath(configFolder()));
        QFile old(settingsFile());
        QVERIFY(old.open(QFile::WriteOnly | QFile::Truncate));
        // The last line has no equals sign, which QSettings reports as a format error.
        old.write("[General]\nLANGUAGE=de\nnot a key and value\n");
        old.close();

        settings.setWallHeight(4.5f);
        QVERIFY(settings.setUnitSystem(1));
        QVERIFY(settings.save());
        const Values written = readFile();
        QCOMPARE(written.value("WALLHEIGHT"), QStringLiteral("4.5"));
        QCOMPARE(written.value("UNITSYSTEM"), QStringLiteral("1"));
    }

    void unwritableFileIsReported_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("read-only config folder") << true;
        QTest::newRow("file path taken by a folder") << false;
    }

    void unwritableFileIsReported()
    {
        QFETCH(bool, readOnlyFolder);
        // Held by pointer so that the test decides when the destructor writes: only after the path
        // has been made usable again.
        auto settings = std::make_unique<ExtPrSettings>(nullptr);
        QVERIFY(settings->save());
        if (readOnlyFolder) {
            // Permission bits do not stop root, so the save would succeed and the row would fail.
            if (geteuid() == 0)
                QSKIP("root writes into read-only folders; the folder row covers root");
            // Folder permissions govern creating and removing entries, not writing into an
            // existing file, so the old file has to go first.
            QVERIFY(QFile::remove(settingsFile()));
            QVERIFY(QFile::setPermissions(configFolder(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            QVERIFY(QFile::remove(settingsFile()));
            QVERIFY(QDir().mkpath(settingsFile()));
        }

        settings->setWallHeight(5.0f);
        // Has to be announced before save() runs. If the message does not appear, the test fails,
        // so this also checks that the error is reported.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^The settings could not be written to .*"
                                                "/Nordaxis/settings\\.ini$"));
        QVERIFY(!settings->save());

        // The path is repaired before the reset below, whose destructor writes the 5 that save()
        // could not.
        if (readOnlyFolder)
            QFile::setPermissions(configFolder(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
        else
            QDir(settingsFile()).removeRecursively();
        settings.reset();
        QCOMPARE(readFile().value("WALLHEIGHT"), QStringLiteral("5"));
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrSettings)
#include "tst_ExtPrSettings.moc"
