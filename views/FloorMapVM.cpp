/*
 * Mirrors the floor state for QML by listening to the floor's signals and copying the state when
 * one concerns it.
 */
#include "views/FloorMapVM.h"

#include "framework/ExtIfBase.h"
#include "framework/SignalData.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtPrFloor.h"

FloorMapVM::FloorMapVM(QObject *parent)
    : ViewModel(parent)
{}

FloorMapVM::~FloorMapVM() = default;

void FloorMapVM::onInitialized()
{
    addSignalHandler(this,
                     SignalMatchType | SignalMatchKind,
                     ExtPrFloor::typeId(),
                     0,
                     0,
                     &FloorMapVM::onFloorChanged);
    subscribe(this);
}

// The bits are compared for equality, so a signal that carries further bits is passed over too.
// False is returned whenever nothing was taken over.
bool FloorMapVM::onFloorChanged(ExtPrBaseObj *, const SignalDataShared &data)
{
    // Only a change of the state or the origin, not of the wall or export settings.
    if (data->bits() != ExtPrFloor::FloorStateChanged)
        return false;
    ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (!floor.isValid())
        return false;
    m_floorState = floor->floorState();
    emit floorStateChanged();
    return true;
}
