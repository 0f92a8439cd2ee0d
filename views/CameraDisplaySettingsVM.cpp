/*
 * Keeps the camera body size in step between QML, the floor settings and the placed cameras. A new
 * percentage is cached and announced, written to the floor and then applied to the master's
 * members; a change made elsewhere comes back through the floor's signal into the same setter.
 */
#include "views/CameraDisplaySettingsVM.h"

#include "views/RoundedNumberText.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrFloor.h"

CameraDisplaySettingsVM::CameraDisplaySettingsVM(QObject *parent)
    : ViewModel(parent)
{}

CameraDisplaySettingsVM::~CameraDisplaySettingsVM() = default;

void CameraDisplaySettingsVM::setCameraSizePercent(double percent)
{
    const float value = float(percent);
    // Ends the loop of setter, floor signal and setter again. In whole percent, 100.4 after 100
    // counts as no change and is dropped.
    if (roundedNumberText(m_cameraSizePercent, 0) == roundedNumberText(value, 0))
        return;
    m_cameraSizePercent = value;
    emit cameraSizePercentChanged();

    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (!floor.isValid())
        return;
    floor->setCameraSizePercent(m_cameraSizePercent);
    const ExtIfBase<ExtPrBundle3d> master(getExtObj(), 0);
    if (!master.isValid())
        return;
    // Read back from the floor, so the cameras get the value it holds; 150 percent gives 1.5.
    const float factor = floor->cameraSizePercent() / 100.0f;
    for (const QSharedPointer<BundleExtObject> &object : master->members()) {
        ExtIfCameraInfoOperator3d camera(object.data());
        // Members that are not cameras are passed over.
        if (!camera.isInvalid())
            camera.setBodyScale(factor);
    }
}

void CameraDisplaySettingsVM::onInitialized()
{
    addSignalHandler(this,
                     SignalMatchType | SignalMatchKind | SignalMatchBitsOverlap,
                     ComponentTypeId::ExtPrFloor,
                     0,
                     ExtPrFloor::CameraSizePercentChanged,
                     &CameraDisplaySettingsVM::onCameraSizePercentChanged);
    subscribe(this);
}

bool CameraDisplaySettingsVM::onCameraSizePercentChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setCameraSizePercent(floor->cameraSizePercent());
    return true;
}
