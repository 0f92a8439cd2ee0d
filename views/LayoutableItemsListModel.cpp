/*
 * Serves a list of owned row objects to a view. replaceItems swaps the whole content inside one
 * model reset and returns the old rows, while data and item read the current list by row number.
 * The old rows must outlive the swap, since a view may hold pointers from item until it has
 * switched.
 */
#include "views/LayoutableItemsListModel.h"

#include "views/LayoutableItem.h"

LayoutableItemsListModel::LayoutableItemsListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

LayoutableItemsListModel::~LayoutableItemsListModel() = default;

int LayoutableItemsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant LayoutableItemsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex has already turned away rows outside the list, which at() does not accept.
    const LayoutableItem *row = m_items.at(index.row());
    switch (role) {
    case MiIdRole:
        return row->miid();
    case Qt::DisplayRole:
    case ModelNameRole:
        return row->modelName();
    case ModelTypeRole:
        return row->modelType();
    case DesignRole:
        return row->design();
    default:
        return {};
    }
}

QHash<int, QByteArray> LayoutableItemsListModel::roleNames() const
{
    return {{MiIdRole, "miid"},
            {ModelNameRole, "modelName"},
            {ModelTypeRole, "modelType"},
            {DesignRole, "design"}};
}

LayoutableItem *LayoutableItemsListModel::item(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

QList<LayoutableItem *> LayoutableItemsListModel::replaceItems(const QList<LayoutableItem *> &items)
{
    // Size before the swap: replacing three rows by three others resets the model but emits no
    // countChanged.
    const int before = m_items.size();
    beginResetModel();
    QList<LayoutableItem *> previous = m_items;
    m_items = items;
    for (LayoutableItem *row : qAsConst(m_items))
        row->setParent(this);
    endResetModel();
    if (m_items.size() != before)
        emit countChanged();
    return previous;
}
