import QtQuick 2.4
import Arvok 1.0

// What the camera-view camera sees: the placed objects drawn from its position, direction,
// depression and view angle. The exports take its trunk and the id of its camera.
Rectangle {
    id: cameraViewItem

    property vector3d cameraPosition: Qt.vector3d(0, 0, 0)
    property double cameraRotation: 0.0
    property double cameraDepressionAngle: 0.0
    property double angleDegrees: 0.0
    property var nonOperatedScene3dViewTrunk: nonOperatedScene3dViewTrunk
    property var cameraViewVM: cameraViewVM

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        nonOperatedScene3dViewTrunk.initializeBy(o3dMasterTrunk)
    }

    objectName: "cameraView"
    clip: true

    Rectangle {
        id: cameraSceneView

        anchors.fill: parent
        color: "#000000"
        onWidthChanged: cameraViewVM.setViewDevicePixel(width, height)
        onHeightChanged: cameraViewVM.setViewDevicePixel(width, height)

        NonOperatedScene3dViewTrunk {
            id: nonOperatedScene3dViewTrunk

            objectName: "cameraViewTrunk"
            onInitialized: {
                cameraViewVM.initializeBy(nonOperatedScene3dViewTrunk)
                cameraScene3dVM.initializeBy(nonOperatedScene3dViewTrunk)
            }
        }
        Scene3dVM {
            id: cameraScene3dVM

            objectName: "cameraScene3dVM"
            anchors.fill: parent
            insensitiveView: true
            // The camera's own body would fill its picture.
            hiddenObjList: itemPropertyVM.viewCameraOriginCameraMiId === 0
                           ? [] : [itemPropertyVM.viewCameraOriginCameraMiId]
            isFlatFieldOfView: false
            visible: itemPropertyVM.displayingCameraView
        }
        Scene3dCameraViewVM {
            id: cameraViewVM

            objectName: "cameraViewVM"
            viewCameraPosition: cameraViewItem.cameraPosition
            viewCameraDepressionAngle: cameraViewItem.cameraDepressionAngle
            viewCameraRotation: cameraViewItem.cameraRotation
            angleDegrees: cameraViewItem.angleDegrees
            viewCameraOriginCameraMiId: itemPropertyVM.viewCameraOriginCameraMiId
        }
    }
}
