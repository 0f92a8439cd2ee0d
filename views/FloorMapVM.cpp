#include "views/FloorMapVM.h"

#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtPrFloor.h"

namespace {

// The bits of a change of the floor's state or origin.
constexpr int kFloorStateBits = 1;

} // namespace

FloorMapVM::FloorMapVM(QObject *parent)
    : ViewModel(parent)
{}

FloorMapVM::~FloorMapVM() = default;

void FloorMapVM::onInitialized()
{
    auto *handler = new SignalHandlerImpl<FloorMapVM>(this);
    handler->setFilter(1 | 2, ExtPrFloor::typeId(), 0, 0);
    handler->setCallback(&FloorMapVM::onFloorChanged);
    addHandler(handler);
    subscribe(this);
}

bool FloorMapVM::onFloorChanged(ExtPrBaseObj *, const SignalDataShared &data)
{
    if (data->bits() != kFloorStateBits)
        return false;
    ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (!floor.isValid())
        return false;
    m_floorState = floor->floorState();
    emit floorStateChanged();
    return true;
}
