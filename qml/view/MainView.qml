import QtQuick 2.4
import QtQuick.Layouts 1.1
import QtQuick.Controls 1.3
import "layoutable"
import "layouted"
import "floorplan"

// The design screen: available objects, the floor plan and the property panel.
Rectangle {
    id: mainView

    property alias layoutedItemPropertyBaseView: layoutedItemPropertyBaseView

    function operationModeChanged() {
        layoutableItemsBaseView.operationModeChanged()
        floorPlan.toolsForTopsideBaseView.operationModeChanged()
        floorPlan.sceneBaseView.operationModeChanged()
    }
    function rightDragModeChanged() {
        floorPlan.sceneBaseView.rightDragModeChanged()
    }
    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        layoutableItemsBaseView.initializeByO3dMasterTrunk(o3dMasterTrunk)
        floorPlan.initializeByO3dMasterTrunk(o3dMasterTrunk)
        layoutedItemPropertyBaseView.initializeByO3dMasterTrunk(o3dMasterTrunk)
    }
    function planViewTrunk() {
        return floorPlan.sceneBaseView.planViewTrunk()
    }
    function showFullScreen() {
        if (!layoutableItemsBaseView.visible && !layoutedItemPropertyBaseView.visible) {
            showLayoutableItemsBaseView()
            showLayoutedItemPropertyBaseView()
        } else {
            hideLayoutedItemPropertyBaseView()
            hideLayoutableItemsBaseView()
        }
    }
    function showLayoutedItemPropertyBaseView() {
        layoutedItemPropertyBaseView.visible = true
        floorPlan.Layout.fillWidth = false
        floorPlan.Layout.fillWidth = true
    }
    function hideLayoutedItemPropertyBaseView() {
        layoutedItemPropertyBaseView.visible = false
    }
    function showLayoutableItemsBaseView() {
        layoutableItemsBaseView.visible = true
    }
    function hideLayoutableItemsBaseView() {
        layoutableItemsBaseView.visible = false
    }
    function resetSceneViewCameraSetting() {
        floorPlan.sceneBaseView.resetLookAtPlan()
        floorPlan.sceneBaseView.resetLookAtRotationPlan()
        floorPlan.sceneBaseView.resetZoom()
        floorPlan.toolsForTopsideBaseView.setZoomPercent(100)
    }
    function setMoveGuideVisible(flag) {
        floorPlan.sceneBaseView.setMoveGuideVisible(flag)
    }
    function sendUndoRedo(isUndo) {
        floorPlan.sendUndoRedo(isUndo)
    }
    function sendDelete() {
        floorPlan.sendDelete()
    }
    function sendEscape() {
        floorPlan.sceneBaseView.resetWall()
    }
    function forcusZoomText() {
        floorPlan.toolsForTopsideBaseView.zoomText.forceActiveFocus()
    }

    objectName: "mainView"
    color: constant.baseColor
    Keys.onDeletePressed: sendDelete()
    Keys.onEscapePressed: {
        sendEscape()
        event.accepted = true
    }
    Keys.onPressed: {
        if (event.matches(StandardKey.Undo)) {
            sendUndoRedo(true)
            event.accepted = true
        } else if (event.matches(StandardKey.Redo)
                   || (event.key === Qt.Key_Y && event.modifiers === Qt.ControlModifier)) {
            sendUndoRedo(false)
            event.accepted = true
        }
    }

    QtObject {
        id: mainViewSignal

        signal undoRedoRequest(bool isUndo)
        signal escapeKeyRequest

        objectName: "mainViewSignal"
        onUndoRedoRequest: mainView.sendUndoRedo(isUndo)
        onEscapeKeyRequest: mainView.sendEscape()
    }
    QtObject {
        id: keyNavigation_workaround

        property Item nextTab: floorPlan.toolsForTopsideBaseView.zoomText
        property Item previousTab: floorPlan.toolsForTopsideBaseView.zoomText

        function changeNavigationTabs() {
            nextTab = floorPlan.toolsForTopsideBaseView.zoomText
            previousTab = floorPlan.toolsForTopsideBaseView.zoomText
        }
    }
    RowLayout {
        anchors.fill: parent
        anchors.margins: constant.space
        spacing: constant.space

        LayoutableItemsBaseView {
            id: layoutableItemsBaseView

            Layout.preferredWidth: visible ? 211 : 0
            Layout.fillHeight: true
        }
        SplitView {
            id: splitView

            objectName: "mainSplitView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            handleDelegate: Rectangle {
                width: constant.space
                color: constant.baseColor
            }
            onWidthChanged: {
                if (width < floorPlan.width + constant.space + layoutedItemPropertyBaseView.width) {
                    var fitted = width - floorPlan.width - constant.space
                    if (fitted > 0)
                        layoutedItemPropertyBaseView.width = fitted
                }
            }

            FloorPlanBase {
                id: floorPlan

                readonly property int rightButtonWidth: layoutableItemsBaseView.visible ? 0 : 28

                Layout.fillWidth: true
                Layout.minimumWidth: 462 + variableWidth + rightButtonWidth
            }
            LayoutedItemPropertyBaseView {
                id: layoutedItemPropertyBaseView

                width: constant.propertyWidthMin
                Layout.minimumWidth: constant.propertyWidthMin
                Layout.maximumWidth: 660
                Layout.fillWidth: !floorPlan.Layout.fillWidth
            }
        }
    }
}
