/*
 * Tests the factory's own rules on small designs made on the spot: numbering and naming, the
 * passing on of values, refusals, failed builds, and the reuse of parts between builds. The
 * factory is a singleton that init() empties before each test, so a test adds what it needs,
 * creates objects and reads their components through the helpers at the top. Ids are checked
 * against a number drawn just before the creation. Tests that take away the counter or a component
 * creator put it back, since the tests after them use the same process-wide state.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrFactory.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dFactory.h"
#include "render/mesh/Geometry3d.h"

#include <QtTest>

namespace {

using Obj = QSharedPointer<BundleExtObject>;
using Design = Object3dFactory::Object3dDesign;
using Part = Object3dFactory::Geometry3dDesign;

// Null when the object has no such component; the callers that dereference the result at once
// count on the component being there.
template<class T>
QSharedPointer<T> own(const Obj &object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

QString nameOf(const Obj &object)
{
    return own<ExtPrCommon3d>(object)->name();
}

// A missing bundle reads as an empty list. A test that must know whether the bundle exists has to
// ask own() itself.
QList<Obj> membersOf(const Obj &object)
{
    const auto bundle = own<ExtPrBundle3d>(object);
    return bundle ? bundle->members() : QList<Obj>();
}

// Draws one id from the counter that the factory uses, so the factory's next id is one more.
int drawId()
{
    // Gives 0 when no counter can be reached. A draw advances the shared counter, so it has to
    // come right before the creation it is compared with.
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
    return counter.isValid() ? counter->next(ExtPrCounter::PlacedObjects) : 0;
}

// "Test::Tree": a root with a part, children added out of name order, one grandchild.
Design *addTree(Object3dFactory *factory)
{
    // addDesign returns null for a name already taken, so this may run only once between two calls
    // of deleteAllDesigns(). The factory owns the returned design.
    Design *root = factory->addDesign("Test::Tree", "Tree");
    root->addGeometry("BasicCube");
    root->addChild("Zeta")->addGeometry("BasicSphere");
    Design *alpha = root->addChild("Alpha");
    // Neither Alpha nor Beta gets a part, so a whole tree has four objects but only two parts: the
    // root's cube and Zeta's sphere.
    alpha->addChild("Beta");
    return root;
}

// The parts of the object and of its descendants, in pre-order, as one text each.
QStringList partsOf(const Obj &object)
{
    QStringList texts;
    const auto geometries = own<ExtPrGeometries3d>(object);
    for (const std::unique_ptr<Geometry3d> &part : geometries->geometries()) {
        const CornerOnCube box = part->cornerOnCube();
        QString text;
        // QDebug writes into the string and is finished at the end of this statement, so text is
        // complete when it is appended. The box goes in beside the plain settings so that a copy
        // with the right settings but a wrong box would still differ.
        QDebug(&text) << part->geometryName() << part->mesh() << part->color()
                      << part->isColorOverridable() << part->worldCenter() << part->scale()
                      << part->rotation() << box.minimum() << box.size();
        texts << text;
    }
    for (const Obj &child : membersOf(object))
        texts << partsOf(child);
    return texts;
}

} // namespace

class tst_Object3dFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModelComponents();
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    // Also runs before each data row, so the rows of one test can add the same design names again.
    void init() { Object3dFactory::instance()->deleteAllDesigns(); }

    void cleanupTestCase()
    {
        Object3dFactory::destroyInstance();
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }

    // With 10 drawn, the expected result is Tree11, Alpha12, Beta13 and Zeta14. Beta comes before
    // Zeta because a subtree is finished before the next sibling starts, and Alpha comes first
    // although Zeta was added first.
    void idsInPreOrderAndChildrenInNameOrder()
    {
        addTree(Object3dFactory::instance());
        const int drawn = drawId();
        // The empty name asks for the default one, the design's prefix followed by the id.
        const Obj root = Object3dFactory::instance()->create("Test::Tree", QString());
        QVERIFY(root);
        QCOMPARE(root->id(), drawn + 1);
        QCOMPARE(nameOf(root), QStringLiteral("Tree%1").arg(drawn + 1));

        const QList<Obj> children = membersOf(root);
        QCOMPARE(children.size(), 2);
        QCOMPARE(nameOf(children.at(0)), QStringLiteral("Alpha%1").arg(drawn + 2));
        const QList<Obj> grandchildren = membersOf(children.at(0));
        QCOMPARE(grandchildren.size(), 1);
        QCOMPARE(nameOf(grandchildren.at(0)), QStringLiteral("Beta%1").arg(drawn + 3));
        QCOMPARE(nameOf(children.at(1)), QStringLiteral("Zeta%1").arg(drawn + 4));
        QVERIFY(membersOf(children.at(1)).isEmpty());
        // The list above would be empty for an empty bundle too; this shows that a childless
        // object has none.
        QVERIFY(!own<ExtPrBundle3d>(children.at(1)));
        // The four objects used four ids, so this draw is the fifth after the first one.
        QCOMPARE(drawId(), drawn + 5);
    }

    // A given name gets no id appended and need not be unique: both trees are called Camera.
    void givenNameIsUsedUnchanged()
    {
        addTree(Object3dFactory::instance());
        const Obj first = Object3dFactory::instance()->create("Test::Tree", "Camera");
        const Obj second = Object3dFactory::instance()->create("Test::Tree", "Camera");
        QVERIFY(first && second);
        QCOMPARE(nameOf(first), QStringLiteral("Camera"));
        QCOMPARE(nameOf(second), QStringLiteral("Camera"));
        // Only the root takes the given name.
        QVERIFY(nameOf(membersOf(first).at(0)).startsWith("Alpha"));
    }

    void partsAndNodeValues()
    {
        Design *design = Object3dFactory::instance()->addDesign("Test::Parts", "Parts");
        // Differs from the 31 that an untouched design yields, so a value that was not passed on
        // would show.
        design->setOptionBits(27);
        design->setCenter({1, 2, 3});
        design->addStateKind(5);
        design->addStateKind(7);
        Part *cube = design->addGeometry("BasicCube");
        cube->setTranslate({0.5f, 0, 0});
        cube->setScale({2, 3, 4});
        cube->setRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 90));
        // This part is given no colour on purpose, to combine a missing colour with a fixed one in
        // the check below.
        cube->setColorOverridable(false);
        Part *white = design->addGeometry("BasicCube");
        white->setColor(QColor(255, 255, 255, 0));

        const Obj object = Object3dFactory::instance()->create("Test::Parts", "P");
        QVERIFY(object);
        QCOMPARE(own<ExtPrRelationship3d>(object)->flags(), 27);
        QCOMPARE(own<ExtPrTransfer3d>(object)->center(), QVector3D(1, 2, 3));
        QCOMPARE(own<ExtPrGeometries3d>(object)->stateKinds(), QSet<int>({5, 7}));
        QCOMPARE(own<ExtPrGeometries3d>(object)->objectType(), QStringLiteral("Test::Parts"));

        // The pointer returned by own() is gone after this statement. The list belongs to the
        // component, so the reference holds only while object is alive.
        const ExtPrGeometries3d::Parts &parts = own<ExtPrGeometries3d>(object)->geometries();
        QCOMPARE(int(parts.size()), 2);
        // No colour: the mesh's own, even on a part that is not overridable.
        QCOMPARE(parts.at(0)->color(), parts.at(0)->mesh()->defaultColor());
        QVERIFY(!parts.at(0)->isColorOverridable());
        QCOMPARE(parts.at(0)->translate(), QVector3D(0.5f, 0, 0));
        QCOMPARE(parts.at(0)->scale(), QVector3D(2, 3, 4));
        QVERIFY(qFuzzyCompare(parts.at(0)->rotation(), QQuaternion::fromAxisAndAngle(0, 0, 1, 90)));
        // A transparent white is a colour like any other.
        QCOMPARE(parts.at(1)->color(), QColor(255, 255, 255, 0));
        QVERIFY(parts.at(1)->isColorOverridable());
        QVERIFY(!own<ExtPrGeometries3d>(object)->cornerOnCube().isEmpty());
    }

    // A design without parts, kinds or children is valid and still builds an object, with flags at
    // their default of 31.
    void bareDesignBuildsBareObject()
    {
        Object3dFactory::instance()->addDesign("Test::Bare", "Bare");
        const Obj object = Object3dFactory::instance()->create("Test::Bare", QString());
        QVERIFY(object);
        QVERIFY(own<ExtPrGeometries3d>(object)->geometries().empty());
        QVERIFY(own<ExtPrGeometries3d>(object)->stateKinds().isEmpty());
        QVERIFY(!own<ExtPrBundle3d>(object));
        QCOMPARE(own<ExtPrRelationship3d>(object)->flags(), 31);
    }

    void failureBuildsNothingAndDrawsNoId_data()
    {
        QTest::addColumn<QString>("design");
        QTest::newRow("unknown design") << "Test::Missing";
        QTest::newRow("unknown mesh on the root") << "Test::BadRoot";
        QTest::newRow("unknown mesh on a grandchild") << "Test::BadLeaf";
    }

    void failureBuildsNothingAndDrawsNoId()
    {
        QFETCH(QString, design);
        Object3dFactory *factory = Object3dFactory::instance();
        addTree(factory);
        // An unknown mesh name is accepted when the part is added; only create() turns it down.
        factory->addDesign("Test::BadRoot", "BadRoot")->addGeometry("NoSuchMesh");
        Design *badLeaf = factory->addDesign("Test::BadLeaf", "BadLeaf");
        badLeaf->addGeometry("BasicCube");
        // The faulty part sits two levels down, so a build that checked just the root would go
        // wrong here.
        badLeaf->addChild("Arm")->addChild("Hand")->addGeometry("NoSuchMesh");

        const int drawn = drawId();
        QVERIFY(!factory->create(design, "Object"));
        // The next creation gets the next id in sequence.
        const Obj tree = factory->create("Test::Tree", "Object");
        QVERIFY(tree);
        // Test::BadLeaf has three nodes. Had its failed build drawn an id for each, this tree
        // would start at drawn + 4.
        QCOMPARE(tree->id(), drawn + 1);
    }

    void missingCounterBuildsNothing()
    {
        addTree(Object3dFactory::instance());
        // Without the application option object the factory finds no counter to take ids from. The
        // test's pointer has to go as well, or it would keep the object alive.
        m_appOption.reset();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(!Object3dFactory::instance()->create("Test::Tree", "Object"));

        // Later tests need the counter again. The same design then builds, so the failed attempt
        // did no harm to it.
        m_appOption = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerAppOptionTrunk);
        QVERIFY(Object3dFactory::instance()->create("Test::Tree", "Object"));
    }

    void unregisteredChildBundleBuildsNothing()
    {
        addTree(Object3dFactory::instance());
        Object3dFactory::instance()->addDesign("Test::Bare", "Bare");
        // A null creator takes the bundle component out of the registry, so a design with children
        // cannot be completed, while one without children does not need it.
        registerExtPrCreator(ExtPrBundle3d::typeId(), nullptr);
        const Obj tree = Object3dFactory::instance()->create("Test::Tree", "Object");
        const Obj bare = Object3dFactory::instance()->create("Test::Bare", "Object");
        // Comes before the checks because a failing QVERIFY leaves the function at once, and the
        // tests that follow would then run without the bundle creator.
        registerModelComponents();
        QVERIFY(!tree);
        QVERIFY(bare);
    }

    void registryRefusals()
    {
        Object3dFactory *factory = Object3dFactory::instance();
        Design *design = factory->addDesign("Test::Kept", "Kept");
        QVERIFY(design);
        // A refused name returns null and leaves the first design as it was, which the prefix
        // check below confirms.
        QVERIFY(!factory->addDesign("Test::Kept", "Other"));
        QVERIFY(!factory->addDesign(QString(), "Prefix"));
        QVERIFY(!factory->addDesign("Test::NoPrefix", QString()));
        QCOMPARE(design->prefix(), QStringLiteral("Kept"));
        QCOMPARE(factory->designNames(), QStringList({"Test::Kept"}));

        Design *child = design->addChild("Arm");
        QVERIFY(child);
        QCOMPARE(child->prefix(), QStringLiteral("Arm"));
        // Names must also be unique among the children of one parent.
        QVERIFY(!design->addChild("Arm"));
        QVERIFY(!design->addChild(QString()));
        QCOMPARE(design->children(), QList<Design *>({child}));

        QVERIFY(!design->addGeometry(QString()));
        Part *first = design->addGeometry("BasicCube");
        Part *second = design->addGeometry("BasicCube");
        // Parts, unlike designs and children, may repeat: the same mesh twice gives two separate
        // entries in the order added.
        QVERIFY(first && second && first != second);
        QCOMPARE(design->geometries(), QList<Part *>({first, second}));
    }

    // The source has a value other than the default in each property, so one forgotten in the
    // assignment would keep the target's default and be noticed.
    void partDesignAssignmentCopiesEverything()
    {
        Part source("BasicCylinder");
        source.setTranslate({1, 2, 3});
        source.setScale({4, 5, 6});
        source.setRotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 90));
        source.setColor(Qt::black);
        source.setColorOverridable(false);

        Part target("BasicCube");
        QCOMPARE(target.color(), Part::noColor());
        QVERIFY(target.isColorOverridable());
        target = source;
        QCOMPARE(target.geometryName(), QStringLiteral("BasicCylinder"));
        QCOMPARE(target.translate(), source.translate());
        QCOMPARE(target.scale(), source.scale());
        // An exact comparison is right here, since the value is copied and not calculated again.
        QCOMPARE(target.rotation(), source.rotation());
        QCOMPARE(target.color(), QColor(Qt::black));
        QVERIFY(!target.isColorOverridable());
    }

    // Later objects of a design are copies of its first parts: they must be what a fresh build
    // gives, before and after the design changes.
    void laterObjectsEqualAFreshBuild()
    {
        Object3dFactory *factory = Object3dFactory::instance();
        Design *root = addTree(factory);
        Part *cube = root->geometries().first();
        cube->setTranslate({0.5f, 0, 0});
        cube->setScale({2, 1, 1});
        cube->setColor(QColor(10, 20, 30));
        // The first build of this design, made after all changes to the cube, is the yardstick for
        // the next one.
        const QStringList fresh = partsOf(factory->create("Test::Tree", QString()));
        QCOMPARE(fresh.size(), 2);
        const Obj copied = factory->create("Test::Tree", QString());
        QCOMPARE(partsOf(copied), fresh);
        // The copies are parts of their own.
        QVERIFY(own<ExtPrGeometries3d>(copied)->geometries().front().get()
                != own<ExtPrGeometries3d>(factory->create("Test::Tree", QString()))
                       ->geometries()
                       .front()
                       .get());

        // The design changes after objects were built from it, so parts kept from those builds
        // must no longer be used for the cube.
        cube->setScale({3, 1, 1});
        const QStringList rescaled = partsOf(factory->create("Test::Tree", QString()));
        QCOMPARE(rescaled.size(), 2);
        QVERIFY(rescaled.first() != fresh.first());
        // Only the root's part was rescaled; the text of Zeta's sphere must stay exactly the same.
        QCOMPARE(rescaled.last(), fresh.last());
        root->addChild("Omega");
        QCOMPARE(membersOf(factory->create("Test::Tree", QString())).size(), 3);
        // From here on root and cube point to deleted designs and must not be used.
        factory->deleteAllDesigns();
        QVERIFY(!factory->create("Test::Tree", QString()));
        addTree(factory);
        factory->addDesign("Test::Other", "Other")->addGeometry("BasicCube");
        // A design at the address of a deleted one gets its own parts.
        QCOMPARE(partsOf(factory->create("Test::Tree", QString())).size(), 2);
        // Parts left over from the earlier tree would show as a wrong count: that tree has two,
        // this design one.
        QCOMPARE(partsOf(factory->create("Test::Other", QString())).size(), 1);
    }

    void destroyInstanceGivesAFreshFactory()
    {
        Object3dFactory::instance()->addDesign("Test::Bare", "Bare");
        Object3dFactory::destroyInstance();
        // A second call with no instance left must be accepted; instance() then makes a new one on
        // demand.
        Object3dFactory::destroyInstance();
        Object3dFactory *fresh = Object3dFactory::instance();
        QVERIFY(fresh->designNames().isEmpty());
        // The old instance's designs are gone with it, so the name is unknown until it is added
        // again.
        QVERIFY(!fresh->create("Test::Bare", "Object"));
        QVERIFY(fresh->addDesign("Test::Bare", "Bare"));
        QVERIFY(fresh->create("Test::Bare", "Object"));
        QCOMPARE(Object3dFactory::instance(), fresh);
    }

private:
    QSharedPointer<TrunkExtObject> m_appOption;
};

QTEST_GUILESS_MAIN(tst_Object3dFactory)
#include "tst_Object3dFactory.moc"
