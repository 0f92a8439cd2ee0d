/*
 * Guards the shared mouse modes: a setter signals a mode just when its value changes, while the
 * item to add changes without a signal.
 */
#include "views/OperationModeController.h"

OperationModeController::OperationModeController() = default;

OperationModeController *OperationModeController::instance()
{
    static OperationModeController s_instance;
    return &s_instance;
}

void OperationModeController::setOperationMode(int mode)
{
    m_addingLayoutableMiId = 0;
    if (mode == m_operationMode)
        return;
    m_operationMode = mode;
    emit operationModeChanged();
}

void OperationModeController::setRightDragMode(int mode)
{
    if (mode == m_rightDragMode)
        return;
    m_rightDragMode = mode;
    emit rightDragModeChanged();
}

void OperationModeController::setAddingLayoutableMiIdAndChangeToAddMode(miid_t addingLayoutableMiId)
{
    // Stored before the signal, so its receivers can read the new item; a change of item within
    // AddItems is silent.
    m_addingLayoutableMiId = addingLayoutableMiId;
    if (m_operationMode == AddItems)
        return;
    m_operationMode = AddItems;
    emit operationModeChanged();
}
