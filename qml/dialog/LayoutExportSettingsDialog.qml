import QtQuick 2.4
import QtQuick.Controls 1.3
import "../common/component"

// Whether the PDF and print exports label cameras with their names and model names.
SettingsWindowFrame {
    id: layoutExportSettingsDialog

    objectName: "layoutExportSettingsDialog"
    width: 230
    height: 120
    title: qsTr("Layout Export Settings")
    onOpening: exportCameraNameBox.forceActiveFocus()

    Column {
        spacing: 5

        // The boxes follow the view model by hand: a binding of checked would be dropped by
        // the first click.
        CheckBox {
            id: exportCameraNameBox

            objectName: "exportCameraNameBox"
            text: qsTr("Export Camera Name")
            style: styles.checkBoxStyle
            activeFocusOnPress: true
            Component.onCompleted: checked = layoutExportSettingsVM.exportCameraName
            onClicked: layoutExportSettingsVM.exportCameraName = checked

            Connections {
                target: layoutExportSettingsVM
                function onExportCameraNameChanged() {
                    exportCameraNameBox.checked = layoutExportSettingsVM.exportCameraName
                }
            }
        }
        CheckBox {
            id: exportModelNameBox

            objectName: "exportModelNameBox"
            text: qsTr("Export Model Name")
            style: styles.checkBoxStyle
            activeFocusOnPress: true
            Component.onCompleted: checked = layoutExportSettingsVM.exportModelName
            onClicked: layoutExportSettingsVM.exportModelName = checked

            Connections {
                target: layoutExportSettingsVM
                function onExportModelNameChanged() {
                    exportModelNameBox.checked = layoutExportSettingsVM.exportModelName
                }
            }
        }
    }
}
