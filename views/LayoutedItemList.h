#pragma once

#include "views/LayoutedItem.h"

#include <QAbstractListModel>
#include <QList>

// The rows of the placed-objects list in insertion order. Rows enter only through
// insertRows, which takes exactly the rows prepared with setPendingItems; a refused insert
// or removal returns false and changes nothing. The texts are plain strings: the view
// shows them as they are, never as markup.
class LayoutedItemList : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        Object3dNameRole = Qt::UserRole + 1,
        ModelNameRole = Qt::UserRole + 2,
        LayoutedTypeRole = Qt::UserRole + 3,
    };
    Q_ENUM(Role)

    explicit LayoutedItemList(QObject *parent = nullptr);
    ~LayoutedItemList() override;

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // True for the three roles on a valid row, also when the text stays; dataChanged only
    // when it changed.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;
    QHash<int, QByteArray> roleNames() const override;

    // The first row of the object, -1 when it has none.
    int rowOfMiId(miid_t miid) const;
    // The first row of each object, in the order given, -1 for one without a row; one pass
    // over the rows for any number of ids.
    QList<int> rowsOfMiIds(const QList<miid_t> &miids) const;
    // Removes the rows of the objects, each run of neighbouring rows in one removal.
    void removeRowsOfMiIds(const QList<miid_t> &miids);
    // The role with that name, -1 when none has it.
    int roleOfName(const QByteArray &name) const;

    const QList<LayoutedItem> &items() const { return m_items; }
    void setPendingItems(const QList<LayoutedItem> &items) { m_pendingItems = items; }
    const QList<LayoutedItem> &pendingItems() const { return m_pendingItems; }

private:
    QList<LayoutedItem> m_items;
    QList<LayoutedItem> m_pendingItems;
};
