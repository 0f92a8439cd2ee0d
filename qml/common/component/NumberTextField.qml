import QtQuick 2.4
import QtQuick.Controls 1.3
import Arvok 1.0

// Edits one number with a fixed count of decimals between min and max. Text on its way to a
// valid number may be typed freely; a keystroke that leaves the range away from zero is
// refused. The field never writes number itself: it reports each new value with
// numberOrBindingObjectUpdate, and the owner's write comes back as the new number. With
// historyEnabled, the edits of one focus period make one undo step.
FocusScope {
    id: numberTextField

    property int decimals: 2
    property double min: -9999.99
    property double max: 9999.99
    property double number: 0.0
    property bool historyEnabled: false
    readonly property bool isTextIncomplete: incomplete(field.text)
    property bool normalizeIncompleteTextOnFocusOutEnabled: true
    property bool escapeKeyEnabled: false
    property bool isSendUndoRedoKey: true
    property alias horizontalAlignment: field.horizontalAlignment
    property alias style: field.style
    readonly property alias text: field.text

    readonly property double minRounded: roundOff(min)
    readonly property double maxRounded: roundOff(max)
    property string previousText: "0"
    property bool isInputtingPreviousText: false
    readonly property QtObject histSt: QtObject {
        readonly property int invalid: 0
        readonly property int requested: 1
        readonly property int started: 2
    }
    property int historyState: histSt.invalid
    property bool isShowingNumber: false
    // The field's own first text arrives while the owner's values are still being set; a
    // check then would read the range before its binding and loop back into it.
    property bool isCompleted: false

    signal numberOrBindingObjectUpdate(double newNumber)

    function selectAll() {
        field.selectAll()
    }

    function clip(v) {
        if (v < minRounded)
            return minRounded
        if (v > maxRounded)
            return maxRounded
        return v
    }
    function roundOff(v) {
        var scale = Math.pow(10, decimals)
        return Math.round(v * scale) / scale
    }
    function clipAndRound(v) {
        return roundOff(clip(v))
    }
    function incomplete(t) {
        return t === "" || t === "." || t === "+" || t === "-" || t === "+." || t === "-."
    }
    function outOfRangeNearZero(t) {
        var v = parseFloat(t)
        return (0 <= v && v < minRounded) || (maxRounded < v && v <= 0)
    }
    function exceedsAwayFromZero(t) {
        var v = parseFloat(t)
        if (minRounded >= 0 && maxRounded > 0)
            return v > maxRounded
        if (minRounded < 0 && maxRounded <= 0)
            return v < minRounded
        if (minRounded <= 0 && 0 <= maxRounded)
            return v < minRounded || v > maxRounded
        return false
    }
    function trim(t) {
        var leading = new RegExp("^([+-]?)0*(\\d+\\.?\\d{0," + decimals + "})\\d*$")
        var result = t
        var match = leading.exec(result)
        if (match)
            result = match[1] + match[2]
        var pointFirst = new RegExp("^([+-]?\\.\\d{0," + decimals + "})\\d*$")
        match = pointFirst.exec(result)
        if (match)
            result = match[1]
        return result
    }
    function showIfNumericallyDifferent(s) {
        if (parseFloat(field.text) !== parseFloat(s))
            field.text = s
    }
    function revertWhenInputting() {
        if (incomplete(field.text) || outOfRangeNearZero(field.text))
            field.text = String(clipAndRound(number))
    }
    function normalize() {
        field.text = String(parseFloat(field.text))
    }
    function step(direction) {
        revertWhenInputting()
        var v = parseFloat(field.text) + direction * Math.pow(0.1, decimals)
        showIfNumericallyDifferent(String(clipAndRound(v)))
    }
    function sendUndoRedo(isUndo) {
        if (isSendUndoRedoKey && typeof mainViewSignal !== "undefined")
            mainViewSignal.undoRedoRequest(isUndo)
    }

    // Runs for every text change, also for those it makes itself: each of those re-enters
    // with the new text and is handled there.
    function textUpdated() {
        if (!isCompleted)
            return
        var t = field.text
        var cleaned = trim(t.replace(/,/g, ""))
        if (cleaned !== t) {
            field.text = cleaned
            return
        }
        if (incomplete(t) || outOfRangeNearZero(t)) {
            previousText = t
            isInputtingPreviousText = true
            return
        }
        if (exceedsAwayFromZero(t)) {
            field.text = isInputtingPreviousText ? previousText : String(clipAndRound(number))
            return
        }
        isInputtingPreviousText = false
        // The value came from the owner: echoing it would open a record or write it back.
        if (isShowingNumber)
            return
        if (historyState === histSt.requested) {
            historyState = histSt.started
            historyRecordRequest.start()
        }
        var s = String(clipAndRound(parseFloat(t)))
        numberOrBindingObjectUpdate(parseFloat(s))
        showIfNumericallyDifferent(s)
    }

    function numberUpdated() {
        if (!isCompleted)
            return
        var s = String(clipAndRound(number))
        var u = String(roundOff(number))
        if (s !== u) {
            // After the binding that delivered the value has finished, so that the owner's
            // write comes back as a new number instead of a binding loop.
            var clipped = parseFloat(s)
            Qt.callLater(function () {
                numberOrBindingObjectUpdate(clipped)
            })
        }
        isShowingNumber = true
        showIfNumericallyDifferent(s)
        isShowingNumber = false
    }

    width: constant.propertyValueWithUnitWidth
    height: constant.controlHeight
    activeFocusOnTab: true

    onNumberChanged: numberUpdated()
    Component.onCompleted: {
        isCompleted = true
        numberUpdated()
    }

    TextField {
        id: field

        anchors.fill: parent
        focus: true
        activeFocusOnTab: false
        menu: null
        font.family: constant.fontFamily
        font.pointSize: Number(constant.fontSize)
        text: "0"
        style: numberTextField.enabled ? styles.editableTextFieldStyle
                                       : styles.readonlyTextFieldStyle
        validator: numberTextField.decimals === 0 ? intValidator : doubleValidator

        onTextChanged: numberTextField.textUpdated()
        onActiveFocusChanged: {
            if (activeFocus) {
                // The record starts with the first value written, so that it cannot merge
                // with the one the control losing the focus closes after this gained it.
                historyState = historyEnabled ? histSt.requested : histSt.invalid
                selectAll()
                return
            }
            if (incomplete(text) && !normalizeIncompleteTextOnFocusOutEnabled)
                return
            revertWhenInputting()
            normalize()
            if (historyState === histSt.started)
                historyRecordRequest.end()
            historyState = histSt.invalid
        }

        Keys.onPressed: {
            if (event.key === Qt.Key_Up) {
                event.accepted = true
                step(1)
                selectAll()
            } else if (event.key === Qt.Key_Down) {
                event.accepted = true
                step(-1)
                selectAll()
            } else if (event.matches(StandardKey.Undo)) {
                event.accepted = true
                sendUndoRedo(true)
            } else if (event.matches(StandardKey.Redo)
                       || (event.key === Qt.Key_Y && event.modifiers === Qt.ControlModifier)) {
                event.accepted = true
                sendUndoRedo(false)
            } else if (event.key === Qt.Key_Escape && !escapeKeyEnabled) {
                event.accepted = true
                if (typeof mainViewSignal !== "undefined")
                    mainViewSignal.escapeKeyRequest()
            }
        }
    }

    IntValidator {
        id: intValidator
        locale: "C"
        bottom: minRounded
        top: maxRounded
    }
    DoubleValidator {
        id: doubleValidator
        locale: "C"
        notation: DoubleValidator.StandardNotation
        bottom: minRounded
        top: maxRounded
    }
    HistoryRecordRequest {
        id: historyRecordRequest
    }
}
