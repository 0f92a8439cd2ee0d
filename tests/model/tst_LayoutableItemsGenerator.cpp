/*
 * Checks what LayoutableItemsGenerator puts into the ExtPrBundleLayoutable of a level: which
 * items, in what order, with which ids, texts and signals. ItemsLevel builds a level with a view
 * object relaying to it, binds the generator to that object and records the signals arriving at
 * the level. Expected cameras come from CameraListReader, run on an empty directory for the
 * built-in list or on a catalogue written beside the executable. No fixed first item id is
 * assumed; the id checks count from a number drawn from the counter before the generator runs.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/MetaTypes.h"
#include "framework/RelayedExtObject.h"
#include "framework/TrunkExtObject.h"
#include "model/CameraListReader.h"
#include "model/CameraSpec.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrLayoutable.h"
#include "model/LayoutableItemsGenerator.h"
#include "model/ModelComponents.h"

#include <QFile>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Expected values of one item that does not come from the camera catalogue; category is compared
// with modelType() and name with modelName().
struct FixedKind
{
    QString design;
    int layoutableType;
    QString category;
    QString name;
};

// The order is part of the expectation: row i is compared with the member at cameraIds.size() + i,
// so after 58 cameras "Sedan", row 3, has to be member 61. The texts are untranslated and match
// only while no translator is installed.
const QList<FixedKind> kFixedKinds = {
    {"Object::HumanBasic", 2, "Human", "Adult Male"},
    {"Object::HumanWoman", 2, "Human", "Adult Female"},
    {"Object::HumanBoy", 2, "Human", "Child"},
    {"Object::CarBasic", 3, "Car", "Sedan"},
    {"Object::CarTruck", 3, "Car", "Truck"},
    {"Object::BasicCube", 3, "Polyhedron", "Cube"},
    {"Object::BasicSphere", 3, "Polyhedron", "Sphere"},
    {"Object::BasicPot", 3, "Polyhedron", "Pot"},
    {"Object::BasicCylinder", 3, "Polyhedron", "Cylinder"},
};

// The result is null when the item has no such component, because casting a null shared pointer
// gives null again; generatedItems uses that to show that fixed kinds carry no camera spec. The
// item itself is dereferenced and must not be null.
template<class T>
QSharedPointer<T> ownComponent(const QSharedPointer<BundleExtObject> &item)
{
    return qSharedPointerDynamicCast<T>(item->search(T::typeId(), 0, SearchOwnOnly));
}

// The reader is pointed at an empty directory, so it finds no catalogue file and delivers the
// built-in list. A failed load gives an empty list, which the size check in generatedItems_data
// catches.
QList<CameraSpec> builtInCameras()
{
    QTemporaryDir empty;
    CameraListReader reader;
    reader.setDirectory(empty.path());
    return reader.load() ? reader.cameras() : QList<CameraSpec>();
}

// Keeps the order of the list, since generatedItems pairs camera i with member i.
QList<int> idsOf(const QList<CameraSpec> &specs)
{
    QList<int> ids;
    for (const CameraSpec &spec : specs)
        ids.append(spec.id());
    return ids;
}

// Sets just the values that the add-or-replace tests read back; everything else stays as a new
// CameraSpec has it.
CameraSpec makeSpec(int id, int type, const QString &model)
{
    CameraSpec spec;
    spec.setId(id);
    spec.setType(type);
    spec.setModel(model);
    return spec;
}

// Draws one number from counter 1 and gives the one after it, which the next item takes.
int upcomingItemId()
{
    // Asking uses a number up: if next() gives 41, the following item gets 42. Call this once,
    // directly before generating, and make no other item in between.
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
    return counter->next(ExtPrCounter::CatalogueItems) + 1;
}

// The layoutable-items level under the application options, the object of a view model
// relaying to it, and a spy on every signal that reaches the level.
class ItemsLevel
{
public:
    ItemsLevel()
        : level(ExtObjectBuilder::createExtObjForLayoutableItems(
            ExtObjectBuilder::getExtObjForAppOption()))
        , viewObject(ExtObjectBuilder::createRelayedExtObj(level))
        , bundle(qSharedPointerDynamicCast<ExtPrBundleLayoutable>(
              level->search(ExtPrBundleLayoutable::typeId(), 0, SearchOwnOnly)))
        , spy(level.data(), &SignalReceiver::relaySignalToParent)
    {
        // The generator gets the relaying object, not the level, so the tests also cover finding
        // the bundle through the relay. It is passed as a raw pointer, which the viewObject member
        // keeps valid.
        generator.bind(viewObject.data());
    }

    // The signals since the last call, as "kind:id".
    QStringList takeSignals()
    {
        QStringList result;
        // qAsConst stops the loop from detaching the list inside the spy.
        for (const QList<QVariant> &arguments : qAsConst(spy)) {
            const auto data = arguments.at(1).value<SignalDataShared>();
            // A signal from another component type, or with other bits, stays in the result as a
            // text that matches no expected entry, so it fails the comparison instead of going
            // unnoticed.
            if (data->componentTypeId() != ExtPrBundleLayoutable::typeId() || data->bits() != 1)
                result.append(QStringLiteral("unexpected"));
            else
                result.append(QStringLiteral("%1:%2").arg(data->kind()).arg(data->payloadId()));
        }
        // Clearing lets a test look at one step at a time, such as the replacement alone after two
        // additions.
        spy.clear();
        return result;
    }

    // Members are initialised in declaration order, and viewObject, bundle and spy are all made
    // from level, so level has to stay first.
    QSharedPointer<TrunkExtObject> level;
    QSharedPointer<RelayedExtObject> viewObject;
    QSharedPointer<ExtPrBundleLayoutable> bundle;
    QSignalSpy spy;
    LayoutableItemsGenerator generator;
};

// A catalogue file beside the executable for the lifetime of the guard; a null content
// writes none.
class CatalogueBesideExecutable
{
public:
    explicit CatalogueBesideExecutable(const QByteArray &content)
        : m_path(QCoreApplication::applicationDirPath() + QStringLiteral("/cameralist.xml"))
    {
        // Null and empty differ here: QByteArray() writes no file, while an empty but non-null
        // array would write an empty one.
        if (content.isNull())
            return;
        QFile file(m_path);
        // A short write counts as failure. The file is closed when it leaves this scope, so its
        // content is on disk before the test goes on to read it.
        m_written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    ~CatalogueBesideExecutable()
    {
        // Also runs when a failed check returns early from the test, so the next row does not find
        // this row's catalogue.
        if (m_written)
            QFile::remove(m_path);
    }

    // False for null content too, which is why the caller tests for null first.
    bool written() const { return m_written; }

private:
    QString m_path;
    bool m_written = false;
};

// Builds one camera with a single resolution. The model goes in unescaped, so it must not contain
// characters such as < or &.
QByteArray cameraXml(int id, int type, const QByteArray &model)
{
    return "<camera><id>" + QByteArray::number(id) + "</id><model>" + model + "</model><type>"
           + QByteArray::number(type)
           + "</type><vendor>Side</vendor><daynight>true</daynight><autoflip>false</autoflip>"
             "<resolution default=\"true\"><description>640x480</description><width>640</width>"
             "<height>480</height><viewangle><min>10</min><max>90</max></viewangle>"
             "<depressionangle><min>0</min><max>90</max></depressionangle></resolution></camera>";
}

// Answers for the texts of the fixed kinds and camera types, only in their own context.
class EnglishTexts : public QTranslator
{
public:
    // Without a loaded file the base class reports itself empty, and installTranslator() would
    // then return false.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return {};
        if (qstrcmp(sourceText, "Cube") == 0)
            return QStringLiteral("Block");
        if (qstrcmp(sourceText, "Pot") == 0)
            return QStringLiteral("Truncated Cone");
        if (qstrcmp(sourceText, "Polyhedron") == 0)
            return QStringLiteral("Solid");
        if (qstrcmp(sourceText, "360 degree View") == 0)
            return QString::fromUtf8("360\u00b0 View");
        // A null string means "no translation" to Qt, which then falls back to the source text.
        return {};
    }
};

} // namespace

class tst_LayoutableItemsGenerator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first ItemsLevel, since QSignalSpy can record only argument types
        // known to the meta-type system.
        registerFrameworkMetaTypes();
        registerModelComponents();
        ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
        // The built-in rows rely on no catalogue lying beside this test program.
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/cameralist.xml"));
    }

    void generatedItems_data()
    {
        QTest::addColumn<QByteArray>("catalogue");
        QTest::addColumn<QList<int>>("cameraIds");
        const QList<int> builtIn = idsOf(builtInCameras());
        // Guards the expectation itself: the ids come from the reader, so without a fixed count a
        // shortened built-in list could go unnoticed.
        QCOMPARE(builtIn.size(), 58);
        QTest::newRow("built-in catalogue") << QByteArray() << builtIn;
        // The file holds ids 7, 0 and 5. Expecting 7, 5 tells catalogue order from sorted order
        // and shows that the camera of id 0 is dropped.
        QTest::newRow("catalogue beside the executable wins")
            << "<cameralist version=\"2\">" + cameraXml(7, 3, "Side-360") + cameraXml(0, 2, "Zero")
                   + cameraXml(5, 1, "Side-PTZ") + "</cameralist>"
            << QList<int>({7, 5});
        QTest::newRow("malformed file falls back to the built-in one")
            << QByteArray("<cameralist><camera>") << builtIn;
        // Unlike the malformed file, this one is well-formed XML without cameras, and the built-in
        // list does not step in: only the nine fixed kinds remain.
        QTest::newRow("no catalogue gives the fixed kinds only")
            << QByteArray("<layout/>") << QList<int>();
    }

    // Cameras first in catalogue order, id 0 skipped, then the fixed kinds; ids run on from
    // counter 1, and the bundle lists the items in id order.
    void generatedItems()
    {
        QFETCH(QByteArray, catalogue);
        QFETCH(QList<int>, cameraIds);
        CatalogueBesideExecutable file(catalogue);
        QVERIFY(catalogue.isNull() || file.written());
        // Read after the file is in place, so that these specs match the catalogue the generator
        // is to use.
        CameraListReader reader;
        reader.load();
        QHash<int, CameraSpec> read;
        for (const CameraSpec &spec : reader.cameras())
            read.insert(spec.id(), spec);

        ItemsLevel items;
        const int firstId = upcomingItemId();
        items.generator.generateLayoutableItems();

        const QList<QSharedPointer<BundleExtObject>> members = items.bundle->members();
        // Has to pass before the loops below index into members; the row with cameras 7 and 5
        // needs 2 + 9 = 11.
        QCOMPARE(members.size(), cameraIds.size() + kFixedKinds.size());
        QStringList expectedSignals;
        for (int i = 0; i < members.size(); ++i) {
            QCOMPARE(members.at(i)->id(), firstId + i);
            expectedSignals.append(QStringLiteral("0:%1").arg(firstId + i));
        }
        QCOMPARE(items.takeSignals(), expectedSignals);

        for (int i = 0; i < cameraIds.size(); ++i) {
            const auto layoutable = ownComponent<ExtPrLayoutable>(members.at(i));
            const auto cameraSpec = ownComponent<ExtPrCameraSpec>(members.at(i));
            QVERIFY(layoutable && cameraSpec);
            QCOMPARE(cameraSpec->cameraId(), cameraIds.at(i));
            QCOMPARE(layoutable->layoutableType(), int(ExtPrLayoutable::TypeCamera));
            // Checked first because value() would return a default CameraSpec for an unknown id.
            QVERIFY(read.contains(cameraIds.at(i)));
            const CameraSpec spec = read.value(cameraIds.at(i));
            QCOMPARE(layoutable->modelName(), spec.model());
            QCOMPARE(layoutable->modelType(), CameraSpec::typeToDisplayName(spec.type()));
            QCOMPARE(layoutable->design(), CameraSpec::typeToDesignId(spec.type()));
            QCOMPARE(cameraSpec->resolutions().size(), spec.resolutionCount());
        }
        for (int i = 0; i < kFixedKinds.size(); ++i) {
            const auto item = members.at(cameraIds.size() + i);
            const auto layoutable = ownComponent<ExtPrLayoutable>(item);
            QVERIFY(layoutable);
            QVERIFY(!ownComponent<ExtPrCameraSpec>(item));
            QCOMPARE(layoutable->design(), kFixedKinds.at(i).design);
            QCOMPARE(layoutable->layoutableType(), kFixedKinds.at(i).layoutableType);
            QCOMPARE(layoutable->modelType(), kFixedKinds.at(i).category);
            QCOMPARE(layoutable->modelName(), kFixedKinds.at(i).name);
        }
    }

    // With the built-in catalogue a run makes 58 + 9 = 67 items. Clearing does not reset the
    // counter, so the two later runs hold firstId + 67 to firstId + 200, and the last run adds its
    // cameras again although the same ones are present.
    void secondGenerationAddsEverythingAgain()
    {
        ItemsLevel items;
        const int firstId = upcomingItemId();
        items.generator.generateLayoutableItems();
        const int perRun = items.bundle->count();
        items.bundle->clearMembers();
        items.generator.generateLayoutableItems();
        items.generator.generateLayoutableItems();
        QCOMPARE(items.bundle->count(), 2 * perRun);
        QCOMPARE(items.bundle->memberIds().first(), firstId + perRun);
        QCOMPARE(items.bundle->memberIds().last(), firstId + 3 * perRun - 1);
    }

    void textsAreTranslated()
    {
        EnglishTexts english;
        QVERIFY(QCoreApplication::installTranslator(&english));
        ItemsLevel items;
        items.generator.generateLayoutableItems();
        // The items keep the texts they got while the translator was installed, so it can go
        // before the checks.
        QCoreApplication::removeTranslator(&english);

        const auto cube = ownComponent<ExtPrLayoutable>(
            items.bundle->findByDesign("Object::BasicCube"));
        QCOMPARE(cube->modelName(), QStringLiteral("Block"));
        QCOMPARE(cube->modelType(), QStringLiteral("Solid"));
        const auto pot = ownComponent<ExtPrLayoutable>(
            items.bundle->findByDesign("Object::BasicPot"));
        QCOMPARE(pot->modelName(), QStringLiteral("Truncated Cone"));
        // Looks up by catalogue id, not by item id.
        const auto fisheye = ownComponent<ExtPrLayoutable>(items.bundle->findByCameraId(1000003));
        QCOMPARE(fisheye->modelType(), QString::fromUtf8("360\u00b0 View"));
        QCOMPARE(fisheye->design(), QStringLiteral("Camera::Fisheye"));
    }

    void addOrReplaceKeepsTheItemId()
    {
        ItemsLevel items;
        const int firstId = upcomingItemId();
        items.generator.addOrReplaceLayoutableCameraItem(makeSpec(5, 0, "Old"));
        items.generator.addOrReplaceLayoutableCameraItem(makeSpec(6, 2, "Other"));
        QCOMPARE(items.takeSignals(),
                 QStringList({QStringLiteral("0:%1").arg(firstId),
                              QStringLiteral("0:%1").arg(firstId + 1)}));

        // Replacing sends the removal (kind 1) and then the addition (kind 0), both with the id
        // the old item had.
        items.generator.addOrReplaceLayoutableCameraItem(makeSpec(5, 3, "New"));
        QCOMPARE(items.takeSignals(),
                 QStringList(
                     {QStringLiteral("1:%1").arg(firstId), QStringLiteral("0:%1").arg(firstId)}));
        QCOMPARE(items.bundle->memberIds(), QList<int>({firstId, firstId + 1}));
        const auto replaced = items.bundle->findByCameraId(5);
        QCOMPARE(replaced->id(), firstId);
        QCOMPARE(ownComponent<ExtPrLayoutable>(replaced)->modelName(), QStringLiteral("New"));
        QCOMPARE(ownComponent<ExtPrLayoutable>(replaced)->design(),
                 QStringLiteral("Camera::Fisheye"));
        QCOMPARE(ownComponent<ExtPrCameraSpec>(replaced)->cameraType(), 3);
        // The replaced item searches upwards through the level again.
        QCOMPARE(replaced->search(ExtPrBundleLayoutable::typeId()), items.bundle);

        // Unlike the generator, a document's camera of id 0 is added.
        items.generator.addOrReplaceLayoutableCameraItem(makeSpec(0, 1, "Zero"));
        // The replacement drew no number: the two additions took firstId and firstId + 1, so this
        // camera gets firstId + 2.
        QCOMPARE(idOfCamera(items, 0), firstId + 2);
    }

    // The ItemsLevel is not connected to the generator under test; its bundle and spy show that
    // nothing reaches a level the generator was not bound to.
    void unboundGeneratorAddsNothing()
    {
        ItemsLevel items;
        LayoutableItemsGenerator unbound;
        unbound.generateLayoutableItems();
        unbound.addOrReplaceLayoutableCameraItem(makeSpec(5, 0, "Lost"));
        unbound.bind(ExtObjectBuilder::createEmptyTrunkExtObj().data());
        unbound.generateLayoutableItems();
        QVERIFY(items.bundle->isEmpty());
        QVERIFY(items.takeSignals().isEmpty());
    }

private:
    static int idOfCamera(const ItemsLevel &items, int cameraId)
    {
        // A camera that is not found gives 0 instead of a null dereference, so the comparison in
        // the caller fails cleanly.
        const auto item = items.bundle->findByCameraId(cameraId);
        return item ? item->id() : 0;
    }
};

// A QCoreApplication is enough here: the tests need the application directory and translators, but
// no window system.
QTEST_GUILESS_MAIN(tst_LayoutableItemsGenerator)
#include "tst_LayoutableItemsGenerator.moc"
