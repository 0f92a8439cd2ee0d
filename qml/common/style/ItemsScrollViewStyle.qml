import QtQuick 2.4
import QtQuick.Controls.Styles 1.3

// The scroll bars of the lists.
ScrollViewStyle {
    id: itemsScrollViewStyle

    readonly property int buttonHeightDefault: 14
    property int buttonHeight: buttonHeightDefault

    function fitButtons(availableHeight) {
        buttonHeight = availableHeight < 2 * buttonHeightDefault ? availableHeight / 2
                                                                 : buttonHeightDefault
    }

    handleOverlap: 0
    minimumHandleLength: 0
    scrollToClickedPosition: true
    transientScrollBars: false

    scrollBarBackground: Rectangle {
        implicitWidth: 14
        implicitHeight: 14
        color: constant.backgroundColor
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
        implicitHeight: itemsScrollViewStyle.buttonHeight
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
        implicitHeight: itemsScrollViewStyle.buttonHeight
        color: "#565656"
        Image {
            anchors.centerIn: parent
            rotation: styleData.horizontal ? 270 : 0
            source: styleData.pressed ? "qrc:/images/scroll_down_c.png"
                                      : (styleData.hovered ? "qrc:/images/scroll_down_o.png"
                                                           : "qrc:/images/scroll_down_n.png")
        }
    }
    frame: Rectangle {
        color: constant.borderColor
        onHeightChanged: itemsScrollViewStyle.fitButtons(height)

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 1
            anchors.rightMargin: 1
            anchors.bottomMargin: 1
            color: constant.fillColor
        }
    }
}
