/*
 * Copies and sets the inheritance word whole, without masking it to the known flags.
 */
#include "model/ExtPrRelationship3d.h"

ExtPrRelationship3d::ExtPrRelationship3d(ExtObject *owner)
    : ExtPrBase<ExtPrRelationship3d>(owner)
{}

ExtPrRelationship3d::~ExtPrRelationship3d() = default;

void ExtPrRelationship3d::copyValues(const QSharedPointer<ExtPrRelationship3d> &other)
{
    // Needs a non-null other.
    m_flags = other->m_flags;
}

void ExtPrRelationship3d::setFlags(int flags)
{
    m_flags = flags;
}
