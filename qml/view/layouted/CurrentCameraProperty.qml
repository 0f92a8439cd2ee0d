import QtQuick 2.4
import QtQuick.Controls 1.3
import Arvok 1.0
import "../../common/component"

// The camera of the camera view: its name, model and type, the view area, the viewing angle
// and the resolution.
Column {
    id: currentCameraProperty

    readonly property QtObject histSt: QtObject {
        readonly property int invalid: 0
        readonly property int requested: 1
        readonly property int started: 2
    }
    property int nameHistoryState: histSt.invalid
    property bool noModelUpdate: false
    property alias cameraView: cameraView

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        cameraView.initializeByO3dMasterTrunk(o3dMasterTrunk)
    }

    spacing: 0

    Spacing {
        height: 5
    }
    Row {
        spacing: 5

        StaticText {
            width: constant.propertyNameWidth
            height: constant.controlHeight
            text: qsTr("Camera Name") + " : "
            textFormat: Text.PlainText
        }
        KeysTextField {
            id: cameraNameField

            objectName: "cameraNameField"
            width: constant.propertyValueWidth
            height: constant.controlHeight
            maximumLength: 40
            text: itemPropertyVM.cameraName
            style: styles.editableTextFieldStyle
            enabled: isCameraItemsView
            visible: isCameraItemsView

            onActiveFocusChanged: {
                if (activeFocus) {
                    nameHistoryState = histSt.requested
                    selectAll()
                    return
                }
                if (nameHistoryState === histSt.started)
                    nameHistoryRecordRequest.end()
                nameHistoryState = histSt.invalid
            }
            onTextChanged: {
                if (!activeFocus) {
                    itemPropertyVM.cameraName = text
                    cursorPosition = 0
                    return
                }
                if (nameHistoryState === histSt.requested) {
                    nameHistoryState = histSt.started
                    nameHistoryRecordRequest.start()
                }
                itemPropertyVM.setModel3dObjectCameraName(text)
            }
            onEnabledChanged: cursorPosition = 0
        }
        StaticText {
            width: constant.propertyValueWidth
            height: constant.controlHeight
            visible: !isCameraItemsView
            text: itemPropertyVM.cameraName
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }
    Row {
        spacing: 5

        StaticText {
            width: constant.propertyNameWidth
            height: constant.controlHeight
            text: qsTr("Model") + " : "
            textFormat: Text.PlainText
        }
        StaticText {
            objectName: "modelNameText"
            height: constant.controlHeight
            text: itemPropertyVM.modelName
            textFormat: Text.PlainText
        }
    }
    Row {
        spacing: 5

        StaticText {
            width: constant.propertyNameWidth
            height: constant.controlHeight
            text: qsTr("Type") + " : "
            textFormat: Text.PlainText
        }
        StaticText {
            height: constant.controlHeight
            text: itemPropertyVM.modelType
            textFormat: Text.PlainText
        }
    }
    Rectangle {
        id: cameraViewArea

        // Fits the view to the resolution's aspect inside the 16:9 area, inside a frame of
        // two pixels: wider pictures get bands above and below, narrower ones at the sides.
        function fitCameraView() {
            var aspect = 16 / 9
            var frame = 2
            var size = itemPropertyVM.resolutionSize
            if (size.width > 0 && size.height > 0 && itemPropertyVM.viewCameraOriginCameraMiId > 0) {
                var ratio = size.width / size.height
                if (ratio > aspect)
                    cameraView.height = (width * size.height / size.width) - frame
                else
                    cameraView.height = (width / aspect) - frame
                cameraView.width = (cameraView.height + frame) * ratio - frame
            } else {
                cameraView.height = (width / aspect) - frame
                cameraView.width = width - frame
            }
        }

        objectName: "cameraViewArea"
        width: currentCameraProperty.width
        height: width / (16 / 9)
        color: "#000000"
        onWidthChanged: fitCameraView()
        onHeightChanged: fitCameraView()

        CameraView {
            id: cameraView

            readonly property bool hasCamera: itemPropertyVM.viewCameraOriginCameraMiId > 0

            anchors.centerIn: parent
            visible: hasCamera
            cameraPosition: hasCamera ? itemPropertyVM.viewCameraPosition
                                      : itemPropertyVM.defaultViewCameraPosition
            cameraDepressionAngle: hasCamera ? itemPropertyVM.depAngle
                                             : itemPropertyVM.defaultDepAngle
            cameraRotation: hasCamera ? itemPropertyVM.rotation : itemPropertyVM.defaultRotation
            angleDegrees: hasCamera ? itemPropertyVM.viewingAngle
                                    : itemPropertyVM.defaultViewingAngle
        }
        Connections {
            target: itemPropertyVM
            function onLayoutItemPropertyResolutionSizeChanged() {
                cameraViewArea.fitCameraView()
            }
        }
    }
    Spacing {
        height: 5
    }
    Row {
        height: 29
        spacing: 5

        Column {
            width: constant.propertyNameWidth
            spacing: -1

            StaticText {
                height: constant.controlHeight - 8
                text: qsTr("Viewing Angle") + " : "
                textFormat: Text.PlainText
            }
            Row {
                visible: itemPropertyVM.displayingCameraView

                StaticText {
                    text: "( "
                }
                StaticText {
                    text: itemPropertyVM.viewAngRngMin
                }
                StaticText {
                    text: "  -  "
                }
                StaticText {
                    text: itemPropertyVM.viewAngRngMax
                }
                StaticText {
                    text: " )"
                }
            }
        }
        NumberTextField {
            objectName: "viewingAngleField"
            width: constant.propertyValueWithUnitWidth
            height: constant.controlHeight
            decimals: 1
            min: parseFloat(itemPropertyVM.viewAngRngMin)
            max: parseFloat(itemPropertyVM.viewAngRngMax)
            number: itemPropertyVM.viewingAngle
            historyEnabled: true
            enabled: isCameraItemsView
            visible: itemPropertyVM.displayingCameraView
            onNumberOrBindingObjectUpdate: itemPropertyVM.viewingAngle = newNumber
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
    }
    Row {
        spacing: 5

        StaticText {
            width: constant.propertyNameWidth
            height: constant.controlHeight
            text: qsTr("Resolution") + " : "
            textFormat: Text.PlainText
        }
        ComboBox {
            id: resolutionBox

            objectName: "resolutionBox"
            width: constant.propertyValueWidth
            height: constant.controlHeight
            model: itemPropertyVM.resList
            currentIndex: -1
            style: enabled ? styles.selectableComboBoxStyle : styles.readonlyComboBoxStyle
            activeFocusOnPress: true
            enabled: isCameraItemsView
            visible: itemPropertyVM.displayingCameraView

            onModelChanged: currentIndex = Qt.binding(function () {
                return itemPropertyVM.curResolutionIndex
            })
            onCurrentIndexChanged: {
                if (activeFocus && currentIndex !== -1 && !noModelUpdate) {
                    itemPropertyVM.curResolutionIndex = currentIndex
                    resolutionHistoryRecordRequest.startSeparateInstance()
                    itemPropertyVM.setModel3dObjectCurResolutionIndex(currentIndex)
                    itemPropertyVM.setCurrentResolutionSize()
                    resolutionHistoryRecordRequest.end()
                }
                noModelUpdate = false
            }
        }
    }
    HistoryRecordRequest {
        id: nameHistoryRecordRequest
    }
    HistoryRecordRequest {
        id: resolutionHistoryRecordRequest
    }
    Connections {
        target: itemPropertyVM
        function onLayoutItemPropertyViewCameraOriginCameraMiIdChanged() {
            cameraNameField.cursorPosition = 0
            // The area may have changed size while there was no camera to fit to.
            cameraViewArea.fitCameraView()
        }
    }
}
