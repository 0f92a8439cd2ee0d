#pragma once

#include "views/ViewModelBase.h"

#include <QObject>

// Base of the view models that are plain QML objects.
class ViewModel : public QObject, public ViewModelBase
{
    Q_OBJECT
    Q_INTERFACES(ViewModelBase)

public:
    explicit ViewModel(QObject *parent = nullptr);
    ~ViewModel() override;

    Q_INVOKABLE void initializeBy(Trunk *childTrunk);
};
