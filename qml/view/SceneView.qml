import QtQuick 2.4
import Arvok 1.0
import "../common/component"

// The interactive floor view: the 3D image, the mouse and the tool that gets it by operation
// mode, the cursor, and the canvases over the image. The operate, wall and add tools and the
// handle view models are slots (mouseOpMarkerVM, mouseWallVM, mouseAddVM, opMarkOtherVM,
// opMarkCameraVM, sceneUISelectedOverlayVM): while a slot is empty the view works without
// that tool, and the mode that would use it leaves the mouse to the slide and rotate tool.
Rectangle {
    id: sceneViewItem

    property vector3d lookAt: Qt.vector3d(0, 0, 0)
    property vector3d lookAtRotation: Qt.vector3d(0, 0, 0)
    property double distanceEyeFromCenter: 66.6
    property bool isDrawing: mouseWallVM ? mouseWallVM.isDrawing : false

    property QtObject mouseOpMarkerVM: null
    property QtObject mouseWallVM: mouseWall
    property QtObject mouseAddVM: mouseAdd
    property QtObject opMarkOtherVM: null
    property QtObject opMarkCameraVM: null
    property QtObject sceneUISelectedOverlayVM: null
    property alias viewTrunk: scene3dViewTrunk

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        scene3dViewTrunk.initializeBy(o3dMasterTrunk)
        sceneViewZoomCalculatorVM.initializeBy(o3dMasterTrunk)
    }
    function scene3dViewTrunk() {
        // Inside the function its own name is the function, not the trunk.
        return viewTrunk
    }
    function resetLookAt() {
        lookAt = Qt.vector3d(0, 0, 0)
    }
    function resetWall() {
        if (mouseWallVM)
            mouseWallVM.resetWallLine()
    }
    function notifyWallViewChanged() {
        if (mouseWallVM)
            mouseWallVM.notifyViewChanged()
    }
    function resetLookAtRotation() {
        if (mouseSlideAndRotateVM.distanceEyeFromCenter < 0)
            mouseSlideAndRotateVM.distanceEyeFromCenter = distanceEyeFromCenter
        mouseSlideAndRotateVM.lookAtRotation = lookAtRotation
        changeProjectionOrthographic()
        mouseSlideAndRotateVM.setIs2dPlanView(true)
    }
    function changeProjectionPerspective() {
        mouseSlideAndRotateVM.setViewMode(true)
    }
    function changeProjectionOrthographic() {
        mouseSlideAndRotateVM.setViewMode(false)
    }
    function resetZoom() {
        var d = sceneViewZoomCalculatorVM.zoomReset(scene3dVM.width, scene3dVM.height,
                                                    mouseSlideAndRotateVM.angleDegrees)
        if (d > 0) {
            distanceEyeFromCenter = d
            notifyWallViewChanged()
        }
    }
    function percentZoom(percent) {
        var d = sceneViewZoomCalculatorVM.zoomPercent(scene3dVM.width, scene3dVM.height,
                                                      mouseSlideAndRotateVM.angleDegrees, percent)
        if (d > 0) {
            distanceEyeFromCenter = d
            notifyWallViewChanged()
        }
    }
    function keepPercentWhileChangingScene3dSize() {
        percentZoom(toolsForTopsideBaseView.zoomPersent())
    }
    function stateToBasicWithoutHidden() {
        o3dStateVM.setObject3dStateToBasicWithoutHidden()
    }
    function handTracer(tool, tracer) {
        if (tool)
            tool.mouseTracer = tracer
    }
    function operationModeChanged() {
        var mode = operationModeController.operationMode
        var toOperate = mode === OperationModeController.OperateItems
        var toWall = mode === OperationModeController.EditWalls
        var toAdd = mode !== OperationModeController.OperateItems
                && mode !== OperationModeController.SlideView
                && mode !== OperationModeController.RotateView
                && mode !== OperationModeController.EditWalls
        mouseSlideAndRotateVM.leftSlideEnabled = mode === OperationModeController.SlideView
        mouseSlideAndRotateVM.leftRotateEnabled = mode === OperationModeController.RotateView
        // Take the tracer away first, so that no two tools hold it at once.
        if (!toOperate)
            handTracer(mouseOpMarkerVM, null)
        if (!toAdd)
            handTracer(mouseAddVM, null)
        if (!toWall)
            handTracer(mouseWallVM, null)
        if (toOperate)
            handTracer(mouseOpMarkerVM, mouseTracer)
        if (toAdd)
            handTracer(mouseAddVM, mouseTracer)
        if (toWall)
            handTracer(mouseWallVM, mouseTracer)
        if (!toWall)
            resetWall()
        if (!toOperate)
            stateToBasicWithoutHidden()
    }
    function rightDragModeChanged() {
        wallLineCanvas.requestPaint()
    }
    function setMoveGuideVisible(flag) {
        moveGuide.visible = flag
    }
    function mouseCursor() {
        if (mouseSlideAndRotateVM.operation === Scene3dMouseSlideAndRotateVM.OpTypSlide)
            return ArvokCursorShape.HandClose
        if (mouseSlideAndRotateVM.operation === Scene3dMouseSlideAndRotateVM.OpTypRotation)
            return ArvokCursorShape.Rotation
        var mode = operationModeController.operationMode
        if (mode === OperationModeController.SlideView)
            return ArvokCursorShape.HandOpen
        if (mode === OperationModeController.RotateView)
            return ArvokCursorShape.Rotation
        if (mode === OperationModeController.AddItems)
            return ArvokCursorShape.AddObject
        if (mode === OperationModeController.EditWalls)
            return ArvokCursorShape.ScaleSetting
        if (cameraOpGuide.operation >= 1 && cameraOpGuide.operation <= 3)
            return ArvokCursorShape.ScalingOperation
        if (cameraOpGuide.operation === 4)
            return ArvokCursorShape.RotatingOperation
        if (cameraOpGuide.operation === 5)
            return ArvokCursorShape.MoveOperation
        if (opRect.operation === 1)
            return ArvokCursorShape.ScalingOperation
        if (opRect.operation === 2)
            return ArvokCursorShape.RotatingOperation
        if (opRect.operation === 3)
            return ArvokCursorShape.MoveOperation
        if (mouseOpMarkerVM && mouseOpMarkerVM.moveCursor)
            return ArvokCursorShape.MoveOperation
        return ArvokCursorShape.Operation
    }

    objectName: "sceneView"
    clip: true
    color: "transparent"

    Rectangle {
        id: sceneView

        // Black under the 3D image: its semi-transparent pixels come out unblended.
        anchors.fill: parent
        color: "#000000"
        onWidthChanged: {
            mouseSlideAndRotateVM.setViewDevicePixel(width, height)
            notifyWallViewChanged()
        }
        onHeightChanged: {
            mouseSlideAndRotateVM.setViewDevicePixel(width, height)
            notifyWallViewChanged()
        }

        Scene3dMouseArea {
            id: scene3dvMouse

            objectName: "scene3dvMouse"
            anchors.fill: parent
            mouseTracer: mouseTracer
            currentCursorShape: sceneViewItem.mouseCursor()
            KeyNavigation.tab: keyNavigation_workaround.nextTab
            KeyNavigation.backtab: keyNavigation_workaround.previousTab
            onPressed: {
                forceActiveFocus()
                toolsForTopsideBaseView.zoomTextFocusFalse()
            }
            onWheel: {
                toolsForTopsideBaseView.zoomTextFocusFalse()
                var z = toolsForTopsideBaseView.zoomPersent()
                if (wheel.angleDelta.y > 0)
                    toolsForTopsideBaseView.setZoomPercent(Math.ceil((z * 1.05) / 10) * 10)
                else
                    toolsForTopsideBaseView.setZoomPercent(Math.floor((z * 0.95) / 10) * 10)
            }
        }
        Scene3dViewTrunk {
            id: scene3dViewTrunk

            objectName: "scene3dViewTrunk"
            onInitialized: {
                mouseSlideAndRotateVM.initializeBy(scene3dViewTrunk)
                if (mouseOpMarkerVM)
                    mouseOpMarkerVM.initializeBy(scene3dViewTrunk)
                if (mouseWallVM)
                    mouseWallVM.initializeBy(scene3dViewTrunk)
                if (mouseAddVM)
                    mouseAddVM.initializeBy(scene3dViewTrunk)
                if (sceneUISelectedOverlayVM)
                    sceneUISelectedOverlayVM.initializeBy(scene3dViewTrunk)
                if (opMarkOtherVM)
                    opMarkOtherVM.initializeBy(scene3dViewTrunk)
                if (opMarkCameraVM)
                    opMarkCameraVM.initializeBy(scene3dViewTrunk)
                scene3dVM.initializeBy(scene3dViewTrunk)
            }
        }
        Scene3dMouseAddVM {
            id: mouseAdd
            objectName: "mouseAddVM"
        }
        Scene3dMouseWallVM {
            id: mouseWall
            objectName: "mouseWallVM"
        }
        Scene3dMouseTracer {
            id: mouseTracer
            objectName: "mouseTracer"
        }
        Scene3dMouseSlideAndRotateVM {
            id: mouseSlideAndRotateVM

            objectName: "mouseSlideAndRotateVM"
            mouseTracer: mouseTracer
            lookAtCenter: sceneViewItem.lookAt
            lookAtRotation: sceneViewItem.lookAtRotation
            distanceEyeFromCenter: sceneViewItem.distanceEyeFromCenter
            leftSlideEnabled: false
            leftRotateEnabled: false
            onS3dvCtxChanged: {
                var state = "MOVE_XY"
                if (s3dvCtx === SceneUtils.S3dvCtxXZ)
                    state = "MOVE_XZ"
                else if (s3dvCtx === SceneUtils.S3dvCtxYZ)
                    state = "MOVE_YZ"
                moveModeImage.state = state
                moveGuide.state = state
                moveGuide.requestPaint()
            }
            onLookAtCenterChanged: {
                sceneViewItem.lookAt = lookAtCenter
                notifyWallViewChanged()
            }
            onLookAtRotationChanged: notifyWallViewChanged()
        }
        Connections {
            target: mouseWallVM
            ignoreUnknownSignals: true
            function onWallLineListChanged() {
                wallLineCanvas.requestPaint()
            }
            function onCandidateWallLineChanged() {
                wallLineCanvas.requestPaint()
            }
        }
        Connections {
            target: mouseAddVM
            ignoreUnknownSignals: true
            function onAdd3dObjectCompleted() {
                operationModeController.operationMode = OperationModeController.OperateItems
            }
        }
        Connections {
            target: opMarkOtherVM
            ignoreUnknownSignals: true
            function onHitMarkIdChanged() {
                opRect.requestPaint()
            }
        }
        Scene3dVM {
            id: scene3dVM

            objectName: "scene3dVM"
            anchors.fill: parent
            isFlatFieldOfView: is2dPlanView
            onWidthChanged: keepPercentWhileChangingScene3dSize()
            onHeightChanged: keepPercentWhileChangingScene3dSize()
        }
        Timer {
            interval: 1000 / 30
            running: sceneUISelectedOverlayVM !== null
            repeat: true
            onTriggered: sceneUISelectedOverlayVM.update()
        }
        // The handles of the current object and camera are drawn by their view models'
        // canvases; operation says which handle the mouse is over (0 none).
        Canvas {
            id: opRect

            property int operation: 0

            objectName: "opRect"
            width: sceneViewItem.width
            height: sceneViewItem.height
            visible: false
        }
        Canvas {
            id: cameraOpGuide

            property int operation: 0

            objectName: "cameraOpGuide"
            width: sceneViewItem.width
            height: sceneViewItem.height
            visible: false
        }
        Canvas {
            id: moveGuide

            readonly property int side: Math.min(sceneView.width, sceneView.height)
            readonly property int texWidth: 20

            objectName: "moveGuide"
            x: sceneView.width / 2
            y: sceneView.height / 2
            width: side
            height: side
            visible: false
            opacity: 0.1
            state: "MOVE_XY"
            states: [
                State { name: "MOVE_XY" },
                State { name: "MOVE_XZ" },
                State { name: "MOVE_YZ" }
            ]
            onSideChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                var colour = state === "MOVE_XZ" ? "blue" : (state === "MOVE_YZ" ? "green" : "red")
                var s = side
                var head = 20
                ctx.strokeStyle = colour
                ctx.fillStyle = colour
                ctx.lineWidth = 7
                ctx.beginPath()
                ctx.moveTo(texWidth, s / 2)
                ctx.lineTo(s - texWidth - head, s / 2)
                ctx.moveTo(s / 2, s - texWidth)
                ctx.lineTo(s / 2, texWidth + head)
                ctx.stroke()
                ctx.beginPath()
                ctx.moveTo(s - texWidth, s / 2)
                ctx.lineTo(s - texWidth - head, s / 2 - head / 2)
                ctx.lineTo(s - texWidth - head, s / 2 + head / 2)
                ctx.closePath()
                ctx.moveTo(s / 2, texWidth)
                ctx.lineTo(s / 2 - head / 2, texWidth + head)
                ctx.lineTo(s / 2 + head / 2, texWidth + head)
                ctx.closePath()
                ctx.fill()
                ctx.fillStyle = "black"
                ctx.font = '20px "Times New Roman"'
                ctx.fillText("X", s - texWidth - 10, s / 2 - head)
                ctx.fillText("Y", s / 2 + head, texWidth + 10)
            }
        }
        Canvas {
            id: selectAreaRect

            objectName: "selectAreaRect"
            anchors.fill: parent
            antialiasing: false
            visible: mouseOpMarkerVM ? mouseOpMarkerVM.selectAreaVisible : false
            onPaint: {
                var ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                if (!mouseOpMarkerVM)
                    return
                var r = mouseOpMarkerVM.selectArea
                ctx.fillStyle = "rgba(100, 20, 106, 0.2)"
                ctx.fillRect(r.x, r.y, r.width, r.height)
                ctx.lineWidth = 1
                ctx.strokeStyle = "rgba(180, 12, 192, 1)"
                ctx.strokeRect(r.x, r.y, r.width, r.height)
            }
            Connections {
                target: mouseOpMarkerVM
                ignoreUnknownSignals: true
                function onSelectAreaChanged() {
                    selectAreaRect.requestPaint()
                }
            }
        }
        Canvas {
            id: wallLineCanvas

            objectName: "wallLineCanvas"
            anchors.fill: parent
            visible: operationModeController.operationMode === OperationModeController.EditWalls
            onPaint: {
                var ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                if (!mouseWallVM || !mouseWallVM.isDrawing)
                    return
                var lines = mouseWallVM.wallLineList
                ctx.lineWidth = 3
                ctx.strokeStyle = "blue"
                for (var i = 0; i < lines.length; ++i) {
                    ctx.beginPath()
                    ctx.moveTo(lines[i].startPoint.x, lines[i].startPoint.y)
                    ctx.lineTo(lines[i].endPoint.x, lines[i].endPoint.y)
                    ctx.stroke()
                }
                var c = mouseWallVM.candidateWallLine
                var passes = [[4, "white"], [2, "blue"]]
                for (var p = 0; c && p < passes.length; ++p) {
                    ctx.lineWidth = passes[p][0]
                    ctx.strokeStyle = passes[p][1]
                    ctx.beginPath()
                    ctx.moveTo(c.startPoint.x, c.startPoint.y)
                    ctx.lineTo(c.endPoint.x, c.endPoint.y)
                    ctx.stroke()
                }
                if (!mouseWallVM.visibleCloseMark)
                    return
                var m = mouseWallVM.closeMarkCenterPoint
                for (p = 0; p < passes.length; ++p) {
                    ctx.lineWidth = passes[p][0]
                    ctx.strokeStyle = passes[p][1]
                    ctx.beginPath()
                    ctx.arc(m.x, m.y, mouseWallVM.closeMarkRADIUS - 1, 0, 2 * Math.PI)
                    ctx.stroke()
                }
            }
        }
        Rectangle {
            id: moveModeImageFlame

            objectName: "moveModeImageFlame"
            width: 54
            height: 54
            anchors.top: parent.top
            anchors.right: parent.right
            color: "transparent"
            border.color: constant.backgroundColor
            border.width: 2

            Image {
                id: moveModeImage

                objectName: "moveModeImage"
                anchors.centerIn: parent
                state: "MOVE_XY"
                source: state === "MOVE_XY" ? "qrc:/images/mode_xy_n.png"
                                            : "qrc:/images/mode_z_n.png"
                states: [
                    State { name: "MOVE_XY" },
                    State { name: "MOVE_XZ" },
                    State { name: "MOVE_YZ" }
                ]
            }
        }
    }
    SceneViewZoomCalculatorVM {
        id: sceneViewZoomCalculatorVM
        objectName: "sceneViewZoomCalculatorVM"
    }
}
