import QtQuick 2.4
import "../../common/component"

// One length of the shown object in the document's unit, written back to the property of
// the same name.
Row {
    property string propertyName
    property string label
    property double minimum: -detailInfo.lengthLimit
    property bool readOnly: false
    property alias field: lengthField

    spacing: 5

    StaticText {
        width: constant.propertyNameWidth
        height: constant.controlHeight
        // A long label is cut short rather than drawn under an editable field; a read-only
        // figure has no box to hide it.
        elide: readOnly ? Text.ElideNone : Text.ElideRight
        text: label + " : "
        textFormat: Text.PlainText
    }
    NumberTextField {
        id: lengthField

        objectName: propertyName + "Field"
        decimals: 2
        min: minimum
        max: detailInfo.lengthLimit
        number: itemPropertyVM[propertyName]
        historyEnabled: !readOnly
        enabled: !readOnly
        style: readOnly ? styles.readonlyTextFieldInputColorStyle : styles.editableTextFieldStyle
        onNumberOrBindingObjectUpdate: {
            if (!readOnly)
                itemPropertyVM[propertyName] = newNumber
        }
    }
    StaticText {
        width: constant.unitWidth
        height: constant.controlHeight
        text: " " + itemPropertyVM.unitSystem
        textFormat: Text.PlainText
    }
}
