/*
 * Makes the framework's signal and id types known to Qt by name.
 */
#include "framework/MetaTypes.h"

#include "framework/MiId.h"
#include "framework/SignalData.h"
#include "framework/SignalReceiver.h"

#include <QMetaType>

void registerFrameworkMetaTypes()
{
    qRegisterMetaType<SignalDataShared>("SignalDataShared");
    qRegisterMetaType<ExtPrBaseObj *>("ExtPrBaseObj*");
    qRegisterMetaType<miid_t>("miid_t");
    qRegisterMetaType<MiIdList>("MiIdList");
    // The same type as above under its unaliased spelling, because Qt looks types up by name.
    qRegisterMetaType<MiIdList>("QList<int>");
}
