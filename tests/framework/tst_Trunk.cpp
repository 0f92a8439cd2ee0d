/*
 * Tests the trunks that build the levels of a document, from the application option down to the
 * scene views. Each initializeBy() creates a level object that relays to the object of the trunk
 * passed in, so the trunks are initialised from the top down. The tests follow the relay targets,
 * count the initialized signals, and check missing parents as well as the lifetime of the
 * application-option object, which lives in ExtObjectBuilder and can have several owners.
 */
#include "StandInComponents.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/RelayedExtObject.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"

#include <QtTest>

class tst_Trunk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStandIns(); }

    void chainInFixedOrder()
    {
        AppOptionTrunk app;
        DocOptionTrunk doc;
        LayoutableItemsTrunk items;
        Object3dMasterTrunk master;
        Scene3dViewTrunk view;
        NonOperatedScene3dViewTrunk cameraView;
        QSignalSpy appSpy(&app, &Trunk::initialized);
        QSignalSpy viewSpy(&view, &Trunk::initialized);

        app.initializeBy(&app);
        doc.initializeBy(&app);
        items.initializeBy(&doc);
        master.initializeBy(&items);
        view.initializeBy(&master);
        // Both view trunks hang from the same master, so they are siblings and neither relays to
        // the other.
        cameraView.initializeBy(&master);
        QCOMPARE(appSpy.count(), 1);
        QCOMPARE(viewSpy.count(), 1);

        QCOMPARE(app.getExtObj(), ExtObjectBuilder::getExtObjForAppOption());
        QCOMPARE(doc.getExtObj()->relayTarget(), app.getExtObj());
        QCOMPARE(items.getExtObj()->relayTarget(), doc.getExtObj());
        QCOMPARE(master.getExtObj()->relayTarget(), items.getExtObj());
        QCOMPARE(view.getExtObj()->relayTarget(), master.getExtObj());
        QCOMPARE(cameraView.getExtObj()->relayTarget(), master.getExtObj());

        // A view model's relaying object on a scene view reaches every level above.
        auto relayed = ExtObjectBuilder::createRelayedExtObj(view.getExtObj());
        // The owner tells on which level the search ended: settings at the application option, the
        // coefficient at the document, the 3D view at the view itself.
        QCOMPARE(relayed->search(ComponentTypeId::ExtPrSettings)->owner(), app.getExtObj().data());
        QCOMPARE(relayed->search(ComponentTypeId::ExtPrCoefficient)->owner(),
                 doc.getExtObj().data());
        QCOMPARE(relayed->search(ComponentTypeId::ExtPr3dView)->owner(), view.getExtObj().data());

        // A repeated call replaces the level object and emits again.
        const auto first = view.getExtObj();
        view.initializeBy(&master);
        QCOMPARE(viewSpy.count(), 2);
        QVERIFY(view.getExtObj() != first);
    }

    void baseTrunkAndNullArgumentDoNothing()
    {
        Trunk base;
        QSignalSpy baseSpy(&base, &Trunk::initialized);
        // The argument is not null here, so it is the base class itself that does nothing: no
        // signal and no object.
        base.initializeBy(&base);
        QCOMPARE(baseSpy.count(), 0);
        QVERIFY(base.getExtObj().isNull());

        DocOptionTrunk doc;
        QSignalSpy docSpy(&doc, &Trunk::initialized);
        doc.initializeBy(nullptr);
        QCOMPARE(docSpy.count(), 0);
        QVERIFY(doc.getExtObj().isNull());
    }

    void uninitialisedParentGivesNoRelay()
    {
        AppOptionTrunk app;
        DocOptionTrunk doc;
        // The app trunk was never initialised and has no object to relay to. The document still
        // gets its own object: its floor is found, while the settings of the level above are not.
        doc.initializeBy(&app);
        QVERIFY(doc.getExtObj()->relayTarget().isNull());
        QVERIFY(doc.getExtObj()->search(ComponentTypeId::ExtPrSettings).isNull());
        QVERIFY(!doc.getExtObj()->search(ComponentTypeId::ExtPrFloor).isNull());
    }

    void appOptionCreatedByContainerOutlivesTrunk()
    {
        // Takes a first ownership under its own name, so the object exists before the trunk asks
        // for it.
        auto container = ExtObjectBuilder::createExtObjForAppOption(
            ExtObjectBuilder::OwnerRenderResources);
        {
            AppOptionTrunk app;
            // Null does not stop this trunk, unlike DocOptionTrunk above.
            app.initializeBy(nullptr); // given any trunk, it takes the process-wide object
            QCOMPARE(app.getExtObj(), container);
        }
        // The trunk is gone, but the render resources still own the object; releasing that owner
        // below ends it.
        QCOMPARE(ExtObjectBuilder::getExtObjForAppOption(), container);
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerRenderResources);
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption().isNull());

        {
            AppOptionTrunk app;
            // Here the trunk is the sole owner, so the object must vanish at the end of this
            // scope.
            app.initializeBy(&app);
            QVERIFY(!ExtObjectBuilder::getExtObjForAppOption().isNull());
        }
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption().isNull());
    }
};

QTEST_GUILESS_MAIN(tst_Trunk)
#include "tst_Trunk.moc"
