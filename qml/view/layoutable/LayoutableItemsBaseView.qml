import QtQuick 2.4
import QtQuick.Layouts 1.1
import Arvok 1.0
import "../../common/component"

// The available-objects panel: its title and the two tabs of placeable catalogue items.
Rectangle {
    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        // Both tabs subscribe before the generator fills the catalogue.
        cameraModelLayoutableItemsVM.initializeBy(o3dMasterTrunk)
        cameraModelLayoutableItemsVM.setLayoutableTabType("Camera")
        othersModelLayoutableItemsVM.initializeBy(o3dMasterTrunk)
        othersModelLayoutableItemsVM.setLayoutableTabType("Others")
        layoutableItemsGeneratorVM.initializeBy(o3dMasterTrunk)
    }
    function operationModeChanged() {
        if (operationModeController.operationMode !== OperationModeController.AddItems)
            layoutableItemsView.clearSelections()
    }

    objectName: "layoutableItemsBaseView"
    color: constant.backgroundColor

    LayoutableItemsVM {
        id: cameraModelLayoutableItemsVM
        objectName: "cameraModelLayoutableItemsVM"
    }
    LayoutableItemsVM {
        id: othersModelLayoutableItemsVM
        objectName: "othersModelLayoutableItemsVM"
    }
    LayoutableItemsGeneratorVM {
        id: layoutableItemsGeneratorVM
        objectName: "layoutableItemsGeneratorVM"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: constant.space

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            color: "#565656"

            StaticText {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Objects Available")
            }
        }
        LayoutableItemsView {
            id: layoutableItemsView

            Layout.fillWidth: true
            Layout.fillHeight: true
            activeFocusOnTab: false
            cameraModel: cameraModelLayoutableItemsVM.layoutableItemsListTab
            othersModel: othersModelLayoutableItemsVM.layoutableItemsListTab
        }
    }
}
