import QtQuick 2.4
import Arvok 1.0
import "../common/component"

// The interactive floor view: the 3D image, the mouse and the tool that gets it by operation
// mode, the cursor, the selection marks, and the canvases over the image: the handles of the
// current object or camera, the selection rectangle and the wall drawing. The tools and the
// handle view models are slots (mouseOpMarkerVM, mouseWallVM, mouseAddVM, opMarkOtherVM,
// opMarkCameraVM, sceneUISelectedOverlayVM): while a slot is empty the view works without
// that tool, and the mode that would use it leaves the mouse to the slide and rotate tool.
Rectangle {
    id: sceneViewItem

    property vector3d lookAt: Qt.vector3d(0, 0, 0)
    property vector3d lookAtRotation: Qt.vector3d(0, 0, 0)
    property double distanceEyeFromCenter: 66.6
    property bool isDrawing: mouseWallVM ? mouseWallVM.isDrawing : false

    property QtObject mouseOpMarkerVM: mouseOpMarker
    property QtObject mouseWallVM: mouseWall
    property QtObject mouseAddVM: mouseAdd
    property QtObject opMarkOtherVM: opMarkOther
    property QtObject opMarkCameraVM: opMarkCamera
    property QtObject sceneUISelectedOverlayVM: selectedOverlay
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
        Scene3dMouseOpMarkerVM {
            id: mouseOpMarker

            objectName: "mouseOpMarkerVM"
            mouseTracer: mouseTracer
            opMarkOther: opMarkOther
            opMarkCamera: opMarkCamera
        }
        Scene3dMouseAddVM {
            id: mouseAdd
            objectName: "mouseAddVM"
        }
        Object3dOpMarkOtherVM {
            id: opMarkOther
            objectName: "opMarkOtherVM"
        }
        Object3dOpMarkCameraVM {
            id: opMarkCamera
            objectName: "opMarkCameraVM"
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
        SceneUISelectedOverlayVM {
            id: selectedOverlay

            objectName: "sceneUISelectedOverlayVM"
            width: sceneViewItem.width
            height: sceneViewItem.height
        }
        // The handles of the current object that is not a camera; operation says what the
        // hovered handle does (0 none, 1 scaling, 2 rotation, 3 move).
        Canvas {
            id: opRect

            property int operation: 0

            function outlinedLine(ctx, from, to, lineWidth, colour) {
                ctx.lineCap = "round"
                ctx.lineWidth = lineWidth + 2
                ctx.strokeStyle = "#ffffff"
                ctx.beginPath()
                ctx.moveTo(from.x, from.y)
                ctx.lineTo(to.x, to.y)
                ctx.stroke()
                ctx.lineWidth = lineWidth
                ctx.strokeStyle = colour
                ctx.beginPath()
                ctx.moveTo(from.x, from.y)
                ctx.lineTo(to.x, to.y)
                ctx.stroke()
            }

            objectName: "opRect"
            width: sceneViewItem.width
            height: sceneViewItem.height
            visible: opMarkOtherVM ? opMarkOtherVM.hitMarkId !== Object3dOpMarkOtherVM.OpMarkIdNoOperated
                                   : false
            onVisibleChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                var op = 0
                if (!opMarkOtherVM || !visible) {
                    operation = op
                    return
                }
                var marks = opMarkOtherVM.opMarkOtherList
                var hit = opMarkOtherVM.hitMarkId
                var normal = "#00b3d9"
                var hover = "#b40cc0"
                var noUse = Object3dDeformer.O3DOpModeNoUse
                var a = marks[Object3dOpMarkOtherVM.OpMarkIdCornerScl1].posOnView
                var b = marks[Object3dOpMarkOtherVM.OpMarkIdCornerScl2].posOnView
                var c = marks[Object3dOpMarkOtherVM.OpMarkIdCornerScl4].posOnView
                var d = marks[Object3dOpMarkOtherVM.OpMarkIdCornerScl3].posOnView
                if (hit === Object3dOpMarkOtherVM.OpMarkIdTrans) {
                    ctx.fillStyle = "rgba(180, 12, 192, 0.5)"
                    ctx.beginPath()
                    ctx.moveTo(a.x, a.y)
                    ctx.lineTo(b.x, b.y)
                    ctx.lineTo(c.x, c.y)
                    ctx.lineTo(d.x, d.y)
                    ctx.closePath()
                    ctx.fill()
                    op = 3
                }
                for (var r = Object3dOpMarkOtherVM.OpMarkIdCenterRot1;
                     r <= Object3dOpMarkOtherVM.OpMarkIdCenterRot4; ++r) {
                    if (marks[r].operateMode === noUse)
                        continue
                    var colour = normal
                    if (hit === r) {
                        colour = hover
                        op = 2
                    }
                    var from = marks[r - 4].posOnView
                    var to = marks[r].posOnView
                    outlinedLine(ctx, from, to, 2, colour)
                    ctx.fillStyle = "#ffffff"
                    ctx.beginPath()
                    ctx.arc(to.x, to.y, 5, 0, 2 * Math.PI)
                    ctx.fill()
                    ctx.fillStyle = colour
                    ctx.beginPath()
                    ctx.arc(to.x, to.y, 4, 0, 2 * Math.PI)
                    ctx.fill()
                }
                var sides = [[a, b, Object3dOpMarkOtherVM.OpMarkIdCenterScl1,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl1,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl2],
                             [b, c, Object3dOpMarkOtherVM.OpMarkIdCenterScl4,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl2,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl4],
                             [c, d, Object3dOpMarkOtherVM.OpMarkIdCenterScl2,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl4,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl3],
                             [d, a, Object3dOpMarkOtherVM.OpMarkIdCenterScl3,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl3,
                              Object3dOpMarkOtherVM.OpMarkIdCornerScl1]]
                for (var i = 0; i < sides.length; ++i) {
                    var side = sides[i]
                    if (marks[side[2]].operateMode === noUse)
                        continue
                    var hovered = hit === side[2] || hit === side[3] || hit === side[4]
                    if (hovered)
                        op = 1
                    outlinedLine(ctx, side[0], side[1], hovered ? 3 : 2, hovered ? hover : normal)
                }
                if (hit >= Object3dOpMarkOtherVM.OpMarkIdCenterRot1
                        && hit <= Object3dOpMarkOtherVM.OpMarkIdCenterRot4) {
                    var m = marks[Object3dOpMarkOtherVM.OpMarkIdTrans].posOnView
                    var strokes = [[3, 5, "#ffffff"], [1, 4, "#000000"]]
                    ctx.lineCap = "butt"
                    for (var k = 0; k < strokes.length; ++k) {
                        ctx.lineWidth = strokes[k][0]
                        ctx.strokeStyle = strokes[k][2]
                        ctx.beginPath()
                        ctx.moveTo(m.x - strokes[k][1], m.y)
                        ctx.lineTo(m.x + strokes[k][1], m.y)
                        ctx.moveTo(m.x, m.y - strokes[k][1])
                        ctx.lineTo(m.x, m.y + strokes[k][1])
                        ctx.stroke()
                    }
                }
                operation = op
            }
            Connections {
                target: opMarkOtherVM ? opMarkOtherVM.opMarkOtherList[
                                            Object3dOpMarkOtherVM.OpMarkIdCornerScl1] : null
                ignoreUnknownSignals: true
                function onPosOnWorldChanged() {
                    opRect.requestPaint()
                }
            }
            Connections {
                target: opMarkOtherVM ? opMarkOtherVM.opMarkOtherList[
                                            Object3dOpMarkOtherVM.OpMarkIdCornerScl4] : null
                ignoreUnknownSignals: true
                function onPosOnWorldChanged() {
                    opRect.requestPaint()
                }
            }
        }
        // The handles of the current camera; operation says what the hovered handle does
        // (0 none, 1 viewing angle, 2 viewing point, 3 viewing area, 4 direction, 5 move).
        Canvas {
            id: cameraOpGuide

            property int operation: 0

            function outlinedPath(ctx, points, closed, lineWidth, colour) {
                var passes = [[lineWidth + 2, "#ffffff"], [lineWidth, colour]]
                for (var p = 0; p < passes.length; ++p) {
                    ctx.lineWidth = passes[p][0]
                    ctx.strokeStyle = passes[p][1]
                    ctx.beginPath()
                    ctx.moveTo(points[0].x, points[0].y)
                    for (var i = 1; i < points.length; ++i)
                        ctx.lineTo(points[i].x, points[i].y)
                    if (closed)
                        ctx.closePath()
                    ctx.stroke()
                }
            }
            function filledPath(ctx, points) {
                ctx.fillStyle = "rgba(180, 12, 192, 0.5)"
                ctx.strokeStyle = "#000000"
                ctx.lineWidth = 1
                ctx.beginPath()
                ctx.moveTo(points[0].x, points[0].y)
                for (var i = 1; i < points.length; ++i)
                    ctx.lineTo(points[i].x, points[i].y)
                ctx.closePath()
                ctx.fill()
                ctx.stroke()
            }

            objectName: "cameraOpGuide"
            width: sceneViewItem.width
            height: sceneViewItem.height
            visible: opMarkCameraVM
                     ? opMarkCameraVM.cameraOpMouseOverContext !== CameraOpEnum.CameraOpCtxOff
                     : false
            onVisibleChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                var op = 0
                if (!opMarkCameraVM || !visible) {
                    operation = op
                    return
                }
                var normal = "#00b3d9"
                var hover = "#b40cc0"
                var context = opMarkCameraVM.cameraOpMouseOverContext
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                if (opMarkCameraVM.isFisheye) {
                    var h = opMarkCameraVM.opMarkCameraHemisphereList
                    var quad = [h[CameraOpEnum.CameraOpMarkHemisphereAA].posOnView,
                                h[CameraOpEnum.CameraOpMarkHemisphereAB].posOnView,
                                h[CameraOpEnum.CameraOpMarkHemisphereBA].posOnView,
                                h[CameraOpEnum.CameraOpMarkHemisphereBB].posOnView]
                    if (context === CameraOpEnum.CameraOpCtxHemisphereField
                            || context === CameraOpEnum.CameraOpCtxCenter) {
                        filledPath(ctx, quad)
                        op = 5
                    }
                    outlinedPath(ctx, quad, true, 2, normal)
                    if (context === CameraOpEnum.CameraOpCtxHemisphereLine_AAAB
                            || context === CameraOpEnum.CameraOpCtxHemisphereLine_ABBA) {
                        outlinedPath(ctx, quad, true, 3, hover)
                        op = 3
                    }
                    operation = op
                    return
                }
                var marks = opMarkCameraVM.opMarkCameraList
                var centre = marks[CameraOpEnum.CameraOpMarkCenter].posOnView
                var look = marks[CameraOpEnum.CameraOpMarkLookAt].posOnView
                var a = marks[CameraOpEnum.CameraOpMarkA].posOnView
                var b = marks[CameraOpEnum.CameraOpMarkB].posOnView
                var aa = marks[CameraOpEnum.CameraOpMarkViewAA].posOnView
                var ab = marks[CameraOpEnum.CameraOpMarkViewAB].posOnView
                var ba = marks[CameraOpEnum.CameraOpMarkViewBA].posOnView
                var bb = marks[CameraOpEnum.CameraOpMarkViewBB].posOnView
                ctx.strokeStyle = "#000000"
                ctx.lineWidth = 1
                ctx.beginPath()
                ctx.moveTo(ab.x, ab.y)
                ctx.lineTo(aa.x, aa.y)
                ctx.lineTo(ba.x, ba.y)
                ctx.lineTo(bb.x, bb.y)
                ctx.stroke()
                ctx.lineWidth = 2
                ctx.beginPath()
                ctx.moveTo(ab.x, ab.y)
                ctx.lineTo(bb.x, bb.y)
                ctx.stroke()
                if (context === CameraOpEnum.CameraOpCtxViewField) {
                    filledPath(ctx, [centre, a, b])
                    op = 4
                }
                var sideHovered = opMarkCameraVM.sideLineMovable
                        && (context === CameraOpEnum.CameraOpCtxSideLineA
                            || context === CameraOpEnum.CameraOpCtxSideLineB)
                if (sideHovered)
                    op = 1
                outlinedPath(ctx, [centre, a], false, sideHovered ? 3 : 2, sideHovered ? hover : normal)
                outlinedPath(ctx, [centre, b], false, sideHovered ? 3 : 2, sideHovered ? hover : normal)
                var lineHovered = context === CameraOpEnum.CameraOpCtxViewLine
                if (lineHovered)
                    op = 3
                outlinedPath(ctx, [a, b], false, lineHovered ? 3 : 2, lineHovered ? hover : normal)
                var lookHovered = context === CameraOpEnum.CameraOpCtxLookAt
                if (lookHovered)
                    op = 2
                ctx.save()
                ctx.translate(look.x, look.y)
                ctx.rotate(-Math.atan2(b.x - a.x, b.y - a.y))
                ctx.fillStyle = "#ffffff"
                ctx.fillRect(-6, -6, 12, 12)
                ctx.fillStyle = lookHovered ? hover : normal
                ctx.fillRect(-5, -5, 10, 10)
                ctx.restore()
                var centreHovered = context === CameraOpEnum.CameraOpCtxCenter
                if (centreHovered)
                    op = 5
                ctx.fillStyle = "#ffffff"
                ctx.beginPath()
                ctx.arc(centre.x, centre.y, 6, 0, 2 * Math.PI)
                ctx.fill()
                ctx.fillStyle = centreHovered ? hover : normal
                ctx.beginPath()
                ctx.arc(centre.x, centre.y, 5, 0, 2 * Math.PI)
                ctx.fill()
                operation = op
            }
            Connections {
                target: opMarkCameraVM
                ignoreUnknownSignals: true
                function onCameraOpMouseOverContextChanged() {
                    cameraOpGuide.requestPaint()
                }
            }
            Connections {
                target: opMarkCameraVM ? opMarkCameraVM.opMarkCameraList[
                                             CameraOpEnum.CameraOpMarkViewAA] : null
                ignoreUnknownSignals: true
                function onPosOnViewChanged() {
                    cameraOpGuide.requestPaint()
                }
            }
        }
        Canvas {
            id: moveGuide

            readonly property int side: Math.min(sceneView.width, sceneView.height)
            readonly property int texWidth: 20
            // Canvas fonts skip the font substitution, so an absent family falls back by hand.
            readonly property string letterFont: Qt.fontFamilies().indexOf("Times New Roman") >= 0
                                                 ? '20px "Times New Roman"' : '20px "DejaVu Serif"'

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
                ctx.font = letterFont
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
