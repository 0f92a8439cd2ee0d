#pragma once

#include <QAbstractListModel>
#include <QList>

class LayoutableItem;

// The rows of one tab of the available-objects list, for its table: each row is a
// LayoutableItem, owned by the model, with the roles "miid", "modelName", "modelType" and
// "design".
class LayoutableItemsListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { MiIdRole = Qt::UserRole + 1, ModelNameRole, ModelTypeRole, DesignRole };

    explicit LayoutableItemsListModel(QObject *parent = nullptr);
    ~LayoutableItemsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_items.size(); }
    // Null outside the rows.
    Q_INVOKABLE LayoutableItem *item(int row) const;

    // Takes the new rows over and hands back the previous ones, which the caller deletes once
    // every user has moved to the new rows.
    QList<LayoutableItem *> replaceItems(const QList<LayoutableItem *> &items);

signals:
    void countChanged();

private:
    QList<LayoutableItem *> m_items;
};
