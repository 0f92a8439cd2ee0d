#pragma once

// Registers the framework's types with Qt's meta-type system: "SignalDataShared" (so that a
// change signal relayed from a worker thread can be queued), miid_t and MiIdList. Start-up
// calls it before any object exists.
void registerFrameworkMetaTypes();
