import QtQuick 2.4
import Arvok 1.0
import ".."

// The holder of the floor view, planView, and the calls the frame and the main view make on it.
Item {
    id: sceneBaseViewItem

    property alias planView: planView
    property bool isDrawing: planView.isDrawing

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        planView.initializeByO3dMasterTrunk(o3dMasterTrunk)
    }
    function planViewTrunk() {
        return planView.scene3dViewTrunk()
    }
    function setDistanceEyeFromCenter(distance) {
        planView.distanceEyeFromCenter = distance
    }
    function resetLookAtRotation() {
        planView.resetLookAtRotation()
    }
    function resetLookAtRotationPlan() {
        planView.resetLookAtRotation()
    }
    function resetWall() {
        planView.resetWall()
    }
    function resetLookAtPlan() {
        planView.resetLookAt()
    }
    function resetZoom() {
        planView.resetZoom()
    }
    function percentZoom(percent) {
        planView.percentZoom(percent)
    }
    function operationModeChanged() {
        planView.operationModeChanged()
    }
    function rightDragModeChanged() {
        planView.rightDragModeChanged()
    }
    function setMoveGuideVisible(flag) {
        planView.setMoveGuideVisible(flag)
    }

    objectName: "sceneBaseView"

    Rectangle {
        anchors.fill: parent
        color: "#303030"
        border.color: "#303030"
        border.width: 1
    }
    SceneView {
        id: planView

        objectName: "planView"
        anchors.fill: parent
        visible: true
        Component.onCompleted: planView.changeProjectionOrthographic()
    }
}
