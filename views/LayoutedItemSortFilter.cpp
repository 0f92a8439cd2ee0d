/*
 * Plain QSortFilterProxyModel behaviour; LayoutedItemsVM sets its source, filter and sort role.
 */
#include "views/LayoutedItemSortFilter.h"

LayoutedItemSortFilter::LayoutedItemSortFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{}

LayoutedItemSortFilter::~LayoutedItemSortFilter() = default;
