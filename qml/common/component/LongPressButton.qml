import QtQuick 2.4
import QtQuick.Controls 1.3

// A button that acts once when pressed and then repeats while it is held.
Button {
    id: longPressButton

    signal pressAction()

    onPressedChanged: {
        if (pressed) {
            pressAction()
            repeatDelay.start()
        } else {
            repeatDelay.stop()
            repeatTimer.stop()
        }
    }

    Timer {
        id: repeatDelay
        objectName: "repeatDelay"
        interval: 300
        repeat: false
        onTriggered: repeatTimer.start()
    }
    Timer {
        id: repeatTimer
        objectName: "repeatTimer"
        interval: 50
        repeat: true
        onTriggered: longPressButton.pressAction()
    }
}
