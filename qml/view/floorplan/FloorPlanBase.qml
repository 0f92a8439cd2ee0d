import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import QtQuick.Layouts 1.1
import Arvok 1.0

// The floor-plan column: the side-panel buttons around the tool bar, the line under it and the
// floor view.
ColumnLayout {
    id: floorPlanBase

    property alias toolsForTopsideBaseView: toolsForTopsideBaseView
    property alias sceneBaseView: sceneBaseView
    property alias variableWidth: toolsForTopsideBaseView.variableWidth

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        sceneBaseView.initializeByO3dMasterTrunk(o3dMasterTrunk)
        toolsForTopsideBaseView.initializeByO3dMasterTrunk(o3dMasterTrunk)
        o3dStateVM.initializeBy(o3dMasterTrunk)
    }
    function sendUndoRedo(isUndo) {
        toolsForTopsideBaseView.sendUndoRedo(isUndo)
    }
    function sendDelete() {
        toolsForTopsideBaseView.sendDelete()
    }

    objectName: "floorPlan"
    spacing: 0

    RowLayout {
        spacing: constant.space
        Layout.fillWidth: true

        Button {
            id: showLayoutableItemsBaseViewButton

            objectName: "showLayoutableItemsBaseViewButton"
            activeFocusOnTab: false
            tooltip: qsTr("This displays the objects available menu.")
            visible: !layoutableItemsBaseView.visible
            style: ButtonStyle {
                background: Rectangle {
                    implicitWidth: layoutableItemsBaseView.visible ? 0 : 24
                    implicitHeight: 32
                    color: control.pressed ? "#360a38" : "#565656"
                    border.width: 1
                    border.color: control.pressed ? "#B40cc0"
                                                  : (control.hovered ? "#E6E6E6" : "#565656")
                    Image {
                        anchors.centerIn: parent
                        source: "qrc:/images/chevronright_n.png"
                    }
                }
            }
            onClicked: {
                forceActiveFocus()
                mainView.showLayoutableItemsBaseView()
            }
        }
        ToolsForTopsideBaseView {
            id: toolsForTopsideBaseView

            Layout.fillWidth: true
            height: 32
            Layout.preferredHeight: 32
        }
        Button {
            id: showLayoutedItemPropertyBaseViewButton

            objectName: "showLayoutedItemPropertyBaseViewButton"
            activeFocusOnTab: false
            tooltip: qsTr("This displays the properties area of the placed object.")
            visible: !layoutedItemPropertyBaseView.visible
            style: ButtonStyle {
                background: Rectangle {
                    implicitWidth: layoutedItemPropertyBaseView.visible ? 0 : 24
                    implicitHeight: 32
                    color: control.pressed ? "#360a38" : "#565656"
                    border.width: 1
                    border.color: control.pressed ? "#B40cc0"
                                                  : (control.hovered ? "#E6E6E6" : "#565656")
                    Image {
                        anchors.centerIn: parent
                        source: "qrc:/images/chevronleft_n.png"
                    }
                }
            }
            onClicked: {
                forceActiveFocus()
                mainView.showLayoutedItemPropertyBaseView()
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        height: 1
        Layout.preferredHeight: 1
        color: "#000000"
    }
    SceneBaseView {
        id: sceneBaseView

        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    Object3dActionStateVM {
        id: o3dStateVM
        objectName: "o3dStateVM"
    }
}
