import QtQuick 2.4

// The scale-setting screen; for now its frame only.
Rectangle {
    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
    }
    function initScalePosision() {
    }
    function operationModeChange(mode) {
    }
    function closeViewProc() {
        appWindow.showMainView()
    }
    function resetScaleSettingViewCameraSetting() {
    }
    function setZoomPercent(percent) {
    }

    objectName: "scaleSettingView"
    color: constant.baseColor
}
