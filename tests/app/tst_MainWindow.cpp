/*
 * Loads the program's main window and checks what a user finds in it: size, menus, panel widths,
 * start-up settings, file shortcuts and the about box. One engine and one window are made before
 * the first test and shared by the rest, so a test that changes shared state has to put it back.
 * Qt Test runs the private slots in the order of their declaration. Two of them also write
 * screenshots to look at. The render loop and context sharing are set in main() before the
 * application object exists.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/DocumentPrompt.h"
#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrState.h"
#include "render/CollectionContainer.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers the save dialog with a fixed path and records the messages.
class SavePrompt : public DocumentPrompt
{
public:
    // Both kinds of message go into one list without a mark, so a test can tell that something was
    // shown but not how severe it was.
    void critical(const QString &text) override { shown << text; }
    void warning(const QString &text) override { shown << text; }
    // The path handed in is ignored; the test alone decides where the file goes.
    QString getSaveAsFileName(const QString &) override { return saveName; }
    void showWait() override {}
    void hideWait() override {}

    QStringList shown;
    QString saveName;
};

} // namespace

// The main window loaded as the program loads it: size, menus, the level chain and what the
// start-up fills, and a screenshot to look at.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // When a check fails here, Qt Test skips the other test functions, which is why they use
    // m_window without testing it for null.
    void initTestCase()
    {
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        // show() only asks the window system for the window; the wait makes sure it is on the
        // screen before sizes are read or pictures grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        keepGlDriverMapped();
    }

    void cleanupTestCase()
    {
        // The engine goes first, so that the QML objects it owns are gone before the shared
        // container instance is destroyed. If loading failed the pointer may be null, which delete
        // accepts.
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    void windowHasItsFixedSize()
    {
        QCOMPARE(m_window->size(), QSize(1008, 690));
        QCOMPARE(m_window->minimumSize(), QSize(1008, 690));
        QCOMPARE(m_window->title(), QStringLiteral("untitled - Nordaxis"));
    }

    void menuBarHoldsFourMenus()
    {
        QStringList titles;
        // The titles are gathered in the order of these names, so the comparison below checks the
        // texts and not the order on the screen. The ampersands in them mark the shortcut letters.
        for (const char *name : {"fileMenu", "exportMenu", "settingsMenu", "helpMenu"}) {
            QObject *menu = m_window->findChild<QObject *>(QLatin1String(name));
            QVERIFY2(menu, name);
            titles.append(menu->property("title").toString());
            QVERIFY(menu->property("visible").toBool());
        }
        QCOMPARE(titles, QStringList({"&File", "E&xport", "S&ettings", "&Help"}));
        QObject *scaleMenu = m_window->findChild<QObject *>(QStringLiteral("scaleSettingMenu"));
        QVERIFY(scaleMenu);
        // No floor plan has been loaded in this window, and the scale menu is expected to be
        // disabled in that state.
        QVERIFY(!scaleMenu->property("enabled").toBool());
    }

    void layoutHasTheFinalSizes()
    {
        QQuickItem *left = m_window->findChild<QQuickItem *>("layoutableItemsBaseView");
        QQuickItem *floor = m_window->findChild<QQuickItem *>("floorPlan");
        QQuickItem *right = m_window->findChild<QQuickItem *>("layoutedItemPropertyBaseView");
        QQuickItem *scale = m_window->findChild<QQuickItem *>("scaleSettingView");
        QQuickItem *mainView = m_window->findChild<QQuickItem *>("mainView");
        QVERIFY(left && floor && right && scale && mainView);
        // The first width is polled because the layout may still be settling; the plain
        // comparisons after it rely on that wait.
        QTRY_COMPARE(left->width(), 211.0);
        QCOMPARE(left->height(), mainView->height() - 8);
        QVERIFY(floor->width() >= 462);
        QCOMPARE(right->width(), 221.0);
        // The panels and four gaps of 4 fill the window: 211 + 221 + 16 leaves 560 for the floor
        // plan, above its lower limit of 462.
        QCOMPARE(left->width() + floor->width() + right->width() + 4 * 4, 1008.0);
        QVERIFY(!scale->isVisible());
    }

    void levelChainIsBoundAndFilled()
    {
        QObject *trunks = m_window->findChild<QObject *>(QStringLiteral("trunks"));
        QVERIFY(trunks);
        QStringList names;
        for (const char *name :
             {"appOptionTrunk", "docOptionTrunk", "layoutableItemsTrunk", "o3dMasterTrunk"}) {
            auto *trunk = trunks->findChild<Trunk *>(QLatin1String(name));
            // A trunk that exists but has no object bound to it fails here as well.
            QVERIFY2(trunk && trunk->getExtObj(), name);
        }
        auto *master = trunks->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
        ExtObject *level = master->getExtObj().data();
        // Each level finds the components of the levels above it.
        QVERIFY(ExtIfBase<ExtPrState>(level, 0).isValid());
        QVERIFY(ExtIfBase<ExtPrCoefficient>(level, 0).isValid());
        ExtIfBase<ExtPrBundleLayoutable> catalogue(level, 0);
        QVERIFY(catalogue.isValid());
        // The cameras of the built-in catalogue and the nine fixed kinds.
        QVERIFY(catalogue->count() > 9);
        QVERIFY(catalogue->findByDesign(QStringLiteral("Object::BasicPot")));

        // Unlike the lookups above, this one is given no level to start from.
        ExtIfBaseWithFixedEntryPoint<ExtPrSettings> settings;
        QVERIFY(settings.isValid());
        QCOMPARE(settings->language(), QStringLiteral("en"));
        QCOMPARE(settings->wallHeight(), 3.0f);
    }

    void operationModeReachesTheWindow()
    {
        // The pointers are compared: QML has to see the very instance that C++ uses, or a mode set
        // on one side would not reach the other.
        QCOMPARE(m_engine->rootContext()
                     ->contextProperty("operationModeController")
                     .value<QObject *>(),
                 OperationModeController::instance());
        QCOMPARE(OperationModeController::instance()->operationMode(),
                 int(OperationModeController::OperateItems));
    }

    void screenshotOfTheMainWindow()
    {
        const QImage image = m_window->grabWindow();
        // The grabbed image is in device pixels: with a ratio of 2 it measures 2016 x 1380.
        QCOMPARE(image.size(), QSize(1008, 690) * m_window->devicePixelRatio());
        // The dark base colour around the panels.
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor("#202020"));
        QVERIFY(image.save(screenshotPath(QStringLiteral("main_window.png"))));
    }

    // Save As and New from their shortcuts: the document gets its file and its title.
    void fileShortcutsSaveAndRenew()
    {
        QTemporaryDir working;
        QTemporaryDir files;
        QVERIFY(working.isValid() && files.isValid());
        setWorkingFolderPath(working.path());
        SavePrompt prompt;
        prompt.saveName = files.filePath(QStringLiteral("window.nax"));
        // The prompt and both folders are local, so the registered pointer and the working folder
        // path are reset at the end, before these objects go out of scope.
        DocumentPrompt::setInstance(&prompt);
        m_window->requestActivate();
        // Key events trigger window shortcuts only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(m_window->title(), QStringLiteral("window.nax - Nordaxis"));
        // The title alone would not prove that anything was written.
        QVERIFY(QFileInfo(prompt.saveName).size() > 0);
        QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(m_window->title(), QStringLiteral("untitled - Nordaxis"));
        // Only critical and warning calls are recorded, so the empty list means that neither was
        // made during the save or the renewal.
        QCOMPARE(prompt.shown, QStringList());
        DocumentPrompt::setInstance(nullptr);
        setWorkingFolderPath(QString());
    }

    void aboutBoxShowsProductAndVersion()
    {
        QQuickWindow *about = m_window->findChild<QQuickWindow *>(QStringLiteral("aboutDialog"));
        QVERIFY(about);
        QVERIFY(!about->isVisible());
        // The method belongs to the QML window and is called by its name through the meta object.
        QMetaObject::invokeMethod(about, "show");
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->size(), QSize(324, 154));
        QCOMPARE(about->title(), QStringLiteral("About Nordaxis"));
        QObject *product = about->findChild<QObject *>(QStringLiteral("aboutProductText"));
        QObject *version = about->findChild<QObject *>(QStringLiteral("aboutVersionText"));
        QVERIFY(product && version);
        QCOMPARE(product->property("text").toString(), QStringLiteral("Nordaxis"));
        // The expected number is the one main() gives to the application, so the dialog must read
        // it at run time.
        QCOMPARE(version->property("text").toString(),
                 QStringLiteral("Version ") + QCoreApplication::applicationVersion());
        QVERIFY(about->grabWindow().save(screenshotPath(QStringLiteral("about_box.png"))));
        about->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // The dialog takes the focus when it becomes visible; a key sent before that is lost.
        QTRY_VERIFY(about->activeFocusItem());
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!about->isVisible());
    }

private:
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
};

int main(int argc, char *argv[])
{
    // Qt reads this variable when it sets up the render loop for the first window, so it has to be
    // set earlier. The basic loop renders on the GUI thread.
    qputenv("QSG_RENDER_LOOP", "basic");
    // Qt requires this attribute before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(NAX_VERSION));
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainWindow.moc"
