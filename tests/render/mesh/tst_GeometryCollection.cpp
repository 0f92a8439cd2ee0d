/*
 * Follows meshes through a cache that is keyed by name and a list of released meshes that is
 * emptied by a separate flush. Identity is the main evidence: equal pointers mean a shared mesh,
 * different ones a mesh built or copied for one holder. Weak pointers show when the last owner
 * lets go. The tests share one singleton, so each starts with a cleared collection and preloads
 * only where it needs to.
 */
#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryCollection.h"
#include "render/mesh/GeometryTriangles.h"

#include <QtTest>

namespace {

// Asks for the instance on every call rather than keeping a pointer, since one test goes on using
// the collection after teardown().
GeometryCollection *collection()
{
    return GeometryCollection::instance();
}

} // namespace

class tst_GeometryCollection : public QObject
{
    Q_OBJECT

private slots:
    void init() { collection()->clear(); }

    void sharesPreloadedMeshesByName_data()
    {
        // The second column says whether two requests for the name return the same object once the
        // cache is filled. A hemisphere and a plate do not, even after preloading.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shared");
        for (const char *name : {"BasicCube",
                                 "BasicSphere",
                                 "BasicQuadrangularPyramid",
                                 "BasicCylinder",
                                 "LowerThinCylinder",
                                 "SedanBody",
                                 "TruckBody",
                                 "Human",
                                 "Woman",
                                 "Child"}) {
            QTest::newRow(name) << name << true;
        }
        QTest::newRow("BasicHemisphere") << "BasicHemisphere" << false;
        QTest::newRow("BasicPlate") << "BasicPlate" << false;
    }

    void sharesPreloadedMeshesByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, shared);

        // Before preloading every request builds its own mesh.
        const GeometryShared unshared = collection()->findMesh(name);
        QVERIFY(unshared);
        // The first mesh is still held here, so the second cannot reuse its address and the
        // comparison really shows two objects.
        QVERIFY(collection()->findMesh(name) != unshared);

        collection()->preloadMeshes();
        const GeometryShared first = collection()->findMesh(name);
        const GeometryShared second = collection()->findMesh(name);
        QVERIFY(first && second);
        QCOMPARE(first == second, shared);
    }

    // Parts share from the first one on, without waiting for a render step to preload; a
    // plate and a hemisphere still get meshes of their own, and findMesh stays as it was.
    void partsShareMeshesFromFirstUse_data() { sharesPreloadedMeshesByName_data(); }

    void partsShareMeshesFromFirstUse()
    {
        QFETCH(QString, name);
        QFETCH(bool, shared);

        // No preload comes before this call, so meshForPart itself has to fill the cache for names
        // that are shared.
        const GeometryShared first = collection()->meshForPart(name);
        const GeometryShared second = collection()->meshForPart(name);
        QVERIFY(first && second);
        QCOMPARE(first == second, shared);
        // For a shared name findMesh now returns the cached object. For the others it builds
        // another mesh, so the comparison is expected to be false.
        QCOMPARE(collection()->findMesh(name) == first, shared);

        collection()->clear();
        // Holding first keeps its address occupied, so a different pointer shows that clear()
        // dropped the cache entry and a new mesh was made.
        QVERIFY(collection()->meshForPart(name) != first);
    }

    // A hemisphere of its own is made from one built before; it must hold the built data.
    void ownHemispheresHoldTheBuiltMesh()
    {
        const std::unique_ptr<GeometryInterface> built = buildHemisphereMeshWithLevels(0.5f, 36, 36);
        const auto *expected = dynamic_cast<const GeometryTriangles *>(built.get());
        QVERIFY(expected && expected->vertexCount() > 0);
        // Small on screen: a coarser stand-in, which the copies must carry too.
        const GeometryTriangles *coarse = expected->levelFor(1.0f);
        // If levelFor returned the mesh itself, the comparison of coarse levels in the loop would
        // say nothing about whether levels are copied.
        QVERIFY(coarse && coarse != expected);
        // Two rounds show that handing out one copy leaves the source data intact for the next
        // request.
        for (int i = 0; i < 2; ++i) {
            const GeometryShared mesh = collection()->meshForPart("BasicHemisphere");
            const auto *own = dynamic_cast<const GeometryTriangles *>(mesh.data());
            QVERIFY(own);
            QCOMPARE(own->vertexData(), expected->vertexData());
            QCOMPARE(own->indices(), expected->indices());
            QCOMPARE(own->isTextured(), expected->isTextured());
            QCOMPARE(own->defaultColor(), expected->defaultColor());
            QCOMPARE(own->boundingCube().minimum(), expected->boundingCube().minimum());
            QCOMPARE(own->boundingCube().maximum(), expected->boundingCube().maximum());
            // Vertex data, colour and levels are carried over, but gl() must be empty on a newly
            // made mesh.
            QVERIFY(!own->gl());
            const GeometryTriangles *ownCoarse = own->levelFor(1.0f);
            QVERIFY(ownCoarse && ownCoarse != own);
            QCOMPARE(ownCoarse->vertexData(), coarse->vertexData());
        }
    }

    void unknownNamesGiveNoMesh_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown") << "NoSuchMesh";
        QTest::newRow("empty") << "";
        // Names are matched by exact case, so a misspelt capital gives no mesh instead of a near
        // match.
        QTest::newRow("other case") << "basiccube";
    }

    void unknownNamesGiveNoMesh()
    {
        QFETCH(QString, name);
        QVERIFY(!collection()->findMesh(name));
        QVERIFY(!collection()->meshForPart(name));
        QVERIFY(!collection()->buildAndCache(name));
        // The repeated lookup shows that the failed build did not leave an entry under the unknown
        // name.
        QVERIFY(!collection()->findMesh(name));
    }

    void releasedMeshesDieOnlyAtTheFlush()
    {
        collection()->preloadMeshes();
        GeometryShared plate = collection()->findMesh("BasicPlate");
        GeometryShared cube = collection()->findMesh("BasicCube");
        // Weak pointers observe the meshes without owning them. A strong one would keep the plate
        // alive past the flush.
        const QWeakPointer<GeometryInterface> plateWatch = plate;
        const QWeakPointer<GeometryInterface> cubeWatch = cube;

        collection()->releaseMesh(plate);
        collection()->releaseMesh(cube);
        // A null mesh is accepted, so a holder without a mesh can release without checking first.
        collection()->releaseMesh(GeometryShared());
        // From here on the release list is the plate's last owner, while the cube is owned by both
        // the list and the cache. That is why the flush ends only the plate.
        plate.reset();
        cube.reset();
        QVERIFY(!plateWatch.isNull());

        collection()->flushReleasedMeshes();
        QVERIFY(plateWatch.isNull());
        // The cache still holds the shared mesh.
        QVERIFY(!cubeWatch.isNull());
        QCOMPARE(collection()->findMesh("BasicCube"), cubeWatch.toStrongRef());
    }

    void rebuildingReplacesTheCachedMesh()
    {
        collection()->preloadMeshes();
        const GeometryShared old = collection()->findMesh("BasicCube");
        QVERIFY(collection()->buildAndCache("BasicCube"));
        const GeometryShared renewed = collection()->findMesh("BasicCube");
        // The old mesh is still held, so the rebuilt one must have a different address. The next
        // check shows that the new mesh was stored and not built just for this request.
        QVERIFY(renewed != old);
        QCOMPARE(collection()->findMesh("BasicCube"), renewed);
        // Holders of the old mesh go on using it.
        QCOMPARE(qobject_cast<GeometryTriangles *>(old.data())->vertexCount(), 24);
    }

    void clearAndTeardownDropCacheAndReleaseList_data()
    {
        QTest::addColumn<bool>("teardown");
        QTest::newRow("clear") << false;
        QTest::newRow("teardown") << true;
    }

    void clearAndTeardownDropCacheAndReleaseList()
    {
        QFETCH(bool, teardown);
        collection()->preloadMeshes();
        GeometryShared plate = collection()->findMesh("BasicPlate");
        const QWeakPointer<GeometryInterface> plateWatch = plate;
        // The temporary strong reference ends with this statement, leaving the cache as the cube's
        // owner. Its death below therefore proves that the cache was emptied.
        const QWeakPointer<GeometryInterface> cubeWatch = collection()->findMesh("BasicCube");
        collection()->releaseMesh(plate);
        plate.reset();

        // Both ways must drop the cache and the release list, and after both the collection must
        // be usable again, so the checks that follow are the same.
        if (teardown)
            GeometryCollection::teardown();
        else
            collection()->clear();
        QVERIFY(plateWatch.isNull());
        QVERIFY(cubeWatch.isNull());
        // Uncached until the next preload.
        QVERIFY(collection()->findMesh("BasicCube") != collection()->findMesh("BasicCube"));
        collection()->preloadMeshes();
        QCOMPARE(collection()->findMesh("BasicCube"), collection()->findMesh("BasicCube"));
    }
};

QTEST_GUILESS_MAIN(tst_GeometryCollection)
#include "tst_GeometryCollection.moc"
