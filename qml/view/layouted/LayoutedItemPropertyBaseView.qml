import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Layouts 1.1

// The property panel of the placed objects: the details above, the placed-objects list below.
Rectangle {
    property Item currentCameraProperty: null
    readonly property bool isCameraItemsView: false
    readonly property bool isOtherItemsView: false

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        layoutedItemsView.initializeByO3dMasterTrunk(o3dMasterTrunk)
    }

    objectName: "layoutedItemPropertyBaseView"
    color: constant.backgroundColor

    SplitView {
        anchors.fill: parent
        orientation: Qt.Vertical

        Item {
            Layout.fillHeight: true
        }
        LayoutedItemsView {
            id: layoutedItemsView

            height: 200
            Layout.minimumHeight: 80
        }
    }
}
