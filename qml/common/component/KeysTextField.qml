import QtQuick 2.4
import QtQuick.Controls 1.3

// A plain text field whose Undo and Redo keys undo and redo the document, not its own text.
TextField {
    id: keysTextField

    property bool escapeKeyEnabled: false
    property bool isSendUndoRedoKey: true

    font.family: constant.fontFamily
    font.pointSize: Number(constant.fontSize)
    menu: null

    Keys.onPressed: {
        if (event.matches(StandardKey.Undo)) {
            event.accepted = true
            if (isSendUndoRedoKey && typeof mainViewSignal !== "undefined")
                mainViewSignal.undoRedoRequest(true)
        } else if (event.matches(StandardKey.Redo)
                   || (event.key === Qt.Key_Y && event.modifiers === Qt.ControlModifier)) {
            event.accepted = true
            if (isSendUndoRedoKey && typeof mainViewSignal !== "undefined")
                mainViewSignal.undoRedoRequest(false)
        } else if (event.key === Qt.Key_Escape && !escapeKeyEnabled) {
            event.accepted = true
        }
    }
}
