/*
 * Creates the level objects behind the trunks. initializeBy runs the fixed sequence of create,
 * store, hook and signal, and each subclass supplies only the create step by calling its own
 * builder function. All but the application-option trunk pass on the level object of the trunk
 * they are given.
 */
#include "framework/Trunk.h"

#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"

Trunk::Trunk(QObject *parent)
    : QObject(parent)
{}

Trunk::~Trunk() = default;

void Trunk::initializeBy(Trunk *childTrunk)
{
    QSharedPointer<TrunkExtObject> created = createTrunkExtObject(childTrunk);
    // An empty result leaves any earlier level object in place.
    if (!created)
        return;
    // Stored before the hook and the signal, so that both already see the new object through
    // getExtObj.
    m_extObj = created;
    onInitialized();
    emit initialized();
}

// Hook for subclasses, run before initialized is emitted.
void Trunk::onInitialized() {}

// The base makes nothing, so initializeBy on a plain trunk has no effect.
QSharedPointer<TrunkExtObject> Trunk::createTrunkExtObject(Trunk *)
{
    return {};
}

AppOptionTrunk::AppOptionTrunk(QObject *parent)
    : Trunk(parent)
{}

AppOptionTrunk::~AppOptionTrunk()
{
    // A trunk that holds no level object makes no release call to the builder.
    if (getExtObj()) {
        // This trunk's own reference goes first, so it no longer holds the object when the builder
        // is told.
        releaseExtObj();
        ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
    }
}

// The argument is ignored, as this level has none above it to relay to.
QSharedPointer<TrunkExtObject> AppOptionTrunk::createTrunkExtObject(Trunk *)
{
    return ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerAppOptionTrunk);
}

// The other trunks need the trunk of the level above; without one nothing is made.
QSharedPointer<TrunkExtObject> DocOptionTrunk::createTrunkExtObject(Trunk *childTrunk)
{
    // A given trunk that has not been initialized itself passes an empty pointer to the builder.
    return childTrunk ? ExtObjectBuilder::createExtObjForDocOption(childTrunk->getExtObj())
                      : QSharedPointer<TrunkExtObject>();
}

QSharedPointer<TrunkExtObject> LayoutableItemsTrunk::createTrunkExtObject(Trunk *childTrunk)
{
    return childTrunk ? ExtObjectBuilder::createExtObjForLayoutableItems(childTrunk->getExtObj())
                      : QSharedPointer<TrunkExtObject>();
}

QSharedPointer<TrunkExtObject> Object3dMasterTrunk::createTrunkExtObject(Trunk *childTrunk)
{
    return childTrunk ? ExtObjectBuilder::createExtObjForObject3dMaster(childTrunk->getExtObj())
                      : QSharedPointer<TrunkExtObject>();
}

QSharedPointer<TrunkExtObject> Scene3dViewTrunk::createTrunkExtObject(Trunk *childTrunk)
{
    return childTrunk ? ExtObjectBuilder::createExtObjForScene3dView(childTrunk->getExtObj())
                      : QSharedPointer<TrunkExtObject>();
}

QSharedPointer<TrunkExtObject> NonOperatedScene3dViewTrunk::createTrunkExtObject(Trunk *childTrunk)
{
    return childTrunk
               ? ExtObjectBuilder::createExtObjForNonOperatedScene3dView(childTrunk->getExtObj())
               : QSharedPointer<TrunkExtObject>();
}
