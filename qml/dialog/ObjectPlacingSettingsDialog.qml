import QtQuick 2.4
import QtQuick.Controls 1.3
import "../common/component"

// The values new walls and cameras get: wall height, depth and colour, and the camera
// installation height, in the display unit. Not undoable from here.
SettingsWindowFrame {
    id: objectPlacingSettingsDialog

    objectName: "objectPlacingSettingsDialog"
    width: 240
    height: 250
    title: qsTr("Wall and Camera Layout Settings")
    onOpening: {
        // Losing and regaining the focus brings back a value left out of range last time.
        closeButton.forceActiveFocus()
        wallHeightField.forceActiveFocus()
        wallHeightField.selectAll()
    }

    ColorPickerDialog {
        id: colorPickerDialog

        onCurrentColorChanged: objectPlacingSettingsVM.wallColor = currentColor
        onVisibleChanged: {
            if (!visible)
                wallColorButton.forceActiveFocus()
        }
    }
    Column {
        spacing: 8

        StaticText {
            text: qsTr("Wall Layout") + " :"
        }
        Row {
            Spacing {
                width: 5
                color: "transparent"
            }
            Column {
                spacing: 5

                Row {
                    StaticText {
                        width: constant.propertyNameWidth
                        height: 24
                        text: qsTr("Height") + " :"
                    }
                    NumberTextField {
                        id: wallHeightField

                        objectName: "wallHeightField"
                        width: constant.propertyValueWithUnitWidth
                        height: 24
                        decimals: 2
                        min: 0.01 * itemPropertyVM.convertCoefficientPerMeter
                        max: 9999.99 * itemPropertyVM.convertCoefficientPerMeter
                        escapeKeyEnabled: true
                        isSendUndoRedoKey: false
                        historyEnabled: false
                        number: objectPlacingSettingsVM.wallHeight
                        onNumberOrBindingObjectUpdate: objectPlacingSettingsVM.wallHeight = newNumber
                    }
                    StaticText {
                        width: constant.unitWidth
                        height: 24
                        text: " " + itemPropertyVM.unitSystem
                    }
                }
                Row {
                    StaticText {
                        width: constant.propertyNameWidth
                        height: 24
                        text: qsTr("Depth") + " :"
                    }
                    NumberTextField {
                        id: wallThicknessField

                        objectName: "wallThicknessField"
                        width: constant.propertyValueWithUnitWidth
                        height: 24
                        decimals: 2
                        min: 0.01 * itemPropertyVM.convertCoefficientPerMeter
                        max: 9999.99 * itemPropertyVM.convertCoefficientPerMeter
                        escapeKeyEnabled: true
                        isSendUndoRedoKey: false
                        historyEnabled: false
                        number: objectPlacingSettingsVM.wallThickness
                        onNumberOrBindingObjectUpdate: objectPlacingSettingsVM.wallThickness
                                                       = newNumber
                    }
                    StaticText {
                        width: constant.unitWidth
                        height: 24
                        text: " " + itemPropertyVM.unitSystem
                    }
                }
                Row {
                    StaticText {
                        width: constant.propertyNameWidth
                        height: 24
                        text: qsTr("Color") + " : "
                    }
                    Button {
                        id: wallColorButton

                        objectName: "wallColorButton"
                        width: constant.propertyValueWithUnitWidth
                        height: 24
                        style: styles.buttonStyle
                        activeFocusOnPress: true
                        onClicked: {
                            colorPickerDialog.currentColor = objectPlacingSettingsVM.wallColor
                            colorPickerDialog.show()
                            colorPickerDialog.focusReset()
                        }

                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 4
                            color: objectPlacingSettingsVM.wallColor
                            border.width: 1
                            border.color: "#d2d2d2"
                        }
                    }
                }
            }
        }
        Spacing {}
        StaticText {
            text: qsTr("Camera Layout") + " :"
        }
        Row {
            Spacing {
                width: 5
                color: "transparent"
            }
            StaticText {
                width: constant.propertyNameWidth
                height: 24
                // A long label is cut short rather than drawn under the field.
                elide: Text.ElideRight
                text: qsTr("Installation Height") + " :"
            }
            NumberTextField {
                id: cameraHeightField

                objectName: "cameraHeightField"
                width: constant.propertyValueWithUnitWidth
                height: 24
                decimals: 2
                min: -9999.99 * itemPropertyVM.convertCoefficientPerMeter
                max: -min
                escapeKeyEnabled: true
                isSendUndoRedoKey: false
                historyEnabled: false
                number: objectPlacingSettingsVM.cameraHeight
                onNumberOrBindingObjectUpdate: objectPlacingSettingsVM.cameraHeight = newNumber
            }
            StaticText {
                width: constant.unitWidth
                height: 24
                text: " " + itemPropertyVM.unitSystem
            }
        }
    }
}
