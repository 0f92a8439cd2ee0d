#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrTransfer3d.h"
#include "render/CollectionContainer.h"
#include "views/Object3dActionDeleteVM.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtMath>
#include <QtTest>

namespace {

// The catalogue's generic box camera offers 16:9, 4:3, 16:10 and square resolutions.
constexpr int kBoxCameraId = 1000001;
constexpr int kFisheyeCameraId = 1000003;
const QColor kCubeColor(220, 20, 20);

bool isCubeColour(const QColor &c)
{
    return c.red() > 90 && c.red() > c.green() + 50 && c.red() > c.blue() + 50;
}

bool isBlack(const QColor &c)
{
    return c.isValid() && c.red() < 8 && c.green() < 8 && c.blue() < 8;
}

} // namespace

// The camera view under the property panel of the real main window: what the selected camera
// sees, fitted to its resolution, following the camera's changes.
class tst_CameraView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        keepGlDriverMapped();
        m_master = masterLevel(m_window);
        QVERIFY(m_master);
        m_vm = m_window->findChild<QObject *>(QStringLiteral("itemPropertyVM"));
        m_cameraView = item("cameraView");
        m_area = item("cameraViewArea");
        m_scene = item("cameraScene3dVM");
        QVERIFY(m_vm && m_cameraView && m_area && m_scene);
        // Nothing to show yet: the area stays black.
        QVERIFY(!m_cameraView->isVisible());
    }

    void cleanupTestCase()
    {
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    // The camera is placed with a click in adding mode, which selects it; a red cube stands
    // where its line of sight meets the height of the cube's middle.
    void placedCameraShowsWhatItSees()
    {
        m_camera = placeCameraWithAClick(QPoint());
        QVERIFY(m_camera > 0);
        QVERIFY(m_vm->property("displayingCameraView").toBool());
        QTRY_VERIFY(m_cameraView->isVisible());
        QVERIFY(m_scene->isVisible());
        // The camera's own body is left out of its picture.
        QCOMPARE(m_scene->property("hiddenObjList").value<QList<int>>(), QList<int>{m_camera});

        m_cube = placeCubeOnTheLineOfSight();
        QVERIFY(m_cube > 0);
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        // Narrower, so that the cube fills enough of the picture to be counted.
        QVERIFY(m_vm->setProperty("viewingAngle", 40.0));
        QTRY_VERIFY(cubePixels() > 400);
        QVERIFY(grabPanel().save(screenshotPath(QStringLiteral("camera_view_panel.png"))));
    }

    // Each change of the camera reaches the picture: turned away, the cube leaves the middle;
    // a narrower view angle shows it larger.
    void viewFollowsTheCamera_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("change");
        QTest::addColumn<bool>("cubeGrows");
        QTest::newRow("pan by 90 degrees") << "rotation" << 90.0 << false;
        QTest::newRow("pan by -90 degrees") << "rotation" << -90.0 << false;
        QTest::newRow("narrower view angle") << "viewingAngle" << -30.0 << true;
        QTest::newRow("steeper depression") << "depAngle" << 35.0 << false;
        QTest::newRow("moved sideways") << "insY" << 5.0 << false;
        QTest::newRow("higher") << "insHeight" << 4.0 << false;
    }

    void viewFollowsTheCamera()
    {
        QFETCH(QString, property);
        QFETCH(double, change);
        QFETCH(bool, cubeGrows);
        choose(m_camera);
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        const int before = cubePixels();
        const QByteArray name = property.toLatin1();
        const double old = m_vm->property(name).toDouble();
        QVERIFY(m_vm->setProperty(name, old + change));
        if (cubeGrows) {
            QTRY_VERIFY(cubePixels() > before * 3 / 2);
        } else {
            QTRY_VERIFY(!isCubeColour(viewPixel(0.5, 0.5)));
        }
        QVERIFY(m_vm->setProperty(name, old));
        QTRY_COMPARE(cubePixels(), before);
    }

    // Selecting another camera shows its picture, without its own body; selecting the first
    // one again brings the cube back.
    void viewFollowsTheSelection()
    {
        // Placed beside the first one, looking the same way: the cube is off its middle.
        const int second = placeCameraWithAClick(QPoint(0, 200));
        QVERIFY(second > 0 && second != m_camera);
        choose(second);
        QTRY_COMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), second);
        QCOMPARE(m_scene->property("hiddenObjList").value<QList<int>>(), QList<int>{second});
        QTRY_VERIFY(!isCubeColour(viewPixel(0.5, 0.5)));
        choose(m_camera);
        QTRY_COMPARE(m_scene->property("hiddenObjList").value<QList<int>>(), QList<int>{m_camera});
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        QVERIFY(ExtIfO3dMasterCreator(m_master).removeObject(second));
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    // The resolution chosen in the box reshapes the picture: 4:3 in the 16:9 area leaves black
    // bands at the sides.
    void resolutionFromTheBoxLetterboxesThePicture()
    {
        choose(m_camera);
        widenTheAreaTo320();
        QQuickItem *box = item("resolutionBox");
        QTRY_VERIFY(box->isVisible() && box->isEnabled());
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        QCOMPARE(resolution(), QSize(1280, 720));
        QTRY_VERIFY(hasSize(m_cameraView, QSizeF(318, 178)));
        box->forceActiveFocus();
        QTRY_VERIFY(box->hasActiveFocus());
        // 640 x 360, 320 x 180, then 1280 x 960.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_window, Qt::Key_Down);
        QTRY_COMPARE(resolution(), QSize(1280, 960));
        QTRY_VERIFY(hasSize(m_cameraView, QSizeF(238, 178)));
        QTRY_VERIFY(isBlack(areaPixel(0.05, 0.5)) && isBlack(areaPixel(0.95, 0.5)));
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        QVERIFY(grabPanel().save(screenshotPath(QStringLiteral("camera_view_letterboxed.png"))));
        // Each step of the box is one undo step.
        for (int i = 0; i < 3; ++i)
            QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        choose(m_camera);
        QTRY_COMPARE(resolution(), QSize(1280, 720));
        QTRY_VERIFY(hasSize(m_cameraView, QSizeF(318, 178)));
    }

    // The picture keeps the resolution's aspect inside the 16:9 area and a frame of 2 pixels.
    void pictureKeepsTheAspectOfTheResolution_data()
    {
        QTest::addColumn<QSize>("resolution");
        QTest::addColumn<QSizeF>("expected");
        QTest::addColumn<bool>("bandsAtTheSides");
        QTest::addColumn<bool>("bandsAboveAndBelow");
        QTest::newRow("16:9") << QSize(1920, 1080) << QSizeF(318, 178) << false << false;
        QTest::newRow("4:3") << QSize(640, 480) << QSizeF(238, 178) << true << false;
        QTest::newRow("square") << QSize(1000, 1000) << QSizeF(178, 178) << true << false;
        QTest::newRow("wider than 16:9") << QSize(2560, 800) << QSizeF(318, 98) << false << true;
    }

    void pictureKeepsTheAspectOfTheResolution()
    {
        QFETCH(QSize, resolution);
        QFETCH(QSizeF, expected);
        QFETCH(bool, bandsAtTheSides);
        QFETCH(bool, bandsAboveAndBelow);
        choose(m_camera);
        widenTheAreaTo320();
        QVERIFY(m_vm->setProperty("resolutionSize", resolution));
        QTRY_VERIFY(hasSize(m_cameraView, expected));
        QTRY_COMPARE(isBlack(areaPixel(0.05, 0.5)), bandsAtTheSides);
        QTRY_COMPARE(isBlack(areaPixel(0.5, 0.05)), bandsAboveAndBelow);
        QVERIFY(!isBlack(viewPixel(0.1, 0.1)));
        // The view's own size follows, so the cube stays in the middle.
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
    }

    // The picture of a camera chosen after the area changed size without a camera fits again,
    // also when its resolution equals the one shown last.
    void pictureFitsACameraChosenAfterTheAreaChanged()
    {
        choose(m_camera);
        widenTheAreaTo320();
        setResolutionIndex(3);
        QTRY_VERIFY(hasSize(m_cameraView, QSizeF(238, 178)));
        const int other = placeCameraWithAClick(QPoint(0, 200));
        QVERIFY(other > 0);
        setResolutionIndex(3);
        QCOMPARE(resolution(), QSize(1280, 960));
        QQuickItem *panel = item("layoutedItemPropertyBaseView");
        panel->setWidth(panel->width() - 40);
        QTRY_COMPARE(m_area->width(), 280.0);
        deleteActiveObjects();
        QTRY_COMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), 0);
        widenTheAreaTo320();
        choose(m_camera);
        QTRY_COMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), m_camera);
        QCOMPARE(resolution(), QSize(1280, 960));
        QTRY_VERIFY(hasSize(m_cameraView, QSizeF(238, 178)));
        setResolutionIndex(0);
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    // A 360-degree camera has no picture: the area stays black; choosing the box camera again
    // shows its picture.
    void fisheyeCameraShowsNoPicture()
    {
        const int fisheye = placeCameraWithAClick(QPoint(0, 200), kFisheyeCameraId);
        QVERIFY(fisheye > 0);
        QTRY_VERIFY(!m_vm->property("displayingCameraView").toBool());
        QVERIFY(!m_scene->isVisible());
        QTRY_VERIFY(isBlack(areaPixel(0.5, 0.5)) && isBlack(areaPixel(0.2, 0.8)));
        choose(m_camera);
        QTRY_VERIFY(m_scene->isVisible());
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        QVERIFY(ExtIfO3dMasterCreator(m_master).removeObject(fisheye));
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    // The camera-view camera stays in the picture when nothing or several objects are
    // selected, while the panel hides its groups and the colour row.
    void cameraStaysWithoutASingleSelection_data()
    {
        QTest::addColumn<bool>("both");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("camera and cube selected") << true;
    }

    void cameraStaysWithoutASingleSelection()
    {
        QFETCH(bool, both);
        choose(m_camera);
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
        ExtIfO3dMasterState state(m_master);
        state.setSelectedAndActiveToBasic();
        if (both) {
            state.selectObjects({m_camera, m_cube});
            state.activateSelected();
        }
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_vm->property("selectItemsView").toInt(), 0);
        QTRY_VERIFY(!item("colorButton")->isVisible());
        QCOMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), m_camera);
        QVERIFY(m_cameraView->isVisible());
        QTRY_VERIFY(isCubeColour(viewPixel(0.5, 0.5)));
    }

    // The camera leaves the picture only when it is deleted; undoing the deletion brings the
    // camera back, not its picture.
    void deletingTheCameraClearsTheView()
    {
        choose(m_camera);
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        deleteActiveObjects();
        QTRY_COMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), 0);
        QTRY_VERIFY(!m_cameraView->isVisible());
        QVERIFY(!m_vm->property("displayingCameraView").toBool());
        QCOMPARE(m_scene->property("hiddenObjList").value<QList<int>>(), QList<int>());
        QTRY_VERIFY(isBlack(areaPixel(0.5, 0.5)));
        QVERIFY(grabPanel().save(screenshotPath(QStringLiteral("camera_view_cleared.png"))));
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(ExtIfBase<ExtPrBundle3d>(m_master, SearchOwnOnly)->member(m_camera));
        QCOMPARE(m_vm->property("viewCameraOriginCameraMiId").toInt(), 0);
        ExtPrHistoryRequest::clearAllRecord(true);
    }

private:
    // A click in adding mode at an offset from the floor view's middle; the new camera is
    // selected and becomes the camera-view camera.
    int placeCameraWithAClick(QPoint offset, int cameraId = kBoxCameraId)
    {
        ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        const QSharedPointer<BundleExtObject> entry = catalogue->findByCameraId(cameraId);
        if (!entry)
            return 0;
        const int before = m_vm->property("viewCameraOriginCameraMiId").toInt();
        OperationModeController::instance()->setAddingLayoutableMiIdAndChangeToAddMode(entry->id());
        QQuickItem *floorView = m_window->findChild<QQuickItem *>(QStringLiteral("scene3dVM"));
        const QPoint at = floorView
                              ->mapToScene(QPointF(floorView->width() / 2, floorView->height() / 2))
                              .toPoint()
                          + offset;
        QTest::mouseMove(m_window, at + QPoint(1, 1));
        QTest::mouseMove(m_window, at);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWaitFor(
            [&] { return m_vm->property("viewCameraOriginCameraMiId").toInt() != before; });
        const int placed = m_vm->property("viewCameraOriginCameraMiId").toInt();
        return placed != before ? placed : 0;
    }

    // What the tool bar's delete command does.
    void deleteActiveObjects()
    {
        Object3dActionDeleteVM deleter;
        deleter.initializeBy(m_window->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk")));
        deleter.deleteActiveObjects();
    }

    // What choosing in the resolution box does with the current camera.
    void setResolutionIndex(int index)
    {
        QVERIFY(QMetaObject::invokeMethod(m_vm,
                                          "setModel3dObjectCurResolutionIndex",
                                          Q_ARG(int, index)));
        QVERIFY(QMetaObject::invokeMethod(m_vm, "setCurrentResolutionSize"));
    }

    int placeCubeOnTheLineOfSight()
    {
        ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        const QSharedPointer<BundleExtObject> entry = catalogue->findByDesign(
            QStringLiteral("Object::BasicCube"));
        if (!entry)
            return 0;
        // The cube stands on the floor and is one unit high: aim at half a unit.
        const QVector3D eye = m_vm->property("viewCameraPosition").value<QVector3D>();
        const double depression = qDegreesToRadians(m_vm->property("depAngle").toDouble());
        const double heading = qDegreesToRadians(m_vm->property("rotation").toDouble());
        if (depression <= 0.05)
            return 0;
        const double reach = (double(eye.z()) - 0.5) / std::tan(depression);
        QVector3D position(float(double(eye.x()) + reach * std::cos(heading)),
                           float(double(eye.y()) + reach * std::sin(heading)),
                           0.0f);
        ExtIfO3dMasterCreator creator(m_master);
        const QQuaternion rotation;
        const QSharedPointer<BundleExtObject> made = creator.makeObject(ExtPrCommon3d::TypeSolid,
                                                                        QStringLiteral(
                                                                            "Object::BasicCube"),
                                                                        QStringLiteral("Cube"),
                                                                        &position,
                                                                        &rotation);
        if (!made)
            return 0;
        ExtIfBase<ExtPrGeometries3d>(made.data(), SearchOwnOnly)->setColor(kCubeColor);
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.addObject(made);
        ExtPrHistoryRequest::recordEnd();
        ExtPrHistoryRequest::clearAllRecord(true);
        return id;
    }

    // The panel made so wide that the area inside its margins is 320 pixels.
    void widenTheAreaTo320()
    {
        QQuickItem *panel = item("layoutedItemPropertyBaseView");
        if (m_window->width() < 1400)
            m_window->resize(1400, m_window->height());
        QTRY_COMPARE(m_window->contentItem()->width(), 1400.0);
        panel->setWidth(panel->width() + 320 - m_area->width());
        QTRY_COMPARE(m_area->width(), 320.0);
        QCOMPARE(m_area->height(), 180.0);
        // All of it inside the window, so that every pixel looked at is drawn.
        QTRY_VERIFY(panel->mapToScene(QPointF(panel->width(), 0)).x() <= 1400.0);
    }

    static bool hasSize(const QQuickItem *item, QSizeF size)
    {
        return std::abs(item->width() - size.width()) < 0.01
               && std::abs(item->height() - size.height()) < 0.01;
    }

    QSize resolution() const { return m_vm->property("resolutionSize").toSize(); }

    QImage grabPanel()
    {
        QQuickItem *panel = item("layoutedItemPropertyBaseView");
        const QRectF rect = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        return m_window->grabWindow().copy(scaled(rect));
    }

    QRect scaled(const QRectF &rect) const
    {
        const qreal ratio = m_window->effectiveDevicePixelRatio();
        return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toRect();
    }

    QColor pixelOf(QQuickItem *of, double fx, double fy)
    {
        const QPointF at = of->mapToScene(QPointF(of->width() * fx, of->height() * fy));
        const qreal ratio = m_window->effectiveDevicePixelRatio();
        return m_window->grabWindow().pixelColor((at * ratio).toPoint());
    }

    QColor viewPixel(double fx, double fy) { return pixelOf(m_cameraView, fx, fy); }
    QColor areaPixel(double fx, double fy) { return pixelOf(m_area, fx, fy); }

    int cubePixels()
    {
        const QRectF rect = m_cameraView->mapRectToScene(
            QRectF(0, 0, m_cameraView->width(), m_cameraView->height()));
        const QImage image = m_window->grabWindow().copy(scaled(rect));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (isCubeColour(image.pixelColor(x, y)))
                    ++count;
            }
        }
        return count;
    }

    void choose(int id)
    {
        ExtIfO3dMasterState state(m_master);
        state.setSelectedAndActiveToBasic();
        state.selectObject(id);
        state.activateSelected();
        state.setCurrentObject(id);
        QCoreApplication::processEvents();
    }

    QQuickItem *item(const QString &name)
    {
        QQuickItem *found = findItem(m_window->contentItem(), name);
        if (!found)
            qWarning() << "no item" << name;
        return found;
    }

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    ExtObject *m_master = nullptr;
    QObject *m_vm = nullptr;
    QQuickItem *m_cameraView = nullptr;
    QQuickItem *m_area = nullptr;
    QQuickItem *m_scene = nullptr;
    int m_camera = 0;
    int m_cube = 0;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_CameraView)

#include "tst_CameraView.moc"
