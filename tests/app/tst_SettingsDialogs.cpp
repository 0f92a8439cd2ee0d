#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/FontSubstitutes.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Trunk.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrSettings.h"
#include "render/CollectionContainer.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QtTest>

namespace {

// Set in the second run of this program, which stands for the next start of the tool: the
// application settings the first run saved, as text.
const char kRestartedRun[] = "NAX_SETTINGS_RESTARTED";

QString settingsFileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Nordaxis", "settings").fileName();
}

// What the settings windows can change: the document's floor settings and unit, and the
// application settings as the settings file holds them after a save.
struct Snapshot
{
    float wallHeight = 0, wallThickness = 0, cameraHeight = 0, cameraSizePercent = 0;
    QColor wallColor;
    bool exportCameraName = false, exportModelName = false;
    int unitIndex = -1;
    double coefficient = 0;
    QByteArray settingsFile;

    bool operator==(const Snapshot &o) const
    {
        return wallHeight == o.wallHeight && wallThickness == o.wallThickness
               && cameraHeight == o.cameraHeight && cameraSizePercent == o.cameraSizePercent
               && wallColor == o.wallColor && exportCameraName == o.exportCameraName
               && exportModelName == o.exportModelName && unitIndex == o.unitIndex
               && coefficient == o.coefficient && settingsFile == o.settingsFile;
    }
};

} // namespace

// The settings windows of the real main window, opened from the Settings menu and driven by
// mouse and keys: what each changes in the document and in the settings file, closing without
// a change, and the interface language chosen for the next start, which is checked for
// left-over English.
class tst_SettingsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program maps them at start, for the screenshots.
        installFontSubstitutes();
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        keepGlDriverMapped();
        QObject *trunks = m_window->findChild<QObject *>(QStringLiteral("trunks"));
        QVERIFY(trunks);
        auto *master = trunks->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
        QVERIFY(master && master->getExtObj());
        m_master = master->getExtObj().data();
    }

    void cleanupTestCase()
    {
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    void cleanup()
    {
        for (QQuickWindow *window : m_window->findChildren<QQuickWindow *>()) {
            if (window->isVisible())
                window->close();
        }
        QTRY_VERIFY(!QGuiApplication::modalWindow());
    }

    // The next start reads the settings file: the window starts in Japanese with no English
    // left, and the settings and the new document have the values saved last.
    void japaneseAfterTheRestart()
    {
        if (qEnvironmentVariableIsEmpty(kRestartedRun))
            QSKIP("Runs as the second start of languagePersistsAcrossARestart.");
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        QCOMPARE(settings->language(), QStringLiteral("ja"));
        QCOMPARE(savedSettingsText(), qEnvironmentVariable(kRestartedRun));
        QCOMPARE(floor()->wallHeight(), settings->wallHeight());
        QCOMPARE(floor()->wallThickness(), settings->wallThickness());
        QCOMPARE(floor()->cameraHeight(), settings->cameraHeight());
        QCOMPARE(floor()->wallColor(), settings->wallColor());
        QCOMPARE(menuTitle("fileMenu"), QString::fromUtf8("ファイル(&F)"));
        QCOMPARE(dialog("settingsDialog")->title(), QString::fromUtf8("環境設定"));
        // A placed person, in the list of placed objects, whose model comes from the catalogue.
        placePerson();
        QQuickItem *objects = findItem(m_window->contentItem(), "objectFilterButton");
        QVERIFY(objects);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        click(m_window, objects);
        QTRY_VERIFY(visibleTexts().contains("P-1"));
        const QStringList left = englishLeft();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(" | ")));
        QVERIFY(m_window->grabWindow().save(screenshotPath("main_window_ja.png")));
        for (const char *name : {"objectPlacingSettingsDialog",
                                 "cameraDisplaySettingsDialog",
                                 "layoutExportSettingsDialog",
                                 "settingsDialog"}) {
            QQuickWindow *window = dialog(name);
            QMetaObject::invokeMethod(window, "show");
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(window->grabWindow().save(screenshotPath(QString(name) + "_ja.png")));
            window->close();
        }
    }

    // Creating the windows writes nothing: the document starts with the settings' values and
    // a camera size of 100 percent.
    void startUpKeepsTheValues()
    {
        if (!qEnvironmentVariableIsEmpty(kRestartedRun))
            QSKIP("Checked in the first start.");
        QTest::qWait(100);
        QCOMPARE(floor()->wallHeight(), 3.0f);
        QCOMPARE(floor()->wallThickness(), 0.2f);
        QCOMPARE(floor()->cameraHeight(), 3.0f);
        QCOMPARE(floor()->wallColor(), QColor("#90baba"));
        QCOMPARE(floor()->cameraSizePercent(), 100.0f);
        QVERIFY(floor()->exportCameraName());
        QVERIFY(floor()->exportModelName());
        QCOMPARE(coefficient()->unitIndex(), 0);
    }

    void menuOpensEachDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wall and camera")
            << int(Qt::Key_W) << int(Qt::ControlModifier) << "objectPlacingSettingsDialog"
            << "Wall and Camera Layout Settings" << QSize(240, 250);
        QTest::newRow("camera view")
            << int(Qt::Key_M) << int(Qt::ControlModifier) << "cameraDisplaySettingsDialog"
            << "Camera View Settings" << QSize(230, 140);
        QTest::newRow("layout export")
            << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "layoutExportSettingsDialog"
            << "Layout Export Settings" << QSize(230, 120);
        QTest::newRow("environment")
            << int(Qt::Key_R) << int(Qt::ControlModifier) << "settingsDialog"
            << "Environment Settings" << QSize(200, 200);
    }

    // Each window opens from its shortcut with a fixed size, and closing it by Escape, by the
    // Close button or by Return changes nothing.
    void menuOpensEachDialog()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, dialogName);
        QFETCH(QString, title);
        QFETCH(QSize, size);
        QQuickWindow *window = dialog(dialogName);
        QVERIFY(!window->isVisible());
        const Snapshot before = snapshot();
        for (const char *closing : {"escape", "button", "return"}) {
            openByShortcut(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(window->title(), title);
            QCOMPARE(window->size(), size);
            QCOMPARE(window->minimumSize(), size);
            QCOMPARE(window->maximumSize(), size);
            QCOMPARE(window->modality(), Qt::ApplicationModal);
            QVERIFY(window->flags() & Qt::WindowCloseButtonHint);
            QVERIFY(!(window->flags() & Qt::WindowMaximizeButtonHint));
            if (qstrcmp(closing, "escape") == 0) {
                QVERIFY(window->grabWindow().save(screenshotPath(dialogName + ".png")));
                QTest::keyClick(window, Qt::Key_Escape);
            } else if (qstrcmp(closing, "button") == 0) {
                click(window, item(window, "closeButton"));
            } else {
                QTest::keyClick(window, Qt::Key_Return);
            }
            QTRY_VERIFY2(!window->isVisible(), closing);
            QCOMPARE(snapshot(), before);
        }
    }

    void wallAndCameraValuesAreTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("expected");
        QTest::newRow("wall height") << "wallHeightField"
                                     << "2.75" << 2.75f;
        QTest::newRow("wall depth") << "wallThicknessField"
                                    << "0.35" << 0.35f;
        QTest::newRow("camera height") << "cameraHeightField"
                                       << "4.5" << 4.5f;
        QTest::newRow("negative camera height") << "cameraHeightField"
                                                << "-1.25" << -1.25f;
        // Below the lower limit of 0.01: cannot be entered, the value stays.
        QTest::newRow("zero wall height") << "wallHeightField"
                                          << "0" << -1.0f;
        QTest::newRow("wall height above the limit") << "wallHeightField"
                                                     << "99999" << 9999.0f;
    }

    // A typed value reaches the document's floor and the settings file at once; the window
    // closes with Escape and keeps it.
    void wallAndCameraValuesAreTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(float, expected);
        QQuickWindow *window = dialog("objectPlacingSettingsDialog");
        const Snapshot before = snapshot();
        openByShortcut(window, Qt::Key_W, Qt::ControlModifier);
        QQuickItem *input = item(window, field);
        click(window, input);
        QTRY_VERIFY(input->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        type(window, typed);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());

        const Snapshot after = snapshot();
        float Snapshot::*member = field == "wallHeightField"      ? &Snapshot::wallHeight
                                  : field == "wallThicknessField" ? &Snapshot::wallThickness
                                                                  : &Snapshot::cameraHeight;
        const char *key = field == "wallHeightField"      ? "WALLHEIGHT"
                          : field == "wallThicknessField" ? "WALLTHICKNESS"
                                                          : "CAMERAHEIGHT";
        if (expected < 0 && field != "cameraHeightField") {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(after.*member, expected);
        QCOMPARE(settingsValue(key).toFloat(), expected);
        Snapshot others = after;
        others.*member = before.*member;
        others.settingsFile = before.settingsFile;
        QCOMPARE(others, before);
    }

    // The colour button opens the colour window; a click on a tip and each arrow step write
    // the wall colour at once, and closing the colour window gives the button the focus.
    void wallColourFromThePresetTips()
    {
        QQuickWindow *window = dialog("objectPlacingSettingsDialog");
        QQuickWindow *picker = dialog("colorPickerDialog");
        openByShortcut(window, Qt::Key_W, Qt::ControlModifier);
        QQuickItem *button = item(window, "wallColorButton");
        click(window, button);
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        QCOMPARE(picker->title(), QStringLiteral("Color Setting"));
        QCOMPARE(picker->size(), QSize(178, 192));
        QCOMPARE(picker->maximumSize(), QSize(178, 192));
        // The settings start with "#90baba", the third tip.
        QCOMPARE(floor()->wallColor(), QColor("#90baba"));
        QCOMPARE(selectedTips(picker), QList<int>({2}));

        picker->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        const QList<QQuickItem *> tips = items(picker, "colorTip");
        QCOMPARE(tips.size(), 12);
        click(picker, tips.at(4));
        QCOMPARE(floor()->wallColor(), QColor("#ca0034"));
        // Each step writes the colour it reaches; the grid's edges stop it, without wrapping.
        const QList<QPair<Qt::Key, QString>> steps = {
            {Qt::Key_Down, "#82c00b"},
            {Qt::Key_Left, "#f97a31"},
            {Qt::Key_Left, "#f97a31"},
            {Qt::Key_Down, "#0dabd2"},
            {Qt::Key_Down, "#0dabd2"},
            {Qt::Key_Right, "#116dc2"},
            {Qt::Key_Right, "#003992"},
            {Qt::Key_Right, "#003992"},
            {Qt::Key_Up, "#185f2d"},
        };
        for (const auto &step : steps) {
            QTest::keyClick(picker, step.first);
            QCOMPARE(floor()->wallColor(), QColor(step.second));
        }
        QCOMPARE(selectedTips(picker), QList<int>({8}));
        QVERIFY(picker->grabWindow().save(screenshotPath("colorPickerDialog.png")));
        QTest::keyClick(picker, Qt::Key_Escape);
        QTRY_VERIFY(!picker->isVisible());
        QVERIFY(window->isVisible());
        QTRY_VERIFY(button->hasActiveFocus());
        QCOMPARE(settingsValue("WALLCOLOR").toString(), QStringLiteral("#185f2d"));

        // A colour that is none of the tips: no frame, and the arrows do nothing.
        QObject *placing = m_window->findChild<QObject *>("objectPlacingSettingsVM");
        placing->setProperty("wallColor", QColor("#123456"));
        click(window, button);
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        picker->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        QCOMPARE(selectedTips(picker), QList<int>());
        QTest::keyClick(picker, Qt::Key_Right);
        QCOMPARE(floor()->wallColor(), QColor("#123456"));
        QTest::keyClick(picker, Qt::Key_Escape);
        QTRY_VERIFY(!picker->isVisible());
    }

    // A click on a box writes the flag into the document; a change of the document shows in
    // the open window.
    void exportLabelsFollowTheBoxes()
    {
        QQuickWindow *window = dialog("layoutExportSettingsDialog");
        openByShortcut(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QQuickItem *cameraName = item(window, "exportCameraNameBox");
        QQuickItem *modelName = item(window, "exportModelNameBox");
        QVERIFY(cameraName->hasActiveFocus());
        QVERIFY(cameraName->property("checked").toBool());
        QVERIFY(modelName->property("checked").toBool());
        click(window, modelName);
        QVERIFY(!floor()->exportModelName());
        QVERIFY(floor()->exportCameraName());
        click(window, cameraName);
        QVERIFY(!floor()->exportCameraName());
        QVERIFY(!cameraName->property("checked").toBool());

        // As a loaded document or an undo changes it.
        floor()->setExportCameraName(true);
        QVERIFY(cameraName->property("checked").toBool());
        click(window, modelName);
        QVERIFY(floor()->exportModelName());
        QVERIFY(modelName->property("checked").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    void cameraSizeIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("expected");
        QTest::newRow("150") << "150" << 150.0f;
        QTest::newRow("upper limit") << "300" << 300.0f;
        // Refused as it is typed: the third digit would leave the range.
        QTest::newRow("above the limit") << "301" << -1.0f;
        // Left below 50, the field brings the last value back when it opens again.
        QTest::newRow("below the limit") << "4" << -1.0f;
    }

    void cameraSizeIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(float, expected);
        QQuickWindow *window = dialog("cameraDisplaySettingsDialog");
        const float before = floor()->cameraSizePercent();
        openByShortcut(window, Qt::Key_M, Qt::ControlModifier);
        QQuickItem *field = item(window, "cameraSizeField");
        QTRY_VERIFY(field->hasActiveFocus());
        // The field's text is selected on opening: typing replaces it.
        type(window, typed);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        if (expected < 0) {
            QCOMPARE(floor()->cameraSizePercent(), before);
            openByShortcut(window, Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(field->property("text").toString(), QString::number(before));
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(!window->isVisible());
            return;
        }
        QCOMPARE(floor()->cameraSizePercent(), expected);
    }

    // Feet chosen in the environment window converts the document and the wall settings and
    // shows in the wall window's units; the Up key goes back to metres.
    void unitSystemFromTheEnvironmentWindow()
    {
        QQuickWindow *window = dialog("settingsDialog");
        openByShortcut(window, Qt::Key_R, Qt::ControlModifier);
        QQuickItem *meter = item(window, "meterButton");
        QQuickItem *feet = item(window, "feetButton");
        QVERIFY(meter->property("checked").toBool());
        QVERIFY(meter->hasActiveFocus());
        const float height = floor()->wallHeight();
        click(window, feet);
        QCOMPARE(coefficient()->unitIndex(), 1);
        QVERIFY(feet->hasActiveFocus());
        QVERIFY(qAbs(floor()->wallHeight() - height * ExtPrCoefficient::kFeetPerMetre) < 1e-3);
        QCOMPARE(settingsValue("UNITSYSTEM").toInt(), 1);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());

        QQuickWindow *walls = dialog("objectPlacingSettingsDialog");
        openByShortcut(walls, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(unitTexts(walls), QStringList({" ft", " ft", " ft"}));
        // The limits follow the unit: 0.01 to 9999.99 metres in feet.
        QCOMPARE(item(walls, "wallHeightField")->property("max").toDouble(),
                 9999.99 * ExtPrCoefficient::kFeetPerMetre);
        QCOMPARE(item(walls, "cameraHeightField")->property("min").toDouble(),
                 -9999.99 * ExtPrCoefficient::kFeetPerMetre);
        QTest::keyClick(walls, Qt::Key_Escape);
        QTRY_VERIFY(!walls->isVisible());

        // Opened again, the window shows the unit in force.
        openByShortcut(window, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(feet->property("checked").toBool());
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(meter->property("checked").toBool());
        QCOMPARE(coefficient()->unitIndex(), 0);
        QVERIFY(qAbs(floor()->wallHeight() - height) < 1e-3);
        QCOMPARE(settingsValue("UNITSYSTEM").toInt(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());

        // Feet set elsewhere, as a loaded document sets it: opening shows it and changes
        // nothing.
        QObject *vm = m_window->findChild<QObject *>("settingsVM");
        QVERIFY(QMetaObject::invokeMethod(vm, "setUnitFeet"));
        const Snapshot inFeet = snapshot();
        openByShortcut(window, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(feet->property("checked").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(snapshot(), inFeet);
        QVERIFY(QMetaObject::invokeMethod(vm, "setUnitMeter"));
    }

    // A language chosen in the list is stored and said to take effect at the next start; the
    // running interface keeps its language. Choosing the one in force again says nothing.
    void languageTakesEffectAtTheNextStart()
    {
        chooseLanguage(1);
        QCOMPARE(m_messages,
                 QStringList("The language settings will take effect when you restart this tool."));
        QCOMPARE(ExtIfBaseWithFixedEntryPoint<ExtPrSettings>()->language(), QStringLiteral("ja"));
        QCOMPARE(settingsValue("LANGUAGE").toString(), QStringLiteral("ja"));
        QCOMPARE(menuTitle("fileMenu"), QStringLiteral("&File"));
        QCOMPARE(dialog("settingsDialog")->title(), QStringLiteral("Environment Settings"));

        chooseLanguage(0);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(settingsValue("LANGUAGE").toString(), QStringLiteral("en"));
        chooseLanguage(0);
        QVERIFY(m_messages.isEmpty());
    }

    // The language chosen is the one of the next start.
    void languagePersistsAcrossARestart()
    {
        if (!qEnvironmentVariableIsEmpty(kRestartedRun))
            QSKIP("The second start only checks.");
        chooseLanguage(1);
        QVERIFY(ExtIfBaseWithFixedEntryPoint<ExtPrSettings>()->save());
        QProcess next;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kRestartedRun, savedSettingsText());
        next.setProcessEnvironment(environment);
        next.setProcessChannelMode(QProcess::ForwardedChannels);
        next.start(QCoreApplication::applicationFilePath(), {"japaneseAfterTheRestart"});
        QVERIFY(next.waitForFinished(120000));
        QCOMPARE(next.exitStatus(), QProcess::NormalExit);
        QCOMPARE(next.exitCode(), 0);
        chooseLanguage(0);
    }

private:
    static QString savedSettingsText()
    {
        const ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        return QStringList({QString::number(settings->unitSystem()),
                            settings->language(),
                            QString::number(settings->wallHeight()),
                            QString::number(settings->wallThickness()),
                            settings->wallColor().name(),
                            QString::number(settings->cameraHeight())})
            .join(';');
    }

    void placePerson()
    {
        const QSharedPointer<BundleExtObject> entry
            = ExtIfBase<ExtPrBundleLayoutable>(m_master, 0)->findByDesign("Object::HumanBasic");
        QVERIFY(entry);
        const ExtIfBase<ExtPrLayoutable> layoutable(entry.data(), SearchOwnOnly);
        ExtIfO3dMasterCreator creator(m_master);
        const QVector3D position(1, 1, 0);
        const QQuaternion rotation;
        const QSharedPointer<BundleExtObject> made = creator.makeObject(ExtPrCommon3d::TypePerson,
                                                                        layoutable->design(),
                                                                        "P-1",
                                                                        &position,
                                                                        &rotation);
        QVERIFY(made);
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        QVERIFY(creator.addObject(made) > 0);
        ExtPrHistoryRequest::recordEnd();
    }

    // Both tabs of the available objects made once, so that both lists are walked.
    void makeBothTabs()
    {
        QObject *tabs = findItem(m_window->contentItem(), "layoutableItemsView");
        QVERIFY(tabs);
        tabs->setProperty("currentIndex", 1);
        QTRY_VERIFY(findItem(m_window->contentItem(), "othersTable"));
        tabs->setProperty("currentIndex", 0);
    }

    QStringList englishLeft()
    {
        makeBothTabs();
        QStringList left;
        for (const QString &text : visibleTexts()) {
            if (isEnglish(text))
                left.append(text);
        }
        return left;
    }

    ExtPrFloor *floor() const { return ExtIfBase<ExtPrFloor>(m_master, 0).component(); }
    ExtPrCoefficient *coefficient() const
    {
        return ExtIfBase<ExtPrCoefficient>(m_master, 0).component();
    }

    Snapshot snapshot() const
    {
        Snapshot s;
        const ExtPrFloor *f = floor();
        s.wallHeight = f->wallHeight();
        s.wallThickness = f->wallThickness();
        s.cameraHeight = f->cameraHeight();
        s.cameraSizePercent = f->cameraSizePercent();
        s.wallColor = f->wallColor();
        s.exportCameraName = f->exportCameraName();
        s.exportModelName = f->exportModelName();
        s.unitIndex = coefficient()->unitIndex();
        s.coefficient = coefficient()->coefficient();
        // The file as the shut-down would leave it.
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings>()->save();
        QFile file(settingsFileName());
        if (file.open(QIODevice::ReadOnly))
            s.settingsFile = file.readAll();
        return s;
    }

    QVariant settingsValue(const char *key) const
    {
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings>()->save();
        return QSettings(settingsFileName(), QSettings::IniFormat).value(key);
    }

    QQuickWindow *dialog(const QString &name) const
    {
        auto *window = m_window->findChild<QQuickWindow *>(name);
        if (!window)
            qWarning() << "no window" << name;
        return window;
    }

    QString menuTitle(const char *name) const
    {
        QObject *menu = m_window->findChild<QObject *>(QLatin1String(name));
        return menu ? menu->property("title").toString() : QString();
    }

    void openByShortcut(QQuickWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Without a window manager a request can be lost, e.g. when another process's window
        // has just gone: ask again.
        for (int attempt = 0; attempt < 3 && !m_window->isActive(); ++attempt) {
            m_window->requestActivate();
            QTest::qWaitForWindowActive(m_window, 2000);
        }
        QVERIFY(m_window->isActive());
        QTest::keyClick(m_window, key, modifiers);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The window takes the focus when it opens; a key sent before that is lost.
        QTRY_VERIFY(window->activeFocusItem());
    }

    static void type(QQuickWindow *window, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    void click(QQuickWindow *window, QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(
            QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Chooses a language in the environment window; the information boxes that come up are
    // answered and their texts kept in m_messages.
    void chooseLanguage(int index)
    {
        m_messages.clear();
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                m_messages.append(box->text());
                box->accept();
            }
        });
        answer.start();
        QQuickWindow *window = dialog("settingsDialog");
        openByShortcut(window, Qt::Key_R, Qt::ControlModifier);
        QQuickItem *combo = item(window, "languageComboBox");
        // From the unit buttons, Tab reaches the list; the arrow keys choose in it.
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(combo->hasActiveFocus());
        QTest::keyClick(window, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(combo->property("currentIndex").toInt(), index);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
    }

    QQuickItem *item(QQuickWindow *window, const QString &name) const
    {
        QQuickItem *found = findItem(window->contentItem(), name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }

    QList<QQuickItem *> items(QQuickWindow *window, const QString &name) const
    {
        QList<QQuickItem *> found;
        collectItems(window->contentItem(), name, &found);
        return found;
    }

    QList<int> selectedTips(QQuickWindow *picker) const
    {
        QList<int> selected;
        const QList<QQuickItem *> frames = items(picker, "selectionFrame");
        for (int i = 0; i < frames.size(); ++i) {
            if (frames.at(i)->isVisible())
                selected.append(i);
        }
        return selected;
    }

    QStringList unitTexts(QQuickWindow *window) const
    {
        QStringList units;
        QList<QQuickItem *> all;
        collectItems(window->contentItem(), QString(), &all);
        for (QQuickItem *text : all) {
            const QString value = text->property("text").toString();
            if (value == " ft" || value == " m")
                units.append(value);
        }
        return units;
    }

    // Every text of the window and its settings windows: labels, titles and tool tips, of
    // visual items and of the menus, which are no items.
    QStringList visibleTexts() const
    {
        QStringList texts;
        QList<QObject *> objects = m_window->findChildren<QObject *>();
        QList<QQuickItem *> visual;
        collectItems(m_window->contentItem(), QString(), &visual);
        for (QQuickWindow *window : m_window->findChildren<QQuickWindow *>()) {
            collectItems(window->contentItem(), QString(), &visual);
            texts.append(window->title());
        }
        for (QQuickItem *item : visual) {
            if (!objects.contains(item))
                objects.append(item);
        }
        for (QObject *object : objects) {
            for (const char *property : {"text", "title", "tooltip"}) {
                const QVariant value = object->property(property);
                if (value.type() == QVariant::String && !value.toString().trimmed().isEmpty())
                    texts.append(value.toString());
            }
        }
        texts.sort();
        texts.removeDuplicates();
        return texts;
    }

    // A text with a Latin word that is not a name: the product, file formats, units, the
    // shortcut keys of tool tips, the models, vendors and camera types of the catalogue, and
    // the language list, where each language has its own name.
    static bool isEnglish(const QString &text)
    {
        static const QRegularExpression names(QStringLiteral(
            "Nordaxis|PNG|PDF|CSV|Ctrl|Shift|\\bpx/(m|ft)\\b|\\b(m|ft|X|Y|Z|OK)\\b|untitled"
            "|&[A-Z]|\\b[A-Z]+[-0-9][-A-Z0-9]*\\b|Segoe|Meiryo|^(Box|Dome|PTZ|English)$"));
        QString rest = text;
        rest.remove(names);
        return rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
    }

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    ExtObject *m_master = nullptr;
    QStringList m_messages;
};

int main(int argc, char *argv[])
{
    // The window opens its first argument as a document: it gets none of Qt Test's.
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    tst_SettingsDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SettingsDialogs.moc"
