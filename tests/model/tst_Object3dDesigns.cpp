/*
 * Compares the objects that the factory builds from the registered 3d designs with trees of
 * expected values written out by hand. Small builder functions assemble NodeSpec trees, the _data
 * slot puts them in a table with the expected center, and the test slot creates the design named
 * by a tree's root and walks object and description side by side in checkNode. The slots share the
 * factory singleton, filled in initTestCase, so a slot that empties it has to register the designs
 * again. Expected ids are relative to a number drawn from the same counter just before the build.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/mesh/Geometry3d.h"

#include <QtTest>

#include <vector>

namespace {

using Obj = QSharedPointer<BundleExtObject>;

// What one part of a built object must be. An invalid colour stands for the mesh's own.
struct PartSpec
{
    QString mesh;
    QColor color;
    bool overridable;
    QVector3D translate;
    QVector3D scale;
    QQuaternion rotation;
};

// One object of the built tree; children in the order of their ids.
struct NodeSpec
{
    // Compared with objectType() at every node. For a child it is also the prefix of the object's
    // name, which ends in the id.
    QString name;
    // Compared with flags() as one whole number: 31 has the five lowest bits set, and 27 is the
    // same without the bit of value 4.
    int optionBits;
    QSet<int> kinds;
    // Matched by index, so the order must be the one in which the design adds its parts.
    QList<PartSpec> parts;
    // A vector may have an element type that is still incomplete here, which this recursion needs.
    // Empty means that the object must have no bundle component at all.
    std::vector<NodeSpec> children;
};

const QColor kObject("#4a8787");
const QColor kCamera("#f5c400");
const QColor kLens("#333333");
// Alpha 0 is still a valid colour, so checkNode compares it literally and does not fall back to
// the mesh's colour.
const QColor kMount(255, 255, 255, 0);
// A default QColor is invalid, which is the marker that PartSpec describes.
const QColor kOwnColor;
const QVector3D kZero(0, 0, 0);
const QVector3D kOne(1, 1, 1);
const QQuaternion kNone;

// QColor keeps 16 bits per channel and compares them exactly. setAlphaF(0.5) stores 32768, while
// setAlpha(128) would store 32896 and not be equal.
QColor field()
{
    QColor color("#f5c400");
    color.setAlphaF(0.5);
    return color;
}

QQuaternion about(float x, float y, float z, float degrees)
{
    return QQuaternion::fromAxisAndAngle(QVector3D(x, y, z), degrees);
}

PartSpec plainPart(const QString &mesh, const QColor &color)
{
    return {mesh, color, true, kZero, kOne, kNone};
}

// A node with exactly one part and no children.
NodeSpec leaf(const QString &name, int bits, const QSet<int> &kinds, const PartSpec &part)
{
    return {name, bits, kinds, {part}, {}};
}

NodeSpec solid(const QString &design, const QString &mesh, const QColor &color)
{
    return {design, 31, {}, {plainPart(mesh, color)}, {}};
}

// The head is part 0 and the body part 1. Only the head's place, size and turn vary; the body is
// always turned by 270 degrees about z.
NodeSpec human(const QString &design,
               const QColor &color,
               const QVector3D &headAt,
               float headSize,
               const QQuaternion &headTurn,
               const QString &bodyMesh)
{
    const QVector3D headScale(headSize, headSize, headSize);
    return {design,
            31,
            {},
            {{"BasicSphere", color, true, headAt, headScale, headTurn},
             {bodyMesh, color, true, kZero, kOne, about(0, 0, 1, 270)}},
            {}};
}

// Four wheels come first and the body last. The quarter turn about y carries the cylinder's z axis
// onto x, the direction in which the wheels of a pair lie 1.69558 apart. The first pair is fixed
// at y = -1.56413, so rearY alone sets the distance between the pairs: 1.4306 gives 2.99473.
NodeSpec car(const QString &design, float rearY, const QString &bodyMesh)
{
    const QVector3D wheelScale(0.75f, 0.75f, 0.2f);
    const QQuaternion wheelTurn = about(0, 1, 0, 90);
    const QColor black(Qt::black);
    return {design,
            31,
            {},
            {{"BasicCylinder", black, false, {-0.84779f, -1.56413f, 0.37669f}, wheelScale, wheelTurn},
             {"BasicCylinder", black, false, {0.84779f, -1.56413f, 0.37669f}, wheelScale, wheelTurn},
             {"BasicCylinder", black, false, {-0.84779f, rearY, 0.37669f}, wheelScale, wheelTurn},
             {"BasicCylinder", black, false, {0.84779f, rearY, 0.37669f}, wheelScale, wheelTurn},
             {bodyMesh, kObject, true, kZero, kOne, about(0, 0, 1, 180)}},
            {}};
}

// The same pyramid as in pyramidField, but pressed to a hundredth along x; the kinds tell the two
// nodes apart as well.
NodeSpec flatField(const QSet<int> &kinds)
{
    return leaf("FlatFieldOfView",
                27,
                kinds,
                {"BasicQuadrangularPyramid",
                 field(),
                 true,
                 {0.5f, 0, 0},
                 {0.01f, 1, 1},
                 about(0, 1, 0, -90)});
}

NodeSpec pyramidField(const QSet<int> &kinds)
{
    return leaf("NormalFieldOfView",
                27,
                kinds,
                {"BasicQuadrangularPyramid", field(), true, {0.5f, 0, 0}, kOne, about(0, 1, 0, -90)});
}

// The body hangs below Depression, next to the two fields. Counted from the root in pre-order the
// ids are: root 0, HorizontalDirection 1, Depression 2, Body 3, Lens 4, FlatFieldOfView 5,
// NormalFieldOfView 6.
NodeSpec basicCamera()
{
    NodeSpec body{"Body",
                  27,
                  {},
                  {{"BasicCube", kCamera, true, {-0.375f, 0, 0}, {0.75f, 0.5f, 0.5f}, kNone}},
                  {}};
    // The lens must be added before body goes into depression.children, because that list takes a
    // copy and a later change to body would not reach the tree.
    body.children.push_back(leaf("Lens",
                                 31,
                                 {},
                                 {"BasicCylinder",
                                  kLens,
                                  false,
                                  {0.125f, 0, 0},
                                  {0.25f, 0.25f, 0.25f},
                                  about(0, 1, 0, 90)}));
    NodeSpec depression{"Depression", 31, {}, {}, {}};
    depression.children = {body, flatField({2}), pyramidField({1})};
    NodeSpec direction{"HorizontalDirection", 31, {}, {}, {}};
    direction.children = {depression};
    NodeSpec root{"Camera::Basic",
                  31,
                  {},
                  {{"BasicCube", kMount, false, {-0.25f, 0, 0}, {1, 0.5f, 0.5f}, kNone}},
                  {}};
    root.children = {direction};
    return root;
}

// Here the body is a child of the root and a sibling of HorizontalDirection, so it and its lens
// take ids 1 and 2, ahead of the whole direction branch.
NodeSpec domeCamera(const QString &design, const QSet<int> &pyramidKinds, const QSet<int> &flatKinds)
{
    NodeSpec body{"Body",
                  27,
                  {},
                  {{"BasicCylinder", kCamera, true, {0, 0, 0.15f}, {0.6f, 0.6f, 0.3f}, kNone}},
                  {}};
    body.children.push_back(
        leaf("Lens", 31, {}, {"BasicSphere", kLens, false, kZero, {0.3f, 0.3f, 0.3f}, kNone}));
    NodeSpec depression{"Depression", 31, {}, {}, {}};
    depression.children = {flatField(flatKinds), pyramidField(pyramidKinds)};
    NodeSpec direction{"HorizontalDirection", 31, {}, {}, {}};
    direction.children = {depression};
    NodeSpec root{design,
                  31,
                  {},
                  {{"BasicCube", kMount, false, {0, 0, 0.125f}, {0.5f, 0.5f, 0.25f}, kNone}},
                  {}};
    root.children = {body, direction};
    return root;
}

// The dome tree with the fisheye kinds and the hemisphere below the body.
NodeSpec fisheyeCamera()
{
    NodeSpec root = domeCamera("Camera::Fisheye", {1, 3}, {2, 3});
    // front() is the body because domeCamera lists it before the direction. The new leaf goes in
    // before the lens, as siblings are expected in name order, and it moves the lens and the
    // direction branch on by one id.
    std::vector<NodeSpec> &bodyChildren = root.children.front().children;
    bodyChildren.insert(bodyChildren.begin(),
                        leaf("Fisheye",
                             27,
                             {4},
                             {"BasicHemisphere", field(), true, kZero, kOne, about(0, 1, 0, 180)}));
    return root;
}

// Counts the node itself and its descendants, which is the number of ids one build should use: 7
// for the basic camera, 8 for the fisheye one.
int countNodes(const NodeSpec &spec)
{
    int count = 1;
    for (const NodeSpec &child : spec.children)
        count += countNodes(child);
    return count;
}

// The cast yields null when the search finds nothing or something of another type. checkNode
// relies on that to prove that a leaf has no bundle.
template<class T>
QSharedPointer<T> own(const Obj &object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

// Checks one object and its subtree against its expected description; ids follow in pre-order from *nextId.
void checkNode(const Obj &object, const NodeSpec &spec, const QString &name, int *nextId)
{
    QVERIFY(object);
    QCOMPARE(object->id(), *nextId);
    // The id is used up before the children are visited; this step is what makes the expected
    // numbering pre-order.
    ++*nextId;
    const auto common = own<ExtPrCommon3d>(object);
    const auto geometries = own<ExtPrGeometries3d>(object);
    const auto transfer = own<ExtPrTransfer3d>(object);
    const auto relationship = own<ExtPrRelationship3d>(object);
    QVERIFY(common && geometries && transfer && relationship);

    QCOMPARE(common->name(), name);
    QCOMPARE(geometries->objectType(), spec.name);
    QCOMPARE(relationship->flags(), spec.optionBits);
    QCOMPARE(geometries->stateKinds(), spec.kinds);
    // The object itself must be unscaled and unturned; the expected scales and turns belong to its
    // parts.
    QCOMPARE(transfer->scale(), kOne);
    QCOMPARE(transfer->rotation(), kNone);

    // The equal count keeps the index below within both lists.
    QCOMPARE(int(geometries->geometries().size()), spec.parts.size());
    for (int i = 0; i < spec.parts.size(); ++i) {
        const Geometry3d &part = *geometries->geometries().at(size_t(i));
        const PartSpec &want = spec.parts.at(i);
        QCOMPARE(part.geometryName(), want.mesh);
        QVERIFY(part.mesh());
        QCOMPARE(part.color(), want.color.isValid() ? want.color : part.mesh()->defaultColor());
        QCOMPARE(part.isColorOverridable(), want.overridable);
        QCOMPARE(part.translate(), want.translate);
        QCOMPARE(part.scale(), want.scale);
        // Rotations come from sines and cosines, so they are compared with a tolerance, but
        // component by component. A design that turned by -90 degrees where 270 is expected would
        // fail, since the quaternion then has all signs reversed, although the turn is the same.
        QVERIFY(qFuzzyCompare(part.rotation(), want.rotation));
    }

    const auto bundle = own<ExtPrBundle3d>(object);
    if (spec.children.empty()) {
        QVERIFY(!bundle);
        return;
    }
    QVERIFY(bundle);
    const QList<Obj> members = bundle->members();
    QCOMPARE(size_t(members.size()), spec.children.size());
    for (int i = 0; i < members.size(); ++i) {
        const Obj &member = members.at(i);
        // The cast gives both sides the same pointer type, which QCOMPARE needs to compare the
        // addresses.
        QCOMPARE(member->parentSearcher(), static_cast<Searcher *>(object.data()));
        const NodeSpec &child = spec.children.at(size_t(i));
        // *nextId is read here, after the earlier siblings and their subtrees have advanced it, so
        // it is the id this member should have. A Lens expected at id 104 must be named "Lens104".
        checkNode(member, child, child.name + QString::number(*nextId), nextId);
        // A failed check returns only from the checkNode call it is in, so each level has to stop
        // by itself.
        if (QTest::currentTestFailed())
            return;
    }
}

// Compared as a list, so the order counts too: designNames() must return the names sorted.
const QStringList kDesignNames = {
    "Camera::Basic",
    "Camera::Cylinder",
    "Camera::Dome",
    "Camera::Fisheye",
    "Object::BasicCube",
    "Object::BasicCylinder",
    "Object::BasicPlate",
    "Object::BasicPot",
    "Object::BasicSphere",
    "Object::CarBasic",
    "Object::CarTruck",
    "Object::HumanBasic",
    "Object::HumanBoy",
    "Object::HumanWoman",
};

} // namespace

// Needed to pass a NodeSpec through a test data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(NodeSpec)

class tst_Object3dDesigns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModelComponents();
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    // The test's own pointer is dropped before the builder releases the object, so that it does
    // not keep the object alive beyond that call.
    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    void registersExactlyTheFourteenDesigns()
    {
        Object3dFactory *factory = Object3dFactory::instance();
        // Relies on the designs that initTestCase registered.
        QCOMPARE(factory->designNames(), kDesignNames);
        // The first step empties the factory, so a second run neither fails nor adds.
        factory->addDesign("Test::Extra", "Extra");
        QVERIFY(registerObject3dDesigns(factory));
        QCOMPARE(factory->designNames(), kDesignNames);
    }

    void groupStepRefusesTakenNames()
    {
        Object3dFactory *factory = Object3dFactory::instance();
        // The names are still taken from the previous registration; without this the first call
        // below would fail as well.
        factory->deleteAllDesigns();
        QVERIFY(registerSolidDesigns(factory));
        // Registering the solids again meets their names: the step fails.
        QVERIFY(!registerSolidDesigns(factory));
        QVERIFY(!registerObject3dDesigns(nullptr));
        // Succeeds although the solids are present, as full registration starts by emptying the
        // factory. It also refills the factory for the tree tests, which run after this slot.
        QVERIFY(registerObject3dDesigns(factory));
        QCOMPARE(factory->designNames(), kDesignNames);
    }

    void buildsTheDesignTree_data()
    {
        QTest::addColumn<NodeSpec>("tree");
        QTest::addColumn<QVector3D>("center");

        // The expected center of four of the solids; the plate and all other designs have theirs
        // at the origin.
        const QVector3D below(0, 0, -0.5f);
        QTest::newRow("cube") << solid("Object::BasicCube", "BasicCube", kObject) << below;
        QTest::newRow("sphere") << solid("Object::BasicSphere", "BasicSphere", kObject) << below;
        QTest::newRow("plate keeps the mesh colour")
            << solid("Object::BasicPlate", "BasicPlate", kOwnColor) << kZero;
        // The one solid whose mesh is not named like its design.
        QTest::newRow("pot") << solid("Object::BasicPot", "LowerThinCylinder", kObject) << below;
        QTest::newRow("cylinder") << solid("Object::BasicCylinder", "BasicCylinder", kObject)
                                  << below;
        QTest::newRow("man") << human("Object::HumanBasic",
                                      kObject,
                                      {0, 0, 1.64116f},
                                      0.228f,
                                      kNone,
                                      "Human")
                             << kZero;
        QTest::newRow("woman") << human("Object::HumanWoman",
                                        QColor("#ca0034"),
                                        {0, 0, 1.5217f},
                                        0.1966f,
                                        kNone,
                                        "Woman")
                               << kZero;
        // The only figure whose head is turned, by the same 270 degrees as its body.
        QTest::newRow("child") << human("Object::HumanBoy",
                                        QColor("#116dc2"),
                                        {0, 0.00141f, 1.16995f},
                                        0.188f,
                                        about(0, 0, 1, 270),
                                        "Child")
                               << kZero;
        QTest::newRow("sedan") << car("Object::CarBasic", 1.4306f, "SedanBody") << kZero;
        QTest::newRow("truck") << car("Object::CarTruck", 1.78285f, "TruckBody") << kZero;
        QTest::newRow("basic camera") << basicCamera() << kZero;
        // Dome and cylinder camera differ in nothing but the design name. The first set belongs to
        // the pyramid, the second to the flat field.
        QTest::newRow("dome camera") << domeCamera("Camera::Dome", {1}, {2}) << kZero;
        QTest::newRow("cylinder camera") << domeCamera("Camera::Cylinder", {1}, {2}) << kZero;
        QTest::newRow("fisheye camera") << fisheyeCamera() << kZero;
    }

    void buildsTheDesignTree()
    {
        QFETCH(NodeSpec, tree);
        QFETCH(QVector3D, center);

        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
        QVERIFY(counter.isValid());
        // Drawing a number uses it up, so the root must get the one after it: if 100 is drawn
        // here, the root has id 101.
        int nextId = counter->next(ExtPrCounter::PlacedObjects) + 1;
        const int firstId = nextId;

        const Obj root = Object3dFactory::instance()->create(tree.name, "Placed");
        QVERIFY(root);
        QVERIFY(!root->parentSearcher());
        QCOMPARE(own<ExtPrTransfer3d>(root)->center(), center);
        // With no parent above the root, the world center must equal its own center.
        QCOMPARE(own<ExtPrTransfer3d>(root)->worldCenter(), center);
        checkNode(root, tree, "Placed", &nextId);
        // After a failure nextId has stopped somewhere inside the tree, and the counts below would
        // mean nothing.
        if (QTest::currentTestFailed())
            return;
        // Nothing else drew from the counter.
        QCOMPARE(nextId - firstId, countNodes(tree));
        // For the basic camera and a first draw of 100, the objects take 101 to 107 and this draw
        // must give 108.
        QCOMPARE(counter->next(ExtPrCounter::PlacedObjects), nextId);
    }

private:
    QSharedPointer<TrunkExtObject> m_appOption;
};

// Runs with a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_Object3dDesigns)
#include "tst_Object3dDesigns.moc"
