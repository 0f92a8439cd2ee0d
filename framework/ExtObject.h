#pragma once

#include "framework/MiId.h"
#include "framework/Searcher.h"
#include "framework/SignalReceiver.h"

// An object of the framework: it holds property components by type id and finds
// components along its links (see the kinds BundleExtObject, TrunkExtObject,
// RelayedExtObject, NullExtObject). It also carries change signals: its receiver runs the
// observers registered on it and passes each signal on to the objects linked to it.
//
// Objects are created, linked, filled and destroyed on the GUI thread. Searches take no
// lock; parallel loops may search from pool threads while the GUI thread waits and no
// table or link changes.
class ExtObject : public Searcher, public SignalReceiver
{
public:
    explicit ExtObject(miid_t id);
    ~ExtObject() override;

    miid_t id() const { return m_id; }

private:
    miid_t m_id;
};
