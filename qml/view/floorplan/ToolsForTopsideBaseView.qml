import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import Arvok 1.0
import "../../common/component"

// The tool bar over the floor view: operation modes, undo and redo, clone and delete, the
// floor-plan view, zoom and the full-screen switch.
Rectangle {
    id: toolsForTopsideBaseViewItem

    property alias zoomText: zoomText
    property alias variableWidth: objFloorPlanButton.width

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        o3dCopyVM.initializeBy(o3dMasterTrunk)
    }
    function sendUndoRedo(isUndo) {
        if (isUndo)
            undoButton.pushButton()
        else
            redoButton.pushButton()
    }
    function sendDelete() {
        objDeleteButton.pushButton()
    }
    function operationModeChanged() {
        var mode = operationModeController.operationMode
        objSelectButton.checked = mode === OperationModeController.OperateItems
        objHandButton.checked = mode === OperationModeController.SlideView
        objRotationButton.checked = mode === OperationModeController.RotateView
        objWallButton.checked = mode === OperationModeController.EditWalls
    }
    function setZoomPercent(value) {
        zoomText.forceActiveFocus()
        zoomText.number = String(Math.max(zoomText.min, Math.min(zoomText.max, value)))
        // The field reports only what is typed; a value set here is applied here.
        sceneBaseView.percentZoom(zoomPersent())
    }
    function zoomPersent() {
        return parseInt(zoomText.number)
    }
    function zoomTextFocusFalse() {
        zoomText.focus = false
    }
    function deleteActiveObjects() {
        if (typeof o3dDeleteVM !== "undefined")
            o3dDeleteVM.deleteActiveObjects()
    }
    function toolIconImageSourceForToggle(button) {
        if (button.pressed)
            return "qrc:/images/btnicon_c.png"
        if (button.checked)
            return "qrc:/images/btnicon_s.png"
        if (button.hovered)
            return "qrc:/images/btnicon_o.png"
        return "qrc:/images/btnicon_n.png"
    }
    function toolIconImageSource(button) {
        if (!button.enabled)
            return "qrc:/images/btnicon_d.png"
        if (button.pressed)
            return "qrc:/images/btnicon_c.png"
        if (button.hovered)
            return "qrc:/images/btnicon_o.png"
        return "qrc:/images/btnicon_n.png"
    }
    function toolIconEnabledImageSource(button) {
        if (!button.nowActive)
            return "qrc:/images/btnicon_d.png"
        if (button.nowPressed)
            return "qrc:/images/btnicon_c.png"
        if (button.hovered)
            return "qrc:/images/btnicon_o.png"
        return "qrc:/images/btnicon_n.png"
    }
    function selectMode(button, mode) {
        button.forceActiveFocus()
        operationModeController.operationMode = mode
        // A click on the checked button would uncheck it without any change of mode.
        button.checked = true
    }

    objectName: "toolsForTopsideBaseView"
    color: constant.backgroundColor

    Object3dActionCopyVM {
        id: o3dCopyVM
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: constant.space

        Button {
            id: objSelectButton

            objectName: "objSelectButton"
            checkable: true
            checked: true
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("This switches to the object operation mode for the layout information view area.")
            onClicked: selectMode(objSelectButton, OperationModeController.OperateItems)

            Image { source: toolIconImageSourceForToggle(objSelectButton) }
            Image { source: "qrc:/images/manipulation_n.png" }
        }
        Button {
            id: objHandButton

            objectName: "objHandButton"
            checkable: true
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("This switches to the relocation mode for the layout information view area.")
            onClicked: selectMode(objHandButton, OperationModeController.SlideView)

            Image { source: toolIconImageSourceForToggle(objHandButton) }
            Image { source: "qrc:/images/hand_n.png" }
        }
        Button {
            id: objRotationButton

            objectName: "objRotationButton"
            checkable: true
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("This switches to the rotation mode for the layout information view area.")
            onClicked: selectMode(objRotationButton, OperationModeController.RotateView)

            Image { source: toolIconImageSourceForToggle(objRotationButton) }
            Image { source: "qrc:/images/rotation_n.png" }
        }
        Button {
            id: objWallButton

            objectName: "objWallButton"
            checkable: true
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("This switches to the wall layout mode for the layout information view area.")
            onClicked: {
                selectMode(objWallButton, OperationModeController.EditWalls)
                sceneBaseView.resetLookAtRotationPlan()
            }

            Image { source: toolIconImageSourceForToggle(objWallButton) }
            Image { source: "qrc:/images/wall_n.png" }
        }
        IconSeparator {}
        Row {
            spacing: 0
            enabled: true
            visible: enabled

            UndoRedoControl {
                id: undoRedoControl
                objectName: "undoRedoControl"
            }
            PseudoEnabledButton {
                id: undoButton

                objectName: "undoButton"
                nowActive: undoRedoControl.undoEnable && !sceneBaseView.isDrawing
                tooltip: nowActive ? qsTr("Undo (Ctrl+Z)") : ""
                iconSource: nowActive ? "qrc:/images/undo_n.png" : "qrc:/images/undo_d.png"
                backgroundSource: toolIconEnabledImageSource(undoButton)
                onAction: {
                    forceActiveFocus()
                    undoRedoControl.undo()
                }
            }
            Spacing { width: 4 }
            PseudoEnabledButton {
                id: redoButton

                objectName: "redoButton"
                nowActive: undoRedoControl.redoEnable && !sceneBaseView.isDrawing
                tooltip: nowActive ? qsTr("Redo (Ctrl+Y, Ctrl+Shift+Z)") : ""
                iconSource: nowActive ? "qrc:/images/redo_n.png" : "qrc:/images/redo_d.png"
                backgroundSource: toolIconEnabledImageSource(redoButton)
                onAction: {
                    forceActiveFocus()
                    undoRedoControl.redo()
                }
            }
            Spacing { width: 4 }
        }
        PseudoEnabledButton {
            id: objCloneButton

            objectName: "objCloneButton"
            nowActive: o3dStateVM.haveActive
            tooltip: nowActive ? qsTr("This creates a copy of the selected object.") : ""
            iconSource: nowActive ? "qrc:/images/clone_n.png" : "qrc:/images/clone_d.png"
            backgroundSource: toolIconEnabledImageSource(objCloneButton)
            onAction: {
                forceActiveFocus()
                o3dCopyVM.copyActiveObjects()
            }
        }
        PseudoEnabledButton {
            id: objDeleteButton

            objectName: "objDeleteButton"
            nowActive: o3dStateVM.haveActive
            tooltip: nowActive ? qsTr("This deletes the selected object.") : ""
            iconSource: nowActive ? "qrc:/images/delete_n.png" : "qrc:/images/delete_d.png"
            backgroundSource: toolIconEnabledImageSource(objDeleteButton)
            onAction: {
                forceActiveFocus()
                deleteActiveObjects()
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: constant.space

        Button {
            id: objFloorPlanButton

            objectName: "objFloorPlanButton"
            activeFocusOnTab: false
            width: Math.max(68, floorPlanText.contentWidth + 16)
            height: constant.buttonHeight
            style: styles.buttonStyle
            tooltip: qsTr("This changes the layout information view area to the floor plan view.")
            onClicked: sceneBaseView.resetLookAtRotationPlan()

            StaticText {
                id: floorPlanText
                anchors.centerIn: parent
                text: qsTr("Floor Plan")
            }
        }
        IconSeparator {}
        LongPressButton {
            id: zoomOutButton

            objectName: "zoomOutButton"
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("Zoom Out")
            enabled: zoomPersent() > zoomText.min
            onPressAction: {
                var n = zoomPersent()
                setZoomPercent(n - ((n - 1) % 10 + 1))
            }

            Image { source: toolIconImageSource(zoomOutButton) }
            Image {
                source: zoomOutButton.enabled ? "qrc:/images/zoomout_n.png"
                                              : "qrc:/images/zoomout_d.png"
            }
        }
        LongPressButton {
            id: zoomInButton

            objectName: "zoomInButton"
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("Zoom In")
            enabled: zoomPersent() < zoomText.max
            onPressAction: {
                var n = zoomPersent()
                setZoomPercent(n + (10 - n % 10))
            }

            Image { source: toolIconImageSource(zoomInButton) }
            Image {
                source: zoomInButton.enabled ? "qrc:/images/zoomin_n.png"
                                             : "qrc:/images/zoomin_d.png"
            }
        }
        Row {
            spacing: 0

            NumberTextField {
                id: zoomText

                objectName: "zoomText"
                width: 39
                height: constant.toolIconSize
                decimals: 0
                horizontalAlignment: TextInput.AlignHCenter
                min: 50
                max: 3600
                focus: true
                onNumberOrBindingObjectUpdate: {
                    number = newNumber
                    sceneBaseView.percentZoom(parseInt(newNumber))
                }
                KeyNavigation.tab: (layoutedItemPropertyBaseView.isCameraItemsView
                                    || layoutedItemPropertyBaseView.isOtherItemsView)
                                   ? null : keyNavigation_workaround.nextTab
                KeyNavigation.backtab: keyNavigation_workaround.previousTab
                Component.onCompleted: number = 100
            }
            Spacing { width: 4 }
            StaticText {
                height: constant.toolIconSize
                width: 12
                verticalAlignment: Text.AlignVCenter
                text: "%"
            }
            Spacing { width: 4 }
        }
        Button {
            id: zoomResetButton

            objectName: "zoomResetButton"
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("100% View Size")
            onClicked: {
                zoomTextFocusFalse()
                mainView.resetSceneViewCameraSetting()
            }

            Image { source: toolIconImageSource(zoomResetButton) }
            Image { source: "qrc:/images/zoomfit_n.png" }
        }
        IconSeparator {}
        Button {
            id: objFullScreenButton

            objectName: "objFullScreenButton"
            activeFocusOnTab: false
            style: styles.iconButtonSize
            tooltip: qsTr("This switches between the normal view and the maximized view of the layout information view area.")
            onClicked: mainView.showFullScreen()

            Image { source: toolIconImageSource(objFullScreenButton) }
            Image {
                source: (!layoutableItemsBaseView.visible && !layoutedItemPropertyBaseView.visible)
                        ? "qrc:/images/fullscreen_close_n.png" : "qrc:/images/fullscreen_n.png"
            }
        }
    }
}
