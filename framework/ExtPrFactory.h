#pragma once

#include "framework/ComponentTypeId.h"

#include <QSharedPointer>

class ExtObject;
class ExtPrBaseObj;

using ExtPrCreator = QSharedPointer<ExtPrBaseObj> (*)(ExtObject *owner);

// A new component of the class registered for the id, owned by the given object (which may
// be null: such a component is only asked about its text accessors). An empty pointer for
// an id outside [0, ComponentTypeId::Count) or one whose class is not registered.
QSharedPointer<ExtPrBaseObj> createExtPrByType(int componentTypeId, ExtObject *owner);

// Each library registers its component classes once, before objects are built; the
// framework registers its own counter.
void registerExtPrCreator(int componentTypeId, ExtPrCreator creator);

template<class T>
QSharedPointer<ExtPrBaseObj> createExtPr(ExtObject *owner)
{
    return QSharedPointer<T>::create(owner);
}
