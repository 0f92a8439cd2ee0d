#pragma once

#include <QSortFilterProxyModel>

// The placed-objects list as the table shows it: filtered by object type, sorted by a role.
class LayoutedItemSortFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit LayoutedItemSortFilter(QObject *parent = nullptr);
    ~LayoutedItemSortFilter() override;
};
