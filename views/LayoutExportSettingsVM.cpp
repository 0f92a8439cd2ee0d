/*
 * Synchronises two export flags between QML and the floor settings. A setter caches and announces
 * the new value before writing it to the floor, and the floor's signals lead back into the same
 * setters, so edits from elsewhere take the same path. Two handlers, one for each flag, are
 * registered before the view model subscribes.
 */
#include "views/LayoutExportSettingsVM.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtPrFloor.h"

LayoutExportSettingsVM::LayoutExportSettingsVM(QObject *parent)
    : ViewModel(parent)
{}

LayoutExportSettingsVM::~LayoutExportSettingsVM() = default;

void LayoutExportSettingsVM::setExportCameraName(bool enable)
{
    // Stops the echo: writing to the floor signals back here with the value already cached, and
    // the call ends.
    if (enable == m_exportCameraName)
        return;
    m_exportCameraName = enable;
    emit exportCameraNameChanged();
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    // While unbound, the flag is still cached and announced but reaches no floor.
    if (floor.isValid())
        floor->setExportCameraName(m_exportCameraName);
}

void LayoutExportSettingsVM::setExportModelName(bool enable)
{
    if (enable == m_exportModelName)
        return;
    m_exportModelName = enable;
    emit exportModelNameChanged();
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        floor->setExportModelName(m_exportModelName);
}

void LayoutExportSettingsVM::onInitialized()
{
    using Handler = SignalHandlerImpl<LayoutExportSettingsVM>;
    // Overlap lets a handler run when its bit is among several in one signal, so a combined change
    // reaches both handlers.
    const int overlap = SignalMatchType | SignalMatchKind | SignalMatchBitsOverlap;
    auto *cameraName = new Handler(this);
    cameraName->setFilter(overlap,
                          ComponentTypeId::ExtPrFloor,
                          0,
                          ExtPrFloor::ExportCameraNameChanged);
    cameraName->setCallback(&LayoutExportSettingsVM::onExportCameraNameChanged);
    addHandler(cameraName);
    auto *modelName = new Handler(this);
    modelName->setFilter(overlap,
                         ComponentTypeId::ExtPrFloor,
                         0,
                         ExtPrFloor::ExportModelNameChanged);
    modelName->setCallback(&LayoutExportSettingsVM::onExportModelNameChanged);
    addHandler(modelName);
    subscribe(this);
}

// Reads the value from the floor, as the signal's data is not used.
bool LayoutExportSettingsVM::onExportCameraNameChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setExportCameraName(floor->exportCameraName());
    return true;
}

bool LayoutExportSettingsVM::onExportModelNameChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), 0);
    if (floor.isValid())
        setExportModelName(floor->exportModelName());
    return true;
}
