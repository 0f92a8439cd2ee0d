import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.3
import "../common/component"

// The frame of the settings windows: a fixed-size, application-modal window with only a close
// button in its title bar, a key item that closes it on Escape, Return and Enter, and a Close
// button at the bottom right. Every change in these windows takes effect at once, so there is
// no Cancel.
Window {
    id: frame

    default property alias content: keyItem.data
    property int keyItemMargins: 12
    property int closeButtonMargins: 0
    readonly property alias closeButton: closeButton

    // The window's own step each time it is shown.
    signal opening

    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: false
    color: constant.baseColor
    modality: Qt.ApplicationModal
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowSystemMenuHint | Qt.WindowTitleHint
           | Qt.WindowCloseButtonHint | Qt.MSWindowsFixedSizeDialogHint
    onVisibleChanged: {
        // Hiding the button while closed drops the hover colour it had when clicked.
        closeButton.visible = visible
        if (visible)
            opening()
    }

    FocusScope {
        id: keyItem

        anchors.fill: parent
        anchors.margins: frame.keyItemMargins
        focus: true
        Keys.onEscapePressed: frame.close()
        Keys.onReturnPressed: frame.close()
        Keys.onEnterPressed: frame.close()

        Button {
            id: closeButton

            objectName: "closeButton"
            z: 1
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.rightMargin: frame.closeButtonMargins
            anchors.bottomMargin: frame.closeButtonMargins
            width: constant.buttonWidth
            height: constant.buttonHeight
            style: styles.buttonStyle
            activeFocusOnPress: true
            onClicked: frame.close()

            StaticText {
                anchors.centerIn: parent
                text: qsTr("Close")
            }
        }
    }
}
