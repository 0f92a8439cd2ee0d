import QtQuick 2.4

// A gap or a separator line: its user sets the width or the height.
Rectangle {
    width: 1
    height: 1
    color: constant.backgroundColor
}
