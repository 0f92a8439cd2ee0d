/*
 * Drives the floor map loader through whole loads on a real document and real image files, then
 * reads the results back from the plate object, the floor component and the working folder. Each
 * test builds its own scene and binds a loader to the scene's master object before it calls
 * load(). A successful load is followed by fitPlate(), which has to come second because the tests
 * check the plate's scale and origin after it. Source images and the working folder live in two
 * temporary directories, so emptying the working folder between tests leaves the sources alone.
 */
#include "DocumentFiles.h"
#include "LayoutScene.h"
#include "app/ExtIfFloorMapLoader.h"
#include "framework/MetaTypes.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace DocumentFiles;

// Floor plans loaded onto the floor plate, and loads that fail leaving everything as it was.
class tst_ExtIfFloorMapLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
        // QTemporaryDir reports a failed creation only through isValid(), so both are asked before
        // a path is handed on as the working folder.
        QVERIFY(m_working.isValid() && m_images.isValid());
        setWorkingFolderPath(m_working.path());
    }

    // Undoes the set-up in reverse: the factory with the registered designs goes first, then this
    // test's own reference to the app option object, then the builder's hold on it.
    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    // Qt Test calls this before each test function and each data row, so a floorMapImage file left
    // by one row cannot satisfy the checks of the next.
    void init() { clearWorkingFolder(); }

    void loadsPlateWithTheImageAspect()
    {
        LayoutScene scene;
        const QString png = image(QStringLiteral("wide.png"), 2000, 1000, "PNG");
        ExtIfFloorMapLoader loader;
        loader.bind(scene.master.data());
        QCOMPARE(loader.findFloorPlate(), 0);
        QVERIFY(loader.load(QUrl::fromLocalFile(png)));
        // The longer side of the image becomes 50 and the other keeps the aspect: 2000 x 1000
        // gives 50 x 25, and the tall 1000 x 2000 image below gives 25 x 50.
        loader.fitPlate();
        const int plate = loader.findFloorPlate();
        QVERIFY(plate > 0);
        BundleExtObject *object = member(scene, plate);
        QCOMPARE(LayoutScene::own<ExtPrCommon3d>(object)->name(), QStringLiteral("Floor"));
        // The texture keeps the URL of the chosen file; the copy in the working folder is a
        // separate result with a fixed base name, compared byte for byte below.
        QCOMPARE(LayoutScene::own<ExtPrGeometries3d>(object)->texture(), QUrl::fromLocalFile(png));
        QCOMPARE(LayoutScene::own<ExtPrTransfer3d>(object)->scale(), QVector3D(50, 25, 1));
        QCOMPARE(floor(scene)->floorState(), 1);
        QCOMPARE(readFile(inWorkingFolder(QStringLiteral("floorMapImage.png"))), readFile(png));

        // A tall JPEG with an upper-case suffix reuses the plate; its copy is lower case.
        const QString jpeg = image(QStringLiteral("TALL.JPG"), 1000, 2000, "JPEG");
        // A new loader knows the plate only through the document, so getting the same id back
        // shows that the plate was found there and not created twice.
        ExtIfFloorMapLoader second;
        second.bind(scene.master.data());
        QVERIFY(second.load(QUrl::fromLocalFile(jpeg)));
        second.fitPlate();
        QCOMPARE(second.findFloorPlate(), plate);
        QCOMPARE(LayoutScene::own<ExtPrTransfer3d>(object)->scale(), QVector3D(25, 50, 1));
        QVERIFY(QFile::exists(inWorkingFolder(QStringLiteral("floorMapImage.jpg"))));
        // The copy's suffix follows the image type, so a change of type has to remove the old copy
        // or two floor map images would remain.
        QVERIFY(!QFile::exists(inWorkingFolder(QStringLiteral("floorMapImage.png"))));
        const QVector3D origin = floor(scene)->originPosition();
        const QVector3D corner
            = LayoutScene::own<ExtPrGeometries3d>(object)->cornerOnCube().minimum();
        // The origin is the plate's lowest corner on the unscaled cube multiplied by the fitted
        // scale, 25 across and 50 along, with z held at 0.
        QCOMPARE(origin, QVector3D(25 * corner.x(), 50 * corner.y(), 0));
    }

    // Each row gives a file name, its content, whether the copy step is made to fail, and the
    // error code expected. Empty bytes ask the test to write a real image instead.
    void failuresLeaveEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("copyFails");
        QTest::addColumn<int>("error");
        QTest::newRow("text named png") << "notes.png" << QByteArray("just text\n") << false << 1;
        // Error 1 covers a mismatch in both directions: a png suffix on plain text in the row
        // above, and image bytes under a tif suffix here.
        QTest::newRow("image with another suffix") << "plan.tif" << pngClaiming(4, 4) << false << 1;
        QTest::newRow("zero size") << "zero.png" << pngClaiming(0, 4) << false << 1;
        // 40000 x 40000 is 1.6 billion pixels. This has its own code, 2, apart from the unreadable
        // images that give 1.
        QTest::newRow("over the pixel budget")
            << "huge.png" << pngClaiming(40000, 40000) << false << 2;
        QTest::newRow("copy fails") << "good.png" << QByteArray() << true << 4;
    }

    void failuresLeaveEverythingAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, copyFails);
        QFETCH(int, error);
        LayoutScene scene;
        const QString first = image(QStringLiteral("first.png"), 300, 200, "PNG");
        ExtIfFloorMapLoader loader;
        loader.bind(scene.master.data());
        // A good load comes first, so that there is a plate, a scale and a copied file for the
        // failing load to disturb.
        QVERIFY(loader.load(QUrl::fromLocalFile(first)));
        loader.fitPlate();
        const int plate = loader.findFloorPlate();
        BundleExtObject *object = member(scene, plate);
        const QVector3D scale = LayoutScene::own<ExtPrTransfer3d>(object)->scale();
        const QByteArray copied = readFile(inWorkingFolder(QStringLiteral("floorMapImage.png")));
        QVERIFY(!copied.isEmpty());

        const QString path = m_images.filePath(name);
        if (bytes.isEmpty())
            image(name, 500, 100, "PNG");
        else
            QVERIFY(writeFile(path, bytes));
        ExtIfFloorMapLoader failing;
        failing.bind(scene.master.data());
        if (copyFails) {
            // A full disk: the copy writes part of the file, then gives up.
            failing.setImageCopier([](const QString &) {
                writeFile(inWorkingFolder(QStringLiteral("floorMapImage.png")), "part");
                return false;
            });
        }
        // fitPlate() is not called after a failed load, so the scale compared below can only have
        // been changed by load() itself.
        QVERIFY(!failing.load(QUrl::fromLocalFile(path)));
        QCOMPARE(failing.errorCode(), error);
        QCOMPARE(failing.findFloorPlate(), plate);
        QCOMPARE(LayoutScene::own<ExtPrGeometries3d>(object)->texture(), QUrl::fromLocalFile(first));
        QCOMPARE(LayoutScene::own<ExtPrTransfer3d>(object)->scale(), scale);
        // When the copier has already overwritten this file with "part", the comparison holds only
        // if the loader puts the earlier bytes back.
        QCOMPARE(readFile(inWorkingFolder(QStringLiteral("floorMapImage.png"))), copied);
        QCOMPARE(floor(scene)->floorState(), 1);
    }

    // Without a plate, a failed load leaves the document without one.
    void failedFirstLoadCreatesNoPlate()
    {
        LayoutScene scene;
        ExtIfFloorMapLoader loader;
        loader.bind(scene.master.data());
        // This copier fails without writing anything, so the image itself is good and only the
        // copy step stops the load.
        loader.setImageCopier([](const QString &) { return false; });
        const QString png = image(QStringLiteral("plan.png"), 40, 20, "PNG");
        QVERIFY(!loader.load(QUrl::fromLocalFile(png)));
        QCOMPARE(loader.findFloorPlate(), 0);
        QCOMPARE(floor(scene)->floorState(), 0);
    }

private:
    // Writes a plain one-colour image into the source directory and returns its path. The format
    // is passed explicitly, so the suffix in the name does not choose the encoding.
    QString image(const QString &name, int width, int height, const char *format)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const QString path = m_images.filePath(name);
        picture.save(path, format);
        return path;
    }

    // Returns a borrowed pointer that does not keep the object alive; use it only while the scene
    // exists.
    static BundleExtObject *member(LayoutScene &scene, int id)
    {
        return ExtIfBase<ExtPrBundle3d>(scene.master.data(), SearchOwnOnly)->member(id).data();
    }

    static ExtPrFloor *floor(LayoutScene &scene)
    {
        return ExtIfBase<ExtPrFloor>(scene.master.data(), 0).component();
    }

    QSharedPointer<ExtObject> m_appOption;
    QTemporaryDir m_working;
    QTemporaryDir m_images;
};

int main(int argc, char *argv[])
{
    // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be
    // set before that. With "offscreen" the test runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    tst_ExtIfFloorMapLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ExtIfFloorMapLoader.moc"
