#pragma once

#include "views/ViewModelBase.h"

#include <QQuickItem>

// Base of the view models that are QML items.
class ViewModelItem : public QQuickItem, public ViewModelBase
{
    Q_OBJECT
    Q_INTERFACES(ViewModelBase)

public:
    explicit ViewModelItem(QQuickItem *parent = nullptr);
    ~ViewModelItem() override;

    Q_INVOKABLE void initializeBy(Trunk *childTrunk);
};
