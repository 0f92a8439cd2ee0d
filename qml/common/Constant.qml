import QtQuick 2.4

QtObject {
    readonly property string fontFamily: qsTr("Segoe UI")
    readonly property string fontSize: qsTr("9")
    readonly property color baseColor: "#202020"
    readonly property color backgroundColor: "#303030"
    readonly property color fillColor: "#0a0a0a"
    readonly property color borderColor: "#3d3d3d"
    readonly property color textStandardColor: "#ffffff"
    readonly property color textSelectionColor: "#64146a"
    readonly property color textDisabledColor: "#949494"
    readonly property color inputBorderColor: "#7a7a7a"
    readonly property color inputBorderFocusColor: "#9e0aa8"
    readonly property color inputFillColor: "#0a0a0a"
    readonly property int space: 4
    readonly property int margin: 8
    readonly property int controlHeight: 24
    readonly property int tableViewHeaderHeight: 24
    readonly property int propertyNameWidth: 108
    readonly property int propertyValueWidth: 97
    readonly property int propertyWidth: propertyNameWidth + propertyValueWidth
    readonly property int propertyValueWithUnitWidth: 72
    readonly property double unitWidth: 30
    readonly property int propertyWidthMin: 221
    readonly property int toolIconSize: 24
    readonly property int buttonHeight: 24
    readonly property int buttonWidth: 84
}
