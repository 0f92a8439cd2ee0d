/*
 * Checks the image size worked out for a placed camera from its catalogue model and resolution
 * index. Each row gets a new scene with three models and one camera, which is then switched to the
 * row's model and index. A case without a usable size expects QSize(), and noCamera() covers ids
 * and levels that lead to no camera.
 */
#include "app/CameraImageSize.h"

#include "LayoutScene.h"

#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"

#include <QtTest>

class tst_CameraImageSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        CollectionContainer::instance();
    }

    void sizeOfCamera_data()
    {
        QTest::addColumn<int>("catalogueId");
        QTest::addColumn<int>("resolutionIndex");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("selected resolution") << 4 << 1 << QSize(1920, 1080);
        QTest::newRow("model missing") << 99 << 0 << QSize();
        // Model 4 has two resolutions, so 1 is its last index and 7 lies beyond the end.
        QTest::newRow("resolution missing") << 4 << 7 << QSize();
        QTest::newRow("negative index") << 4 << -1 << QSize();
        // 40000x20000 comes down to 32768x16384: both sides are multiplied by 0.8192, so the 2:1
        // shape stays.
        QTest::newRow("too large is clamped") << 5 << 0 << QSize(32768, 16384);
        QTest::newRow("no pixels") << 6 << 0 << QSize();
    }

    void sizeOfCamera()
    {
        QFETCH(int, catalogueId);
        QFETCH(int, resolutionIndex);
        QFETCH(QSize, expected);
        LayoutScene scene;
        scene.addCatalogueCamera(LayoutScene::spec(4, QStringLiteral("NX-4"), 1));
        // A count of 0 keeps out the generated resolutions, so the one added below is at index 0.
        CameraSpec huge = LayoutScene::spec(5, QStringLiteral("Huge"), 1, 0);
        CameraSpec::Resolution resolution;
        resolution.isDefault = true;
        resolution.width = 40000;
        resolution.height = 20000;
        huge.addResolution(resolution);
        scene.addCatalogueCamera(huge);
        CameraSpec empty = LayoutScene::spec(6, QStringLiteral("Empty"), 1, 0);
        empty.addResolution(CameraSpec::Resolution());
        scene.addCatalogueCamera(empty);

        const LayoutScene::Obj camera
            = scene.placeCamera(QStringLiteral("Camera::Basic"), 4, 0, {0, 0, 3}, 0, 20);
        QVERIFY(camera);
        const auto info = LayoutScene::own<ExtPrCameraInfo3d>(camera.data());
        // The camera is placed with valid values first. The row's values then go straight to the
        // component, without the operator that placeCamera() uses.
        info->setCameraId(catalogueId);
        info->setResolution(resolutionIndex, 1.0f);
        QCOMPARE(cameraImageSize(scene.master.data(), camera->id()), expected);
    }

    void noCamera()
    {
        LayoutScene scene;
        const LayoutScene::Obj cube
            = scene.place(3, QStringLiteral("Object::BasicCube"), QStringLiteral("Box"), {0, 0, 0});
        QVERIFY(cube);
        // In turn: an object that is no camera, an id that names no object, and no level at all.
        QCOMPARE(cameraImageSize(scene.master.data(), cube->id()), QSize());
        QCOMPARE(cameraImageSize(scene.master.data(), 12345), QSize());
        QCOMPARE(cameraImageSize(nullptr, 1), QSize());
    }
};

QTEST_GUILESS_MAIN(tst_CameraImageSize)
#include "tst_CameraImageSize.moc"
