import QtQuick 2.4
import QtQuick.Window 2.2
import QtQuick.Controls 1.3
import Arvok 1.0
import ArvokTest 1.0
import "../common"
import "../common/style"
import "../common/component"

// The common look and components over the level chain: number fields bound to plain values
// and to the floor state, a key field, a long-press button, undo and redo buttons, a styled
// list, and the main view's signal object that undoes and redoes.
Window {
    id: window

    property double bound: 0.0
    property double boundLimited: 100.0
    property int undoRequests: 0
    property int redoRequests: 0
    property int escapeRequests: 0
    property int pressActions: 0

    width: 480
    height: 360
    visible: true
    color: constant.baseColor

    Constant {
        id: constant
    }
    Style {
        id: styles
    }

    QtObject {
        id: mainViewSignal

        signal undoRedoRequest(bool isUndo)
        signal escapeKeyRequest()

        onUndoRedoRequest: {
            if (isUndo) {
                window.undoRequests++
                undoRedoControl.undo()
            } else {
                window.redoRequests++
                undoRedoControl.redo()
            }
        }
        onEscapeKeyRequest: window.escapeRequests++
    }

    AppOptionTrunk {
        id: appOptionTrunk
    }
    DocOptionTrunk {
        id: docOptionTrunk
    }
    LayoutableItemsTrunk {
        id: layoutableItemsTrunk
    }
    Object3dMasterTrunk {
        id: o3dMasterTrunk
    }
    Component.onCompleted: {
        appOptionTrunk.initializeBy(appOptionTrunk)
        docOptionTrunk.initializeBy(appOptionTrunk)
        layoutableItemsTrunk.initializeBy(docOptionTrunk)
        o3dMasterTrunk.initializeBy(layoutableItemsTrunk)
        floorMapVM.initializeBy(o3dMasterTrunk)
        floorEditor.initializeBy(o3dMasterTrunk)
    }
    FloorMapVM {
        id: floorMapVM
        objectName: "floorMapVM"
    }
    FloorStateEditor {
        id: floorEditor
    }
    UndoRedoControl {
        id: undoRedoControl
    }

    Column {
        x: constant.margin
        y: constant.margin
        spacing: constant.space

        Row {
            spacing: constant.space
            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Number")
            }
            NumberTextField {
                id: plainField
                objectName: "plainField"
                number: window.bound
                onNumberOrBindingObjectUpdate: window.bound = newNumber
            }
        }
        Row {
            spacing: constant.space
            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Limited")
            }
            NumberTextField {
                objectName: "limitedField"
                decimals: 0
                min: 50
                max: 300
                number: window.boundLimited
                onNumberOrBindingObjectUpdate: window.boundLimited = newNumber
            }
        }
        Row {
            spacing: constant.space
            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Floor state")
            }
            NumberTextField {
                objectName: "floorField"
                decimals: 0
                min: 0
                max: 2
                historyEnabled: true
                number: floorMapVM.floorState
                onNumberOrBindingObjectUpdate: floorEditor.setFloorState(newNumber)
            }
        }
        Row {
            spacing: constant.space
            StaticText {
                width: constant.propertyNameWidth
                height: constant.controlHeight
                text: qsTr("Name")
            }
            KeysTextField {
                objectName: "keysField"
                width: constant.propertyValueWidth
                height: constant.controlHeight
                style: styles.editableTextFieldStyle
            }
        }
        Row {
            spacing: 0
            Button {
                objectName: "undoButton"
                width: constant.buttonWidth
                height: constant.buttonHeight
                style: styles.buttonStyle
                enabled: undoRedoControl.undoEnable
                onClicked: undoRedoControl.undo()
                StaticText {
                    anchors.centerIn: parent
                    color: parent.enabled ? constant.textStandardColor : constant.textDisabledColor
                    text: qsTr("Undo")
                }
            }
            Spacing {
                width: 4
                height: constant.buttonHeight
            }
            Button {
                objectName: "redoButton"
                width: constant.buttonWidth
                height: constant.buttonHeight
                style: styles.buttonStyle
                enabled: undoRedoControl.redoEnable
                onClicked: undoRedoControl.redo()
                StaticText {
                    anchors.centerIn: parent
                    color: parent.enabled ? constant.textStandardColor : constant.textDisabledColor
                    text: qsTr("Redo")
                }
            }
            IconSeparator {}
            LongPressButton {
                objectName: "longPressButton"
                width: constant.buttonWidth
                height: constant.buttonHeight
                style: styles.buttonStyle
                onPressAction: window.pressActions++
                StaticText {
                    anchors.centerIn: parent
                    text: qsTr("Hold")
                }
            }
        }
        Row {
            spacing: constant.space
            CheckBox {
                text: qsTr("Checked")
                checked: true
                style: styles.checkBoxStyle
            }
            RadioButton {
                text: qsTr("Radio")
                checked: true
                style: styles.radioButtonStyle
            }
            ComboBox {
                width: constant.propertyValueWidth
                model: [qsTr("Metre"), qsTr("Feet")]
                style: styles.selectableComboBoxStyle
            }
        }
        ScrollView {
            objectName: "shortList"
            width: 200
            height: 20
            style: styles.itemsScrollViewStyle
            Column {
                Repeater {
                    model: 10
                    StaticText {
                        width: 180
                        height: 16
                        text: qsTr("Row %1").arg(index)
                    }
                }
            }
        }
        TableView {
            objectName: "shortTable"
            width: 200
            height: 44
            style: styles.itemsTableViewStyle
            model: 10
            TableViewColumn {
                title: qsTr("Row")
                width: 180
            }
        }
        ScrollView {
            objectName: "list"
            width: 200
            height: 60
            style: styles.itemsScrollViewStyle
            Column {
                Repeater {
                    model: 10
                    StaticText {
                        width: 180
                        height: 16
                        text: qsTr("Row %1").arg(index)
                    }
                }
            }
        }
    }
}
