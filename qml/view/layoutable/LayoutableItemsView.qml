import QtQuick 2.4
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import Arvok 1.0
import "../../common/component"

// The tabs "Camera" and "Others" of the available-objects panel, each a table of catalogue
// items; picking a row switches to adding that item.
TabView {
    id: tabView

    property var cameraModel: null
    property var othersModel: null
    property int lastIndex: 0

    function clearSelections() {
        for (var i = 0; i < count; ++i) {
            var tab = getTab(i)
            if (tab && tab.item)
                tab.item.selection.clear()
        }
    }

    objectName: "layoutableItemsView"
    frameVisible: true
    onCurrentIndexChanged: {
        var left = getTab(lastIndex)
        if (left && left.item)
            left.item.selection.clear()
        lastIndex = currentIndex
        operationModeController.operationMode = OperationModeController.OperateItems
    }

    style: TabViewStyle {
        frameOverlap: 2
        tabOverlap: -4
        tabsMovable: false
        frame: Rectangle {
            color: constant.backgroundColor
            border.color: "#949494"
        }
        tab: Rectangle {
            implicitWidth: 90
            implicitHeight: styleData.selected ? 24 : 22
            color: "#303030"
            Rectangle {
                width: parent.width
                height: 1
                color: styleData.selected ? "#949494" : "#484848"
            }
            Rectangle {
                width: 1
                height: parent.height
                color: styleData.selected ? "#949494" : "#484848"
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: styleData.selected ? "#949494" : "#484848"
            }
            StaticText {
                anchors.centerIn: parent
                text: styleData.title
            }
        }
    }

    Tab {
        objectName: "cameraTab"
        title: qsTr("Camera")

        LayoutableItemsTable {
            objectName: "cameraTable"
            model: tabView.cameraModel
            firstTitle: qsTr("Camera Model")
            secondTitle: qsTr("Camera Type")
        }
    }
    Tab {
        objectName: "othersTab"
        title: qsTr("Others")

        LayoutableItemsTable {
            objectName: "othersTable"
            model: tabView.othersModel
            firstTitle: qsTr("Model")
            secondTitle: qsTr("Type")
        }
    }
}
