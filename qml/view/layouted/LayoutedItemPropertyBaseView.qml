import QtQuick 2.4
import QtQuick.Layouts 1.1
import QtQuick.Controls 1.3
import Arvok 1.0
import "../../common/component"

// The property panel of the placed objects: the current camera and the details of the shown
// object.
Rectangle {
    id: layoutedItemPropertyBaseView

    readonly property bool isCameraItemsView: itemPropertyVM.selectItemsView
                                              === LayoutedItemPropertyVM.E_CameraItemsView
    readonly property bool isOtherItemsView: itemPropertyVM.selectItemsView
                                             === LayoutedItemPropertyVM.E_OtherItemsView
    property alias detailInfo: detailInfo
    property alias currentCameraProperty: currentCameraProperty

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        itemPropertyVM.initializeBy(o3dMasterTrunk)
        currentCameraProperty.initializeByO3dMasterTrunk(o3dMasterTrunk)
        layoutedItemsView.initializeByO3dMasterTrunk(o3dMasterTrunk)
    }

    objectName: "layoutedItemPropertyBaseView"
    color: constant.backgroundColor

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: constant.controlHeight
            color: "#565656"

            Button {
                id: hideButton

                objectName: "hidePropertyButton"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: constant.controlHeight
                activeFocusOnTab: false
                tooltip: qsTr("This hides the properties area of the placed object.")
                style: styles.buttonStyle
                onClicked: {
                    forceActiveFocus()
                    mainView.hideLayoutedItemPropertyBaseView()
                }

                StaticText {
                    anchors.centerIn: parent
                    text: ">"
                    textFormat: Text.PlainText
                }
            }
            Rectangle {
                id: titleSeparator

                anchors.left: hideButton.right
                y: 2
                width: 1
                height: 20
                color: "#949494"
            }
            StaticText {
                anchors.left: titleSeparator.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Placed Object Property")
                textFormat: Text.PlainText
            }
        }
        CurrentCameraProperty {
            id: currentCameraProperty

            Layout.fillWidth: true
            Layout.leftMargin: constant.margin
            Layout.rightMargin: constant.margin
        }
        Spacing {
            Layout.preferredHeight: 5
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: constant.margin
            Layout.rightMargin: constant.margin
            Layout.preferredHeight: 1
            color: "#000000"
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: constant.controlHeight
            color: constant.backgroundColor

            StaticText {
                objectName: "detailTitle"
                anchors.left: parent.left
                anchors.leftMargin: constant.margin
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: isOtherItemsView ? qsTr("Detailed Object Property") + " :"
                                       : isCameraItemsView ? qsTr("Detailed Camera Property") + " :"
                                                           : ""
            }
        }
        SplitView {
            id: detailSplitView

            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Vertical
            handleDelegate: Rectangle {
                height: constant.space
                color: constant.baseColor
            }
            onHeightChanged: {
                if (height - detailScrollView.height - constant.space < 25)
                    detailScrollView.height = height - constant.space - 25
            }

            ScrollView {
                id: detailScrollView

                width: parent.width
                height: 247
                horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
                verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
                style: styles.itemsScrollViewStyle
                activeFocusOnTab: false

                DetailInfo {
                    id: detailInfo

                    x: constant.margin
                }
            }
            LayoutedItemsView {
                id: layoutedItemsView

                width: parent.width
                Layout.fillHeight: true
                Layout.minimumHeight: 25
            }
        }
    }
}
