import QtQuick 2.4
import QtQuick.Controls.Styles 1.3

// The frame of an input field being edited turns amber while isAlerting holds.
TextFieldStyle {
    id: editableTextFieldStyle

    property bool isAlerting: false

    textColor: constant.textStandardColor
    selectionColor: constant.textSelectionColor
    selectedTextColor: constant.textStandardColor
    renderType: Text.NativeRendering

    background: Rectangle {
        id: frame

        readonly property color normalBorderColor: control.activeFocus
                                                   ? constant.inputBorderFocusColor
                                                   : (control.hovered ? "#e6e6e6"
                                                                      : constant.inputBorderColor)

        color: constant.inputFillColor
        border.width: 1
        border.color: normalBorderColor
        state: editableTextFieldStyle.isAlerting ? "ALERTING" : "NORMAL"

        states: [
            State {
                name: "ALERTING"
                PropertyChanges {
                    target: frame
                    border.color: "#b27600"
                }
            },
            State {
                name: "NORMAL"
                PropertyChanges {
                    target: frame
                    border.color: frame.normalBorderColor
                }
            }
        ]
        transitions: [
            Transition {
                to: "ALERTING"
                ColorAnimation {
                    duration: 200
                    easing.type: Easing.OutCubic
                }
            },
            Transition {
                to: "NORMAL"
                ColorAnimation {
                    duration: 200
                    easing.type: Easing.InCubic
                }
            }
        ]
    }
}
