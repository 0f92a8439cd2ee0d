#include "framework/MetaTypes.h"

#include "framework/MiId.h"

#include <QMetaType>

void registerFrameworkMetaTypes()
{
    qRegisterMetaType<miid_t>("miid_t");
    qRegisterMetaType<MiIdList>("MiIdList");
    qRegisterMetaType<MiIdList>("QList<int>");
}
