import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import "../common/component"

MenuBarStyle {
    background: Rectangle {
        color: "#303030"
    }
    itemDelegate: Rectangle {
        implicitWidth: menuBarLabel.implicitWidth + 32
        implicitHeight: 20
        color: styleData.open ? "#64146A" : "#303030"
        border.width: styleData.selected && !styleData.open ? 1 : 0
        border.color: "#7A7A7A"

        StaticText {
            id: menuBarLabel
            anchors.centerIn: parent
            text: formatMnemonic(styleData.text, true)
        }
    }
    menuStyle: MainMenuStyle {}
}
