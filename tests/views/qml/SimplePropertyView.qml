import QtQuick 2.4
import QtQuick.Layouts 1.1
import "../../common/component"

// The values of the property panel as plain text, one row each; the panel's real fields
// replace it.
Flickable {
    id: view

    property var propertyVM: null
    property bool isCameraItemsView: false
    property bool isOtherItemsView: false

    // Rounded as the panel shows numbers; what cannot be shown stays empty.
    function rounded(value, decimals) {
        if (!isFinite(value))
            return ""
        var factor = Math.pow(10, decimals)
        return String(Number((Math.floor(value * factor + 0.5) / factor).toPrecision(8)))
    }
    function length(value) {
        var text = rounded(value, 2)
        return text === "" ? "" : text + " " + propertyVM.unitSystem
    }
    function angle(value) {
        var text = rounded(value, 1)
        return text === "" ? "" : text + "\u00b0"
    }

    objectName: "simplePropertyView"
    clip: true
    contentHeight: grid.implicitHeight

    GridLayout {
        id: grid

        width: view.width
        columns: 2
        columnSpacing: 5
        rowSpacing: 2

        Repeater {
            model: view.propertyVM ? [
                [qsTr("Camera Name"), view.propertyVM.cameraName, true],
                [qsTr("Model"), view.propertyVM.modelName, true],
                [qsTr("Type"), view.propertyVM.modelType, true],
                [qsTr("Resolution"), view.propertyVM.resList[view.propertyVM.curResolutionIndex] || "", view.isCameraItemsView],
                [qsTr("Viewing Angle"), view.angle(view.propertyVM.viewingAngle), view.isCameraItemsView],
                [qsTr("Colour"), view.propertyVM.color, view.isCameraItemsView || view.isOtherItemsView],
                [qsTr("X"), view.length(view.isCameraItemsView ? view.propertyVM.insX : view.propertyVM.otherPosX), view.isCameraItemsView || view.isOtherItemsView],
                [qsTr("Y"), view.length(view.isCameraItemsView ? view.propertyVM.insY : view.propertyVM.otherPosY), view.isCameraItemsView || view.isOtherItemsView],
                [qsTr("Height"), view.length(view.isCameraItemsView ? view.propertyVM.insHeight : view.propertyVM.otherPosZ), view.isCameraItemsView || view.isOtherItemsView],
                [qsTr("Size X"), view.length(view.propertyVM.actualSizeX), view.isOtherItemsView],
                [qsTr("Size Y"), view.length(view.propertyVM.actualSizeY), view.isOtherItemsView],
                [qsTr("Size Z"), view.length(view.propertyVM.actualSizeZ), view.isOtherItemsView],
                [qsTr("Depression Angle"), view.angle(view.propertyVM.depAngle), view.isCameraItemsView],
                [qsTr("Direction"), view.angle(view.propertyVM.rotation), view.isCameraItemsView || view.isOtherItemsView],
                [qsTr("Subject Distance"), view.length(view.propertyVM.subjectDistance), view.isCameraItemsView],
                [qsTr("Subject Height"), view.length(view.propertyVM.subjectHeight), view.isCameraItemsView],
                [qsTr("Pixel Density"), view.propertyVM.pixelDensityStr, view.isCameraItemsView]
            ] : []

            delegate: RowLayout {
                Layout.columnSpan: 2
                visible: modelData[2]
                spacing: 5

                StaticText {
                    Layout.preferredWidth: constant.propertyNameWidth
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: modelData[0] + " :"
                }
                StaticText {
                    objectName: "propertyValue"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: modelData[1]
                }
            }
        }
    }
}
