import QtQuick 2.4
import QtQuick.Layouts 1.1

// The floor-plan column: the tool bar above the floor view. For now their frames only.
ColumnLayout {
    property alias toolsForTopsideBaseView: toolsForTopsideBaseView
    property alias sceneBaseView: sceneBaseView
    readonly property int variableWidth: 0

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
    }
    function sendUndoRedo(isUndo) {
    }
    function sendDelete() {
    }

    objectName: "floorPlan"
    spacing: 0

    Rectangle {
        id: toolsForTopsideBaseView

        property alias zoomText: zoomText

        function operationModeChanged() {
        }
        function setZoomPercent(percent) {
        }

        objectName: "toolsForTopsideBaseView"
        Layout.fillWidth: true
        height: 32
        Layout.preferredHeight: 32
        color: constant.backgroundColor

        FocusScope {
            id: zoomText
            objectName: "zoomText"
            activeFocusOnTab: true
        }
    }
    Rectangle {
        Layout.fillWidth: true
        height: 1
        Layout.preferredHeight: 1
        color: "#000000"
    }
    Rectangle {
        id: sceneBaseView

        function operationModeChanged() {
        }
        function rightDragModeChanged() {
        }
        function planViewTrunk() {
            return null
        }
        function resetLookAtPlan() {
        }
        function resetLookAtRotationPlan() {
        }
        function resetZoom() {
        }
        function setMoveGuideVisible(flag) {
        }
        function resetWall() {
        }

        objectName: "sceneBaseView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: "#303030"
        border.color: "#303030"
        border.width: 1
    }
}
