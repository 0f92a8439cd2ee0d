import QtQuick 2.4

Text {
    renderType: Text.NativeRendering
    font.family: constant.fontFamily
    font.pointSize: constant.fontSize
    color: constant.textStandardColor
    verticalAlignment: Text.AlignVCenter
}
