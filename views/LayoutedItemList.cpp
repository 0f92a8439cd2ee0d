/*
 * Holds placed objects as model rows and finds them by id. An insert has two steps:
 * setPendingItems stores the new rows, then insertRows copies them into the list and empties the
 * store. Edits come in through setData, which leaves the comparison to LayoutedItem and signals
 * only a real difference. Removal by id first turns ids into row numbers with rowsOfMiIds and then
 * goes through removeRows, so views hear of it by the usual begin and end calls.
 */
#include "views/LayoutedItemList.h"

#include <algorithm>
#include <functional>

namespace {

const QHash<int, QByteArray> &sharedRoleNames()
{
    // Built on the first call and shared by roleNames and roleOfName, so both answer from the same
    // table.
    static const QHash<int, QByteArray> s_names{
        {LayoutedItemList::Object3dNameRole, "object3dName"},
        {LayoutedItemList::ModelNameRole, "modelName"},
        {LayoutedItemList::LayoutedTypeRole, "layoutedType"},
    };
    return s_names;
}

} // namespace

LayoutedItemList::LayoutedItemList(QObject *parent)
    : QAbstractListModel(parent)
{}

LayoutedItemList::~LayoutedItemList() = default;

QModelIndex LayoutedItemList::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

int LayoutedItemList::rowCount(const QModelIndex &parent) const
{
    // A list: rows have no children.
    return parent.isValid() ? 0 : m_items.size();
}

QVariant LayoutedItemList::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_items.size())
        return {};
    const LayoutedItem &item = m_items.at(row);
    switch (role) {
    case Object3dNameRole:
        return item.object3dName();
    case ModelNameRole:
        return item.modelName();
    case LayoutedTypeRole:
        return item.layoutedType();
    default:
        return {};
    }
}

bool LayoutedItemList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= m_items.size())
        return false;
    LayoutedItem &item = m_items[row];
    // A value that does not convert to a string gives an empty text, which then replaces the
    // stored one.
    const QString text = value.toString();
    bool changed = false;
    switch (role) {
    case Object3dNameRole:
        changed = item.setObject3dName(text);
        break;
    case ModelNameRole:
        changed = item.setModelName(text);
        break;
    case LayoutedTypeRole:
        changed = item.setLayoutedType(text);
        break;
    default:
        return false;
    }
    // The empty role list tells views that any role may have changed.
    if (changed)
        emit dataChanged(index, index, {});
    return true;
}

bool LayoutedItemList::insertRows(int row, int count, const QModelIndex &parent)
{
    // A row equal to the size appends: with 3 rows, row 3 and count 2 announce rows 3 to 4.
    if (parent.isValid() || count <= 0 || count != m_pendingItems.size() || row < 0
        || row > m_items.size())
        return false;
    beginInsertRows({}, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_items.insert(row + i, m_pendingItems.at(i));
    // Emptied, so the same prepared rows cannot go in twice.
    m_pendingItems.clear();
    endInsertRows();
    return true;
}

bool LayoutedItemList::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count - 1 >= m_items.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_items.erase(m_items.begin() + row, m_items.begin() + row + count);
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> LayoutedItemList::roleNames() const
{
    return sharedRoleNames();
}

int LayoutedItemList::rowOfMiId(miid_t miid) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).miid() == miid)
            return row;
    }
    return -1;
}

QList<int> LayoutedItemList::rowsOfMiIds(const QList<miid_t> &miids) const
{
    QHash<miid_t, int> rowOf;
    rowOf.reserve(m_items.size());
    // Walks backwards because insert replaces an earlier entry: for rows with ids 7, 9, 7 the
    // entry for 7 is first 2 and ends as 0, its first row.
    for (int row = m_items.size() - 1; row >= 0; --row)
        rowOf.insert(m_items.at(row).miid(), row);
    QList<int> rows;
    rows.reserve(miids.size());
    for (miid_t miid : miids)
        rows.append(rowOf.value(miid, -1));
    return rows;
}

void LayoutedItemList::removeRowsOfMiIds(const QList<miid_t> &miids)
{
    QList<int> rows = rowsOfMiIds(miids);
    // std::unique drops only neighbouring duplicates, so it depends on this sort; an id given
    // twice would otherwise name its row twice.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom up, so the rows still to remove keep their numbers.
    for (int i = 0; i < rows.size() && rows.at(i) >= 0;) {
        int first = rows.at(i);
        int count = 1;
        while (i + count < rows.size() && rows.at(i + count) == first - 1) {
            --first;
            ++count;
        }
        removeRows(first, count);
        i += count;
    }
}

int LayoutedItemList::roleOfName(const QByteArray &name) const
{
    return sharedRoleNames().key(name, -1);
}
