#pragma once

#include "framework/MiId.h"

#include <QObject>

// The mode in which the floor view reads the mouse, the catalogue item the adding mode
// places, and what a running right-button drag does. One object for the process, made on
// first use on the GUI thread.
class OperationModeController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        int operationMode READ operationMode WRITE setOperationMode NOTIFY operationModeChanged)
    Q_PROPERTY(int rightDragMode READ rightDragMode NOTIFY rightDragModeChanged)

public:
    enum OperationMode {
        AddItems = 0,
        OperateItems = 1,
        SlideView = 2,
        RotateView = 3,
        EditWalls = 4
    };
    Q_ENUM(OperationMode)
    enum RightDragMode { None = 0, Slide = 1, Rotate = 2 };
    Q_ENUM(RightDragMode)

    static OperationModeController *instance();

    int operationMode() const { return m_operationMode; }
    // Always forgets the item to add, even when the mode stays.
    void setOperationMode(int mode);

    int rightDragMode() const { return m_rightDragMode; }
    void setRightDragMode(int mode);

    miid_t addingLayoutableMiId() const { return m_addingLayoutableMiId; }
    Q_INVOKABLE void setAddingLayoutableMiIdAndChangeToAddMode(miid_t addingLayoutableMiId);

signals:
    void operationModeChanged();
    void rightDragModeChanged();

private:
    OperationModeController();

    int m_operationMode = OperateItems;
    int m_rightDragMode = None;
    miid_t m_addingLayoutableMiId = 0;
};
