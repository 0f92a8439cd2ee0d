import QtQuick 2.4
import QtQuick.Controls 1.3

// A tool-bar button that stays enabled, so that its tooltip and its keyboard path keep
// working, while nowActive decides whether it acts. It acts on press.
Button {
    id: pseudoEnabledButton

    property bool nowActive: false
    property bool nowPressed: false
    property bool nowAction: false
    property string iconSource: ""
    property string backgroundSource: ""

    signal action()

    // The keyboard path: the pressed look for a moment, then the action once.
    function pushButton() {
        if (!nowActive)
            return
        nowPressed = true
        pushTimer.start()
    }

    activeFocusOnTab: false
    style: styles.iconButtonSize

    onPressedChanged: {
        nowPressed = pressed
        nowAction = pressed
    }
    onNowActionChanged: {
        if (nowAction && nowActive)
            action()
    }

    Timer {
        id: pushTimer

        interval: 50
        repeat: false
        onTriggered: {
            pseudoEnabledButton.nowAction = true
            pseudoEnabledButton.nowAction = false
            pseudoEnabledButton.nowPressed = false
        }
    }
    Image { source: pseudoEnabledButton.backgroundSource }
    Image { source: pseudoEnabledButton.iconSource }
}
