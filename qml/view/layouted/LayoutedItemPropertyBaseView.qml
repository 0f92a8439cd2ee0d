import QtQuick 2.4
import Arvok 1.0

// The property panel of the placed objects; for now it shows the panel's values as text.
Rectangle {
    property Item currentCameraProperty: null
    readonly property bool isCameraItemsView: itemPropertyVM.selectItemsView
                                              === LayoutedItemPropertyVM.E_CameraItemsView
    readonly property bool isOtherItemsView: itemPropertyVM.selectItemsView
                                             === LayoutedItemPropertyVM.E_OtherItemsView

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        itemPropertyVM.initializeBy(o3dMasterTrunk)
    }

    objectName: "layoutedItemPropertyBaseView"
    color: constant.backgroundColor

    SimplePropertyView {
        anchors.fill: parent
        anchors.margins: 8
        propertyVM: itemPropertyVM
        isCameraItemsView: parent.isCameraItemsView
        isOtherItemsView: parent.isOtherItemsView
    }
}
