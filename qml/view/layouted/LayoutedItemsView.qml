import QtQuick 2.4
import QtQuick.Layouts 1.1
import QtQuick.Controls 1.3
import QtQuick.Controls.Styles 1.3
import Arvok 1.0
import "../../common/component"

// The table of placed cameras or placed objects; its selection and the scene's stay equal.
Rectangle {
    id: layoutedItemsViewItem

    readonly property color titleColor: "#565656"
    readonly property color separatorColor: "#949494"
    readonly property color unselectedColor: "#0A0A0A"
    readonly property color selectedColor: "#64146A"
    readonly property color selectedBorderColor: "#B40CC0"

    function initializeByO3dMasterTrunk(o3dMasterTrunk) {
        layoutedItemsVM.initializeBy(o3dMasterTrunk)
    }
    function endEditing() {
        listTitleRect.forceActiveFocus()
        itemsListTableView.forceActiveFocus()
    }
    function applyFilter(cameras) {
        endEditing()
        layoutedItemsVM.setFilterType(cameras ? LayoutedItemsVM.FilterTCamera
                                              : LayoutedItemsVM.FilterTOther)
        cameraButton.checked = cameras
        objectButton.checked = !cameras
    }

    objectName: "layoutedItemsView"
    color: constant.backgroundColor

    HistoryRecordRequest {
        id: historyRecordRequest
    }

    Component {
        id: filterButtonStyle

        ButtonStyle {
            background: Rectangle {
                implicitWidth: 20
                implicitHeight: 20
                color: control.pressed ? "#B40CC0" : control.checked ? "#64146A"
                                                   : control.hovered ? "#707070" : "#404040"
                border.color: "#949494"
            }
            label: StaticText {
                horizontalAlignment: Text.AlignHCenter
                text: control.text
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        Rectangle {
            id: listTitleRect

            Layout.fillWidth: true
            Layout.preferredHeight: constant.toolIconSize
            color: titleColor

            StaticText {
                objectName: "listTitle"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: cameraButton.checked ? qsTr("Placed Cameras List")
                                           : qsTr("Placed Objects List")
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                spacing: constant.space

                Button {
                    id: cameraButton

                    objectName: "cameraFilterButton"
                    text: "C"
                    checkable: true
                    checked: true
                    activeFocusOnTab: false
                    tooltip: qsTr("This displays the placed cameras list.")
                    style: filterButtonStyle
                    onClicked: layoutedItemsViewItem.applyFilter(true)
                }
                Button {
                    id: objectButton

                    objectName: "objectFilterButton"
                    text: "O"
                    checkable: true
                    checked: false
                    activeFocusOnTab: false
                    tooltip: qsTr("This displays the placed objects list.")
                    style: filterButtonStyle
                    onClicked: layoutedItemsViewItem.applyFilter(false)
                }
            }
        }

        TableView {
            id: itemsListTableView

            property bool selectionSync: true
            property int sortMode: 0
            property string sortRole: ""

            function sendSort() {
                var order = sortMode === 0 ? -1 : sortMode === 1 ? 0 : 1
                positionViewAtRow(0, ListView.Beginning)
                layoutedItemsVM.layoutedItemsListSort(sortRole, order)
            }
            function sortByHeader() {
                layoutedItemsViewItem.endEditing()
                var newRole = getColumn(sortIndicatorColumn).role
                if (newRole === sortRole) {
                    sortMode = (sortMode + 1) % 3
                    sortIndicatorVisible = sortMode !== 0
                } else {
                    sortIndicatorVisible = true
                    sortMode = 1
                    sortRole = newRole
                }
                sendSort()
            }
            function adjustWidth() {
                var nameMin = 34
                var nameMax = width - 47 - 1
                if (nameMin >= nameMax)
                    return
                nameColumn.width = Math.max(nameMin, Math.min(nameColumn.width, nameMax))
                modelColumn.width = width - nameColumn.width - 1
            }
            function stepSelection(step) {
                var row = currentRow + step
                if (row < 0 || row >= rowCount || selection.count !== 1)
                    return
                currentRow = row
                selection.clear()
                selection.select(row)
                clicked(row)
            }

            objectName: "itemsListTableView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: layoutedItemsVM.layoutedItemSortFilter
            frameVisible: true
            headerVisible: true
            sortIndicatorVisible: false
            alternatingRowColors: true
            selectionMode: SelectionMode.ExtendedSelection
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
            verticalScrollBarPolicy: Qt.ScrollBarAsNeeded
            style: styles.itemsTableViewStyle
            activeFocusOnTab: false
            __verticalScrollBar.anchors.topMargin: constant.tableViewHeaderHeight
            KeyNavigation.tab: typeof keyNavigation_workaround !== "undefined"
                               ? keyNavigation_workaround.nextTab : null
            KeyNavigation.backtab: typeof keyNavigation_workaround !== "undefined"
                                   ? keyNavigation_workaround.previousTab : null

            LayoutedItemsVM {
                id: layoutedItemsVM

                objectName: "layoutedItemsVM"
                // Rows the table has not counted yet come again with its new row count.
                onUpdateGuiDisplaySelection: {
                    var table = itemsListTableView
                    var rows = selectionList.filter(function (row) {
                        return row < table.rowCount
                    })
                    var shown = rows.length === table.selection.count
                    for (var i = 0; shown && i < rows.length; ++i)
                        shown = table.selection.contains(rows[i])
                    table.selectionSync = false
                    if (!shown) {
                        table.selection.clear()
                        for (i = 0; i < rows.length; ++i)
                            table.selection.select(rows[i])
                    }
                    if (rows.length === 1 && selectionList.length === 1) {
                        table.positionViewAtRow(rows[0], ListView.Visible)
                        table.currentRow = rows[0]
                    }
                    table.selectionSync = true
                }
            }
            Connections {
                target: itemsListTableView.selection
                function onSelectionChanged() {
                    var table = itemsListTableView
                    if (table.selectionSync) {
                        layoutedItemsVM.startUpdateGuiSelectionList()
                        table.selection.forEach(function (row) {
                            layoutedItemsVM.setGuiSelection(row)
                        })
                        layoutedItemsVM.endUpdateGuiSelectionList()
                    }
                    if (table.selection.count > 0)
                        operationModeController.operationMode = OperationModeController.OperateItems
                }
            }

            onModelChanged: selection.clear()
            // The selection holds row numbers: rows that come or go shift them.
            onRowCountChanged: layoutedItemsVM.resendGuiSelection()
            onWidthChanged: {
                if (width >= constant.propertyWidthMin)
                    adjustWidth()
            }
            onSortIndicatorColumnChanged: sortByHeader()
            onSortIndicatorOrderChanged: sortByHeader()
            Component.onCompleted: {
                sortMode = 0
                layoutedItemsVM.layoutedItemsListSort(getColumn(sortIndicatorColumn).role, -1)
                sortRole = getColumn(sortIndicatorColumn).role
            }
            Keys.onDownPressed: stepSelection(1)
            Keys.onUpPressed: stepSelection(-1)

            TableViewColumn {
                id: nameColumn

                role: "object3dName"
                title: cameraButton.checked ? qsTr("Camera Name") : qsTr("Name")
                movable: false
                width: constant.propertyWidthMin / 2 - 6
                onWidthChanged: itemsListTableView.adjustWidth()
            }
            TableViewColumn {
                id: modelColumn

                role: "modelName"
                title: cameraButton.checked ? qsTr("Model") : qsTr("Model(Object)")
                movable: false
                resizable: false
            }

            headerDelegate: Rectangle {
                height: constant.tableViewHeaderHeight
                color: layoutedItemsViewItem.titleColor

                Rectangle {
                    visible: styleData.column !== 0
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    width: 1
                    color: layoutedItemsViewItem.separatorColor
                }
                StaticText {
                    anchors.fill: parent
                    anchors.leftMargin: 9
                    anchors.rightMargin: styleData.column === 1 ? 27 : 12
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: styleData.value
                }
                StaticText {
                    width: 9
                    height: 7
                    anchors.right: parent.right
                    anchors.rightMargin: styleData.column === 1 ? 20 : 3
                    anchors.verticalCenter: parent.verticalCenter
                    visible: itemsListTableView.sortIndicatorVisible
                             && itemsListTableView.getColumn(styleData.column) !== null
                             && itemsListTableView.getColumn(styleData.column).role
                                === itemsListTableView.sortRole
                    font.pointSize: 6
                    text: itemsListTableView.sortMode === 2 ? "\u25BC" : "\u25B2"
                }
            }
            rowDelegate: Rectangle {
                height: 21
                color: layoutedItemsViewItem.unselectedColor
            }
            itemDelegate: Rectangle {
                id: cell

                property bool editMode: false
                readonly property int selectedCount: itemsListTableView.selection.count
                readonly property bool onlySelected: styleData.selected && selectedCount === 1
                readonly property color lineColor: styleData.selected
                                                   ? layoutedItemsViewItem.selectedBorderColor
                                                   : layoutedItemsViewItem.unselectedColor

                function commit() {
                    if (!editMode)
                        return
                    historyRecordRequest.start()
                    layoutedItemsVM.updateName(styleData.row, nameField.text)
                    historyRecordRequest.end()
                    editMode = false
                }

                color: styleData.selected ? layoutedItemsViewItem.selectedColor
                                          : layoutedItemsViewItem.unselectedColor

                Rectangle { anchors.top: parent.top; anchors.left: parent.left; anchors.right: parent.right; height: 1; color: cell.lineColor }
                Rectangle { anchors.bottom: parent.bottom; anchors.left: parent.left; anchors.right: parent.right; height: 1; color: cell.lineColor }
                Rectangle { visible: styleData.column === 0; anchors.top: parent.top; anchors.bottom: parent.bottom; anchors.left: parent.left; anchors.leftMargin: 1; width: 1; color: cell.lineColor }
                Rectangle { visible: styleData.column === 1; anchors.top: parent.top; anchors.bottom: parent.bottom; anchors.right: parent.right; anchors.rightMargin: 1; width: 1; color: cell.lineColor }

                StaticText {
                    id: cellText

                    anchors.fill: parent
                    anchors.margins: 4
                    visible: !cell.editMode
                    elide: styleData.elideMode
                    textFormat: Text.PlainText
                    text: styleData.value !== undefined ? styleData.value : ""
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.onlySelected
                    propagateComposedEvents: true
                    onClicked: {
                        if (styleData.column === 1)
                            cellText.forceActiveFocus()
                        mouse.accepted = false
                    }
                    onDoubleClicked: {
                        if (styleData.column !== 0)
                            return
                        cell.editMode = true
                        nameField.forceActiveFocus()
                        nameField.selectAll()
                    }
                }
                KeysTextField {
                    id: nameField

                    anchors.fill: parent
                    visible: cell.editMode
                    text: styleData.value !== undefined ? styleData.value : ""
                    style: styles.editableTextFieldStyle
                    maximumLength: 40
                    escapeKeyEnabled: true
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            cell.commit()
                    }
                    Keys.onPressed: {
                        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Return
                                || event.key === Qt.Key_Enter) {
                            event.accepted = true
                            cellText.forceActiveFocus()
                        }
                    }
                }
            }
        }
    }
}
