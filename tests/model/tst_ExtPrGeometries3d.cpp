/*
 * Tests how ExtPrGeometries3d holds the drawn parts of an object, passes colours and option bits
 * down to nested members, and draws, copies, textures and restores them. Small helpers build
 * objects and parts, and Tree links five objects into a hierarchy that colourState condenses into
 * one string, so a change on the root can be checked on four objects in one comparison. Drawing is
 * checked through RecordingProgram, which logs calls instead of rendering. Registration and the
 * working folder are set up once, and the undo history is emptied before each test, so a recorded
 * step can come only from the test itself.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/ExtPrValueUtils.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ModelComponents.h"
#include "render/mesh/Geometry3d.h"
#include "render/mesh/GeometryCollection.h"
#include "render/mesh/ShaderProgramInterface.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Obj = QSharedPointer<BundleExtObject>;
using Geometries = QSharedPointer<ExtPrGeometries3d>;
using Kinds = QSet<int>;

namespace {

// Records what the parts ask of the program, one entry per drawn part: "colour@translate.x".
class RecordingProgram : public ShaderProgramInterface
{
public:
    // Only x is kept, to tell the parts apart. setColor reads it, so the log is right only if draw
    // pushes a part's transform before it sets the colour; in the reverse order a part would be
    // logged with the x of the part before it.
    void pushModelTransform(const QVector3D &translate,
                            const QVector3D &,
                            const QQuaternion &) override
    {
        m_x = translate.x();
    }
    // m_x is left alone because the next push overwrites it. The count is compared with the number
    // of logged parts to catch a transform left on the stack.
    void popModelTransform() override { ++pops; }
    void setColor(const QColor &color) override
    {
        // HexArgb puts alpha first: QColor(255, 0, 0, 100) at x = 1 is logged as "#64ff0000@1",
        // since 100 is 0x64.
        drawn << QStringLiteral("%1@%2").arg(color.name(QColor::HexArgb)).arg(m_x);
    }

    QStringList drawn;
    int pops = 0;

private:
    float m_x = 0;
};

// A part that is not overridable keeps its colour under an override and does not count when the
// object's displayed colour is worked out. The mesh name is not checked here, so a test can pass
// an unknown one such as "NoSuchMesh" and still get a part.
std::unique_ptr<Geometry3d> part(const QString &name,
                                 const QColor &color,
                                 bool overridable = true,
                                 float x = 0)
{
    auto geometry = std::make_unique<Geometry3d>(name, color);
    geometry->setColorOverridable(overridable);
    const QVector3D position(x, 0, 0);
    geometry->setTransform(&position, nullptr, nullptr);
    return geometry;
}

// Takes ownership of one or two parts. They are pushed one by one because a unique_ptr cannot be
// copied out of an initializer list. An omitted b is null and has to be left out, or the list
// would end with an empty entry.
ExtPrGeometries3d::Parts parts(std::unique_ptr<Geometry3d> a, std::unique_ptr<Geometry3d> b = {})
{
    ExtPrGeometries3d::Parts list;
    list.push_back(std::move(a));
    if (b)
        list.push_back(std::move(b));
    return list;
}

// The cast gives null if the search finds nothing or finds another type; the tests dereference the
// result unchecked, so call this only for objects made with geometries.
Geometries geometriesOf(const Obj &object)
{
    return qSharedPointerDynamicCast<ExtPrGeometries3d>(
        object->search(ExtPrGeometries3d::typeId(), 0, SearchOwnOnly));
}

// Passing false leaves the component out, which Tree uses to show that a colour passes through
// such an object to its members.
Obj object(int id, bool withGeometries = true)
{
    const Obj made = ExtObjectBuilder::createBundleExtObj(id);
    if (withGeometries)
        made->addComponent(ExtPrGeometries3d::typeId());
    return made;
}

// Members live in the bundle component, so it is requested before the search that fetches it. A
// parent with two children, such as root in Tree, gets the request twice, and the result is
// ignored.
void addChild(const Obj &parent, const Obj &child)
{
    parent->addComponent(ExtPrBundle3d::typeId());
    qSharedPointerDynamicCast<ExtPrBundle3d>(
        parent->search(ExtPrBundle3d::typeId(), 0, SearchOwnOnly))
        ->addMember(child);
}

// root 10001 (one blue part)
//   10002 (green part)     with member 10004 (red part)
//   10003 (no geometries)  with member 10005 (a part of fixed colour)
struct Tree
{
    // The default member initialisers have already run here, so the five objects exist before they
    // are filled and linked.
    Tree()
    {
        geometriesOf(root)->setGeometries("Object::Root", parts(part("BasicCube", Qt::blue)));
        geometriesOf(child)->setGeometries("Child", parts(part("BasicCube", Qt::green)));
        geometriesOf(grandchild)->setGeometries("Grandchild", parts(part("BasicCube", Qt::red)));
        geometriesOf(fixed)->setGeometries("Fixed", parts(part("BasicCube", Qt::gray, false)));
        addChild(root, child);
        addChild(root, bare);
        addChild(child, grandchild);
        addChild(bare, fixed);
    }

    // bare is left out because it has no geometries to read. This order is also the order of the
    // four entries in the expected strings.
    QList<Obj> withGeometries() const { return {root, child, grandchild, fixed}; }

    Obj root = object(10001);
    Obj child = object(10002);
    Obj bare = object(10003, false);
    Obj grandchild = object(10004);
    Obj fixed = object(10005);
};

// An entry is "bits:#aarrggbb". A fresh Tree gives 0:#ff0000ff for root, its own blue, but
// 0:#00ffffff for fixed: its single part is not overridable, so no colour is found and transparent
// white is returned.
QString colourState(const Tree &tree)
{
    QStringList state;
    for (const Obj &member : tree.withGeometries()) {
        const Geometries geometries = geometriesOf(member);
        state << QStringLiteral("%1:%2")
                     .arg(geometries->optionBits())
                     .arg(geometries->color().name(QColor::HexArgb));
    }
    return state.join(' ');
}

// A failed save gives an invalid URL, which callers can test with isValid. The size identifies the
// image later, when a test asks which file a mesh has loaded.
QUrl writeImage(const QTemporaryDir &folder, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG"))
        return {};
    return QUrl::fromLocalFile(path);
}

// Makes a file that exists but cannot be decoded, to separate that failure from a missing file.
// The QFile closes on return, so the bytes are flushed before a caller opens the path.
QUrl writeGarbage(const QTemporaryDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write("not an image") < 0)
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data supplies rows for the slot it is named
// after, which then runs once per row, with init called before each of them.
class tst_ExtPrGeometries3d : public QObject
{
    Q_OBJECT

private slots:
    // Registration precedes the first object because the helpers add components by type id. The
    // working folder is the base for texture paths given as text: "plan.png" then means the file
    // of that name in m_folder.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(m_folder.isValid());
        setWorkingFolderPath(m_folder.path());
    }

    // Steps left by an earlier test would let undo() succeed where a test expects it to fail for
    // lack of a recorded step.
    void init() { QVERIFY(ExtPrHistoryRequest::clearAllRecord(true)); }

    void cleanupTestCase() { GeometryCollection::instance()->flushReleasedMeshes(); }

    void setColorReachesEveryDescendant()
    {
        Tree tree;
        // The spy listens on the root alone, so a count of 1 means one signal for the whole
        // change, not one for each recoloured object.
        QSignalSpy spy(tree.root.data(), &SignalReceiver::relaySignalToParent);
        const QColor orange(255, 128, 0, 200);
        geometriesOf(tree.root)->setColor(orange);
        // 200 is 0xc8 and 128 is 0x80, hence #c8ff8000. setColor also sets bit 0, which puts the
        // override in use. fixed reports the new colour too, although it lies below bare and its
        // part cannot be overridden.
        QCOMPARE(colourState(tree), QString("1:#c8ff8000 1:#c8ff8000 1:#c8ff8000 1:#c8ff8000"));
        QCOMPARE(spy.count(), 1);
        const SignalDataShared data = spy.at(0).at(1).value<SignalDataShared>();
        QCOMPARE(data->componentTypeId(), 4);
        QCOMPARE(data->kind(), 0);
        QCOMPARE(data->bits(), 4);

        // The same colour again is still announced.
        geometriesOf(tree.root)->setColor(orange);
        QCOMPARE(spy.count(), 2);

        // Only the override changes the draw: the parts keep their own colours.
        QCOMPARE(geometriesOf(tree.child)->geometries().front()->color(), QColor(Qt::green));
        // Resetting clears bit 0 in the whole tree, so the objects fall back to the colours of
        // their parts, and it is announced like a change.
        geometriesOf(tree.root)->resetColor();
        QCOMPARE(spy.count(), 3);
        QCOMPARE(colourState(tree), QString("0:#ff0000ff 0:#ff00ff00 0:#ffff0000 0:#00ffffff"));
    }

    // The object's own override comes first, then its last overridable part with that part's
    // alpha, then its descendants with alpha raised to 255. If none of these gives a colour, the
    // result is white with alpha 0.
    void displayedColour_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("nothing anywhere") << "none" << QColor(255, 255, 255, 0);
        QTest::newRow("own override") << "override" << QColor(1, 2, 3, 4);
        QTest::newRow("last overridable part, own alpha") << "parts" << QColor(0, 0, 255, 100);
        QTest::newRow("later descendant wins, full alpha") << "descendants" << QColor(0, 0, 255);
        QTest::newRow("member after its own members") << "nested" << QColor(Qt::green);
    }

    void displayedColour()
    {
        QFETCH(QString, setup);
        QFETCH(QColor, expected);
        const Obj root = object(10001);
        const Geometries geometries = geometriesOf(root);
        if (setup == "none") {
            geometries->setGeometries("T", parts(part("BasicCube", Qt::red, false)));
        } else if (setup == "override") {
            geometries->setGeometries("T", parts(part("BasicCube", Qt::red)));
            geometries->setColor(QColor(1, 2, 3, 4));
        } else if (setup == "parts") {
            ExtPrGeometries3d::Parts list = parts(part("BasicCube", Qt::red),
                                                  part("BasicCube", QColor(0, 0, 255, 100)));
            // Yellow is last in the list but not overridable, so it is passed over and the blue
            // part before it decides, with its alpha of 100.
            list.push_back(part("BasicCube", Qt::yellow, false));
            geometries->setGeometries("T", std::move(list));
        } else if (setup == "descendants") {
            const Obj first = object(10002);
            const Obj second = object(10003);
            // 10003 is added before 10002 and its blue still wins over the red override, so being
            // added last does not decide. Its alpha of 60 is not taken over: the expected blue is
            // opaque.
            addChild(root, second);
            addChild(root, first);
            geometriesOf(first)->setColor(Qt::red);
            geometriesOf(second)->setGeometries("T",
                                                parts(part("BasicCube", QColor(0, 0, 255, 60))));
        } else if (setup == "nested") {
            const Obj child = object(10002);
            const Obj grandchild = object(10003);
            // The root shows the child's green and not the grandchild's red, because the child is
            // visited after its own members and the later colour wins.
            addChild(root, child);
            addChild(child, grandchild);
            geometriesOf(grandchild)->setGeometries("T", parts(part("BasicCube", Qt::red)));
            geometriesOf(child)->setGeometries("T", parts(part("BasicCube", Qt::green)));
        }
        QCOMPARE(geometries->color(), expected);
    }

    void textAccessorTable()
    {
        const Obj root = object(10001);
        const Geometries geometries = geometriesOf(root);
        QCOMPARE(geometries->accessorCount(), int(ExtPrGeometries3d::AccessorCount));
        // The last entry asks for the index one past the table, for which the type is 0.
        const QList<int> types{geometries->valueType(ExtPrGeometries3d::AccessorObjectType),
                               geometries->valueType(ExtPrGeometries3d::AccessorOptionBits),
                               geometries->valueType(ExtPrGeometries3d::AccessorColor),
                               geometries->valueType(ExtPrGeometries3d::AccessorTexture),
                               geometries->valueType(ExtPrGeometries3d::AccessorCount)};
        QCOMPARE(types,
                 QList<int>({ExtPrValueUtils::Text,
                             ExtPrValueUtils::Int,
                             ExtPrValueUtils::Color,
                             ExtPrValueUtils::FilePath,
                             0}));
        geometries->setGeometries("Object::BasicCube", parts(part("BasicCube", Qt::red)));
        QStringList texts;
        for (int i = 0; i < 4; ++i) {
            QString text;
            QVERIFY(geometries->getValueText(i, text));
            texts << text;
        }
        // The colour accessor returns the stored override, not the displayed colour: with no
        // override set it reads opaque black although the part is red.
        QCOMPARE(texts, QStringList({"Object::BasicCube", "0", "#ff000000", ""}));
    }

    void textSettersReachDescendantsWithoutHistoryOrSignal()
    {
        Tree tree;
        const Geometries geometries = geometriesOf(tree.root);
        QSignalSpy spy(tree.root.data(), &SignalReceiver::relaySignalToParent);
        // Recording is on, so the absence of a step below is due to the text setters and not to a
        // recorder that was never started.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        // 5 is bits 0 and 2. Bit 0 alone brings the stored colour into view, so all four objects
        // turn opaque black before a colour has been given.
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorOptionBits, "5"));
        QCOMPARE(colourState(tree), QString("5:#ff000000 5:#ff000000 5:#ff000000 5:#ff000000"));
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorColor, "#80112233"));
        QCOMPARE(colourState(tree), QString("5:#80112233 5:#80112233 5:#80112233 5:#80112233"));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());

        QString text;
        QVERIFY(geometries->getValueText(ExtPrGeometries3d::AccessorOptionBits, text));
        QCOMPARE(text, QString("5"));
        QVERIFY(geometries->getValueText(ExtPrGeometries3d::AccessorColor, text));
        QCOMPARE(text, QString("#80112233"));

        // Clearing bit 0 keeps the colour but shows the parts again.
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorOptionBits, "4"));
        QCOMPARE(colourState(tree), QString("4:#ff0000ff 4:#ff00ff00 4:#ffff0000 4:#00ffffff"));
        QVERIFY(geometries->getValueText(ExtPrGeometries3d::AccessorColor, text));
        QCOMPARE(text, QString("#80112233"));
    }

    // accepted is the return value, not proof of a change: a new object type and an empty texture
    // path return true and still leave the old value in place.
    void textSetterRefusals_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("object type is read-only") << 0 << "Other" << true;
        QTest::newRow("bits not a number") << 1 << "abc" << false;
        QTest::newRow("bits with a fraction") << 1 << "1.5" << false;
        QTest::newRow("bits empty") << 1 << "" << false;
        QTest::newRow("colour without a name") << 2 << "nocolour" << true;
        QTest::newRow("texture empty") << 3 << "" << true;
        QTest::newRow("texture missing") << 3 << "missing.png" << false;
        QTest::newRow("texture outside the folder") << 3 << "../outside.png" << false;
        QTest::newRow("texture by absolute path") << 3 << "ABSOLUTE" << false;
        QTest::newRow("texture unreadable") << 3 << "broken.png" << false;
        QTest::newRow("index past the table") << 4 << "1" << false;
    }

    void textSetterRefusals()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QTemporaryDir outside;
        QVERIFY(writeImage(outside, "outside.png", QSize(4, 4)).isValid());
        QVERIFY(writeGarbage(m_folder, "broken.png").isValid());
        QVERIFY(writeImage(m_folder, "plan.png", QSize(8, 6)).isValid());
        // The absolute path names plan.png, which exists and is already in use, so the refusal
        // comes from the form of the path and not from the file.
        if (text == "ABSOLUTE")
            text = m_folder.filePath("plan.png");

        const Obj plate = object(10001);
        const Geometries geometries = geometriesOf(plate);
        geometries->setGeometries("Object::Plate", parts(part("BasicPlate", Qt::white)));
        // Non-default values are set first, so that a refused text which had still changed one of
        // the values compared below would show up.
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorOptionBits, "3"));
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorColor, "#ff102030"));
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorTexture, "plan.png"));
        const QUrl plan = QUrl::fromLocalFile(m_folder.filePath("plan.png"));
        QCOMPARE(geometries->texture(), plan);

        QCOMPARE(geometries->setValueText(index, text), accepted);
        QCOMPARE(geometries->objectType(), QString("Object::Plate"));
        QCOMPARE(geometries->optionBits(), 3);
        QCOMPARE(geometries->texture(), plan);
        // The URL alone is not enough: a refusal could keep it and still have replaced the picture
        // in the mesh.
        QCOMPARE(geometries->geometries().front()->mesh()->textureImage().size(), QSize(8, 6));
        QString written;
        QVERIFY(geometries->getValueText(ExtPrGeometries3d::AccessorTexture, written));
        QCOMPARE(written, QString("plan.png"));
    }

    void undoRedoOfTheColour_data()
    {
        QTest::addColumn<bool>("overrideBefore");
        QTest::addColumn<QString>("before");
        QTest::newRow("no colour before")
            << false << "0:#ff0000ff 0:#ff00ff00 0:#ffff0000 0:#00ffffff";
        QTest::newRow("a colour before")
            << true << "1:#ff00ffff 1:#ff00ffff 1:#ff00ffff 1:#ff00ffff";
    }

    void undoRedoOfTheColour()
    {
        QFETCH(bool, overrideBefore);
        QFETCH(QString, before);
        Tree tree;
        const Geometries geometries = geometriesOf(tree.root);
        // Set outside the record, so cyan is the starting state and not a step; a single undo must
        // return to it.
        if (overrideBefore)
            geometries->setColor(Qt::cyan);
        const QString after = "1:#ff800080 1:#ff800080 1:#ff800080 1:#ff800080";
        QCOMPARE(colourState(tree), before);

        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        geometries->setColor(QColor(128, 0, 128));
        ExtPrHistoryRequest::recordEnd();
        QCOMPARE(colourState(tree), after);

        QVERIFY(ExtPrHistoryRequest::undo());
        // Without an earlier override the four objects had different colours, so undo has to
        // restore the option bits as well as the colour.
        QCOMPARE(colourState(tree), before);
        RecordingProgram program;
        geometriesOf(tree.child)->draw(&program);
        // Nine characters are "#" and eight hex digits, which drops the "@" and the position.
        // Drawing the child shows that undo also reached what draw uses.
        QCOMPARE(program.drawn.front().left(9), overrideBefore ? "#ff00ffff" : "#ff00ff00");

        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(colourState(tree), after);
    }

    void settingTheSameColourRecordsNoStep()
    {
        Tree tree;
        const Geometries geometries = geometriesOf(tree.root);
        geometries->setColor(Qt::cyan);
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        geometries->setColor(Qt::cyan);
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(!ExtPrHistoryRequest::undo());

        // Changed and changed back within one record: no step either.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        // The record is judged by its first and last values: cyan, red, cyan ends where it began.
        geometries->setColor(Qt::red);
        geometries->setColor(Qt::cyan);
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(!ExtPrHistoryRequest::undo());
    }

    void boxAndCopy()
    {
        const Obj source = object(10001);
        const Geometries geometries = geometriesOf(source);
        QVERIFY(geometries->cornerOnCube().isEmpty());

        auto tall = part("BasicCube", Qt::red, true, 0);
        // BasicCube spans -0.5 to 0.5 on each axis, so a z scale of 3 makes tall reach from -1.5
        // to 1.5. The other cube, at x = 2, extends the box to 2.5.
        const QVector3D scale(1, 1, 3);
        tall->setTransform(nullptr, &scale, nullptr);
        ExtPrGeometries3d::Parts list = parts(part("BasicCube", Qt::red, false, 2), std::move(tall));
        // A part with an unknown mesh adds nothing to the box, or x = 10 would push the maximum
        // past 2.5. It still counts as a part, hence the size of 3 below.
        list.push_back(part("NoSuchMesh", Qt::red, true, 10));
        geometries->setGeometries("Object::Pair", std::move(list));
        QCOMPARE(geometries->cornerOnCube().minimum(), QVector3D(-0.5f, -0.5f, -1.5f));
        QCOMPARE(geometries->cornerOnCube().maximum(), QVector3D(2.5f, 0.5f, 1.5f));
        geometries->addStateKinds({2});
        // Kinds are merged, not replaced: {2} followed by {5, 2} gives {2, 5}.
        geometries->addStateKinds({5, 2});
        geometries->setColor(QColor(9, 8, 7, 6));
        // 17 is 16 + 1. Bit 0 stays set, so color() on the copy still returns the override.
        QVERIFY(geometries->setValueText(ExtPrGeometries3d::AccessorOptionBits, "17"));

        const Obj copy = object(10002);
        QVERIFY(geometriesOf(copy)->copyFrom(geometries));
        const Geometries copied = geometriesOf(copy);
        QCOMPARE(copied->objectType(), QString("Object::Pair"));
        QCOMPARE(copied->geometries().size(), size_t(3));
        // Parts are held by unique_ptr, so a copy needs new ones that carry over the mesh name,
        // the flag and the transform.
        QVERIFY(copied->geometries().front().get() != geometries->geometries().front().get());
        QCOMPARE(copied->geometries().front()->geometryName(), QString("BasicCube"));
        QVERIFY(!copied->geometries().front()->isColorOverridable());
        QCOMPARE(copied->cornerOnCube().minimum(), QVector3D(-0.5f, -0.5f, -1.5f));
        QCOMPARE(copied->cornerOnCube().maximum(), QVector3D(2.5f, 0.5f, 1.5f));
        QCOMPARE(copied->optionBits(), 17);
        QCOMPARE(copied->color(), QColor(9, 8, 7, 6));
        QCOMPARE(copied->stateKinds(), Kinds({2, 5}));

        geometries->setGeometries("Object::None", {});
        QVERIFY(geometries->cornerOnCube().isEmpty());
    }

    // An object is skipped if it shares a kind with the program. A new program has kind 1 but not
    // 2, and the flat view swaps them. The last row has neither and is still skipped, so the
    // program also holds 3 or 7, and one shared kind is enough.
    void drawSkipsObjectsOfTheProgramsStateKinds_data()
    {
        QTest::addColumn<Kinds>("objectKinds");
        QTest::addColumn<bool>("flatView");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("no kinds") << Kinds() << false << true;
        QTest::newRow("normal field, normal view") << Kinds({1}) << false << false;
        QTest::newRow("flat field, normal view") << Kinds({2}) << false << true;
        QTest::newRow("flat field, flat view") << Kinds({2}) << true << false;
        QTest::newRow("normal field, flat view") << Kinds({1}) << true << true;
        QTest::newRow("one kind in common") << Kinds({3, 7}) << true << false;
    }

    void drawSkipsObjectsOfTheProgramsStateKinds()
    {
        QFETCH(Kinds, objectKinds);
        QFETCH(bool, flatView);
        QFETCH(bool, drawn);
        const Obj camera = object(10001);
        const Geometries geometries = geometriesOf(camera);
        geometries->setGeometries("T",
                                  parts(part("BasicCube", Qt::red, true, 1),
                                        part("BasicCube", QColor(0, 0, 255, 50), false, 2)));
        geometries->addStateKinds(objectKinds);
        RecordingProgram program;
        if (flatView) {
            program.removeStateKind(1);
            program.addStateKind(2);
        }
        geometries->draw(&program);
        QCOMPARE(program.drawn.size(), drawn ? 2 : 0);
        // A skipped object must not pop a transform that it never pushed, so the count has to be 0
        // there as well.
        QCOMPARE(program.pops, program.drawn.size());
    }

    void drawPassesTheOverrideColour()
    {
        const Obj object3d = object(10001);
        const Geometries geometries = geometriesOf(object3d);
        geometries->setGeometries("T",
                                  parts(part("BasicCube", QColor(255, 0, 0, 100), true, 1),
                                        part("BasicCube", QColor(0, 0, 255, 50), false, 2)));
        RecordingProgram program;
        geometries->draw(&program);
        QCOMPARE(program.drawn, QStringList({"#64ff0000@1", "#320000ff@2"}));

        geometries->setColor(QColor(0, 255, 0, 200));
        program.drawn.clear();
        geometries->draw(&program);
        // The override supplies red, green and blue only; alpha stays the part's own 0x64 and not
        // the override's 200. The second part is not overridable and keeps its whole colour.
        QCOMPARE(program.drawn, QStringList({"#6400ff00@1", "#320000ff@2"}));
        QCOMPARE(geometries->geometries().front()->color(), QColor(255, 0, 0, 100));
        // Drawing with a null program must simply return.
        geometries->draw(nullptr);
    }

    // accepted is the return value and stored tells whether texture() gives the new URL. They
    // differ twice: when one part refuses, the call fails but the URL is kept, and with no parts
    // it succeeds but stores nothing.
    void setTexture_data()
    {
        QTest::addColumn<QString>("meshes");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("stored");
        QTest::newRow("every part takes it") << "BasicPlate BasicCube"
                                             << "new.png" << true << true;
        QTest::newRow("one part refuses") << "BasicPlate NoSuchMesh"
                                          << "new.png" << false << true;
        QTest::newRow("unreadable file") << "BasicPlate BasicCube"
                                         << "broken.png" << false << false;
        QTest::newRow("missing file") << "BasicPlate"
                                      << "missing.png" << false << false;
        QTest::newRow("no parts") << ""
                                  << "new.png" << true << false;
    }

    void setTexture()
    {
        QFETCH(QString, meshes);
        QFETCH(QString, file);
        QFETCH(bool, accepted);
        QFETCH(bool, stored);
        const QUrl old = writeImage(m_folder, "old.png", QSize(8, 6));
        QVERIFY(writeImage(m_folder, "new.png", QSize(4, 2)).isValid());
        QVERIFY(writeGarbage(m_folder, "broken.png").isValid());

        const Obj plate = object(10001);
        const Geometries geometries = geometriesOf(plate);
        ExtPrGeometries3d::Parts list;
        // Without SkipEmptyParts, splitting "" would give one empty name, and the row meant to
        // have no parts would have one.
        for (const QString &name : meshes.split(' ', Qt::SkipEmptyParts))
            list.push_back(part(name, Qt::white));
        geometries->setGeometries("Object::Plate", std::move(list));
        QCOMPARE(geometries->setTexture(old), !meshes.contains("NoSuchMesh"));
        // Read back instead of assumed to be old, because an object without parts does not store
        // the URL.
        const QUrl before = geometries->texture();

        const QUrl url = QUrl::fromLocalFile(m_folder.filePath(file));
        QCOMPARE(geometries->setTexture(url), accepted);
        QCOMPARE(geometries->texture(), stored ? url : before);
        if (meshes.startsWith("BasicPlate")) {
            // 4 x 2 is new.png and 8 x 6 is old.png. The first part keeps the new image even when
            // a later part refuses; it is not rolled back.
            const QSize size = stored ? QSize(4, 2) : QSize(8, 6);
            QCOMPARE(geometries->geometries().front()->mesh()->textureImage().size(), size);
        }
    }

private:
    // One folder serves the whole run, so files stay from row to row. Do not create missing.png in
    // it: two rows rely on its absence.
    QTemporaryDir m_folder;
};

// QImage works without a GUI application, so the guiless main is enough.
QTEST_GUILESS_MAIN(tst_ExtPrGeometries3d)
#include "tst_ExtPrGeometries3d.moc"
