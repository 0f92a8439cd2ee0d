import QtQuick 2.4
import QtQuick.Layouts 1.1
import QtQuick.Controls 1.3
import Arvok 1.0
import "../common/component"

// The scale-setting screen: the document seen from above, a line the user drags over a known
// distance of the floor plan, and the real length of that line. OK sets the drawing scale
// from them; Cancel and Escape leave everything as it was.
Rectangle {
    id: scaleSettingViewItem

    property vector3d lookAt: Qt.vector3d(0, 0, 0)
    property vector3d lookAtRotation: Qt.vector3d(0, 0, 0)
    property double distanceEyeFromCenter: 10.0
    readonly property bool scaleApplicable: parseFloat(scaleField.number) > 0
                                            && (mouseScaleLineVM.startPos.x !== mouseScaleLineVM.endPos.x
                                                || mouseScaleLineVM.startPos.y !== mouseScaleLineVM.endPos.y)
                                            && !scaleField.isTextIncomplete

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        nonOperatedScene3dViewTrunk.initializeBy(o3dMasterTrunk)
        scaleSettingViewZoomCalculatorVM.initializeBy(o3dMasterTrunk)
    }
    function initScalePosision() {
        mouseScaleLineVM.initPos()
        scaleField.number = "0"
        scaleField.forceActiveFocus()
        scaleField.selectAll()
    }
    function resetScaleSettingViewCameraSetting() {
        resetZoom()
        resetLookAt()
        resetLookAtRotation()
        mouseScaleLineVM.scaleSettingViewChanged()
    }
    function resetZoom() {
        var d = scaleSettingViewZoomCalculatorVM.zoomReset(scene3dVM.width, scene3dVM.height,
                                                           mouseSlideAndRotateVM.angleDegrees)
        if (d > 0) {
            distanceEyeFromCenter = d
            mouseScaleLineVM.scaleSettingViewChanged()
        }
    }
    function resetLookAt() {
        lookAt = Qt.vector3d(0, 0, 0)
    }
    function resetLookAtRotation() {
        if (mouseSlideAndRotateVM.distanceEyeFromCenter < 0)
            mouseSlideAndRotateVM.distanceEyeFromCenter = distanceEyeFromCenter
        mouseSlideAndRotateVM.lookAtRotation = lookAtRotation
        mouseSlideAndRotateVM.setViewMode(false)
    }
    function operationModeChange(mode) {
        if (mode === "scale") {
            objScaleButton.checked = true
            objHandButton.checked = false
            mouseSlideAndRotateVM.leftSlideEnabled = false
            mouseScaleLineVM.setScaleTracerMode(ScaleTracerMode.ScaleMode)
        } else if (mode === "slide") {
            objScaleButton.checked = false
            objHandButton.checked = true
            mouseSlideAndRotateVM.leftSlideEnabled = true
            mouseScaleLineVM.setScaleTracerMode(ScaleTracerMode.SlideMode)
        }
    }
    function toolIconImageSourceForToggle(button) {
        if (button.pressed)
            return "qrc:/images/btnicon_c.png"
        if (button.checked)
            return "qrc:/images/btnicon_s.png"
        if (button.hovered)
            return "qrc:/images/btnicon_o.png"
        return "qrc:/images/btnicon_n.png"
    }
    function toolIconImageSource(button) {
        if (!button.enabled)
            return "qrc:/images/btnicon_d.png"
        if (button.pressed)
            return "qrc:/images/btnicon_c.png"
        if (button.hovered)
            return "qrc:/images/btnicon_o.png"
        return "qrc:/images/btnicon_n.png"
    }
    function setZoomPercent(value) {
        zoomText.forceActiveFocus()
        zoomText.number = String(Math.max(zoomText.min, Math.min(zoomText.max, value)))
        // The field reports only what is typed; a value set here is applied here.
        percentZoom(zoomPersent())
    }
    function zoomPersent() {
        return parseInt(zoomText.number)
    }
    function zoomTextFocusFalse() {
        zoomText.focus = false
    }
    function percentZoom(percent) {
        var d = scaleSettingViewZoomCalculatorVM.zoomPercent(scene3dVM.width, scene3dVM.height,
                                                             mouseSlideAndRotateVM.angleDegrees,
                                                             percent)
        if (d > 0) {
            distanceEyeFromCenter = d
            mouseScaleLineVM.scaleSettingViewChanged()
        }
    }
    function keepPercentWhileChangingScene3dSize() {
        percentZoom(parseInt(zoomText.number))
    }
    function closeViewProc() {
        if (scene3dvMouse.mouseEnterd)
            cursorSwitcher.initCursorShape()
        appWindow.showMainView()
    }
    function applyScale() {
        if (!scaleApplicable)
            return
        // The new scale cannot be undone, and the earlier steps no longer fit it; an edit
        // still open is closed too, so that the rescaling goes into no record.
        historyDeleter.forcedClearAllRecord()
        mouseScaleLineVM.updateWorldCoordinate(parseFloat(scaleField.number))
        closeViewProc()
    }
    function mouseCursor() {
        if (mouseSlideAndRotateVM.operation === Scene3dMouseSlideAndRotateVM.OpTypSlide)
            return ArvokCursorShape.HandClose
        return objScaleButton.checked ? ArvokCursorShape.ScaleSetting : ArvokCursorShape.HandOpen
    }

    objectName: "scaleSettingView"
    color: constant.baseColor
    clip: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape) {
            closeViewProc()
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            applyScale()
            event.accepted = true
        }
    }
    onVisibleChanged: {
        // A hover highlight left from the last time goes with the button's visibility.
        scaleSettingViewCancelButton.visible = visible
        if (visible) {
            scaleField.forceActiveFocus()
            scaleField.selectAll()
            return
        }
        scaleField.normalizeIncompleteTextOnFocusOutEnabled = true
        scaleField.focus = false
        scaleField.normalizeIncompleteTextOnFocusOutEnabled = false
    }

    Rectangle {
        id: scaleSettingViewBase

        anchors.fill: parent
        anchors.margins: 4
        color: constant.backgroundColor

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Rectangle {
                id: toolBarTop

                Layout.fillWidth: true
                Layout.preferredHeight: 32
                color: constant.backgroundColor

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: constant.space

                    Button {
                        id: objScaleButton

                        objectName: "scaleModeButton"
                        checkable: true
                        checked: true
                        activeFocusOnTab: false
                        style: styles.iconButtonSize
                        tooltip: qsTr("This switches to the scale setting mode for the layout information view area.")
                        onClicked: operationModeChange("scale")

                        Image { source: toolIconImageSourceForToggle(objScaleButton) }
                        Image { source: "qrc:/images/scale_n.png" }
                    }
                    Button {
                        id: objHandButton

                        objectName: "scaleHandButton"
                        checkable: true
                        checked: true
                        activeFocusOnTab: false
                        style: styles.iconButtonSize
                        tooltip: qsTr("This switches to the relocation mode for the layout information view area.") + " (Ctrl+Right-click & drag)"
                        onClicked: operationModeChange("slide")

                        Image { source: toolIconImageSourceForToggle(objHandButton) }
                        Image { source: "qrc:/images/hand_n.png" }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: constant.space

                    LongPressButton {
                        id: zoomOutButton

                        objectName: "scaleZoomOutButton"
                        activeFocusOnTab: false
                        style: styles.iconButtonSize
                        tooltip: qsTr("Shrink")
                        enabled: zoomPersent() > zoomText.min
                        onPressAction: {
                            var n = zoomPersent()
                            setZoomPercent(n - ((n - 1) % 10 + 1))
                        }

                        Image { source: toolIconImageSource(zoomOutButton) }
                        Image {
                            source: zoomOutButton.enabled ? "qrc:/images/zoomout_n.png"
                                                          : "qrc:/images/zoomout_d.png"
                        }
                    }
                    LongPressButton {
                        id: zoomInButton

                        objectName: "scaleZoomInButton"
                        activeFocusOnTab: false
                        style: styles.iconButtonSize
                        tooltip: qsTr("Enlarge")
                        enabled: zoomPersent() < zoomText.max
                        onPressAction: {
                            var n = zoomPersent()
                            setZoomPercent(n + (10 - n % 10))
                        }

                        Image { source: toolIconImageSource(zoomInButton) }
                        Image {
                            source: zoomInButton.enabled ? "qrc:/images/zoomin_n.png"
                                                         : "qrc:/images/zoomin_d.png"
                        }
                    }
                    Row {
                        spacing: 0

                        NumberTextField {
                            id: zoomText

                            objectName: "scaleZoomText"
                            width: 39
                            height: constant.toolIconSize
                            decimals: 0
                            horizontalAlignment: TextInput.AlignHCenter
                            min: 50
                            max: 3600
                            escapeKeyEnabled: true
                            isSendUndoRedoKey: false
                            onNumberOrBindingObjectUpdate: {
                                number = newNumber
                                percentZoom(parseInt(zoomText.number))
                            }
                            Component.onCompleted: number = 100
                        }
                        Spacing { width: 4 }
                        StaticText {
                            height: constant.toolIconSize
                            width: 12
                            text: "%"
                        }
                        Spacing { width: 4 }
                    }
                    Button {
                        id: zoomResetButton

                        objectName: "scaleZoomResetButton"
                        activeFocusOnTab: false
                        style: styles.iconButtonSize
                        tooltip: qsTr("Here you can enlarge or shrink the layout information according to the size of the layout information view area.")
                        onClicked: {
                            zoomTextFocusFalse()
                            setZoomPercent(100)
                            resetScaleSettingViewCameraSetting()
                        }

                        Image { source: toolIconImageSource(zoomResetButton) }
                        Image { source: "qrc:/images/zoomfit_n.png" }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: "#000000"
            }
            Rectangle {
                id: scaleSettingView

                objectName: "scaleSettingViewArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: "#000000"
                onWidthChanged: {
                    mouseSlideAndRotateVM.setViewDevicePixel(width, height)
                    mouseScaleLineVM.scaleSettingViewChanged()
                }
                onHeightChanged: {
                    mouseSlideAndRotateVM.setViewDevicePixel(width, height)
                    mouseScaleLineVM.scaleSettingViewChanged()
                }

                Scene3dMouseArea {
                    id: scene3dvMouse

                    objectName: "scaleScene3dvMouse"
                    anchors.fill: parent
                    mouseTracer: mouseTracer
                    currentCursorShape: mouseCursor()
                    onWheel: {
                        zoomTextFocusFalse()
                        var z = zoomPersent()
                        if (wheel.angleDelta.y > 0)
                            setZoomPercent(Math.ceil((z * 1.05) / 10) * 10)
                        else
                            setZoomPercent(Math.floor((z * 0.95) / 10) * 10)
                    }
                }
                NonOperatedScene3dViewTrunk {
                    id: nonOperatedScene3dViewTrunk

                    objectName: "scaleSettingViewTrunk"
                    onInitialized: {
                        mouseSlideAndRotateVM.initializeBy(nonOperatedScene3dViewTrunk)
                        mouseSlideAndRotateVM.setViewMode(false)
                        scene3dVM.initializeBy(nonOperatedScene3dViewTrunk)
                        mouseScaleLineVM.initializeBy(nonOperatedScene3dViewTrunk)
                    }
                }
                Scene3dMouseTracer {
                    id: mouseTracer
                }
                Scene3dMouseSlideAndRotateVM {
                    id: mouseSlideAndRotateVM

                    objectName: "scaleSlideAndRotateVM"
                    lookAtCenter: scaleSettingViewItem.lookAt
                    lookAtRotation: scaleSettingViewItem.lookAtRotation
                    distanceEyeFromCenter: scaleSettingViewItem.distanceEyeFromCenter
                    mouseTracer: mouseTracer
                    leftSlideEnabled: false
                    leftRotateEnabled: false
                    rightRotateEnabled: false
                    onLookAtCenterChanged: {
                        scaleSettingViewItem.lookAt = lookAtCenter
                        mouseScaleLineVM.scaleSettingViewChanged()
                    }
                }
                Scene3dVM {
                    id: scene3dVM

                    objectName: "scaleScene3dVM"
                    anchors.fill: parent
                    insensitiveView: true
                    isFlatFieldOfView: true
                    onWidthChanged: keepPercentWhileChangingScene3dSize()
                    onHeightChanged: keepPercentWhileChangingScene3dSize()
                }
                Scene3dMouseScaleLineVM {
                    id: mouseScaleLineVM

                    objectName: "mouseScaleLineVM"
                    mouseTracer: mouseTracer
                    onScaleLineChanged: scaleLine.requestPaint()
                }
                Canvas {
                    id: scaleLine

                    property point posStart: mouseScaleLineVM.startPos
                    property point posEnd: mouseScaleLineVM.endPos

                    objectName: "scaleLine"
                    anchors.fill: parent
                    visible: true
                    onPosStartChanged: requestPaint()
                    onPosEndChanged: requestPaint()
                    onPaint: {
                        var ctx = getContext("2d")
                        ctx.clearRect(0, 0, width, height)
                        if (posStart.x === posEnd.x && posStart.y === posEnd.y)
                            return
                        var passes = [[5, "#ffffff"], [3, "blue"]]
                        for (var p = 0; p < passes.length; ++p) {
                            ctx.lineWidth = passes[p][0]
                            ctx.strokeStyle = passes[p][1]
                            ctx.beginPath()
                            ctx.moveTo(posStart.x, posStart.y)
                            ctx.lineTo(posEnd.x, posEnd.y)
                            ctx.stroke()
                        }
                    }
                }
                Rectangle {
                    id: toolBarBottom

                    objectName: "scaleToolBarBottom"
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    width: 465
                    height: 32
                    color: constant.backgroundColor

                    Rectangle {
                        anchors.bottom: parent.top
                        width: parent.width
                        height: 1
                        color: "#000000"
                    }
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: constant.space

                        StaticText {
                            height: constant.toolIconSize
                            text: qsTr("Scale")
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: " :"
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: "("
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: "0.01"
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: "-"
                        }
                        StaticText {
                            objectName: "scaleMaxText"
                            height: constant.toolIconSize
                            text: scaleField.max.toFixed(2)
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: ")"
                        }
                        StaticText {
                            height: constant.toolIconSize
                            text: " "
                        }
                        NumberTextField {
                            id: scaleField

                            objectName: "scaleField"
                            width: 72
                            height: constant.toolIconSize
                            decimals: 2
                            min: 0
                            max: 9999.99 * mouseScaleLineVM.convertCoefficientPerMeter
                            normalizeIncompleteTextOnFocusOutEnabled: false
                            escapeKeyEnabled: true
                            isSendUndoRedoKey: false
                            onNumberOrBindingObjectUpdate: number = newNumber
                            Component.onCompleted: number = 0
                        }
                        StaticText {
                            objectName: "scaleUnitText"
                            height: constant.toolIconSize
                            textFormat: Text.PlainText
                            text: mouseScaleLineVM.unitSystem
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        Button {
                            id: scaleSettingViewOKButton

                            objectName: "scaleSettingViewOKButton"
                            height: constant.buttonHeight
                            width: constant.buttonWidth
                            style: styles.buttonStyle
                            activeFocusOnPress: true
                            enabled: scaleApplicable
                            onClicked: applyScale()

                            StaticText {
                                anchors.centerIn: parent
                                text: qsTr("OK")
                                color: scaleSettingViewOKButton.enabled ? constant.textStandardColor
                                                                        : constant.textDisabledColor
                            }
                        }
                        Button {
                            id: scaleSettingViewCancelButton

                            objectName: "scaleSettingViewCancelButton"
                            height: constant.buttonHeight
                            width: constant.buttonWidth
                            style: styles.buttonStyle
                            activeFocusOnPress: true
                            onClicked: closeViewProc()
                            Keys.onReturnPressed: closeViewProc()
                            Keys.onEnterPressed: closeViewProc()

                            StaticText {
                                anchors.centerIn: parent
                                text: qsTr("Cancel")
                            }
                        }
                    }
                }
            }
        }
    }
    CursorSwitcher {
        id: cursorSwitcher
    }
    HistoryDeleter {
        id: historyDeleter
    }
    SceneViewZoomCalculatorVM {
        id: scaleSettingViewZoomCalculatorVM
    }
}
