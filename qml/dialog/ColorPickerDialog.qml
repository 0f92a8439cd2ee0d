import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.3
import "../common/component"

// Twelve preset colours; every choice shows at once through currentColor.
Window {
    id: colorPickerDialog

    readonly property var colorList: ["#f5c400", "#4a8787", "#90baba", "#f166a7", "#ca0034",
        "#a06c56", "#f97a31", "#82c00b", "#185f2d", "#0dabd2", "#116dc2", "#003992"]
    readonly property int columnCount: 3
    property color currentColor: "#000000"

    function focusReset() {
        colorArea.forceActiveFocus()
    }
    function currentIndex() {
        for (var i = 0; i < colorList.length; ++i) {
            if (Qt.colorEqual(colorList[i], currentColor))
                return i
        }
        return -1
    }
    // Moves the selection by a step in the grid; a move that would leave it does nothing.
    function moveSelection(step) {
        var index = currentIndex()
        if (index < 0)
            return
        var column = index % columnCount
        if (step === -1 && column === 0)
            return
        if (step === 1 && column === columnCount - 1)
            return
        var next = index + step
        if (next < 0 || next >= colorList.length)
            return
        currentColor = colorList[next]
    }

    objectName: "colorPickerDialog"
    width: 178
    height: 192
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    visible: false
    title: qsTr("Color Setting")
    color: constant.baseColor
    modality: Qt.ApplicationModal
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowSystemMenuHint | Qt.WindowTitleHint
           | Qt.WindowCloseButtonHint | Qt.MSWindowsFixedSizeDialogHint
    onVisibleChanged: closeButton.visible = visible

    Item {
        id: keyItem

        anchors.fill: parent
        Keys.onEscapePressed: colorPickerDialog.close()
        Keys.onReturnPressed: colorPickerDialog.close()
        Keys.onEnterPressed: colorPickerDialog.close()

        Rectangle {
            id: colorArea

            objectName: "colorArea"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: parent.height - 48
            color: "#e6e6e6"
            activeFocusOnTab: true
            Keys.onUpPressed: colorPickerDialog.moveSelection(-colorPickerDialog.columnCount)
            Keys.onDownPressed: colorPickerDialog.moveSelection(colorPickerDialog.columnCount)
            Keys.onLeftPressed: colorPickerDialog.moveSelection(-1)
            Keys.onRightPressed: colorPickerDialog.moveSelection(1)

            Grid {
                x: 12
                y: 12
                columns: colorPickerDialog.columnCount
                spacing: 8

                Repeater {
                    model: colorPickerDialog.colorList

                    Item {
                        readonly property bool chosen: Qt.colorEqual(modelData,
                                                                     colorPickerDialog.currentColor)

                        objectName: "colorTip" + index
                        width: 46
                        height: 24

                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width + 4
                            height: parent.height + 4
                            color: "transparent"
                            border.color: "#b40cc0"
                            border.width: 1
                            visible: parent.chosen
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: parent.width + 2
                            height: parent.height + 2
                            color: "transparent"
                            border.color: "#64146a"
                            border.width: 1
                            visible: parent.chosen
                        }
                        Rectangle {
                            anchors.fill: parent
                            color: modelData
                            border.color: "#ffffff"
                            border.width: 1
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                colorPickerDialog.currentColor = modelData
                                colorArea.forceActiveFocus()
                            }
                        }
                    }
                }
            }
        }
        Button {
            id: closeButton

            objectName: "colorCloseButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            width: constant.buttonWidth
            height: constant.buttonHeight
            style: styles.buttonStyle
            activeFocusOnPress: true
            onClicked: colorPickerDialog.close()

            StaticText {
                anchors.centerIn: parent
                text: qsTr("Close")
                textFormat: Text.PlainText
            }
        }
    }
}
