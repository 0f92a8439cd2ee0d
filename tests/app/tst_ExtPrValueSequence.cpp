/*
 * Checks a value sequence in both directions: built from a scene and replayed as output events,
 * and filled step by step as a reader of a document would fill it. The two directions meet in the
 * entries, a flat list of opens, leaves and closes that tree() turns into text. Output needs
 * reset(), then buildFromObject(), then rewind() before next() is called. Input needs reset(),
 * then beginInput(), and then nextExpected() tells the caller which answer is due until endInput()
 * accepts the result. Scenes are made fresh in each test, while the registered components and
 * designs are shared by all of them.
 */
#include "LayoutScene.h"

#include "app/ExtPrValueSequence.h"
#include "framework/MetaTypes.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QtTest>

using Sequence = ExtPrValueSequence;

namespace {

// The entries as a bracketed tree of row names: "(itemlist (item name type))".
QString tree(const Sequence &sequence)
{
    QStringList words;
    for (const ValueSequenceEntry &entry : sequence.entries()) {
        const QString name = QLatin1String(sequence.design().row(entry.row).name);
        if (entry.kind == ValueSequenceEntry::Open)
            words << QLatin1Char('(') + name;
        else if (entry.kind == ValueSequenceEntry::Close)
            words << QStringLiteral(")");
        else
            words << name;
    }
    // Joining puts a space before each closing bracket, so an empty list first reads "(itemlist )"
    // and becomes "(itemlist)" here.
    return words.join(QLatin1Char(' ')).replace(QStringLiteral(" )"), QStringLiteral(")"));
}

// The output events as "open translate, leaf x=1.5, close translate".
QString events(Sequence &sequence)
{
    QStringList words;
    // Rewinding first lets the same sequence be replayed any number of times; a refusal is
    // returned as text so that it shows up in the comparison.
    if (!sequence.rewind())
        return QStringLiteral("no rewind");
    QString name;
    QString text;
    // The loop ends only through the end and error cases, which both return what was gathered so
    // far.
    for (;;) {
        switch (sequence.next(name, text)) {
        case Sequence::EventOpen:
            words << QStringLiteral("open ") + name;
            break;
        case Sequence::EventClose:
            words << QStringLiteral("close ") + name;
            break;
        case Sequence::EventLeaf:
            words << name + QLatin1Char('=') + text;
            break;
        case Sequence::EventEnd:
            // finishOutput() is asked only after the end event; a refusal adds a word to the list
            // and so fails the comparison.
            if (!sequence.finishOutput())
                words << QStringLiteral("unfinished");
            return words.join(QStringLiteral(", "));
        case Sequence::EventError:
            words << QStringLiteral("error");
            return words.join(QStringLiteral(", "));
        }
    }
}

// Row names of one item in table order. The last four are vectors, and in the entries each of them
// is a single leaf, not an element with components.
const QString kItemNames = QStringLiteral(
    "name type objecttype optionbits color texture center translate scale rotation");
const QString kCameraNames = QStringLiteral(
    "cameraid resolutionindex installationhorizontaldirection horizontalangle verticalangle "
    "depressionangle horizontaldirection closeupdistance");

} // namespace

class tst_ExtPrValueSequence : public QObject
{
    Q_OBJECT

private:
    QSharedPointer<TrunkExtObject> m_appOption;

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // Runs in the reverse order of the set-up: the factory first, then this test's reference, then
    // the builder's.
    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    // Table 0 is the document and table 1 the item list. The objects column counts what is placed:
    // 1 is a cube, 2 is the cube and a camera.
    void buildTheTables_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("objects");
        QTest::addColumn<QString>("expected");

        QTest::newRow("empty item list") << 1 << "1.1" << 0 << "(itemlist)";
        QTest::newRow("document 1.1")
            << 0 << "1.1" << 0
            << "(document worldcoordinate unitsystem floorstate originposition wallheight "
               "wallthickness wallcolor cameraheight exportcameraname exportmodelname "
               "camerasizepercent)";
        // The older version selects a shorter table, so the wall, camera and export fields are
        // left out although the scene is the same.
        QTest::newRow("document 1.0")
            << 0 << "1.0" << 0 << "(document worldcoordinate unitsystem floorstate originposition)";
        // The camerainfo part is optional: the cube's item ends after its rotation, and only the
        // camera's item has the extra element.
        QTest::newRow("a solid, then a camera")
            << 1 << "1.1" << 2
            << "(itemlist (item " + kItemNames + ") (item " + kItemNames + " (camerainfo "
                   + kCameraNames + ")))";
    }

    void buildTheTables()
    {
        QFETCH(int, table);
        QFETCH(QString, version);
        QFETCH(int, objects);
        QFETCH(QString, expected);

        LayoutScene scene;
        // Registered for every row, since the camera placed below refers to this catalogue entry
        // by its id 7.
        scene.addCatalogueCamera(LayoutScene::spec(7, "Box", 0));
        if (objects > 0)
            QVERIFY(scene.place(3, "Object::BasicCube", "Object", QVector3D()));
        if (objects > 1)
            QVERIFY(scene.placeCamera("Camera::Dome", 7, 0, QVector3D(), 0, 0));

        Sequence sequence;
        sequence.reset(table, DocumentVersion(version));
        QVERIFY(sequence.buildFromObject(scene.master.data()));
        // The flags are compared as a whole, so no other flag may be set beside OutputReady after
        // a build.
        QCOMPARE(sequence.flags(), int(Sequence::OutputReady));
        QCOMPARE(tree(sequence), expected);
        // Built again only after a reset.
        QVERIFY(!sequence.buildFromObject(scene.master.data()));
    }

    // A vector is one text in the entries but is written as an element: translate holds 1.5, 0 and
    // -2 and comes out as open, x, y, z, close. A rotation has four components, with the scalar
    // first. Colours carry the alpha in front, so opaque red is #ffff0000.
    void vectorsBecomeElementsWithComponents()
    {
        LayoutScene scene;
        const LayoutScene::Obj cube
            = scene.place(3, "Object::BasicCube", "Cube", QVector3D(1.5f, 0, -2));
        LayoutScene::own<ExtPrGeometries3d>(cube.data())->setColor(QColor(255, 0, 0));
        Sequence sequence;
        sequence.reset(1, currentDocumentVersion());
        QVERIFY(sequence.buildFromObject(scene.master.data()));
        QCOMPARE(events(sequence),
                 QStringLiteral("open itemlist, open item, name=Cube, type=3, "
                                "objecttype=Object::BasicCube, optionbits=1, color=#ffff0000, "
                                "texture=, open center, x=0, y=0, z=-0.5, close center, "
                                "open translate, x=1.5, y=0, z=-2, close translate, open scale, "
                                "x=1, y=1, z=1, close scale, open rotation, scalar=1, x=0, y=0, "
                                "z=0, close rotation, close item, close itemlist"));
        // Iterated again after a rewind.
        QVERIFY(events(sequence).startsWith(QStringLiteral("open itemlist")));
    }

    void inputErrors_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");

        // Steps: "?" asks what comes next, "name=text" gives a text, "skip" skips an optional,
        // "end" ends the input. Each answer is noted.
        QTest::newRow("component out of order")
            << "? ? worldcoordinate=1 ? unitsystem=0 ? floorstate=0 ? ? y=1 ?"
            << "child:document leaf:worldcoordinate worldcoordinate=1:true leaf:unitsystem "
               "unitsystem=0:true leaf:floorstate floorstate=0:true child:originposition "
               "leaf:x y=1:false error";
        // Unlike a wrong component, a field with the wrong name is refused without harm:
        // worldcoordinate is still due and is accepted right after.
        QTest::newRow("a field of another name")
            << "? ? unitsystem=1 worldcoordinate=2 ?"
            << "child:document leaf:worldcoordinate unitsystem=1:false worldcoordinate=2:true "
               "leaf:unitsystem";
        // The name is right but the text is not a number. The second text is refused as well, and
        // the next question answers with an error.
        QTest::newRow("text that does not convert")
            << "? ? worldcoordinate=abc worldcoordinate=inf ?"
            << "child:document leaf:worldcoordinate worldcoordinate=abc:false "
               "worldcoordinate=inf:false error";
        // Only an optional element may be skipped. The refused skip here, and the refused end in
        // the last row, both put the sequence in error.
        QTest::newRow("skipping the document") << "? skip ?"
                                               << "child:document skip:false error";
        QTest::newRow("skipping a field") << "? ? skip ?"
                                          << "child:document leaf:worldcoordinate skip:false "
                                             "error";
        QTest::newRow("ending too early") << "? end ?"
                                          << "child:document end:false error";
    }

    void inputErrors()
    {
        QFETCH(QString, steps);
        QFETCH(QString, expected);

        Sequence sequence;
        sequence.reset(0, currentDocumentVersion());
        QVERIFY(sequence.beginInput());
        // A second start is refused but does no damage: the steps below still begin at the
        // document element.
        QVERIFY(!sequence.beginInput());
        QStringList answers;
        const auto word = [](bool value) {
            return value ? QStringLiteral("true") : QStringLiteral("false");
        };
        // Steps are split at spaces, so no text in the table can contain one.
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("?")) {
                QString name;
                // Asking also moves on. After "child:document" the next question already gives the
                // first field inside it, with no call to enter the element.
                switch (sequence.nextExpected(name)) {
                case Sequence::ExpectChild:
                    answers << QStringLiteral("child:") + name;
                    break;
                case Sequence::ExpectLeaf:
                    answers << QStringLiteral("leaf:") + name;
                    break;
                case Sequence::ExpectError:
                    answers << QStringLiteral("error");
                    break;
                // Lists, closes and the end are not expected in these rows; noting them makes the
                // comparison fail visibly.
                default:
                    answers << QStringLiteral("other:") + name;
                }
            } else if (step == QLatin1String("skip")) {
                answers << QStringLiteral("skip:") + word(sequence.skipOptional());
            } else if (step == QLatin1String("end")) {
                answers << QStringLiteral("end:") + word(sequence.endInput());
            } else {
                const QString name = step.section(QLatin1Char('='), 0, 0);
                // Takes all that follows the first equals sign, so "y=1" gives the name "y" and
                // the text "1", and a later equals sign would stay in the text.
                const QString text = step.section(QLatin1Char('='), 1);
                answers << step + QLatin1Char(':') + word(sequence.setLeafText(name, text));
            }
        }
        QCOMPARE(answers.join(QLatin1Char(' ')), expected);
    }

    // Walks one complete item through the input side. The order of questions is fixed: the list,
    // the item's six plain fields, its four vectors, the optional camerainfo, then whether another
    // item follows.
    void skippingTheCameraInfoOnInput()
    {
        Sequence sequence;
        sequence.reset(1, currentDocumentVersion());
        QVERIFY(sequence.beginInput());
        QString name;
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectChild);
        QCOMPARE(name, QStringLiteral("itemlist"));
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectList);
        QCOMPARE(name, QStringLiteral("item"));
        const QStringList texts = {"A", "3", "Object::BasicCube", "1", "#ffffffff", ""};
        for (const QString &text : texts) {
            QCOMPARE(sequence.nextExpected(name), Sequence::ExpectLeaf);
            // The name just given by nextExpected() is handed straight back, so only the text
            // could be refused here.
            QVERIFY(sequence.setLeafText(name, text));
        }
        for (int vector = 0; vector < 4; ++vector) {
            QCOMPARE(sequence.nextExpected(name), Sequence::ExpectChild);
            // The call that ends this loop has already consumed the vector's close, so the next
            // question is about the following element. The loop runs three times for a plain
            // vector and four for the rotation.
            while (sequence.nextExpected(name) == Sequence::ExpectLeaf)
                QVERIFY(sequence.setLeafText(name, "1"));
        }
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectChild);
        QCOMPARE(name, QStringLiteral("camerainfo"));
        QVERIFY(sequence.skipOptional());
        // With camerainfo skipped the item is complete, and the question is whether another
        // follows. closeRepeat() says no, which leaves only the close of the list.
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectNextInstance);
        QVERIFY(sequence.closeRepeat());
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectClose);
        QCOMPARE(name, QStringLiteral("itemlist"));
        QCOMPARE(sequence.nextExpected(name), Sequence::ExpectEnd);
        QVERIFY(sequence.endInput());
        // A skipped optional leaves no trace in the entries, just as an object without a camera
        // does on output.
        QCOMPARE(tree(sequence), "(itemlist (item " + kItemNames + "))");
        // Entries 0 and 1 open the list and the item and 2 to 7 are the plain fields, so 8 is
        // center. Its three components were given one by one and are stored joined by commas.
        QCOMPARE(sequence.entries().at(8).text, QStringLiteral("1,1,1"));
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrValueSequence)
#include "tst_ExtPrValueSequence.moc"
