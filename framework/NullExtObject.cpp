/*
 * Builds an object with id 0 whose search returns an empty pointer for any arguments.
 */
#include "framework/NullExtObject.h"

#include "framework/ExtPrBaseObj.h"

NullExtObject::NullExtObject()
    : ExtObject(0)
{}

QSharedPointer<ExtPrBaseObj> NullExtObject::search(int, int, int)
{
    return {};
}
