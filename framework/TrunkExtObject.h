#pragma once

#include "framework/ComponentTable.h"
#include "framework/ExtObject.h"
#include "framework/RelayLink.h"

// A level object: the object of one trunk. It relays unanswered searches to the level
// above and passes every signal down to the objects that relay to it.
class TrunkExtObject : public ExtObject
{
public:
    explicit TrunkExtObject(const QSharedPointer<TrunkExtObject> &relayTarget = {});
    ~TrunkExtObject() override;

    QSharedPointer<ExtPrBaseObj> search(int componentTypeId,
                                        int requesterId = 0,
                                        int mode = SearchNormal) override;

    bool addComponent(int componentTypeId);
    // Takes the other object's relay target and a deep copy of its components.
    void copyFrom(const TrunkExtObject &other);

    QSharedPointer<TrunkExtObject> relayTarget() const { return m_relay.target(); }
    const ComponentTable &components() const { return m_components; }

private:
    RelayLink m_relay;
    ComponentTable m_components;
};
