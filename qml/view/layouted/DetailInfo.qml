import QtQuick 2.4
import QtQuick.Controls 1.3
import Arvok 1.0
import "../../common/component"
import "../../dialog"

// The details of the shown object: its colour, then its position and size, or for a camera its
// installation values, angles and subject figures.
Column {
    id: detailInfo

    readonly property double lengthLimit: 9999.99 * itemPropertyVM.convertCoefficientPerMeter
    property Item actualSizeZ: otherRepeater.count === 6 ? otherRepeater.itemAt(5).field : null
    property alias rotation: rotationField

    spacing: 0

    Column {
        visible: isOtherItemsView || isCameraItemsView

        Spacing {
            height: 5
            color: constant.fillColor
        }
        Row {
            spacing: 5

            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Color") + " : "
                textFormat: Text.PlainText
            }
            Button {
                id: colorButton

                objectName: "colorButton"
                width: constant.propertyValueWithUnitWidth
                height: constant.controlHeight
                style: styles.buttonStyle
                onClicked: {
                    colorPickerDialog.currentColor = itemPropertyVM.color
                    colorPickerDialog.show()
                    colorPickerDialog.focusReset()
                }

                Rectangle {
                    objectName: "colorSwatch"
                    anchors.fill: parent
                    anchors.margins: 4
                    color: itemPropertyVM.color
                    border.color: "#d2d2d2"
                    border.width: 1
                }
            }
        }
        Spacing {
            height: 4
            color: constant.fillColor
        }
    }
    Column {
        visible: isOtherItemsView
        spacing: 4

        Repeater {
            id: otherRepeater

            model: [{
                    "name": "otherPosX",
                    "label": qsTr("X")
                }, {
                    "name": "otherPosY",
                    "label": qsTr("Y")
                }, {
                    "name": "otherPosZ",
                    "label": qsTr("Z")
                }, {
                    "name": "actualSizeX",
                    "label": qsTr("Width")
                }, {
                    "name": "actualSizeY",
                    "label": qsTr("Depth")
                }, {
                    "name": "actualSizeZ",
                    "label": qsTr("Height")
                }]
            delegate: LengthRow {
                propertyName: modelData.name
                label: modelData.label
                minimum: index < 3 ? -detailInfo.lengthLimit
                                   : 0.01 * itemPropertyVM.convertCoefficientPerMeter
            }
        }
    }
    Column {
        visible: isCameraItemsView
        spacing: 0

        LengthRow {
            propertyName: "insHeight"
            label: qsTr("Installation Height")
        }
        Spacing {
            height: 4
            color: constant.fillColor
        }
        LengthRow {
            propertyName: "insX"
            label: qsTr("X")
        }
        Spacing {
            height: 4
            color: constant.fillColor
        }
        LengthRow {
            propertyName: "insY"
            label: qsTr("Y")
        }
        Spacing {
            height: 4
            color: constant.fillColor
        }
        Row {
            height: 29
            spacing: 5

            Column {
                width: constant.propertyNameWidth
                spacing: -1

                StaticText {
                    height: constant.controlHeight - 8
                    text: qsTr("Depression Angle") + " : "
                    textFormat: Text.PlainText
                }
                Row {
                    visible: itemPropertyVM.displayingCameraView

                    StaticText {
                        text: "( "
                    }
                    StaticText {
                        text: itemPropertyVM.depAngRngMin
                    }
                    StaticText {
                        text: "  -  "
                    }
                    StaticText {
                        text: itemPropertyVM.depAngRngMax
                    }
                    StaticText {
                        text: " )"
                    }
                }
            }
            NumberTextField {
                id: depAngleField

                objectName: "depAngleField"
                decimals: 1
                min: parseFloat(itemPropertyVM.depAngRngMin)
                max: parseFloat(itemPropertyVM.depAngRngMax)
                number: itemPropertyVM.depAngle
                historyEnabled: true
                visible: itemPropertyVM.displayingCameraView
                onNumberOrBindingObjectUpdate: itemPropertyVM.depAngle = newNumber
            }
            StaticText {
                width: constant.unitWidth
                height: constant.controlHeight
                text: " °"
                visible: itemPropertyVM.displayingCameraView
            }
        }
        Spacing {
            height: 3
            color: constant.fillColor
        }
        Row {
            spacing: 5

            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Rotation") + " : "
                textFormat: Text.PlainText
            }
            NumberTextField {
                id: rotationField

                objectName: "rotationField"
                decimals: 1
                min: -180
                max: 180
                number: itemPropertyVM.rotation
                historyEnabled: true
                visible: itemPropertyVM.displayingCameraView
                KeyNavigation.tab: keyNavigation_workaround.nextTab
                onNumberOrBindingObjectUpdate: itemPropertyVM.rotation = newNumber
            }
            StaticText {
                width: constant.unitWidth
                height: constant.controlHeight
                text: " °"
                visible: itemPropertyVM.displayingCameraView
            }
        }
        LengthRow {
            propertyName: "subjectDistance"
            label: qsTr("Subject Distance")
            readOnly: true
            visible: itemPropertyVM.displayingCameraView
        }
        LengthRow {
            propertyName: "subjectHeight"
            label: qsTr("Subject Height")
            readOnly: true
            visible: itemPropertyVM.displayingCameraView
        }
        Row {
            StaticText {
                width: constant.propertyNameWidth + 5
                height: constant.controlHeight
                text: qsTr("Pixel Density") + " : "
                textFormat: Text.PlainText
            }
            StaticText {
                objectName: "pixelDensityText"
                width: constant.propertyValueWithUnitWidth - 5
                height: constant.controlHeight
                text: itemPropertyVM.pixelDensityStr
                visible: itemPropertyVM.displayingCameraView
            }
            StaticText {
                height: constant.controlHeight
                text: itemPropertyVM.unitPixelDensity
                visible: itemPropertyVM.displayingCameraView
            }
        }
    }
    Spacing {
        height: 2
        color: constant.fillColor
        visible: isOtherItemsView || isCameraItemsView
    }
    // Every colour tried while the window is open is one undo step.
    ColorPickerDialog {
        id: colorPickerDialog

        onVisibleChanged: {
            if (visible) {
                colorHistoryRecordRequest.start()
                return
            }
            colorHistoryRecordRequest.end()
            colorButton.forceActiveFocus()
        }
        onCurrentColorChanged: itemPropertyVM.color = currentColor
    }
    HistoryRecordRequest {
        id: colorHistoryRecordRequest
    }
}
