/*
 * Exposes the inherited binding step to QML for view models that are items.
 */
#include "views/ViewModelItem.h"

ViewModelItem::ViewModelItem(QQuickItem *parent)
    : QQuickItem(parent)
{}

ViewModelItem::~ViewModelItem() = default;

void ViewModelItem::initializeBy(Trunk *childTrunk)
{
    ViewModelBase::initializeBy(childTrunk);
}
