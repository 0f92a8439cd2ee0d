import QtQuick 2.4

// The line between groups of tool-bar icons.
Row {
    spacing: 0

    Item {
        width: constant.space
        height: constant.toolIconSize
    }
    Rectangle {
        width: 1
        height: constant.toolIconSize
        color: "#949494"
    }
    Item {
        width: constant.space
        height: constant.toolIconSize
    }
}
