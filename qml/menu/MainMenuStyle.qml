import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import "../common/component"

MenuStyle {
    frame: Rectangle {
        color: "#0A0A0A"
    }
    itemDelegate.background: Rectangle {
        border.width: 0
        color: styleData.selected && styleData.enabled ? "#64146a" : "#0A0A0A"
    }
    itemDelegate.label: StaticText {
        text: formatMnemonic(styleData.text, true)
        color: styleData.enabled ? constant.textStandardColor : constant.textDisabledColor
    }
    itemDelegate.shortcut: Text {
        text: styleData.shortcut
        renderType: Text.NativeRendering
        font.family: constant.fontFamily
        font.pointSize: constant.fontSize - 1
        color: styleData.enabled ? constant.textStandardColor : constant.textDisabledColor
    }
}
