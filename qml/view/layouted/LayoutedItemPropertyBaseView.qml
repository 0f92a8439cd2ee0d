import QtQuick 2.4

// The property panel of the placed objects; for now its frame only.
Rectangle {
    property Item currentCameraProperty: null
    readonly property bool isCameraItemsView: false
    readonly property bool isOtherItemsView: false

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
    }

    objectName: "layoutedItemPropertyBaseView"
    color: constant.backgroundColor
}
