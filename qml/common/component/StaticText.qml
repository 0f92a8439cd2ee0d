import QtQuick 2.4

// Every label of the interface.
Text {
    renderType: Text.NativeRendering
    font.family: constant.fontFamily
    font.pointSize: Number(constant.fontSize)
    color: constant.textStandardColor
    verticalAlignment: Text.AlignVCenter
}
