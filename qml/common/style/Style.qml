import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import "../component"

QtObject {
    property Component buttonStyle: ButtonStyle {
        background: Rectangle {
            color: control.pressed ? "#360a38" : (control.enabled ? "#565656" : "#303030")
            border.width: 1
            border.color: control.pressed ? "#b40cc0"
                        : !control.enabled ? "#606060"
                        : (control.hovered || control.activeFocus) ? "#e6e6e6" : "#949494"
        }
        label: StaticText {
            text: control.text
            horizontalAlignment: Text.AlignHCenter
            color: control.enabled ? constant.textStandardColor : constant.textDisabledColor
        }
    }
}
