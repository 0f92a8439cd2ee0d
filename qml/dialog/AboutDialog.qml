import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.3
import QtQuick.Controls.Private 1.0
import "../common/component"

Window {
    id: aboutDialog

    objectName: "aboutDialog"
    width: 324
    height: 154
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: false
    title: qsTr("About Nordaxis")
    color: constant.baseColor
    modality: Qt.ApplicationModal
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowSystemMenuHint
           | Qt.WindowCloseButtonHint | Qt.MSWindowsFixedSizeDialogHint
    onVisibleChanged: focusHolder.forceActiveFocus()

    Item {
        id: focusHolder

        anchors.fill: parent
        Keys.onEscapePressed: aboutDialog.close()
        Keys.onReturnPressed: aboutDialog.close()
        Keys.onEnterPressed: aboutDialog.close()
    }
    Image {
        id: aboutIcon

        x: 24
        y: 24
        width: 48
        height: 48
        source: "qrc:/images/about_icon_n.png"
    }
    Column {
        anchors.left: aboutIcon.right
        anchors.leftMargin: 16
        anchors.top: aboutIcon.top
        spacing: 8

        StaticText {
            objectName: "aboutProductText"
            height: 11
            text: qsTr("[Nordaxis]")
        }
        StaticText {
            objectName: "aboutVersionText"
            height: 11
            text: qsTr("[Version]").arg(Qt.application.version)
        }
        StaticText {
            objectName: "aboutRightsText"
            height: 11
            text: qsTr("(C) 2026 The Nordaxis developers")
        }
    }
    Button {
        objectName: "aboutOkButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: constant.buttonWidth
        height: constant.buttonHeight
        visible: aboutDialog.visible
        text: qsTr("OK")
        style: styles.buttonStyle
        onPressedChanged: if (pressed) forceActiveFocus()
        onClicked: aboutDialog.close()
        Keys.onEscapePressed: aboutDialog.close()
        Keys.onReturnPressed: aboutDialog.close()
        Keys.onEnterPressed: aboutDialog.close()
    }
}
