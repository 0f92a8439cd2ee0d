#include "DocumentFiles.h"
#include "LayoutScene.h"

#include "app/LayoutDocumentReader.h"
#include "app/LayoutDocumentWriter.h"
#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace DocumentFiles;
using Mutation = std::function<void(QDomDocument &)>;
Q_DECLARE_METATYPE(Mutation)

namespace {

QDomElement layoutOf(QDomDocument &doc)
{
    return doc.documentElement();
}

QDomElement documentOf(QDomDocument &doc)
{
    return layoutOf(doc).firstChildElement("document");
}

// The n-th item of the item list.
QDomElement itemOf(QDomDocument &doc, int n)
{
    QDomElement item = layoutOf(doc).firstChildElement("itemlist").firstChildElement("item");
    for (int i = 0; i < n; ++i)
        item = item.nextSiblingElement("item");
    return item;
}

void removeChild(QDomElement parent, const QString &name)
{
    parent.removeChild(parent.firstChildElement(name));
}

void setText(QDomElement parent, const QString &name, const QString &text)
{
    QDomElement element = parent.firstChildElement(name);
    while (element.hasChildNodes())
        element.removeChild(element.firstChild());
    element.appendChild(element.ownerDocument().createTextNode(text));
}

Mutation none()
{
    return [](QDomDocument &) {};
}

// The cube and the camera repeated until the list holds count items, the plate last.
void lengthenItemList(QDomDocument &doc, int count)
{
    QDomElement list = layoutOf(doc).firstChildElement("itemlist");
    const QDomElement cube = itemOf(doc, 0);
    const QDomElement camera = itemOf(doc, 1);
    const QDomElement plate = itemOf(doc, 2);
    for (int i = 3; i < count; ++i)
        list.insertBefore((i % 2 ? camera : cube).cloneNode(true), plate);
}

} // namespace

class tst_LayoutDocumentReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QSharedPointer<TrunkExtObject> m_appOption;
    QString m_base;

    // A cube (item 0), a camera of catalogue model 7 (item 1) and a floor plate with its
    // image (item 2).
    QString baseDocument()
    {
        LayoutScene scene;
        scene.addCatalogueCamera(LayoutScene::spec(7, QStringLiteral("Box 7"), 0, 3));
        scene.place(3, "Object::BasicCube", "Object", QVector3D(1, 2, 0));
        scene.placeCamera("Camera::Basic", 7, 1, QVector3D(3, 4, 2.8f), 30, 20);
        writePng(inWorkingFolder("plan.png"), 8, 4, qRgb(3, 4, 5));
        copyFloorPlanImage(inWorkingFolder("plan.png"));
        const LayoutScene::Obj plate = scene.place(1, "Object::BasicPlate", "Floor", QVector3D());
        LayoutScene::own<ExtPrGeometries3d>(plate.data())->setValueText(3, "plan.png");
        QDomDocument doc;
        buildLayoutDom(scene.master.data(), doc);
        return doc.toString(2);
    }

    bool writeDocument(const Mutation &mutation)
    {
        QDomDocument doc;
        if (!doc.setContent(m_base))
            return false;
        mutation(doc);
        return writeFile(inWorkingFolder("layout.xml"), doc.toByteArray(2));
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
        m_base = baseDocument();
        QVERIFY(m_base.contains("camerainfo"));
    }

    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    void load_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("errorTag");
        QTest::addColumn<int>("unsupported");

        const auto version = [](const QString &text) -> Mutation {
            return [text](QDomDocument &doc) { layoutOf(doc).setAttribute("version", text); };
        };

        QTest::newRow("as written") << none() << true << "" << 0;
        QTest::newRow("no layout element")
            << Mutation([](QDomDocument &doc) { layoutOf(doc).setTagName("plan"); }) << false
            << "layout" << 0;
        QTest::newRow("two layout elements") << Mutation([](QDomDocument &doc) {
            documentOf(doc).appendChild(doc.createElement("layout"));
        }) << false << "layout" << 0;
        QTest::newRow("no attribute")
            << Mutation([](QDomDocument &doc) { layoutOf(doc).removeAttribute("version"); })
            << false << "layout" << 0;
        QTest::newRow("other attribute only") << Mutation([](QDomDocument &doc) {
            layoutOf(doc).removeAttribute("version");
            layoutOf(doc).setAttribute("format", "1.1");
        }) << false << "layout" << 0;
        QTest::newRow("version abc") << version("abc") << false << "layout" << 0;
        QTest::newRow("version 0.9") << version("0.9") << false << "layout" << 0;
        QTest::newRow("version 1") << version("1") << false << "layout" << 0;
        QTest::newRow("version 1.2") << version("1.2") << false << "" << 1;
        QTest::newRow("version 2.0") << version("2.0") << false << "" << 1;
        QTest::newRow("version 1.01") << version("1.01") << true << "" << 0;

        QTest::newRow("1.1 without wallcolor")
            << Mutation([](QDomDocument &doc) { removeChild(documentOf(doc), "wallcolor"); })
            << false << "wallcolor" << 0;
        QTest::newRow("1.0 without the newer settings") << Mutation([](QDomDocument &doc) {
            layoutOf(doc).setAttribute("version", "1.0");
            for (const char *name : {"wallheight",
                                     "wallthickness",
                                     "wallcolor",
                                     "cameraheight",
                                     "exportcameraname",
                                     "exportmodelname",
                                     "camerasizepercent"})
                removeChild(documentOf(doc), name);
        }) << true << "" << 0;
        QTest::newRow("1.0 without floorstate") << Mutation([](QDomDocument &doc) {
            layoutOf(doc).setAttribute("version", "1.0");
            removeChild(documentOf(doc), "floorstate");
        }) << false << "floorstate" << 0;
        QTest::newRow("no document")
            << Mutation([](QDomDocument &doc) { layoutOf(doc).removeChild(documentOf(doc)); })
            << false << "document" << 0;
        QTest::newRow("no itemlist") << Mutation([](QDomDocument &doc) {
            layoutOf(doc).removeChild(layoutOf(doc).firstChildElement("itemlist"));
        }) << false << "itemlist" << 0;
        QTest::newRow("origin without z") << Mutation([](QDomDocument &doc) {
            removeChild(documentOf(doc).firstChildElement("originposition"), "z");
        }) << false << "z" << 0;
        QTest::newRow("translate without z") << Mutation([](QDomDocument &doc) {
            removeChild(itemOf(doc, 0).firstChildElement("translate"), "z");
        }) << false << "z" << 0;
        QTest::newRow("rotation without scalar") << Mutation([](QDomDocument &doc) {
            removeChild(itemOf(doc, 1).firstChildElement("rotation"), "scalar");
        }) << false << "scalar" << 0;
        QTest::newRow("item without name")
            << Mutation([](QDomDocument &doc) { removeChild(itemOf(doc, 0), "name"); }) << false
            << "name" << 0;
        QTest::newRow("camera without closeupdistance") << Mutation([](QDomDocument &doc) {
            removeChild(itemOf(doc, 1).firstChildElement("camerainfo"), "closeupdistance");
        }) << false << "closeupdistance" << 0;
        QTest::newRow("type no number")
            << Mutation([](QDomDocument &doc) { setText(itemOf(doc, 0), "type", "three"); })
            << false << "type" << 0;
        QTest::newRow("wall height no number")
            << Mutation([](QDomDocument &doc) { setText(documentOf(doc), "wallheight", "tall"); })
            << false << "wallheight" << 0;
        QTest::newRow("wall height nan")
            << Mutation([](QDomDocument &doc) { setText(documentOf(doc), "wallheight", "nan"); })
            << false << "wallheight" << 0;
        QTest::newRow("coefficient infinite") << Mutation([](QDomDocument &doc) {
            setText(documentOf(doc), "worldcoordinate", "inf");
        }) << false << "worldcoordinate" << 0;
        QTest::newRow("coefficient beyond double") << Mutation([](QDomDocument &doc) {
            setText(documentOf(doc), "worldcoordinate", "1e999");
        }) << false << "worldcoordinate" << 0;
        QTest::newRow("component infinite") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 0).firstChildElement("scale"), "x", "-inf");
        }) << false << "x" << 0;
        QTest::newRow("bool in capitals") << Mutation([](QDomDocument &doc) {
            setText(documentOf(doc), "exportcameraname", "TRUE");
        }) << true << "" << 0;
        QTest::newRow("bool no word") << Mutation(
            [](QDomDocument &doc) { setText(documentOf(doc), "exportmodelname", "yes"); })
                                      << false << "exportmodelname" << 0;
        QTest::newRow("texture of an absent file") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 2), "texture", "floorMapImage.jpg");
        }) << false << "texture" << 0;
        QTest::newRow("texture reaching out") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 2), "texture", "../plan.png");
        }) << false << "texture" << 0;
        QTest::newRow("texture suffix in capitals") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 2), "texture", "floorMapImage.PNG");
        }) << true << "" << 0;
        QTest::newRow("cube as camera")
            << Mutation([](QDomDocument &doc) { setText(itemOf(doc, 0), "type", "0"); }) << false
            << "type" << 0;
        QTest::newRow("camera as solid")
            << Mutation([](QDomDocument &doc) { setText(itemOf(doc, 1), "type", "3"); }) << false
            << "type" << 0;
        QTest::newRow("cube as floor plate")
            << Mutation([](QDomDocument &doc) { setText(itemOf(doc, 0), "type", "1"); }) << false
            << "type" << 0;
        QTest::newRow("second floor plate") << Mutation([](QDomDocument &doc) {
            const QDomElement plate = itemOf(doc, 2);
            plate.parentNode().appendChild(plate.cloneNode(true));
        }) << false << "type" << 0;
        QTest::newRow("unknown design") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 0), "objecttype", "Object::Teapot");
        }) << false << "objecttype" << 0;
        QTest::newRow("extra elements ignored") << Mutation([](QDomDocument &doc) {
            itemOf(doc, 0).appendChild(doc.createElement("colour"));
            documentOf(doc).appendChild(doc.createElement("weather"));
            layoutOf(doc).appendChild(doc.createElement("notes"));
            layoutOf(doc).setAttribute("author", "someone");
        }) << true << "" << 0;
        QTest::newRow("children in another order") << Mutation([](QDomDocument &doc) {
            QDomElement item = itemOf(doc, 1);
            item.insertBefore(item.firstChildElement("camerainfo"), item.firstChild());
            QDomElement document = documentOf(doc);
            document.appendChild(document.firstChildElement("worldcoordinate"));
        }) << true << "" << 0;
        // Without namespace processing a prefix is part of the name, and needs no declaration.
        QTest::newRow("prefixed root")
            << Mutation([](QDomDocument &doc) { layoutOf(doc).setTagName("x:layout"); }) << false
            << "layout" << 0;
        QTest::newRow("too many catalogue entries") << Mutation([](QDomDocument &doc) {
            QDomElement list = layoutOf(doc).firstChildElement("cameralist");
            const QDomElement entry = list.firstChildElement("camera");
            for (int i = 0; i < LayoutDocumentReader::kMaxCatalogueItems; ++i) {
                QDomElement copy = entry.cloneNode(true).toElement();
                setText(copy, "id", QString::number(100 + i));
                list.appendChild(copy);
            }
        }) << false << "cameralist" << 0;
    }

    void load()
    {
        QFETCH(Mutation, mutation);
        QFETCH(bool, loaded);
        QFETCH(QString, errorTag);
        QFETCH(int, unsupported);

        QVERIFY(writeDocument(mutation));
        LayoutDocumentReader reader;
        QCOMPARE(reader.load(inWorkingFolder("layout.xml")), loaded);
        QCOMPARE(reader.errorTag(), errorTag);
        QCOMPARE(reader.isUnsupportedVersion(), unsupported);
    }

    void loadFailsWithoutErrorTagForUnreadableFiles()
    {
        LayoutDocumentReader reader;
        QVERIFY(!reader.load(inWorkingFolder("absent.xml")));
        QCOMPARE(reader.errorTag(), QString());
        QVERIFY(writeFile(inWorkingFolder("layout.xml"), "<layout version=\"1.1\"><document>"));
        QVERIFY(!reader.load(inWorkingFolder("layout.xml")));
        QCOMPARE(reader.errorTag(), QString());
        QCOMPARE(reader.isUnsupportedVersion(), 0);
    }

    // An element's text is all the text below it, as a DOM gives it; runs of blanks between
    // markup are no text.
    void textsAreReadWhole_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("name");
        QTest::newRow("CDATA keeps markup") << "<name><![CDATA[a<b>&]]></name>"
                                            << "a<b>&";
        QTest::newRow("comment inside") << "<name>Ob<!-- note -->ject</name>"
                                        << "Object";
        QTest::newRow("references") << "<name>&lt;&#x41;&amp;</name>"
                                    << "<A&";
        QTest::newRow("nested element") << "<name>Ob<i>je</i>ct</name>"
                                        << "Object";
        QTest::newRow("blanks around words kept") << "<name> Ob ject </name>"
                                                  << " Ob ject ";
        // Outside input may nest as deep as it likes; the text is still collected.
        QTest::newRow("deeply nested")
            << QStringLiteral("<name>Ob") + QStringLiteral("<i>").repeated(200000) + "je"
                   + QStringLiteral("</i>").repeated(200000) + "ct</name>"
            << "Object";
        QTest::newRow("blank run beside markup dropped")
            << "<name>  <!--x-->Object<?pi x?>&#32;</name>"
            << "Object";
    }

    void textsAreReadWhole()
    {
        QFETCH(QString, element);
        QFETCH(QString, name);
        QString document = m_base;
        const QString written = QStringLiteral("<name>Object</name>");
        QCOMPARE(document.count(written), 1);
        QVERIFY(
            writeFile(inWorkingFolder("layout.xml"), document.replace(written, element).toUtf8()));
        LayoutDocumentReader reader;
        QVERIFY2(reader.load(inWorkingFolder("layout.xml")), qPrintable(reader.errorTag()));
        LayoutScene scene;
        QVERIFY(reader.apply(scene.master.data()));
        const auto items = LayoutScene::own<ExtPrBundle3d>(scene.master.data())->members();
        QVERIFY(!items.isEmpty());
        QCOMPARE(LayoutScene::own<ExtPrCommon3d>(items.at(0).data())->name(), name);
    }

    void applyOldAndReorderedDocuments_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<QString>("wallColour");
        QTest::newRow("1.1") << none() << "#ff000000";
        QTest::newRow("1.0 leaves the newer settings") << Mutation([](QDomDocument &doc) {
            layoutOf(doc).setAttribute("version", "1.0");
            for (const char *name : {"wallheight",
                                     "wallthickness",
                                     "wallcolor",
                                     "cameraheight",
                                     "exportcameraname",
                                     "exportmodelname",
                                     "camerasizepercent"})
                removeChild(documentOf(doc), name);
        }) << "#ff123456";
    }

    void applyOldAndReorderedDocuments()
    {
        QFETCH(Mutation, mutation);
        QFETCH(QString, wallColour);
        QVERIFY(writeDocument(mutation));
        LayoutDocumentReader reader;
        QVERIFY(reader.load(inWorkingFolder("layout.xml")));
        LayoutScene scene;
        LayoutScene::own<ExtPrFloor>(scene.document.data())->setWallColor(QColor("#123456"));
        QVERIFY(reader.apply(scene.master.data()));
        QCOMPARE(scene.objectCount(), 3);
        QCOMPARE(LayoutScene::own<ExtPrFloor>(scene.document.data())
                     ->wallColor()
                     .name(QColor::HexArgb),
                 wallColour);
    }

    // A long list is read in groups on several threads: the result, the error tag of the first
    // fault in document order and the values applied must be those of one reader.
    void longListsReadAsOneReaderReadsThem_data()
    {
        QTest::addColumn<QList<int>>("faultyItems");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<QString>("errorTag");

        const int group = LayoutDocumentReader::kInstancesPerGroup;
        QTest::newRow("as written") << QList<int>() << QStringList() << "";
        QTest::newRow("first item") << QList<int>{0} << QStringList{"type"} << "type";
        QTest::newRow("last item") << QList<int>{4 * group} << QStringList{"name"} << "name";
        QTest::newRow("earlier group wins")
            << QList<int>{group + 1, 3 * group} << QStringList{"scale", "type"} << "scale";
        QTest::newRow("earlier group wins, other way")
            << QList<int>{group + 1, 3 * group} << QStringList{"type", "scale"} << "type";
        QTest::newRow("same group")
            << QList<int>{2 * group + 3, 2 * group + 4} << QStringList{"x", "name"} << "x";
        QTest::newRow("camera part of a camera")
            << QList<int>{2 * group + 2} << QStringList{"cameraid"} << "cameraid";
    }

    void longListsReadAsOneReaderReadsThem()
    {
        QFETCH(QList<int>, faultyItems);
        QFETCH(QStringList, faults);
        QFETCH(QString, errorTag);

        const int count = 4 * LayoutDocumentReader::kInstancesPerGroup + 2;
        QDomDocument written;
        QVERIFY(writeDocument(Mutation([&](QDomDocument &doc) {
            lengthenItemList(doc, count);
            for (int i = 0; i < faultyItems.size(); ++i) {
                QDomElement item = itemOf(doc, faultyItems.at(i));
                const QString &fault = faults.at(i);
                if (fault == "type")
                    setText(item, "type", "one");
                else if (fault == "name" || fault == "scale")
                    removeChild(item, fault);
                else if (fault == "x")
                    setText(item.firstChildElement("center"), "x", "nan");
                else
                    setText(item.firstChildElement("camerainfo"), "cameraid", "7.5");
            }
            written = doc.cloneNode(true).toDocument();
        })));

        LayoutDocumentReader reader;
        QCOMPARE(reader.load(inWorkingFolder("layout.xml")), errorTag.isEmpty());
        QCOMPARE(reader.errorTag(), errorTag);
        if (!errorTag.isEmpty())
            return;
        LayoutScene scene;
        QVERIFY(reader.apply(scene.master.data()));
        QCOMPARE(scene.objectCount(), count);
        QDomDocument rewritten;
        buildLayoutDom(scene.master.data(), rewritten);
        // Read back, so that an empty text and no text print alike.
        const auto itemList = [](QDomDocument &doc) {
            QString text;
            QTextStream stream(&text);
            layoutOf(doc).firstChildElement("itemlist").save(stream, 2);
            QDomDocument list;
            return list.setContent(text) ? list.toString(2) : QString();
        };
        const QString expected = itemList(written);
        QCOMPARE(expected.count("<item>"), count);
        QCOMPARE(itemList(rewritten), expected);
    }

    void applyReplacesThePlacedObjects()
    {
        QVERIFY(writeDocument(Mutation([](QDomDocument &doc) {
            QDomElement list = layoutOf(doc).firstChildElement("itemlist");
            while (list.hasChildNodes())
                list.removeChild(list.firstChild());
        })));
        LayoutDocumentReader reader;
        QVERIFY(reader.load(inWorkingFolder("layout.xml")));
        LayoutScene scene;
        scene.place(3, "Object::BasicCube", "Old", QVector3D());
        QCOMPARE(scene.objectCount(), 1);
        QVERIFY(reader.apply(scene.master.data()));
        QCOMPARE(scene.objectCount(), 0);
    }

    void applyRefusals_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<bool>("touched");

        QTest::newRow("camera id without any entry") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 1).firstChildElement("camerainfo"), "cameraid", "555");
        }) << true;
        QTest::newRow("entry with a refused resolution") << Mutation([](QDomDocument &doc) {
            QDomElement resolution = layoutOf(doc)
                                         .firstChildElement("cameralist")
                                         .firstChildElement("camera")
                                         .firstChildElement("resolution");
            setText(resolution, "width", "0");
        }) << false;
        QTest::newRow("entry with an angle out of range") << Mutation([](QDomDocument &doc) {
            QDomElement range = layoutOf(doc)
                                    .firstChildElement("cameralist")
                                    .firstChildElement("camera")
                                    .firstChildElement("resolution")
                                    .nextSiblingElement("resolution")
                                    .firstChildElement("viewangle");
            setText(range, "max", "181");
        }) << false;
        QTest::newRow("resolution index beyond the entry") << Mutation([](QDomDocument &doc) {
            setText(itemOf(doc, 1).firstChildElement("camerainfo"), "resolutionindex", "3");
        }) << true;
    }

    void applyRefusals()
    {
        QFETCH(Mutation, mutation);
        QFETCH(bool, touched);

        QVERIFY(writeDocument(mutation));
        LayoutDocumentReader reader;
        QVERIFY(reader.load(inWorkingFolder("layout.xml")));

        // The catalogue has a model 7 of its own, with other resolutions.
        LayoutScene scene;
        scene.addCatalogueCamera(LayoutScene::spec(7, QStringLiteral("Box 7"), 0, 4));
        scene.place(3, "Object::BasicCube", "Old", QVector3D());
        const QString before = scene.text();
        QVERIFY(!reader.apply(scene.master.data()));
        if (!touched)
            QCOMPARE(scene.text(), before);
    }
};

QTEST_GUILESS_MAIN(tst_LayoutDocumentReader)
#include "tst_LayoutDocumentReader.moc"
