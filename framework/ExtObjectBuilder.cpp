/*
 * Builds objects level by level: makeLevel creates a trunk object linked to its relay target and
 * then adds the listed components, and most of the create functions differ only in that list. Two
 * objects are shared by the whole process and made on first request, each under its own mutex. The
 * application-option object can be dropped again by its owner, while the null object is kept.
 */
#include "framework/ExtObjectBuilder.h"

#include "framework/BundleExtObject.h"
#include "framework/NullExtObject.h"
#include "framework/RelayedExtObject.h"
#include "framework/TrunkExtObject.h"

#include <QMutex>
#include <QMutexLocker>

#include <initializer_list>

namespace {

// Component type ids of the level objects.
enum : int {
    // Each value must equal its counterpart in ComponentTypeId, or a level is built with a
    // different component.
    kState = 0,
    kBundle3d = 1,
    k3dView = 5,
    kCenter2d = 6,
    kBundleLayoutable = 8,
    kCoefficient = 10,
    kFloor = 11,
    kCounter = 14,
    kSettings = 15,
    kBundle2d = 16,
};

QMutex s_appOptionMutex;
QSharedPointer<TrunkExtObject> s_appOption;
quint8 s_appOptionOwner = 0;

QMutex s_nullMutex;
QSharedPointer<NullExtObject> s_nullObject;

QSharedPointer<TrunkExtObject> makeLevel(const QSharedPointer<TrunkExtObject> &relayTarget,
                                         std::initializer_list<int> componentTypeIds)
{
    // The relay is in place before the components are added: a component's constructor may
    // search through it.
    auto level = QSharedPointer<TrunkExtObject>::create(relayTarget);
    for (int typeId : componentTypeIds)
        level->addComponent(typeId);
    return level;
}

} // namespace

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForAppOption(int ownerTag)
{
    QMutexLocker locker(&s_appOptionMutex);
    // Only the call that makes the object records its tag. If tag 0 creates it and tag 1 asks
    // later, both get the same object, and a release with tag 1 does nothing.
    if (!s_appOption) {
        s_appOptionOwner = quint8(ownerTag & 0xff);
        s_appOption = makeLevel({}, {kSettings, kCounter});
    }
    return s_appOption;
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::getExtObjForAppOption()
{
    return s_appOption;
}

void ExtObjectBuilder::releaseExtObjForAppOption(int ownerTag)
{
    // Declared outside the inner block so that it outlives the lock. The mutex is not recursive,
    // so a destructor that came back to this class for the object would deadlock if it ran under
    // it. Other holders of the pointer keep the object alive past this call.
    QSharedPointer<TrunkExtObject> released;
    {
        QMutexLocker locker(&s_appOptionMutex);
        if (quint8(ownerTag & 0xff) != s_appOptionOwner)
            return;
        s_appOptionOwner = 0;
        released.swap(s_appOption);
    }
    // The object may be destroyed here, outside the lock.
}

QSharedPointer<NullExtObject> ExtObjectBuilder::getNullExtObj()
{
    QMutexLocker locker(&s_nullMutex);
    if (!s_nullObject)
        s_nullObject = QSharedPointer<NullExtObject>::create();
    return s_nullObject;
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForDocOption(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return makeLevel(relayTarget, {kCoefficient, kFloor});
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForLayoutableItems(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return makeLevel(relayTarget, {kBundleLayoutable});
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForObject3dMaster(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return makeLevel(relayTarget, {kState, kBundle3d});
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForScene3dView(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return makeLevel(relayTarget, {k3dView, kBundle2d});
}

// Takes the same view component as createExtObjForScene3dView, but not kBundle2d.
QSharedPointer<TrunkExtObject> ExtObjectBuilder::createExtObjForNonOperatedScene3dView(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return makeLevel(relayTarget, {k3dView});
}

QSharedPointer<TrunkExtObject> ExtObjectBuilder::createEmptyTrunkExtObj()
{
    return QSharedPointer<TrunkExtObject>::create();
}

QSharedPointer<RelayedExtObject> ExtObjectBuilder::createRelayedExtObj(
    const QSharedPointer<TrunkExtObject> &relayTarget)
{
    return QSharedPointer<RelayedExtObject>::create(relayTarget);
}

// The new object has neither components nor a parent, so its searches find nothing until it is
// filled or linked.
QSharedPointer<BundleExtObject> ExtObjectBuilder::createBundleExtObj(miid_t id)
{
    return QSharedPointer<BundleExtObject>::create(id);
}

QSharedPointer<BundleExtObject> ExtObjectBuilder::createExtObjForCenter2d(miid_t id)
{
    // No parent is set yet, so a search made while the component is constructed cannot climb.
    auto object = QSharedPointer<BundleExtObject>::create(id);
    object->addComponent(kCenter2d);
    return object;
}
