#include "model/ExtIfO3dMasterCreator.h"

#include "framework/BundleExtObject.h"
#include "framework/Searcher.h"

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
    const QSharedPointer<BundleExtObject> object = m_bundle->member(id);
    if (!object)
        return false;
    // The state lets go first, so that no handler of the removal sees the object selected.
    m_state->forget(object);
    m_bundle->removeMember(id);
    return true;
}

void ExtIfO3dMasterCreator::removeAllObjects()
{
    if (!isValid())
        return;
    m_state->forget(nullptr);
    m_bundle->clearMembers();
}
