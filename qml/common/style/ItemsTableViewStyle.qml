import QtQuick 2.4
import QtQuick.Controls.Styles 1.3

// The tables of the lists, with the same scroll bars as ItemsScrollViewStyle.
TableViewStyle {
    id: itemsTableViewStyle

    readonly property int buttonHeightDefault: 14
    property int buttonHeight: buttonHeightDefault
    readonly property color trackColor: "#303030"

    function fitButtons(availableHeight) {
        buttonHeight = availableHeight < 2 * buttonHeightDefault ? availableHeight / 2
                                                                 : buttonHeightDefault
    }

    backgroundColor: trackColor
    handleOverlap: 0
    minimumHandleLength: 0
    scrollToClickedPosition: true
    transientScrollBars: false

    scrollBarBackground: Rectangle {
        implicitWidth: 14
        implicitHeight: 14
        color: itemsTableViewStyle.trackColor
    }
    handle: Rectangle {
        implicitWidth: 14
        implicitHeight: 14
        color: styleData.pressed ? "#360A38" : "#565656"
        border.width: 1
        border.color: styleData.pressed ? "#B40CC0" : (styleData.hovered ? "#E6E6E6" : "#949494")
    }
    decrementControl: Rectangle {
        implicitWidth: 14
        implicitHeight: itemsTableViewStyle.buttonHeight
        color: "#565656"
        Image {
            anchors.centerIn: parent
            rotation: styleData.horizontal ? 270 : 0
            source: styleData.pressed ? "qrc:/images/scroll_up_c.png"
                                      : (styleData.hovered ? "qrc:/images/scroll_up_o.png"
                                                           : "qrc:/images/scroll_up_n.png")
        }
    }
    incrementControl: Rectangle {
        implicitWidth: 14
        implicitHeight: itemsTableViewStyle.buttonHeight
        color: "#565656"
        Image {
            anchors.centerIn: parent
            rotation: styleData.horizontal ? 270 : 0
            source: styleData.pressed ? "qrc:/images/scroll_down_c.png"
                                      : (styleData.hovered ? "qrc:/images/scroll_down_o.png"
                                                           : "qrc:/images/scroll_down_n.png")
        }
    }
    corner: Rectangle {
        color: "#303030"
    }
    frame: Rectangle {
        color: "#0A0A0A"
        border.width: 1
        border.color: "#3D3D3D"
        onHeightChanged: itemsTableViewStyle.fitButtons(height - constant.tableViewHeaderHeight)
    }
}
