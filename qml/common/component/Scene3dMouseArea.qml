import QtQuick 2.4
import Arvok 1.0

// The mouse of a 3D view: every raw event goes to the tracer, position and modifiers in one
// call. While the mouse is over the area the cursor follows currentCursorShape.
MouseArea {
    id: scene3dMouseArea

    property Scene3dMouseTracer mouseTracer: null
    property int currentCursorShape: Qt.ArrowCursor
    property bool mouseEnterd: false

    acceptedButtons: Qt.AllButtons
    hoverEnabled: true

    onPositionChanged: {
        if (mouseTracer)
            mouseTracer.mousePositionChanged(mouse.x, mouse.y, mouse.button, mouse.modifiers)
    }
    onPressed: {
        if (mouseTracer)
            mouseTracer.mousePressed(mouse.x, mouse.y, mouse.button, mouse.modifiers)
    }
    onReleased: {
        if (mouseTracer)
            mouseTracer.mouseReleased(mouse.x, mouse.y, mouse.button, mouse.modifiers)
    }
    onDoubleClicked: {
        if (mouseTracer)
            mouseTracer.mouseDoubleClicked(mouse.x, mouse.y, mouse.button, mouse.modifiers)
    }
    // Another item took the mouse: the press ends here, and a drag with its drop.
    onCanceled: {
        if (mouseTracer)
            mouseTracer.mouseCanceled()
    }
    onEntered: {
        mouseEnterd = true
        cursorSwitcher.switchCursorShape(currentCursorShape)
    }
    onExited: {
        mouseEnterd = false
        // An area hidden under the mouse leaves the cursor to whoever hid it.
        if (visible)
            cursorSwitcher.initCursorShape()
    }
    onCurrentCursorShapeChanged: {
        if (mouseEnterd)
            cursorSwitcher.switchCursorShape(currentCursorShape)
    }

    CursorSwitcher {
        id: cursorSwitcher
    }
}
