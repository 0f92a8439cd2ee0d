/*
 * Shows a small scene in a real window and checks when the 3D item asks for a repaint and how
 * often it draws. A change to the model or to a property sets a request on the item; the item's 33
 * ms timer picks it up, and the renderer then draws, which CountingRenderer counts. The tests
 * share one scene, one window and one item, made in initTestCase, so they first settle or clear
 * what an earlier test left pending. Calling updateExecutor clears a pending request at once,
 * which lets a test see whether the next step raises one of its own.
 */
#include "views/Scene3dVM.h"

#include "../render/KeepGlDriverLoaded.h"
#include "../render/Screenshot.h"

#include "framework/ExtIfBase.h"
#include "framework/MetaTypes.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"
#include "render/Scene3dRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using Obj = QSharedPointer<BundleExtObject>;

namespace {

const QColor kCubeColor("#4a8787");

// The trunks as the main window chains them: options, document, catalogue, 3D master, and
// the floor view's trunk below the master.
struct TrunkChain
{
    // Each trunk is bound to the one above it, so the order runs from the top down; the
    // application options, having none above, are bound to themselves. The members are declared in
    // the same order, so they are destroyed from the view upwards.
    TrunkChain()
    {
        appOption.initializeBy(&appOption);
        document.initializeBy(&appOption);
        items.initializeBy(&document);
        master.initializeBy(&items);
        view.initializeBy(&master);
    }

    AppOptionTrunk appOption;
    DocOptionTrunk document;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;
    Scene3dViewTrunk view;
};

// Counts the repaints of the 3D view: the renderer's draws into its framebuffer. A window
// frame may also just show the last picture again.
int s_renders = 0;

class CountingRenderer : public Scene3dRenderer
{
public:
    void render() override
    {
        ++s_renders;
        Scene3dRenderer::render();
    }
};

// Registered for QML under the name Scene3dVM, so the window's QML file creates this counting item
// while the behaviour under test stays that of the base class.
class CountingScene3dVM : public Scene3dVM
{
    Q_OBJECT

public:
    using Scene3dVM::Scene3dVM;

    Renderer *createRenderer() const override { return new CountingRenderer; }
};

} // namespace

class tst_Scene3dVM : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TrunkChain> m_trunks;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // The window and the item belong to the engine. Both pointers are invalid once the engine is
    // reset.
    QQuickWindow *m_window = nullptr;
    Scene3dVM *m_item = nullptr;
    std::unique_ptr<QSignalSpy> m_frames;
    std::unique_ptr<QSignalSpy> m_ticks;
    Obj m_cube;

    ExtObject *masterObject() const { return m_trunks->master.getExtObj().data(); }

    ExtIfBase<ExtPr3dView> view() const
    {
        return ExtIfBase<ExtPr3dView>(m_trunks->view.getExtObj().data(), SearchOwnOnly);
    }

    void moveCube(float x)
    {
        ExtIfBase<ExtPrTransfer3d>(m_cube.data(), SearchOwnOnly)->setWorldCenter({x, 0, 0});
    }

    // Waits until the item's timer has ticked the given number of times more.
    void waitTicks(int count)
    {
        // The target is relative to the ticks counted so far, because the spy runs through the
        // whole test run and is not cleared.
        const int target = m_ticks->count() + count;
        QTRY_VERIFY_WITH_TIMEOUT(m_ticks->count() >= target, 10000);
    }

    // Until no request is pending and a few ticks went by without a repaint.
    void settle()
    {
        QTRY_VERIFY(!m_item->isUpdateRequested());
        // The count cannot be -1, so the loop runs at least once. It ends when four ticks in a row
        // bring no new repaint.
        int renders = -1;
        while (renders != s_renders) {
            renders = s_renders;
            waitTicks(4);
        }
    }

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        CollectionContainer::instance();
        // Must come before the engine loads the QML file, which looks the type up by this name.
        qmlRegisterType<CountingScene3dVM>("Arvok", 1, 0, "Scene3dVM");

        m_trunks = std::make_unique<TrunkChain>();
        QVERIFY(m_trunks->view.getExtObj());
        ExtIfO3dMasterCreator creator(masterObject());
        const QVector3D origin(0, 0, 0);
        const Obj floor
            = creator.makeObject(1, QStringLiteral("Object::BasicPlate"), QString(), &origin);
        QVERIFY(floor);
        // The plate is made wider than the cube so that it shows around it in the picture.
        ExtIfBase<ExtPrTransfer3d>(floor.data(), SearchOwnOnly)->setScale({8, 6, 1});
        creator.addObject(floor);
        const QVector3D cubeAt(0, 0, 0);
        // The cube is kept as a member, since moving it is how the later tests change the scene.
        m_cube = creator.makeObject(3, QStringLiteral("Object::BasicCube"), QString(), &cubeAt);
        creator.addObject(m_cube);
        const QVector3D cameraAt(-2, 1, 2.5f);
        QVERIFY(creator.createObject(0, QStringLiteral("Camera::Dome"), QString(), &cameraAt));
        QVERIFY(view()->setViewportSize(QSize(480, 320)));
        // The eye looks at the origin, where the cube stands, and 1.5 is the ratio of the 480 by
        // 320 viewport.
        QVERIFY(view()->setAll(45.0, {3, -6, 7}, {0, 0, 0}, {0, 0, 1}, 1.5, 0.1, 100.0));

        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->load(QUrl(QStringLiteral("qrc:/test/scene3dwindow.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_item = m_window->findChild<Scene3dVM *>(QStringLiteral("scene3d"));
        QVERIFY(m_item);
        m_frames = std::make_unique<QSignalSpy>(m_window, &QQuickWindow::frameSwapped);
        // The item's timer is found as its child object. Spying on it lets the tests wait in ticks
        // rather than in milliseconds, and the interval is checked because the frame limit below
        // is reckoned from it.
        auto *timer = m_item->findChild<QTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 33);
        m_ticks = std::make_unique<QSignalSpy>(timer, &QTimer::timeout);
        // The window has to be on the screen before its OpenGL context can be expected.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(m_window->openglContext());
        keepGlDriverLoaded();
        // The item stays idle until it is bound to a view, and the binding itself starts the
        // updates.
        QVERIFY(!m_item->isUpdateStarted());
        m_item->initializeBy(&m_trunks->view);
        QVERIFY(m_item->isUpdateStarted());
    }

    void cleanupTestCase()
    {
        // The spies go before the engine that owns the window and timer they watch. The cube and
        // the trunks follow once no item shows them, and the shared collections go last.
        m_frames.reset();
        m_ticks.reset();
        m_engine.reset();
        m_cube.reset();
        m_trunks.reset();
        CollectionContainer::destroyInstance();
    }

    void showsTheFloorView()
    {
        // Asks for a first picture explicitly; the picture is grabbed after the repaints have died
        // down, so it shows the finished scene.
        m_item->getUpdateRequest();
        QTRY_VERIFY(s_renders > 0);
        settle();
        const QImage shot = m_window->grabWindow();
        saveScreenshot(shot, QStringLiteral("scene3d-window"));
        // The grabbed image is in device pixels, so its size grows with the pixel ratio of the
        // screen.
        QCOMPARE(shot.size(), QSize(480, 320) * m_window->devicePixelRatio());
        // The cube's top stands in the middle of the view, in the cube's colour where the
        // light from the viewer meets it at a slant.
        const QColor middle = shot.pixelColor(240, 160);
        QVERIFY2(middle != QColor(Qt::white) && middle != QColor(Qt::black),
                 qPrintable(middle.name()));
        // The floor plate around it, the white clear beyond.
        const QColor floor = shot.pixelColor(240, 250);
        QVERIFY2(floor.green() > 150 && floor.red() < 60 && floor.blue() < 60,
                 qPrintable(floor.name()));
        QCOMPARE(shot.pixelColor(2, 2), QColor(Qt::white));
    }

    // However many changes come between two ticks, one repaint follows.
    void aChangeRepaintsOnce_data()
    {
        QTest::addColumn<int>("changes");
        QTest::newRow("one move") << 1;
        QTest::newRow("ten moves") << 10;
    }

    void aChangeRepaintsOnce()
    {
        QFETCH(int, changes);
        settle();
        const int before = s_renders;
        // The offsets run from 0.01 upwards, so each call moves the cube to a new place and none
        // can be passed over as no change.
        for (int i = 0; i < changes; ++i)
            moveCube(0.01f * (i + 1));
        QVERIFY(m_item->isUpdateRequested());
        QTRY_COMPARE(s_renders, before + 1);
        // Reaching the count is not enough: a second, late repaint would show up during these six
        // ticks.
        waitTicks(6);
        QCOMPARE(s_renders, before + 1);
        // Putting the cube back raises a request again, which the next test lets pass in settle.
        moveCube(0);
    }

    void noRepaintWithoutChange()
    {
        settle();
        const int before = s_renders;
        // Six ticks are about 200 ms, long enough for a repaint on an idle tick to show.
        waitTicks(6);
        QCOMPARE(s_renders, before);
    }

    // Under steady change the item repaints at most once per tick of its 33 ms timer.
    void steadyChangeStaysWithinThirtyFrames()
    {
        settle();
        QTimer mover;
        float x = 0;
        connect(&mover, &QTimer::timeout, this, [&] {
            // Moves in steps of 0.05 and starts over after passing 1, so the cube stays near the
            // middle and its place changes with each call.
            x = x > 1 ? 0 : x + 0.05f;
            moveCube(x);
        });
        const int framesBefore = s_renders;
        const int windowFramesBefore = m_frames->count();
        const int ticksBefore = m_ticks->count();
        QElapsedTimer clock;
        clock.start();
        // At 5 ms per move about six changes fall between two ticks, so a repaint for each change
        // would break the limits below.
        mover.start(5);
        waitTicks(45);
        mover.stop();
        const qint64 elapsed = clock.elapsed();
        const int frames = s_renders - framesBefore;
        const int ticks = m_ticks->count() - ticksBefore;
        qInfo("%d repaints (%d window frames) in %lld ms over %d ticks",
              frames,
              m_frames->count() - windowFramesBefore,
              elapsed,
              ticks);
        QVERIFY(frames > 0);
        QVERIFY(frames <= ticks + 1);
        // 45 ticks take about 1485 ms, which allows 1485 / 33 + 1 = 46 repaints. The extra one
        // covers a repaint at the edge of the measured time.
        QVERIFY2(frames <= elapsed / 33 + 1, qPrintable(QString::number(frames)));
        moveCube(0);
    }

    void settingsRequestARepaint_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("requested");
        QTest::newRow("hidden objects")
            << "hiddenObjList" << QVariant::fromValue(MiIdList{42}) << true;
        // Relies on the hidden list being empty at this point; setting an equal list is no change
        // and asks for nothing.
        QTest::newRow("same hidden objects")
            << "hiddenObjList" << QVariant::fromValue(MiIdList{}) << false;
        QTest::newRow("flat fields of view") << "isFlatFieldOfView" << QVariant(true) << true;
        // The plan-view flag and the insensitive flag do not change the picture by themselves, so
        // they must not cost a repaint.
        QTest::newRow("plan view") << "is2dPlanView" << QVariant(false) << false;
        QTest::newRow("insensitive") << "insensitiveView" << QVariant(true) << false;
    }

    void settingsRequestARepaint()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, requested);
        const QVariant before = m_item->property(qPrintable(property));
        // Clears what an earlier row left behind, such as the request raised by putting its value
        // back.
        m_item->updateExecutor();
        QVERIFY(!m_item->isUpdateRequested());
        // Setting a property by name returns false if the class declares none of that name, so a
        // misspelt row fails here instead of passing unnoticed.
        QVERIFY(m_item->setProperty(qPrintable(property), value));
        QCOMPARE(m_item->isUpdateRequested(), requested);
        m_item->setProperty(qPrintable(property), before);
    }

    void equalHiddenListEmitsNothing()
    {
        QSignalSpy changed(m_item, &Scene3dVM::hiddenObjListChanged);
        m_item->setHiddenObjList({3, 4});
        m_item->setHiddenObjList({3, 4});
        QCOMPARE(changed.count(), 1);
        // Leaves the list empty for the tests that follow.
        m_item->setHiddenObjList({});
    }

    // A rubber band in progress does not repaint; what it leaves active does.
    void plainSelectionWaitsForTheActiveSet()
    {
        ExtIfBase<ExtPrState> state(masterObject(), SearchOwnOnly);
        m_item->updateExecutor();
        QVERIFY(state->select(m_cube));
        QVERIFY(state->haveSelected());
        QVERIFY(!m_item->isUpdateRequested());
        // Turns the chosen cube into an active one, the step that ends a rubber band, and this
        // time a repaint is due.
        QVERIFY(state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive));
        QVERIFY(m_item->isUpdateRequested());
        // Clears the request of the activation, so the one seen after deselecting must come from
        // the deselection.
        m_item->updateExecutor();
        state->deselect({});
        QVERIFY(m_item->isUpdateRequested());
    }

    void viewChanges_data()
    {
        QTest::addColumn<bool>("planView");
        QTest::addColumn<bool>("requested");
        // The rows depend on each other: each expects exactly one change signal, so the flag must
        // be true before the first row, and the second row sets it back.
        QTest::newRow("plan-view flag only") << false << false;
        QTest::newRow("back") << true << false;
    }

    void viewChanges()
    {
        QFETCH(bool, planView);
        QFETCH(bool, requested);
        m_item->updateExecutor();
        QSignalSpy changed(m_item, &Scene3dVM::is2dPlanViewChanged);
        view()->setIs2dPlanView(planView);
        QCOMPARE(m_item->is2dPlanView(), planView);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_item->isUpdateRequested(), requested);
    }

    void viewMoveRepaints()
    {
        m_item->updateExecutor();
        // Differs from the view set in initTestCase in the height of the eye alone, 7.5 instead of
        // 7, which is enough to count as a change.
        QVERIFY(view()->setAll(45.0, {3, -6, 7.5}, {0, 0, 0}, {0, 0, 1}, 1.5, 0.1, 100.0));
        QVERIFY(m_item->isUpdateRequested());
    }
};

// Written out instead of using the QTest macro because both settings must be in place before the
// application object and the first window exist.
int main(int argc, char **argv)
{
    // As the program runs: the render step on the GUI thread, contexts sharing their objects.
    qputenv("QSG_RENDER_LOOP", "basic");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    tst_Scene3dVM test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Scene3dVM.moc"
