import QtQuick 2.4
import Arvok 1.0

// The available-objects panel; for now only its frame and the catalogue it fills at start.
Rectangle {
    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        layoutableItemsGeneratorVM.initializeBy(o3dMasterTrunk)
    }
    function operationModeChanged() {
    }

    objectName: "layoutableItemsBaseView"
    color: constant.backgroundColor

    LayoutableItemsGeneratorVM {
        id: layoutableItemsGeneratorVM
        objectName: "layoutableItemsGeneratorVM"
    }
}
