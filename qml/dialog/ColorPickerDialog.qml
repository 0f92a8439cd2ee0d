import QtQuick 2.4
import QtQuick.Controls 1.3
import "../common/component"

// Twelve preset colours in a grid of three columns; the arrow keys move the choice, and
// every colour passed over is reported at once through currentColor.
SettingsWindowFrame {
    id: colorPickerDialog

    property color currentColor: "#000000"
    readonly property var tipColors: ["#f5c400", "#4a8787", "#90baba", "#f166a7", "#ca0034",
        "#a06c56", "#f97a31", "#82c00b", "#185f2d", "#0dabd2", "#116dc2", "#003992"]
    readonly property int columns: 3

    function focusReset() {
        colorArea.forceActiveFocus()
    }
    function currentIndex() {
        for (var i = 0; i < tipColors.length; ++i) {
            if (Qt.colorEqual(tipColors[i], currentColor))
                return i
        }
        return -1
    }
    // No wrapping: a step out of the grid, or from a colour that is none of the tips, does
    // nothing.
    function moveBy(rowStep, columnStep) {
        var index = currentIndex()
        if (index < 0)
            return
        var column = index % columns + columnStep
        if (column < 0 || column >= columns)
            return
        var next = index + rowStep * columns + columnStep
        if (next < 0 || next >= tipColors.length)
            return
        currentColor = tipColors[next]
    }

    objectName: "colorPickerDialog"
    width: 178
    height: 192
    keyItemMargins: 0
    closeButtonMargins: 12
    title: qsTr("Color Setting")

    Rectangle {
        id: colorArea

        objectName: "colorArea"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        color: "#e6e6e6"
        activeFocusOnTab: true
        Keys.onPressed: {
            if (event.key === Qt.Key_Up)
                colorPickerDialog.moveBy(-1, 0)
            else if (event.key === Qt.Key_Down)
                colorPickerDialog.moveBy(1, 0)
            else if (event.key === Qt.Key_Left)
                colorPickerDialog.moveBy(0, -1)
            else if (event.key === Qt.Key_Right)
                colorPickerDialog.moveBy(0, 1)
            else
                return
            event.accepted = true
        }

        Grid {
            x: 12
            y: 12
            columns: colorPickerDialog.columns
            spacing: 8

            Repeater {
                model: colorPickerDialog.tipColors

                Item {
                    width: 46
                    height: 24

                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width + 4
                        height: parent.height + 4
                        color: "transparent"
                        border.width: 1
                        border.color: "#b40cc0"
                        visible: selectionFrame.visible
                    }
                    Rectangle {
                        id: selectionFrame

                        objectName: "selectionFrame"
                        anchors.centerIn: parent
                        width: parent.width + 2
                        height: parent.height + 2
                        color: "transparent"
                        border.width: 1
                        border.color: "#64146a"
                        visible: Qt.colorEqual(modelData, colorPickerDialog.currentColor)
                    }
                    Rectangle {
                        objectName: "colorTip"
                        anchors.fill: parent
                        color: modelData
                        border.width: 1
                        border.color: "#ffffff"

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
    }
}
