/*
 * Runs two deletion commands, each only with a valid interface and an open membership record.
 */
#include "views/Object3dActionDeleteVM.h"

#include "model/ExtIfLayoutReset.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "views/MembershipRecord.h"

void Object3dActionDeleteVM::deleteActiveObjects()
{
    ExtIfO3dMasterCreator creator(getExtObj());
    if (!creator.isValid())
        return;
    // Being a named local, the record stays open until the function returns, after the deletion.
    const MembershipRecord record;
    if (record.isOpen())
        creator.deleteActiveObjects();
}

void Object3dActionDeleteVM::deleteAllObjectsAndSpecs()
{
    ExtIfLayoutReset reset(getExtObj());
    if (reset.isInvalid())
        return;
    const MembershipRecord record;
    if (record.isOpen())
        reset.resetAll();
}
