#pragma once

#include "framework/MiId.h"

#include <QSharedPointer>

class BundleExtObject;
class NullExtObject;
class RelayedExtObject;
class TrunkExtObject;

// The one place that creates objects with their fixed sets of components, and the keeper of
// the two process-wide objects: the application-option level object and the null object.
class ExtObjectBuilder
{
public:
    // Who created the application-option object; only that party's release drops it.
    enum AppOptionOwner { OwnerAppOptionTrunk = 0, OwnerRenderResources = 1 };

    ExtObjectBuilder() = delete;

    static QSharedPointer<TrunkExtObject> createExtObjForAppOption(int ownerTag);
    static QSharedPointer<TrunkExtObject> getExtObjForAppOption();
    static void releaseExtObjForAppOption(int ownerTag);
    static QSharedPointer<NullExtObject> getNullExtObj();

    static QSharedPointer<TrunkExtObject> createExtObjForDocOption(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<TrunkExtObject> createExtObjForLayoutableItems(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<TrunkExtObject> createExtObjForObject3dMaster(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<TrunkExtObject> createExtObjForScene3dView(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<TrunkExtObject> createExtObjForNonOperatedScene3dView(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<TrunkExtObject> createEmptyTrunkExtObj();
    static QSharedPointer<RelayedExtObject> createRelayedExtObj(
        const QSharedPointer<TrunkExtObject> &relayTarget);
    static QSharedPointer<BundleExtObject> createBundleExtObj(miid_t id);
    static QSharedPointer<BundleExtObject> createExtObjForCenter2d(miid_t id);
};
