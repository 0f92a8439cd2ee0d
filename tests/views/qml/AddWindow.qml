import QtQuick 2.4
import QtQuick.Window 2.2
import Arvok 1.0
import "../common"
import "../common/component"
import "../view/layouted"

// A floor view with its mouse area, tracer, view navigation and the add tool over the level
// chain with the catalogue filled, and beside it the property panel's values.
Window {
    id: window

    width: 760
    height: 420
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
            addTool.initializeBy(scene3dViewTrunk)
            scene3d.initializeBy(scene3dViewTrunk)
        }
    }
    Component.onCompleted: {
        appOptionTrunk.initializeBy(appOptionTrunk)
        docOptionTrunk.initializeBy(appOptionTrunk)
        layoutableItemsTrunk.initializeBy(docOptionTrunk)
        o3dMasterTrunk.initializeBy(layoutableItemsTrunk)
        propertyVM.initializeBy(o3dMasterTrunk)
        generator.initializeBy(o3dMasterTrunk)
        scene3dViewTrunk.initializeBy(o3dMasterTrunk)
    }

    LayoutableItemsGeneratorVM {
        id: generator
    }
    LayoutedItemPropertyVM {
        id: propertyVM
        objectName: "propertyVM"
    }
    Scene3dMouseTracer {
        id: mouseTracer
        objectName: "mouseTracer"
    }
    Scene3dMouseSlideAndRotateVM {
        id: slideRotate
        objectName: "slideRotate"
        mouseTracer: mouseTracer
        leftSlideEnabled: false
        leftRotateEnabled: false
        distanceEyeFromCenter: 20
    }
    Scene3dMouseAddVM {
        id: addTool
        objectName: "addTool"
        mouseTracer: operationModeController.operationMode === OperationModeController.AddItems
                     ? mouseTracer : null
        onAdd3dObjectCompleted: operationModeController.operationMode
                                = OperationModeController.OperateItems
    }

    Scene3dVM {
        id: scene3d
        objectName: "scene3d"
        x: 0
        y: 0
        width: 480
        height: 420
    }
    Scene3dMouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: scene3d
        mouseTracer: mouseTracer
    }
    Rectangle {
        x: 484
        width: 276
        height: parent.height
        color: constant.backgroundColor

        SimplePropertyView {
            anchors.fill: parent
            anchors.margins: 8
            propertyVM: propertyVM
            isCameraItemsView: propertyVM.selectItemsView
                               === LayoutedItemPropertyVM.E_CameraItemsView
            isOtherItemsView: propertyVM.selectItemsView
                              === LayoutedItemPropertyVM.E_OtherItemsView
        }
    }
}
