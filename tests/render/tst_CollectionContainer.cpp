/*
 * Checks that the single container sets up process-wide objects when first requested and releases
 * the application-option object when destroyed. The order matters: the test expects no such object
 * at the start and destroys the container again at the end.
 */
#include "render/CollectionContainer.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "model/ExtPrSettings.h"
#include "model/Object3dFactory.h"

#include <QtTest>

// The container's creation loads the settings and registers the designs; its destruction
// gives up the application-option object it made.
class tst_CollectionContainer : public QObject
{
    Q_OBJECT

private slots:
    void createsAndReleasesTheProcessResources()
    {
        QVERIFY(!ExtObjectBuilder::getExtObjForAppOption());
        CollectionContainer *container = CollectionContainer::instance();
        QVERIFY(container);
        // A second request must return the same object.
        QCOMPARE(CollectionContainer::instance(), container);
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption());
        QVERIFY(ExtIfBaseWithFixedEntryPoint<ExtPrSettings>().isValid());
        QVERIFY(Object3dFactory::instance()->designNames().contains(
            QStringLiteral("Object::BasicCube")));

        CollectionContainer::destroyInstance();
        QVERIFY(!ExtObjectBuilder::getExtObjForAppOption());
        // Destroying again with no container left must do no harm.
        CollectionContainer::destroyInstance();
        // After destruction a new request has to build the container afresh.
        QVERIFY(CollectionContainer::instance());
        CollectionContainer::destroyInstance();
    }
};

QTEST_GUILESS_MAIN(tst_CollectionContainer)
#include "tst_CollectionContainer.moc"
