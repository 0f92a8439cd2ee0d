import QtQuick 2.4
import QtQuick.Layouts 1.1
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import QtQuick.Dialogs 1.2
import Arvok 1.0
import "common"
import "common/style"
import "view"
import "menu"
import "dialog"

ApplicationWindow {
    id: appWindow

    function showScaleSettingView() {
        scaleSettingView.initScalePosision()
        scaleSettingView.operationModeChange("scale")
        mainView.visible = false
        scaleSettingView.visible = true
        scaleSettingMenuDisable()
    }
    function showMainView() {
        mainView.visible = true
        scaleSettingView.visible = false
        scaleSettingMenuEnable()
        mainView.forcusZoomText()
    }
    function scaleSettingMenuEnable() {
        scaleSettingMenu.enabled = true
    }
    function scaleSettingMenuDisable() {
        scaleSettingMenu.enabled = false
    }
    function quitApplication() {
        o3dDeleteVM.deleteAllObjectsAndSpecs()
        // The history would otherwise keep the deleted objects alive.
        historyDeleter.forcedClearAllRecord()
        Qt.quit()
    }
    function cameraView() {
        return mainView.layoutedItemPropertyBaseView.currentCameraProperty.cameraView
    }

    objectName: "appWindow"
    width: 1008
    height: 690
    minimumWidth: 1008
    minimumHeight: 690
    title: menuBarFileOpVM.title
    onClosing: {
        if (scaleSettingView.visible) {
            close.accepted = false
            scaleSettingView.closeViewProc()
            return
        }
        if (!menuBarFileOpVM.beforeActionQuit()) {
            close.accepted = false
            return
        }
        quitApplication()
    }

    menuBar: MenuBar {
        style: MainMenuBarStyle {}

        Menu {
            objectName: "fileMenu"
            title: qsTr("&File")
            visible: !scaleSettingView.visible
            enabled: !scaleSettingView.visible

            MenuItem {
                objectName: "newMenu"
                text: qsTr("&New")
                shortcut: StandardKey.New
                onTriggered: menuBarFileOpVM.actionNew()
            }
            MenuItem {
                objectName: "openMenu"
                text: qsTr("&Open") + "..."
                shortcut: StandardKey.Open
                onTriggered: menuBarFileOpVM.actionLoad()
            }
            MenuItem {
                objectName: "saveMenu"
                text: qsTr("&Save")
                shortcut: StandardKey.Save
                onTriggered: menuBarFileOpVM.actionSave()
            }
            MenuItem {
                objectName: "saveAsMenu"
                text: qsTr("Save &As") + "..."
                shortcut: "Ctrl+Shift+S"
                onTriggered: menuBarFileOpVM.actionSaveAs()
            }
            MenuSeparator {}
            MenuItem {
                objectName: "loadPlanMenu"
                text: qsTr("&Load Plan") + "..."
                shortcut: "Ctrl+L"
                onTriggered: menuBarFileOpVM.actionLoadPlan()
            }
            MenuSeparator {}
            MenuItem {
                objectName: "quitMenu"
                text: qsTr("&Quit")
                shortcut: "Ctrl+Q"
                onTriggered: {
                    if (menuBarFileOpVM.beforeActionQuit())
                        appWindow.quitApplication()
                }
            }
        }
        Menu {
            objectName: "exportMenu"
            title: qsTr("E&xport")
            visible: !scaleSettingView.visible
            enabled: !scaleSettingView.visible

            MenuItem {
                objectName: "exportPdfMenu"
                text: qsTr("Export Layout to P&DF") + "..."
                shortcut: "Ctrl+E"
                onTriggered: menuBarFileOpVM.actionExportPdf(mainView.planViewTrunk())
            }
            MenuItem {
                objectName: "printMenu"
                text: qsTr("&Print Layout") + "..."
                shortcut: StandardKey.Print
                onTriggered: menuBarFileOpVM.actionPrint(mainView.planViewTrunk())
            }
            MenuSeparator {}
            MenuItem {
                objectName: "copyCameraViewMenu"
                text: qsTr("Copy Camera View to Clip&board")
                shortcut: "Ctrl+B"
                enabled: itemPropertyVM.displayingCameraView
                onTriggered: menuBarFileOpVM.actionExportCameraViewToClipboard(
                                 cameraView().nonOperatedScene3dViewTrunk,
                                 cameraView().cameraViewVM.viewCameraOriginCameraMiId)
            }
            MenuItem {
                objectName: "exportCameraViewMenu"
                text: qsTr("Export Camera View as PN&G") + "..."
                shortcut: "Ctrl+G"
                enabled: itemPropertyVM.displayingCameraView
                onTriggered: menuBarFileOpVM.actionExportCameraView(
                                 cameraView().nonOperatedScene3dViewTrunk,
                                 cameraView().cameraViewVM.viewCameraOriginCameraMiId)
            }
            MenuItem {
                objectName: "exportCameraViewsMenu"
                text: qsTr("Export All Camera V&iews as PNG") + "..."
                shortcut: "Ctrl+I"
                enabled: menuBarFileOpVM.isLayoutedCameraExceptFisheye
                onTriggered: menuBarFileOpVM.actionExportCameraViews(
                                 cameraView().nonOperatedScene3dViewTrunk)
            }
            MenuSeparator {}
            MenuItem {
                objectName: "exportCsvMenu"
                text: qsTr("Export Camera &CSV List") + "..."
                onTriggered: menuBarFileOpVM.actionExportCsv()
            }
        }
        Menu {
            objectName: "settingsMenu"
            title: qsTr("S&ettings")
            visible: !scaleSettingView.visible
            enabled: !scaleSettingView.visible

            MenuItem {
                id: scaleSettingMenu

                objectName: "scaleSettingMenu"
                text: qsTr("Scale Se&tting") + "..."
                shortcut: "Ctrl+T"
                enabled: false
                onTriggered: appWindow.showScaleSettingView()
            }
            MenuSeparator {}
            MenuItem {
                objectName: "objectPlacingSettingsMenu"
                text: qsTr("&Wall and Camera Layout Settings") + "..."
                shortcut: "Ctrl+W"
                onTriggered: objectPlacingSettingsDialog.show()
            }
            MenuItem {
                objectName: "cameraDisplaySettingsMenu"
                text: qsTr("Ca&mera View Settings") + "..."
                shortcut: "Ctrl+M"
                onTriggered: cameraDisplaySettingsDialog.show()
            }
            MenuItem {
                objectName: "layoutExportSettingsMenu"
                text: qsTr("Layout Ex&port Settings") + "..."
                shortcut: "Ctrl+Shift+P"
                onTriggered: layoutExportSettingsDialog.show()
            }
            MenuSeparator {}
            MenuItem {
                objectName: "environmentSettingsMenu"
                text: qsTr("Envi&ronment Settings") + "..."
                shortcut: "Ctrl+R"
                onTriggered: settingsDialog.show()
            }
        }
        Menu {
            objectName: "helpMenu"
            title: qsTr("&Help")
            visible: !scaleSettingView.visible
            enabled: !scaleSettingView.visible

            MenuItem {
                objectName: "aboutMenu"
                text: qsTr("&About Nordaxis")
                onTriggered: aboutDialog.show()
            }
        }
    }

    Constant {
        id: constant
    }
    Style {
        id: styles
    }
    LayoutedItemPropertyVM {
        id: itemPropertyVM
        objectName: "itemPropertyVM"
    }
    FloorMapVM {
        id: floorMapVM

        objectName: "floorMapVM"
        onFloorStateChanged: {
            if (floorState === 0) {
                scaleSettingMenuDisable()
                mainView.setMoveGuideVisible(true)
            } else {
                scaleSettingMenuEnable()
                mainView.setMoveGuideVisible(false)
            }
        }
    }
    MenuBarFileOpVM {
        id: menuBarFileOpVM

        objectName: "menuBarFileOpVM"
        onResetSceneViewCameraSetting: {
            scaleSettingView.resetScaleSettingViewCameraSetting()
            scaleSettingView.setZoomPercent(100)
            scaleSettingView.initScalePosision()
            // Last, so that the zoom field of the design screen ends with the focus.
            mainView.resetSceneViewCameraSetting()
            operationModeController.operationMode = OperationModeController.OperateItems
        }
    }
    ObjectPlacingSettingsVM {
        id: objectPlacingSettingsVM
        objectName: "objectPlacingSettingsVM"
    }
    LayoutExportSettingsVM {
        id: layoutExportSettingsVM
        objectName: "layoutExportSettingsVM"
    }
    CameraDisplaySettingsVM {
        id: cameraDisplaySettingsVM
        objectName: "cameraDisplaySettingsVM"
    }
    SettingsVM {
        id: settingsVM
        objectName: "settingsVM"
    }
    Connections {
        target: operationModeController
        function onOperationModeChanged() {
            mainView.operationModeChanged()
        }
        function onRightDragModeChanged() {
            mainView.rightDragModeChanged()
        }
    }
    MainView {
        id: mainView

        anchors.fill: parent
        focus: true
    }
    ScaleSettingView {
        id: scaleSettingView

        anchors.fill: parent
        visible: false
    }
    AboutDialog {
        id: aboutDialog
    }
    Object3dActionDeleteVM {
        id: o3dDeleteVM

        objectName: "o3dDeleteVM"
    }
    HistoryDeleter {
        id: historyDeleter
    }
    ObjectPlacingSettingsDialog {
        id: objectPlacingSettingsDialog
    }
    LayoutExportSettingsDialog {
        id: layoutExportSettingsDialog
    }
    CameraViewSettingsDialog {
        id: cameraDisplaySettingsDialog
    }
    SettingsDialog {
        id: settingsDialog
    }
    Trunks {
        function initialize() {
            mainView.initializeByO3dMasterTrunk(o3dMasterTrunk)
            scaleSettingView.initializeByO3dMasterTrunk(o3dMasterTrunk)
            o3dDeleteVM.initializeBy(o3dMasterTrunk)
            floorMapVM.initializeBy(o3dMasterTrunk)
            menuBarFileOpVM.initializeBy(o3dMasterTrunk)
            settingsVM.initializeBy(o3dMasterTrunk)
            objectPlacingSettingsVM.initializeBy(o3dMasterTrunk)
            layoutExportSettingsVM.initializeBy(o3dMasterTrunk)
            cameraDisplaySettingsVM.initializeBy(o3dMasterTrunk)
            // The document named on the command line opens once everything is bound.
            if (Qt.application.arguments.length > 1)
                menuBarFileOpVM.loadByFilename(Qt.application.arguments[1])
        }
    }
}
