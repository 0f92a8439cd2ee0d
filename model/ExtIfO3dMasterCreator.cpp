/*
 * Makes placed objects from designs and moves them into and out of the layout, keeping the state
 * component and the master bundle in step. Creation runs from checked input through the factory
 * and the required components to a finished object, which joins the bundle in a separate step.
 * Removal takes the opposite care: the state lets go of an object, or returns it to basic, before
 * the bundle drops it. Membership is checked before anything changes, so a refused operation
 * leaves both sides as they were.
 */
#include "model/ExtIfO3dMasterCreator.h"

#include "framework/BundleExtObject.h"
#include "framework/Searcher.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dFactory.h"
#include "render/mesh/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace {

using GeometryMath::isFinite;

// The placement would refuse these and leave the object where the design put it, which the
// caller could not tell from a success.
bool isPlaceable(const QVector3D *position, const QQuaternion *rotation)
{
    if (position && !isFinite(*position))
        return false;
    // Only a length of exactly 0 is refused, as such a quaternion describes no rotation; one that
    // is not of unit length passes. A null pointer means the value was not given and passes as
    // well.
    if (rotation
        && (!isFinite(rotation->vector()) || !std::isfinite(rotation->scalar())
            || rotation->lengthSquared() == 0.0f))
        return false;
    return true;
}

} // namespace

ExtIfO3dMasterCreator::ExtIfO3dMasterCreator(ExtObject *object)
{
    if (object)
        bind(object, SearchNormal);
}

ExtIfO3dMasterCreator::~ExtIfO3dMasterCreator() = default;

void ExtIfO3dMasterCreator::bind(ExtObject *object, int mode)
{
    m_state.bind(object, mode);
    m_bundle.bind(object, mode);
}

bool ExtIfO3dMasterCreator::isValid() const
{
    return m_state.isValid() && m_bundle.isValid();
}

bool ExtIfO3dMasterCreator::isNull() const
{
    return !isValid();
}

QSharedPointer<BundleExtObject> ExtIfO3dMasterCreator::makeObject(int kind,
                                                                  const QString &designName,
                                                                  const QString &name,
                                                                  const QVector3D *position,
                                                                  const QQuaternion *rotation)
{
    // Tested before the factory is called, so that refused input does not use up an id.
    if (!isValid() || !isPlaceable(position, rotation))
        return {};
    const QSharedPointer<BundleExtObject> object = Object3dFactory::instance()->create(designName,
                                                                                       name);
    if (!object)
        return {};
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
    // Returning here drops the only reference this function holds; neither the state nor the
    // bundle has been told of the object yet.
    if (!common.isValid() || !transfer.isValid() || !geometries.isValid())
        return {};
    // The component is added only for a camera, since the kind is compared first, and a failure to
    // add it abandons the object.
    if (kind == ExtPrCommon3d::TypeCamera && !object->addComponent(ExtPrCameraInfo3d::typeId()))
        return {};

    // Nothing below can fail, so the state learns of the object only once it is complete.
    common->setObjectType(kind);
    if (kind == ExtPrCommon3d::TypeFloorPlate)
        m_state->addUnselectable(object);
    // The setter takes all three parts of the placement at once, so the design's own scale is read
    // and handed back to keep it. A null position or rotation is passed on as absent.
    const QVector3D scale = transfer->scale();
    transfer->setWorldCenterScaleRotation(position, &scale, rotation);
    // Not a line without effect: it stores the colour now displayed as the object's own.
    geometries->setColor(geometries->color());
    return object;
}

int ExtIfO3dMasterCreator::createObject(int kind,
                                        const QString &designName,
                                        const QString &name,
                                        const QVector3D *position,
                                        const QQuaternion *rotation)
{
    // A failed makeObject needs no test here, because addObject answers a null object with 0.
    return addObject(makeObject(kind, designName, name, position, rotation));
}

int ExtIfO3dMasterCreator::addObject(const QSharedPointer<BundleExtObject> &object)
{
    if (!isValid() || !object || object->id() <= 0)
        return 0;
    m_bundle->addMember(object);
    return object->id();
}

bool ExtIfO3dMasterCreator::removeObject(int id)
{
    if (!isValid())
        return false;
    // This shared pointer keeps the object alive through both steps below, even when the bundle
    // held the last other reference.
    const QSharedPointer<BundleExtObject> object = m_bundle->member(id);
    if (!object)
        return false;
    // The state lets go first, so that no handler of the removal sees the object selected.
    m_state->forget(object);
    m_bundle->removeMember(id);
    return true;
}

int ExtIfO3dMasterCreator::addObjects(const QList<QSharedPointer<BundleExtObject>> &objects)
{
    if (!isValid())
        return 0;
    const auto placeable = [](const QSharedPointer<BundleExtObject> &object) {
        return object && object->id() > 0;
    };
    // The list itself when all may join, as a copy would allocate a node per object.
    if (std::all_of(objects.cbegin(), objects.cend(), placeable)) {
        // An empty list also passes the test above, as all_of is true for no elements, so it is
        // caught here to avoid a change of membership that adds nothing.
        if (!objects.isEmpty())
            m_bundle->addEachMember(objects);
        return objects.size();
    }
    QList<QSharedPointer<BundleExtObject>> added;
    for (const QSharedPointer<BundleExtObject> &object : objects) {
        // The order of the remaining entries is kept: of three objects with a null one in the
        // middle, the first and third are added and the result is 2.
        if (placeable(object))
            added.append(object);
    }
    if (!added.isEmpty())
        m_bundle->addEachMember(added);
    return added.size();
}

bool ExtIfO3dMasterCreator::removeObjects(const MiIdList &ids)
{
    if (!isValid())
        return false;
    const QList<QSharedPointer<BundleExtObject>> objects = m_bundle->membersOf(ids);
    if (objects.isEmpty())
        return false;
    // Filled from the objects found and not from the given ids, so that the removal names only
    // members.
    MiIdList removed;
    removed.reserve(objects.size());
    {
        // The inner scope ends the block before the bundle changes, so the state's collected
        // signals go out while the objects are still members. The list of shared pointers keeps
        // them alive until the function returns.
        const auto block = m_state->createSignalBlocker();
        for (const QSharedPointer<BundleExtObject> &object : objects) {
            m_state->forget(object);
            removed.append(object->id());
        }
    }
    m_bundle->removeEachMember(removed);
    return true;
}

void ExtIfO3dMasterCreator::removeAllObjects()
{
    if (!isValid())
        return;
    // The same order as in removeObject: the state is told before the bundle is emptied.
    m_state->forget(nullptr);
    m_bundle->clearMembers();
}

MiIdList ExtIfO3dMasterCreator::duplicateActiveObjects()
{
    if (!isValid() || !m_state->haveActive())
        return {};
    MiIdList copies;
    // All or nothing: the bundle refuses the whole list when one id is not a member.
    if (!m_bundle->duplicateMembers(m_state->activeObjects().keys(), &copies))
        return {};
    return copies;
}

void ExtIfO3dMasterCreator::deleteActiveObjects()
{
    if (!isValid() || !m_state->haveActive())
        return;
    // Taken before the conversion below, which empties the active set; read afterwards, the list
    // would have nothing left to remove.
    const MiIdList ids = m_state->activeObjects().keys();
    // A removal signal must not name an object that was never in the bundle.
    for (int id : ids) {
        // The whole list is checked before the first change, so one foreign id leaves both the
        // state and the bundle untouched.
        if (!m_bundle->contains(id))
            return;
    }
    // Back to basic before the removal, so that handlers of the bundle's signals no longer find
    // these objects active.
    m_state->convertState(Object3dUtils::O3DStateActive, Object3dUtils::O3DStateBasic);
    m_bundle->removeMembers(ids);
}
