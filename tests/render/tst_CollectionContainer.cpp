#include "render/CollectionContainer.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "model/Object3dFactory.h"
#include "render/Scene3dRenderer.h"
#include "render/ShaderProgramCollection.h"
#include "render/mesh/GeometryCollection.h"

#include <QtConcurrent>
#include <QtTest>

class tst_CollectionContainer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GlContext> m_gl;

    static bool hasProgram()
    {
        return ShaderProgramCollection::instance()->findProgram(QStringLiteral("Basic"));
    }

    static bool cubeIsShared()
    {
        GeometryCollection *meshes = GeometryCollection::instance();
        return meshes->findMesh(QStringLiteral("BasicCube"))
               == meshes->findMesh(QStringLiteral("BasicCube"));
    }

private slots:
    void initTestCase()
    {
        GlScene::setUpProcess();
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
    }

    void cleanupTestCase()
    {
        m_gl.reset();
        CollectionContainer::destroyInstance();
        QVERIFY(!ExtObjectBuilder::getExtObjForAppOption());
    }

    void startUpMakesTheRegistries()
    {
        CollectionContainer *container = CollectionContainer::instance();
        QCOMPARE(CollectionContainer::instance(), container);
        QCOMPARE(container->useCount(), 0);
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption());
        QVERIFY(Object3dFactory::instance()->create(QStringLiteral("Camera::Dome"), QString()));
        QVERIFY(!hasProgram());
    }

    // Two views: closing one keeps the resources, closing both frees them, a new view builds
    // them again.
    void renderersShareTheResources()
    {
        CollectionContainer *container = CollectionContainer::instance();
        auto first = std::make_unique<Scene3dRenderer>();
        auto second = std::make_unique<Scene3dRenderer>();
        QCOMPARE(container->useCount(), 2);
        QVERIFY(hasProgram());
        QVERIFY(cubeIsShared());
        first.reset();
        QVERIFY(hasProgram());
        QVERIFY(cubeIsShared());
        second.reset();
        QCOMPARE(container->useCount(), 0);
        QVERIFY(!hasProgram());
        Scene3dRenderer again;
        QVERIFY(hasProgram());
        QVERIFY(cubeIsShared());
    }

    void unbalancedReleaseIsIgnored()
    {
        CollectionContainer *container = CollectionContainer::instance();
        container->release();
        QCOMPARE(container->useCount(), 0);
        container->acquire();
        QCOMPARE(container->useCount(), 1);
        QVERIFY(hasProgram());
        container->release();
        QVERIFY(!hasProgram());
    }

    // While one renderer holds the resources, renderers coming and going on other threads
    // keep the count exact.
    void useCountHoldsUnderConcurrentUse()
    {
        CollectionContainer *container = CollectionContainer::instance();
        container->acquire();
        QVector<int> workers(8);
        QtConcurrent::blockingMap(workers, [container](int &) {
            for (int i = 0; i < 2000; ++i) {
                container->acquire();
                container->release();
            }
        });
        QCOMPARE(container->useCount(), 1);
        QVERIFY(hasProgram());
        container->release();
    }
};

QTEST_MAIN(tst_CollectionContainer)
#include "tst_CollectionContainer.moc"
