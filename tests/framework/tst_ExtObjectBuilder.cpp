/*
 * Checks the shared objects the builder hands out, the chains of option levels it creates, and the
 * handles that look up a typed component in them. The application-option object stays registered
 * under owner tags until each tag is released, so every test that creates it must release it again
 * for the next. Ordinary handles can be bound and unbound at will, while fixed ones look up that
 * object once, when they are constructed.
 */
#include "StandInComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/RelayedExtObject.h"
#include "framework/TrunkExtObject.h"

#include <QtTest>

// The builder's process-wide objects and the handles that reach them. The test functions
// run in order and share the process-wide state; each leaves the application-option
// object released.
class tst_ExtObjectBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStandIns(); }

    void fixedHandleBeforeCreationStaysEmpty()
    {
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption().isNull());
        // Built before the object exists, this handle finds nothing and does not look again, so it
        // stays empty after the creation below. Code using fixed handles must create the
        // application-option object first.
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> early;
        auto appOption = ExtObjectBuilder::createExtObjForAppOption(0);
        QVERIFY(!early.isValid());
        ExtIfBaseWithFixedEntryPoint<ExtPrCounter> late;
        QVERIFY(late.isValid());
        ExtObjectBuilder::releaseExtObjForAppOption(0);
    }

    void ownerTags()
    {
        // The first call creates the object. The second, under another tag, returns the same one
        // and adds tag 0 to its owners.
        auto byContainer = ExtObjectBuilder::createExtObjForAppOption(1);
        auto byTrunk = ExtObjectBuilder::createExtObjForAppOption(0);
        QCOMPARE(byContainer, byTrunk);
        QVERIFY(!byContainer->search(ComponentTypeId::ExtPrSettings).isNull());
        QVERIFY(!byContainer->search(ComponentTypeId::ExtPrCounter).isNull());

        // Tag 1 is still held, so the object stays registered.
        ExtObjectBuilder::releaseExtObjForAppOption(0);
        QCOMPARE(ExtObjectBuilder::getExtObjForAppOption(), byContainer);
        // 257 has the low byte 1, so this releases tag 1, the last one, and the getter returns
        // empty.
        ExtObjectBuilder::releaseExtObjForAppOption(1 + 256); // only the low byte counts
        QVERIFY(ExtObjectBuilder::getExtObjForAppOption().isNull());

        // The object lives on with its holders; a new creation makes a new object.
        QVERIFY(!byTrunk->search(ComponentTypeId::ExtPrCounter).isNull());
        auto again = ExtObjectBuilder::createExtObjForAppOption(0);
        // The old object is still held by byTrunk, so its address cannot be reused and the
        // comparison is reliable.
        QVERIFY(again != byTrunk);
        ExtObjectBuilder::releaseExtObjForAppOption(0);
    }

    void fixedHandleIgnoresBind()
    {
        auto appOption = ExtObjectBuilder::createExtObjForAppOption(0);
        ExtIfBaseWithFixedEntryPoint<StandInSettings> settings;
        const auto held = settings.sharedComponent();
        QVERIFY(held);
        BundleExtObject other(10001);
        // The other object has settings of its own, so a bind that took effect would change the
        // held component and be noticed.
        other.addComponent(ComponentTypeId::ExtPrSettings);
        settings.bind(&other, 0);
        QCOMPARE(settings.sharedComponent(), held);
        settings.unbind();
        QCOMPARE(settings.sharedComponent(), held);
        ExtObjectBuilder::releaseExtObjForAppOption(0);
    }

    void levelChainComponents()
    {
        // The levels relay from view to doc to application option. Each of the three searches from
        // the view is answered by a different level, as the owners show.
        auto appOption = ExtObjectBuilder::createExtObjForAppOption(0);
        auto doc = ExtObjectBuilder::createExtObjForDocOption(appOption);
        auto view = ExtObjectBuilder::createExtObjForNonOperatedScene3dView(doc);
        QCOMPARE(doc->relayTarget(), appOption);
        QCOMPARE(view->search(ComponentTypeId::ExtPrCoefficient)->owner(), doc.data());
        QCOMPARE(view->search(ComponentTypeId::ExtPrSettings)->owner(), appOption.data());
        QCOMPARE(view->search(ComponentTypeId::ExtPr3dView)->owner(), view.data());

        // Without a parent level the document still has its own floor, but settings come from the
        // application level and are not found.
        auto orphan = ExtObjectBuilder::createExtObjForDocOption({});
        QVERIFY(orphan->search(ComponentTypeId::ExtPrSettings).isNull());
        QVERIFY(!orphan->search(ComponentTypeId::ExtPrFloor).isNull());

        auto center = ExtObjectBuilder::createExtObjForCenter2d(10005);
        QCOMPARE(center->id(), 10005);
        QVERIFY(center->parentSearcher() == nullptr);
        ExtObjectBuilder::releaseExtObjForAppOption(0);
    }

    void handles()
    {
        auto doc = ExtObjectBuilder::createExtObjForDocOption({});
        auto relayed = ExtObjectBuilder::createRelayedExtObj(doc);

        // Both handles start at the relayed object, which owns no floor. The normal mode goes on
        // to doc and the own-only mode stops there.
        ExtIfBase<StandInFloor> floor(relayed.data(), SearchNormal);
        QVERIFY(floor.isValid());
        ExtIfBase<StandInFloor> ownOnly(relayed.data(), SearchOwnOnly);
        QVERIFY(!ownOnly.isValid());

        // A result of another class leaves the handle empty (type 11 asked as a view).
        struct Mislabelled : StandInComponent<5>
        {
            // Hides the base's id 5, so the search asks doc for 11 and gets a StandInFloor. That
            // is not a Mislabelled, so the handle must stay empty and not point to the wrong
            // class.
            static int typeId() { return 11; }
        };
        ExtIfBase<Mislabelled> wrongClass(doc.data(), 0);
        QVERIFY(!wrongClass.isValid());

        // Binding to null is a valid way to empty a handle, and it can be bound again afterwards.
        floor.bind(nullptr, 0);
        QVERIFY(!floor.isValid());
        floor.bind(doc.data(), 0);
        QVERIFY(floor.isValid());
        floor.unbind();
        QVERIFY(!floor.isValid());
    }

    // A bound handle shares ownership of the component, not of the object. After doc is gone the
    // floor can still be read and changed.
    void handleOutlivesObject()
    {
        ExtIfBase<StandInFloor> floor;
        {
            auto doc = ExtObjectBuilder::createExtObjForDocOption({});
            floor.bind(doc.data(), 0);
        }
        QVERIFY(floor.isValid());
        floor->change(2);
        QCOMPARE(floor->value, 2);
    }

    void nullObjectIsOne()
    {
        QCOMPARE(ExtObjectBuilder::getNullExtObj(), ExtObjectBuilder::getNullExtObj());
    }
};

QTEST_GUILESS_MAIN(tst_ExtObjectBuilder)
#include "tst_ExtObjectBuilder.moc"
