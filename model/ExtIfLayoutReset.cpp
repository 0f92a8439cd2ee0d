#include "model/ExtIfLayoutReset.h"

#include "framework/ExtPrHistoryRequest.h"
#include "framework/Searcher.h"

#include <QVector3D>

ExtIfLayoutReset::ExtIfLayoutReset(ExtObject *object)
{
    m_creator.bind(object, SearchNormal);
    m_items.bind(object, SearchNormal);
    m_scale.bind(object, SearchNormal);
    m_floor.bind(object, SearchNormal);
}

ExtIfLayoutReset::~ExtIfLayoutReset() = default;

bool ExtIfLayoutReset::isInvalid() const
{
    return !m_creator.isValid() || !m_items.isValid() || !m_scale.isValid() || !m_floor.isValid();
}

bool ExtIfLayoutReset::resetAll()
{
    if (isInvalid())
        return false;
    // Forced, because the delete-everything action calls this inside its own record; with
    // the record closed here, the removals below are not recorded either.
    ExtPrHistoryRequest::clearAllRecord(true);
    m_creator.removeAllObjects();
    m_items->clearMembers();
    m_scale->setCoefficient(m_scale->unitFactor());
    m_floor->setFloorState(0);
    m_floor->setOriginPosition(QVector3D());
    return true;
}
