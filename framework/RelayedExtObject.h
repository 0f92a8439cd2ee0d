#pragma once

#include "framework/ExtObject.h"
#include "framework/RelayLink.h"

class TrunkExtObject;

// A view model's private object: it has no components and relays every search to the level
// object of the trunk the view model was bound to; that level's signals reach it.
class RelayedExtObject : public ExtObject
{
public:
    explicit RelayedExtObject(const QSharedPointer<TrunkExtObject> &relayTarget);
    ~RelayedExtObject() override;

    QSharedPointer<ExtPrBaseObj> search(int componentTypeId,
                                        int requesterId = 0,
                                        int mode = SearchNormal) override;

    QSharedPointer<TrunkExtObject> relayTarget() const { return m_relay.target(); }

private:
    RelayLink m_relay;
};
