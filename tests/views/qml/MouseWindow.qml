import QtQuick 2.4
import QtQuick.Window 2.2
import Arvok 1.0
import ArvokTest 1.0
import "../common"
import "../common/component"

// A 3D view's mouse area with its tracer, the slide and rotate tool and three recording tools
// with the masks of the add, operate-items and wall tools, over the level chain; below it a
// strip that can take the mouse away.
Window {
    id: window

    property int zoomPercent: 100

    function resetZoom() {
        var d = zoomCalculator.zoomReset(mouseArea.width, mouseArea.height,
                                         slideRotate.angleDegrees)
        if (d > 0)
            slideRotate.distanceEyeFromCenter = d
    }
    function mouseCursor() {
        if (slideRotate.operation === Scene3dMouseSlideAndRotateVM.OpTypSlide)
            return ArvokCursorShape.HandClose
        if (slideRotate.operation === Scene3dMouseSlideAndRotateVM.OpTypRotation)
            return ArvokCursorShape.Rotation
        switch (operationModeController.operationMode) {
        case OperationModeController.SlideView:
            return ArvokCursorShape.HandOpen
        case OperationModeController.RotateView:
            return ArvokCursorShape.Rotation
        case OperationModeController.AddItems:
            return ArvokCursorShape.AddObject
        case OperationModeController.EditWalls:
            return ArvokCursorShape.ScaleSetting
        }
        return ArvokCursorShape.Operation
    }

    width: 400
    height: 340
    visible: true
    color: "#303030"

    Constant {
        id: constant
    }

    AppOptionTrunk {
        id: appOptionTrunk
    }
    DocOptionTrunk {
        id: docOptionTrunk
    }
    LayoutableItemsTrunk {
        id: layoutableItemsTrunk
    }
    Object3dMasterTrunk {
        id: o3dMasterTrunk
        objectName: "o3dMasterTrunk"
    }
    Scene3dViewTrunk {
        id: scene3dViewTrunk
        objectName: "scene3dViewTrunk"
        onInitialized: {
            slideRotate.initializeBy(scene3dViewTrunk)
            slideRotate.setViewDevicePixel(mouseArea.width, mouseArea.height)
        }
    }
    Component.onCompleted: {
        appOptionTrunk.initializeBy(appOptionTrunk)
        docOptionTrunk.initializeBy(appOptionTrunk)
        layoutableItemsTrunk.initializeBy(docOptionTrunk)
        o3dMasterTrunk.initializeBy(layoutableItemsTrunk)
        scene3dViewTrunk.initializeBy(o3dMasterTrunk)
        zoomCalculator.initializeBy(o3dMasterTrunk)
    }

    ClockedTracer {
        id: mouseTracer
        objectName: "mouseTracer"
    }
    Scene3dMouseSlideAndRotateVM {
        id: slideRotate
        objectName: "slideRotate"
        mouseTracer: mouseTracer
        leftSlideEnabled: false
        leftRotateEnabled: false
    }
    RecordingTool {
        objectName: "addTool"
        mask: 0x0001
        mouseTracer: mouseTracer
    }
    RecordingTool {
        objectName: "operateTool"
        mask: 0x010D
        mouseTracer: mouseTracer
    }
    RecordingTool {
        objectName: "wallTool"
        mask: 0x0107
        mouseTracer: mouseTracer
    }
    SceneViewZoomCalculatorVM {
        id: zoomCalculator
    }

    Scene3dMouseArea {
        id: mouseArea
        objectName: "mouseArea"
        x: 0
        y: 0
        width: 400
        height: 300
        mouseTracer: mouseTracer
        currentCursorShape: window.mouseCursor()

        onWheel: {
            var z = window.zoomPercent
            if (wheel.angleDelta.y > 0)
                z = Math.ceil((z * 1.05) / 10) * 10
            else
                z = Math.floor((z * 0.95) / 10) * 10
            window.zoomPercent = Math.max(50, Math.min(3600, z))
            slideRotate.distanceEyeFromCenter = zoomCalculator.zoomPercent(
                        mouseArea.width, mouseArea.height, slideRotate.angleDegrees,
                        window.zoomPercent)
        }
    }

    Rectangle {
        objectName: "strip"
        x: 0
        y: 300
        width: 400
        height: 40
        color: constant.backgroundColor
    }
}
