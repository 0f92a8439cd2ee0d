#pragma once

#include "framework/ExtObject.h"

// The object that finds nothing. Its one instance stands in for a missing object.
class NullExtObject : public ExtObject
{
public:
    NullExtObject();

    QSharedPointer<ExtPrBaseObj> search(int componentTypeId,
                                        int requesterId = 0,
                                        int mode = SearchNormal) override;
};
