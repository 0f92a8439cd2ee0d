import QtQuick 2.4
import QtQuick.Controls 1.3
import "../common/component"

// The display size of camera bodies, in percent.
SettingsWindowFrame {
    id: cameraViewSettingsDialog

    objectName: "cameraDisplaySettingsDialog"
    width: 230
    height: 140
    title: qsTr("Camera View Settings")
    onOpening: {
        // Losing and regaining the focus brings back a value left out of range last time.
        closeButton.forceActiveFocus()
        sizeField.forceActiveFocus()
        sizeField.selectAll()
    }

    Column {
        spacing: 8

        Column {
            spacing: 0

            StaticText {
                text: qsTr("Camera Size") + " :"
            }
            Row {
                StaticText {
                    text: "( "
                }
                StaticText {
                    text: sizeField.min
                }
                StaticText {
                    text: "  -  "
                }
                StaticText {
                    text: sizeField.max
                }
                StaticText {
                    text: " )"
                }
            }
        }
        Row {
            NumberTextField {
                id: sizeField

                objectName: "cameraSizeField"
                width: 72
                height: 24
                decimals: 0
                min: 50.0
                max: 300.0
                escapeKeyEnabled: true
                isSendUndoRedoKey: false
                historyEnabled: false
                // Inside the limits from the start: the field clips a start value of 0 to 50
                // on completion and would write that back as the camera size.
                number: 100.0
                onNumberOrBindingObjectUpdate: cameraDisplaySettingsVM.cameraSizePercent = newNumber
                // Bound only now, once decimals and limits are in place.
                Component.onCompleted: number = Qt.binding(function () {
                    return cameraDisplaySettingsVM.cameraSizePercent
                })
            }
            StaticText {
                width: 30
                height: 24
                text: " %"
            }
        }
    }
}
