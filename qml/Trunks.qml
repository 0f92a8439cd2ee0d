import QtQuick 2.4
import Arvok 1.0

// The level chain: each trunk builds its level object from the one above, so the order binds.
Item {
    property alias o3dMasterTrunk: o3dMasterTrunk

    objectName: "trunks"
    Component.onCompleted: {
        appOptionTrunk.initializeBy(appOptionTrunk)
        docOptionTrunk.initializeBy(appOptionTrunk)
        layoutableItemsTrunk.initializeBy(docOptionTrunk)
        o3dMasterTrunk.initializeBy(layoutableItemsTrunk)
        initialize()
    }

    AppOptionTrunk {
        id: appOptionTrunk
        objectName: "appOptionTrunk"
    }
    DocOptionTrunk {
        id: docOptionTrunk
        objectName: "docOptionTrunk"
    }
    LayoutableItemsTrunk {
        id: layoutableItemsTrunk
        objectName: "layoutableItemsTrunk"
    }
    Object3dMasterTrunk {
        id: o3dMasterTrunk
        objectName: "o3dMasterTrunk"
    }
}
