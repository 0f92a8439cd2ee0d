import QtQuick 2.4
import QtQuick.Controls 1.3
import Arvok 1.0
import "../common/component"

// The environment settings: the unit system and the interface language.
SettingsWindowFrame {
    id: settingsDialog

    objectName: "settingsDialog"
    width: 200
    height: 200
    title: qsTr("Environment Settings")
    onOpening: {
        // The unit may have changed with a loaded document since the window was last open.
        var current = settingsVM.unitMeter ? meterButton : feetButton
        current.checked = true
        current.forceActiveFocus()
        languageComboBox.currentIndex = languageOperator.langIndex
    }

    LanguageOperator {
        id: languageOperator

        // A different language was chosen: it is read at the next start.
        onLangListChanged: settingsVM.showReflectedInfoMessageDialog(
                               qsTr("[MESSAGE] language settings take effect when restart."))
    }
    ExclusiveGroup {
        id: unitGroup

        onCurrentChanged: {
            if (!current)
                return
            current.forceActiveFocus()
            if (current === meterButton)
                settingsVM.setUnitMeter()
            else
                settingsVM.setUnitFeet()
        }
    }
    Column {
        spacing: 8

        StaticText {
            text: qsTr("Unit") + " :"
        }
        FocusScope {
            objectName: "unitButtons"
            width: unitColumn.width
            height: unitColumn.height
            activeFocusOnTab: true

            Column {
                id: unitColumn

                spacing: 8

                RadioButton {
                    id: meterButton

                    objectName: "meterButton"
                    text: qsTr("Meter")
                    focus: true
                    exclusiveGroup: unitGroup
                    style: styles.radioButtonStyle
                    activeFocusOnPress: true
                    activeFocusOnTab: false
                    Keys.onUpPressed: feetButton.checked = true
                    Keys.onDownPressed: feetButton.checked = true
                }
                RadioButton {
                    id: feetButton

                    objectName: "feetButton"
                    text: qsTr("Feet")
                    exclusiveGroup: unitGroup
                    style: styles.radioButtonStyle
                    activeFocusOnPress: true
                    activeFocusOnTab: false
                    Keys.onUpPressed: meterButton.checked = true
                    Keys.onDownPressed: meterButton.checked = true
                }
            }
        }
        Spacing {}
        StaticText {
            text: qsTr("Language") + " :"
        }
        ComboBox {
            id: languageComboBox

            objectName: "languageComboBox"
            width: 92
            height: constant.controlHeight
            style: styles.selectableComboBoxStyle
            activeFocusOnPress: true
            model: languageOperator.langNameList
            currentIndex: languageOperator.langIndex
            // Only a choice of the user is stored: a model refresh moves the index too.
            onActivated: languageOperator.langIndex = index
        }
    }
}
