import QtQuick 2.4
import QtQuick.Window 2.2
import Arvok 1.0
import ArvokTest 1.0
import "../common"
import "../common/style"
import "../common/component"
import "../view/layouted"

// A plan view with its mouse area, the wall tool drawing on a canvas, and the placed-objects
// list beside it, over the level chain.
Window {
    id: window

    width: 640
    height: 300
    visible: true
    color: "#303030"

    Constant {
        id: constant
    }
    Style {
        id: styles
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
            slideRotate.setIs2dPlanView(true)
            slideRotate.setViewDevicePixel(mouseArea.width, mouseArea.height)
            slideRotate.distanceEyeFromCenter = 12
            wallTool.initializeBy(scene3dViewTrunk)
            scene3d.initializeBy(scene3dViewTrunk)
        }
    }
    Component.onCompleted: {
        appOptionTrunk.initializeBy(appOptionTrunk)
        docOptionTrunk.initializeBy(appOptionTrunk)
        layoutableItemsTrunk.initializeBy(docOptionTrunk)
        o3dMasterTrunk.initializeBy(layoutableItemsTrunk)
        scene3dViewTrunk.initializeBy(o3dMasterTrunk)
        itemsView.initializeByO3dMasterTrunk(o3dMasterTrunk)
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
    Scene3dMouseWallVM {
        id: wallTool
        objectName: "wallTool"
        mouseTracer: mouseTracer
        onWallLineListChanged: lines.requestPaint()
        onCandidateWallLineChanged: lines.requestPaint()
    }

    Scene3dVM {
        id: scene3d
        objectName: "scene3d"
        x: 0
        y: 0
        width: 400
        height: 300
    }
    Canvas {
        id: lines
        anchors.fill: scene3d
        onPaint: {
            var ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            if (!wallTool.isDrawing)
                return
            ctx.strokeStyle = "#FFD000"
            ctx.lineWidth = 2
            ctx.beginPath()
            for (var i = 0; i < wallTool.wallLineList.length; ++i) {
                var l = wallTool.wallLineList[i]
                ctx.moveTo(l.startPoint.x, l.startPoint.y)
                ctx.lineTo(l.endPoint.x, l.endPoint.y)
            }
            var c = wallTool.candidateWallLine
            ctx.moveTo(c.startPoint.x, c.startPoint.y)
            ctx.lineTo(c.endPoint.x, c.endPoint.y)
            ctx.stroke()
        }
    }
    Scene3dMouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: scene3d
        mouseTracer: mouseTracer
        currentCursorShape: ArvokCursorShape.ScaleSetting
    }
    LayoutedItemsView {
        id: itemsView
        x: 404
        y: 0
        width: 236
        height: 300
    }
}
