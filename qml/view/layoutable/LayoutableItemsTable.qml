import QtQuick 2.4
import QtQuick.Controls 1.3
import "../../common/component"

// One tab's table of catalogue items: model name and type, single selection. Catalogue text
// is shown as plain text.
TableView {
    id: table

    property string firstTitle
    property string secondTitle

    function adjustWidth(changed, other) {
        var minimum = 24
        var maximum = width - 24 - 1
        if (maximum <= minimum)
            return
        var w = Math.max(minimum, Math.min(maximum, changed.width))
        if (changed.width !== w)
            changed.width = w
        var rest = width - w - 1
        if (other.width !== rest)
            other.width = rest
    }

    anchors.fill: parent
    anchors.topMargin: 5
    frameVisible: true
    headerVisible: true
    sortIndicatorVisible: true
    alternatingRowColors: true
    selectionMode: SelectionMode.SingleSelection
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    activeFocusOnTab: false
    style: styles.itemsTableViewStyle
    Keys.onTabPressed: keyNavigation_workaround.nextTab.forceActiveFocus()
    Keys.onBacktabPressed: keyNavigation_workaround.previousTab.forceActiveFocus()

    Connections {
        target: table.selection
        function onSelectionChanged() {
            if (table.selection.count < 1)
                return
            var row = -1
            table.selection.forEach(function (index) {
                if (row < 0)
                    row = index
            })
            var item = row >= 0 && table.model ? table.model.item(row) : null
            operationModeController.setAddingLayoutableMiIdAndChangeToAddMode(item ? item.miid : 0)
        }
    }

    headerDelegate: Rectangle {
        // The table sizes its header row by the implicit height.
        implicitHeight: constant.tableViewHeaderHeight
        color: "#565656"
        Rectangle {
            visible: styleData.column > 0
            x: 0
            y: 3
            width: 1
            height: parent.height - 6
            color: "#949494"
        }
        StaticText {
            x: 8
            width: parent.width - 8
            height: parent.height
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: styleData.value
        }
    }
    itemDelegate: Rectangle {
        color: styleData.selected ? "#64146A" : "#0a0a0a"
        border.width: 1
        border.color: styleData.selected ? "#B40CC0" : "#3d3d3d"
        StaticText {
            x: 8
            width: parent.width - 8
            height: parent.height
            textFormat: Text.PlainText
            elide: styleData.elideMode
            text: styleData.value !== undefined ? String(styleData.value) : ""
        }
    }
    rowDelegate: Rectangle {
        height: 29
        color: "#202020"
    }

    TableViewColumn {
        id: firstColumn

        role: "modelName"
        title: table.firstTitle
        movable: false
        width: table.width / 2
        onWidthChanged: table.adjustWidth(firstColumn, secondColumn)
    }
    TableViewColumn {
        id: secondColumn

        role: "modelType"
        title: table.secondTitle
        movable: false
        resizable: false
        width: table.width / 2 - 1
        onWidthChanged: table.adjustWidth(secondColumn, firstColumn)
    }
}
