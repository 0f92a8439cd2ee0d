import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import "../component"

// Ready-made styles of the controls. The main window makes one, with the id styles.
QtObject {
    property Component editableTextFieldStyle: EditableTextFieldStyle {}

    property Component readonlyTextFieldStyle: TextFieldStyle {
        textColor: constant.textStandardColor
        renderType: Text.NativeRendering
        background: Rectangle {
            color: constant.backgroundColor
            border.width: 0
        }
    }

    property Component readonlyTextFieldInputColorStyle: TextFieldStyle {
        textColor: constant.textStandardColor
        renderType: Text.NativeRendering
        background: Rectangle {
            color: constant.inputFillColor
            border.width: 0
        }
    }

    property Component selectableComboBoxStyle: ComboBoxStyle {
        renderType: Text.NativeRendering
        font.family: constant.fontFamily
        font.pointSize: Number(constant.fontSize)
        textColor: "#0a0a0a"
        selectedTextColor: constant.textStandardColor
        selectionColor: "#64146a"
        background: Rectangle {
            color: "#0a0a0a"
            border.width: 1
            border.color: control.pressed ? "#9e0aa8"
                                          : ((control.activeFocus || control.hovered) ? "#e6e6e6"
                                                                                      : "#7a7a7a")
            Image {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                smooth: false
                source: control.pressed ? "qrc:/images/drop_arrow_c.png"
                                        : ((control.activeFocus || control.hovered)
                                           ? "qrc:/images/drop_arrow_o.png"
                                           : "qrc:/images/drop_arrow_n.png")
            }
        }
        label: StaticText {
            verticalAlignment: Text.AlignVCenter
            text: control.currentText
        }
    }

    property Component readonlyComboBoxStyle: ComboBoxStyle {
        renderType: Text.NativeRendering
        background: Rectangle {
            color: constant.backgroundColor
        }
        label: StaticText {
            verticalAlignment: Text.AlignVCenter
            text: control.currentText
        }
    }

    property Component radioButtonStyle: RadioButtonStyle {
        spacing: 4
        label: StaticText {
            text: control.text
        }
        indicator: Rectangle {
            implicitWidth: 12
            implicitHeight: 12
            radius: 6
            color: "#0a0a0a"
            border.width: 1
            border.color: (control.activeFocus || control.hovered) ? "#e6e6e6" : "#7a7a7a"
            Rectangle {
                anchors.fill: parent
                anchors.margins: 3
                radius: width / 2
                color: "#e6e6e6"
                visible: control.checked
            }
        }
    }

    property Component checkBoxStyle: CheckBoxStyle {
        spacing: 4
        label: StaticText {
            text: control.text
        }
        indicator: Rectangle {
            implicitWidth: 12
            implicitHeight: 12
            color: "#0a0a0a"
            border.width: 1
            border.color: (control.activeFocus || control.hovered) ? "#e6e6e6" : "#7a7a7a"
            Image {
                anchors.centerIn: parent
                source: "qrc:/images/checked_n.png"
                visible: control.checked
            }
        }
    }

    property Component buttonStyle: ButtonStyle {
        background: Rectangle {
            color: control.pressed ? "#360a38" : (control.enabled ? "#565656" : "#303030")
            border.width: 1
            border.color: control.pressed ? "#b40cc0"
                                          : (!control.enabled ? "#606060"
                                                              : ((control.hovered
                                                                  || control.activeFocus)
                                                                 ? "#e6e6e6" : "#949494"))
        }
    }

    property Component iconButtonSize: ButtonStyle {
        background: Rectangle {
            implicitWidth: constant.toolIconSize
            implicitHeight: constant.toolIconSize
            color: "transparent"
        }
    }

    property Component itemsScrollViewStyle: ItemsScrollViewStyle {}

    property Component itemsTableViewStyle: ItemsTableViewStyle {}
}
