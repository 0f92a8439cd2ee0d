/*
 * Ids become member objects through the bundle handle, and the state handle then changes those
 * objects, so each changing step first checks that both are bound; reading the current object
 * needs the state alone. Selecting and making current look the member up by id, while the three
 * conversions take no id and move every object of one state to another. Each conversion runs only
 * after a test that its source state is occupied.
 */
#include "model/ExtIfO3dMasterState.h"

#include "framework/BundleExtObject.h"
#include "model/Object3dUtils.h"

ExtIfO3dMasterState::ExtIfO3dMasterState(ExtObject *object)
{
    if (object)
        bind(object, SearchNormal);
}

ExtIfO3dMasterState::~ExtIfO3dMasterState() = default;

void ExtIfO3dMasterState::bind(ExtObject *object, int mode)
{
    m_state.bind(object, mode);
    m_bundle.bind(object, mode);
}

bool ExtIfO3dMasterState::isValid() const
{
    return m_state.isValid() && m_bundle.isValid();
}

bool ExtIfO3dMasterState::isNull() const
{
    return !isValid();
}

bool ExtIfO3dMasterState::contains(int id) const
{
    // The order of the test matters: an unbound handle must not be dereferenced.
    return isValid() && m_bundle->contains(id);
}

QSharedPointer<BundleExtObject> ExtIfO3dMasterState::currentObject() const
{
    return m_state.isValid() ? m_state->currentObject() : QSharedPointer<BundleExtObject>();
}

bool ExtIfO3dMasterState::setCurrentObject(int id)
{
    if (!isValid())
        return false;
    const QSharedPointer<BundleExtObject> object = m_bundle->member(id);
    // A null member ends the expression before the state is asked. For a member, the answer of the
    // state is passed on as the result.
    return object && m_state->setCurrentIfActive(object);
}

bool ExtIfO3dMasterState::selectObject(int id)
{
    if (!isValid())
        return false;
    const QSharedPointer<BundleExtObject> object = m_bundle->member(id);
    if (!object)
        return false;
    m_state->select(object);
    return true;
}

bool ExtIfO3dMasterState::selectObjects(const QList<int> &ids)
{
    if (!isValid())
        return false;
    const QList<QSharedPointer<BundleExtObject>> objects = m_bundle->membersOf(ids);
    // A differing count refuses the whole request before the first select: three ids that yield
    // two objects select none.
    if (objects.size() != ids.size())
        return false;
    for (const QSharedPointer<BundleExtObject> &object : objects)
        m_state->select(object);
    return true;
}

bool ExtIfO3dMasterState::activateSelected()
{
    if (!isValid())
        return false;
    if (anyInState(Object3dUtils::O3DStateChoice))
        m_state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
    return true;
}

bool ExtIfO3dMasterState::setSelectedToBasic()
{
    if (!isValid())
        return false;
    if (anyInState(Object3dUtils::O3DStateChoice))
        m_state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateBasic);
    return true;
}

bool ExtIfO3dMasterState::setSelectedAndActiveToBasic()
{
    if (!isValid() || m_bundle->isEmpty()
        || !anyInState(Object3dUtils::O3DStateChoice | Object3dUtils::O3DStateActive))
        return false;
    if (anyInState(Object3dUtils::O3DStateChoice))
        m_state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateBasic);
    // Tested again on its own, because the combined mask above also passes when only chosen
    // objects exist.
    if (anyInState(Object3dUtils::O3DStateActive))
        m_state->convertState(Object3dUtils::O3DStateActive, Object3dUtils::O3DStateBasic);
    return true;
}

bool ExtIfO3dMasterState::anyInState(int mask) const
{
    // Dereferences both handles without a test, so callers must have checked isValid() first.
    return m_state->anyInState(mask, m_bundle->count());
}
