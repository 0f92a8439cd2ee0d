#include "DocumentFiles.h"
#include "LayoutScene.h"

#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QDomDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <limits>

using namespace DocumentFiles;

class tst_LayoutDocumentWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_documents;
    QSharedPointer<TrunkExtObject> m_appOption;

    // Every design, cameras of three catalogue models (two of one model), a floor plate with
    // its image and document settings away from their defaults.
    static void fill(LayoutScene &scene)
    {
        scene.addCatalogueCamera(LayoutScene::spec(7, QStringLiteral("Box 7"), 0, 3));
        scene.addCatalogueCamera(LayoutScene::spec(12, QStringLiteral("Dome 12"), 2, 2));
        scene.addCatalogueCamera(
            LayoutScene::spec(1000003, QStringLiteral("Other-360° View"), 3, 1));

        const auto coefficient = LayoutScene::own<ExtPrCoefficient>(scene.document.data());
        coefficient->setUnitIndex(1);
        coefficient->setCoefficient(8.125);
        const auto floor = LayoutScene::own<ExtPrFloor>(scene.document.data());
        floor->setFloorState(2);
        floor->setOriginPosition(QVector3D(-25, -12.5f, 0));
        floor->setWallHeight(2.7f);
        floor->setWallThickness(0.15f);
        floor->setWallColor(QColor(10, 20, 30, 200));
        floor->setCameraHeight(3.1f);
        floor->setExportCameraName(false);
        floor->setExportModelName(true);
        floor->setCameraSizePercent(150);

        QVERIFY(copyFloorPlanImage(
            writePng(QDir::temp().filePath(QStringLiteral("plan.PNG")), 40, 20, qRgb(200, 100, 50))));
        const LayoutScene::Obj plate = scene.place(1,
                                                   QStringLiteral("Object::BasicPlate"),
                                                   QStringLiteral("Floor"),
                                                   QVector3D(0, 0, 0));
        QVERIFY(plate);
        QVERIFY(LayoutScene::own<ExtPrGeometries3d>(plate.data())->setValueText(3, "plan.PNG"));
        LayoutScene::own<ExtPrTransfer3d>(plate.data())->setValueText(2, "50,25,1");

        const char *designs[] = {"Object::BasicCube",
                                 "Object::BasicSphere",
                                 "Object::BasicPot",
                                 "Object::BasicCylinder",
                                 "Object::CarBasic",
                                 "Object::CarTruck",
                                 "Object::HumanBasic",
                                 "Object::HumanWoman",
                                 "Object::HumanBoy"};
        int i = 0;
        for (const char *design : designs) {
            const QString name = QString::fromLatin1(design);
            const int kind = name.contains(QLatin1String("Human")) ? 2 : 3;
            const LayoutScene::Obj o = scene.place(kind,
                                                   name,
                                                   QStringLiteral("Object"),
                                                   QVector3D(1.5f * i, -2.25f, 0),
                                                   15.0f * i);
            QVERIFY(o);
            if (i % 2)
                LayoutScene::own<ExtPrGeometries3d>(o.data())->setColor(QColor(255, 0, 0));
            LayoutScene::own<ExtPrTransfer3d>(o.data())->setValueText(2, "1.5,0.75,2");
            ++i;
        }
        // A name that the XML must escape, with letters beyond ASCII.
        QVERIFY(scene.place(3,
                            QStringLiteral("Object::BasicCube"),
                            QStringLiteral("T\u00fcr <3> & \"Zaun\" ]]>"),
                            QVector3D(9, 9, 0)));
        QVERIFY(scene.placeCamera("Camera::Basic", 7, 2, QVector3D(3, 4, 2.8f), 30, 20));
        QVERIFY(scene.placeCamera("Camera::Dome", 12, 1, QVector3D(-3, 4, 3), -120, 45));
        QVERIFY(scene.placeCamera("Camera::Cylinder", 7, 0, QVector3D(6, -1, 2.5f), 170, 10));
        QVERIFY(scene.placeCamera("Camera::Fisheye", 1000003, 0, QVector3D(0, 0, 3), 0, 90));
    }

    QString documentPath(const QString &name) const { return m_documents.filePath(name); }

    static bool open(const QString &path, LayoutScene &scene, LayoutDocumentReader &reader)
    {
        return unpack(path) && reader.load(inWorkingFolder(QStringLiteral("layout.xml")))
               && reader.apply(scene.master.data());
    }

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
        QVERIFY(m_folder.isValid());
        setWorkingFolderPath(m_folder.path());
    }

    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    void init()
    {
        clearWorkingFolder();
        setWorkingFolderPath(m_folder.path());
    }

    void roundTripKeepsEveryValue()
    {
        LayoutScene original;
        fill(original);
        QCOMPARE(original.objectCount(), 15);
        const QString path = documentPath(QStringLiteral("round.nax"));
        QVERIFY(saveLayoutDocumentFile(path, original.master.data()));
        const QByteArray firstXml = readFile(inWorkingFolder(QStringLiteral("layout.xml")));

        QString output;
        QVERIFY2(runTool(QStringLiteral("xmllint"),
                         {QStringLiteral("--noout"), inWorkingFolder(QStringLiteral("layout.xml"))},
                         &output),
                 qPrintable(output));
        QVERIFY2(runTool(QStringLiteral("unzip"), {QStringLiteral("-t"), path}, &output),
                 qPrintable(output));
        QVERIFY2(runTool(QStringLiteral("python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import sys, zipfile\n"
                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                         "assert z.testzip() is None\n"
                                         "print(' '.join(sorted(z.namelist())))\n"),
                          path},
                         &output),
                 qPrintable(output));
        QCOMPARE(output.trimmed(), QStringLiteral("floorMapImage.png layout.xml"));

        LayoutScene reopened;
        LayoutDocumentReader reader;
        QVERIFY(open(path, reopened, reader));
        // The plate's texture is the image's name in the archive.
        const QStringList expected = original.text()
                                         .replace(QLatin1String("|plan.PNG "),
                                                  QLatin1String("|floorMapImage.png "))
                                         .split('\n');
        const QStringList actual = reopened.text().split('\n');
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i)
            QCOMPARE(actual.at(i), expected.at(i));

        // Written again, "layout.xml" is the same to the byte.
        QVERIFY(saveLayoutDocumentFile(documentPath(QStringLiteral("again.nax")),
                                       reopened.master.data()));
        QCOMPARE(readFile(inWorkingFolder(QStringLiteral("layout.xml"))), firstXml);
    }

    void layoutXmlFormat()
    {
        LayoutScene scene;
        fill(scene);
        QDomDocument doc;
        QVERIFY(buildLayoutDom(scene.master.data(), doc));
        QVERIFY(writeLayoutXml(QStringLiteral("layout.xml"), doc));
        const QByteArray bytes = readFile(inWorkingFolder(QStringLiteral("layout.xml")));
        QVERIFY(
            bytes.startsWith("<?xml version=\"1.0\"?>\n<layout version=\"1.1\">\n  <document>\n"));

        const QDomElement root = doc.documentElement();
        QStringList children;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName();
        QCOMPARE(children, (QStringList{"document", "cameralist", "itemlist"}));

        const QDomElement document = root.firstChildElement("document");
        QStringList settings;
        for (QDomElement e = document.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            settings << e.tagName() + '=' + e.text();
        QCOMPARE(settings,
                 (QStringList{"worldcoordinate=8.125",
                              "unitsystem=1",
                              "floorstate=2",
                              "originposition=-25-12.50",
                              "wallheight=2.7",
                              "wallthickness=0.15",
                              "wallcolor=#c80a141e",
                              "cameraheight=3.1",
                              "exportcameraname=false",
                              "exportmodelname=true",
                              "camerasizepercent=150"}));
        const QDomElement origin = document.firstChildElement("originposition");
        QCOMPARE(origin.firstChildElement("x").text(), QStringLiteral("-25"));
        QCOMPARE(origin.firstChildElement("y").text(), QStringLiteral("-12.5"));
        QCOMPARE(origin.firstChildElement("z").text(), QStringLiteral("0"));

        // One camera entry per placed camera, in item order.
        QStringList cameraIds;
        const QDomElement cameraList = root.firstChildElement("cameralist");
        QVERIFY(!cameraList.hasAttributes());
        for (QDomElement e = cameraList.firstChildElement("camera"); !e.isNull();
             e = e.nextSiblingElement("camera"))
            cameraIds << e.firstChildElement("id").text();
        QCOMPARE(cameraIds, (QStringList{"7", "12", "7", "1000003"}));

        QStringList itemEnds;
        QString plateTexture;
        QString redColour;
        for (QDomElement item = root.firstChildElement("itemlist").firstChildElement("item");
             !item.isNull();
             item = item.nextSiblingElement("item")) {
            itemEnds << item.lastChildElement().tagName();
            if (item.firstChildElement("type").text() == "1")
                plateTexture = item.firstChildElement("texture").text();
            if (item.firstChildElement("objecttype").text() == "Object::BasicSphere")
                redColour = item.firstChildElement("color").text();
        }
        QCOMPARE(itemEnds.count("camerainfo"), 4);
        QCOMPARE(itemEnds.count("rotation"), 11);
        QCOMPARE(plateTexture, QStringLiteral("floorMapImage.png"));
        QCOMPARE(redColour, QStringLiteral("#ffff0000"));
    }

    void layoutXmlIsTheDomsOwnSerialisation()
    {
        LayoutScene scene;
        fill(scene);
        QVERIFY(scene.place(3,
                            QStringLiteral("Object::BasicCube"),
                            QStringLiteral("cr\rlf\n tab\t ]]> ]> <&>"),
                            QVector3D()));
        QDomDocument doc;
        QVERIFY(buildLayoutDom(scene.master.data(), doc));
        QByteArray own;
        QTextStream stream(&own);
        stream.setCodec("UTF-8");
        doc.save(stream, 2, QDomNode::EncodingFromDocument);
        stream.flush();
        QCOMPARE(layoutXmlBytes(doc), own);
    }

    // The save writes "layout.xml" without building a DOM; it must give the DOM's bytes.
    void savedBytesAreTheDomsSerialisation_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::newRow("empty layout") << "empty";
        QTest::newRow("every design, cameras and a floor plan") << "full";
        QTest::newRow("names to escape and to filter") << "names";
        QTest::newRow("plate without image") << "plate";
    }

    void savedBytesAreTheDomsSerialisation()
    {
        QFETCH(QString, scene);
        LayoutScene layout;
        if (scene == "full" || scene == "names")
            fill(layout);
        if (scene == "names") {
            QVERIFY(layout.place(3,
                                 QStringLiteral("Object::BasicCube"),
                                 QStringLiteral("cr\rlf\n tab\t ]]> ]> <&> ") + QChar(1)
                                     + QChar(0xFFFE) + QStringLiteral("\U0001F600 "),
                                 QVector3D()));
            QVERIFY(layout.place(3, QStringLiteral("Object::BasicCube"), QString(), QVector3D()));
        }
        if (scene == "plate")
            QVERIFY(layout.place(1, "Object::BasicPlate", "Floor", QVector3D()));

        QVERIFY(saveLayoutDocumentFile(documentPath(QStringLiteral("bytes.nax")),
                                       layout.master.data()));
        QDomDocument doc;
        QVERIFY(buildLayoutDom(layout.master.data(), doc));
        QCOMPARE(readFile(inWorkingFolder(QStringLiteral("layout.xml"))), layoutXmlBytes(doc));
    }

    void emptyDocument()
    {
        LayoutScene scene;
        const QString path = documentPath(QStringLiteral("empty.nax"));
        QVERIFY(saveLayoutDocumentFile(path, scene.master.data()));
        QDomDocument doc;
        QVERIFY(doc.setContent(readFile(inWorkingFolder(QStringLiteral("layout.xml")))));
        const QDomElement root = doc.documentElement();
        QCOMPARE(root.firstChildElement("document").childNodes().size(), 11);
        QVERIFY(root.firstChildElement("cameralist").firstChild().isNull());
        QVERIFY(!root.firstChildElement("itemlist").isNull());
        QVERIFY(root.firstChildElement("itemlist").firstChild().isNull());

        QString output;
        QVERIFY2(runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), path}, &output),
                 qPrintable(output));
        QCOMPARE(output.trimmed(), QStringLiteral("layout.xml"));

        LayoutScene reopened;
        LayoutDocumentReader reader;
        QVERIFY(open(path, reopened, reader));
        QCOMPARE(reopened.text(), scene.text());
    }

    void namesWithCharactersXmlCannotHoldReopen()
    {
        LayoutScene scene;
        const QString name = QStringLiteral("a") + QChar(1) + QStringLiteral("b\tc\nd")
                             + QChar(0xFFFE) + QStringLiteral("\U0001F600");
        QVERIFY(scene.place(3, QStringLiteral("Object::BasicCube"), name, QVector3D()));
        const QString path = documentPath(QStringLiteral("names.nax"));
        QVERIFY(saveLayoutDocumentFile(path, scene.master.data()));
        QString output;
        QVERIFY2(runTool(QStringLiteral("xmllint"),
                         {QStringLiteral("--noout"), inWorkingFolder(QStringLiteral("layout.xml"))},
                         &output),
                 qPrintable(output));

        LayoutScene reopened;
        LayoutDocumentReader reader;
        QVERIFY2(open(path, reopened, reader), qPrintable(reader.errorTag()));
        QCOMPARE(LayoutScene::own<ExtPrCommon3d>(
                     LayoutScene::own<ExtPrBundle3d>(reopened.master.data())->members().at(0).data())
                     ->name(),
                 QStringLiteral("ab\tc\nd\U0001F600"));
    }

    void plateWithoutImageReopens()
    {
        LayoutScene scene;
        QVERIFY(scene.place(1,
                            QStringLiteral("Object::BasicPlate"),
                            QStringLiteral("Floor"),
                            QVector3D(0, 0, 0)));
        const QString path = documentPath(QStringLiteral("plate.nax"));
        QVERIFY(saveLayoutDocumentFile(path, scene.master.data()));
        QDomDocument doc;
        QVERIFY(doc.setContent(readFile(inWorkingFolder(QStringLiteral("layout.xml")))));
        QCOMPARE(doc.documentElement()
                     .firstChildElement("itemlist")
                     .firstChildElement("item")
                     .firstChildElement("texture")
                     .text(),
                 QString());

        LayoutScene reopened;
        LayoutDocumentReader reader;
        QVERIFY2(open(path, reopened, reader), qPrintable(reader.errorTag()));
        QCOMPARE(reopened.text(), scene.text());
    }

    void nothingIsWrittenThroughALink()
    {
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim.xml"));
        QVERIFY(writeFile(victim, "keep"));
        QVERIFY(QFile::link(victim, inWorkingFolder("layout.xml")));
        const QString plan
            = writePng(m_documents.filePath(QStringLiteral("linked.png")), 4, 4, qRgb(1, 1, 1));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("image.png")),
                            inWorkingFolder("floorMapImage.png")));

        LayoutScene scene;
        QDomDocument doc;
        QVERIFY(buildLayoutDom(scene.master.data(), doc));
        QVERIFY(writeLayoutXml(QStringLiteral("layout.xml"), doc));
        QVERIFY(copyFloorPlanImage(plan));
        QCOMPARE(readFile(victim), QByteArray("keep"));
        QVERIFY(!QFile::exists(outside.filePath(QStringLiteral("image.png"))));
        QVERIFY(!QFileInfo(inWorkingFolder("layout.xml")).isSymLink());
        QVERIFY(!QFileInfo(inWorkingFolder("floorMapImage.png")).isSymLink());
    }

    void floorPlanImagesKeepExactlyOne()
    {
        writePng(inWorkingFolder(QStringLiteral("floorMapImage.JPG")), 4, 4, qRgb(1, 2, 3));
        writePng(inWorkingFolder(QStringLiteral("floorMapImage.gif")), 4, 4, qRgb(1, 2, 3));
        const QString plan
            = writePng(m_documents.filePath(QStringLiteral("Plan.Png")), 8, 4, qRgb(9, 9, 9));
        QVERIFY(copyFloorPlanImage(plan));
        QStringList files = QDir(workingFolderPath()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, (QStringList{"Plan.Png", "floorMapImage.png"}));
        QVERIFY(QFileInfo(inWorkingFolder("floorMapImage.png")).permissions()
                & QFileDevice::WriteOwner);

        QVERIFY(!copyFloorPlanImage(m_documents.filePath(QStringLiteral("absent.png"))));
        QVERIFY(writeFile(m_documents.filePath(QStringLiteral("plan.tiff")), "not one of ours"));
        QVERIFY(!copyFloorPlanImage(m_documents.filePath(QStringLiteral("plan.tiff"))));
    }

    void refusedSavesKeepThePreviousDocument_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("camera without catalogue item") << "catalogue";
        QTest::newRow("plate whose image is gone") << "image";
        QTest::newRow("no working folder") << "folder";
        QTest::newRow("no document settings above the objects") << "levels";
    }

    void refusedSavesKeepThePreviousDocument()
    {
        QFETCH(QString, fault);
        const QString path = documentPath(QStringLiteral("previous.nax"));
        QVERIFY(writeFile(path, "the previous document"));

        LayoutScene scene;
        scene.addCatalogueCamera(LayoutScene::spec(7, QStringLiteral("Box 7"), 0));
        const LayoutScene::Obj camera = scene.placeCamera("Camera::Basic", 7, 0, QVector3D(), 0, 0);
        QVERIFY(camera);
        if (fault == "catalogue") {
            LayoutScene::own<ExtPrCameraInfo3d>(camera.data())->setCameraId(99);
        } else if (fault == "image") {
            QVERIFY(copyFloorPlanImage(
                writePng(m_documents.filePath(QStringLiteral("plan.png")), 8, 8, qRgb(1, 1, 1))));
            const LayoutScene::Obj plate
                = scene.place(1, "Object::BasicPlate", "Floor", QVector3D());
            QVERIFY(LayoutScene::own<ExtPrGeometries3d>(plate.data())->setValueText(3, "plan.png"));
            QVERIFY(QFile::remove(inWorkingFolder("floorMapImage.png")));
        } else if (fault == "folder") {
            setWorkingFolderPath(m_folder.filePath(QStringLiteral("gone")));
        }
        // A master level without the document level above it cannot give the settings.
        const QSharedPointer<TrunkExtObject> lone = ExtObjectBuilder::createExtObjForObject3dMaster(
            {});
        ExtObject *saved = fault == "levels" ? lone.data() : scene.master.data();

        QVERIFY(!saveLayoutDocumentFile(path, saved));
        QCOMPARE(readFile(path), QByteArray("the previous document"));
        QCOMPARE(QDir(m_documents.path()).entryList({"previous.nax*"}, QDir::Files | QDir::Hidden),
                 QStringList{"previous.nax"});
    }
};

QTEST_GUILESS_MAIN(tst_LayoutDocumentWriter)
#include "tst_LayoutDocumentWriter.moc"
