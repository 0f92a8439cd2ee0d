#pragma once

#include "views/ViewModel.h"

#include "framework/SignalObserver.h"

#include <QString>

class LayoutableItemsListModel;

// One tab of the available-objects list: the catalogue items of one kind (cameras, or
// people, cars and solids), rebuilt whenever the catalogue changes. The tab's type is set
// once, before the catalogue is filled.
class LayoutableItemsVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(LayoutableItemsListModel *layoutableItemsListTab READ layoutableItemsListTab NOTIFY
                   layoutableItemsListTabChanged)
    Q_PROPERTY(QString cameralistVersion READ cameralistVersion CONSTANT)

public:
    enum TabType { TabNone = 0, TabCameras = 1, TabOthers = 3 };

    explicit LayoutableItemsVM(QObject *parent = nullptr);
    ~LayoutableItemsVM() override;

    LayoutableItemsListModel *layoutableItemsListTab() const { return m_list; }
    // Reads the camera catalogue afresh.
    QString cameralistVersion() const;
    int tabType() const { return m_tabType; }

    // "Camera" or "Others"; other texts change nothing. The list follows at the next change
    // of the catalogue.
    Q_INVOKABLE void setLayoutableTabType(const QString &layoutableTabType);

signals:
    void layoutableItemsListTabChanged();
    void layoutItemPropertyChanged();

protected:
    void onInitialized() override;

private:
    bool rebuild(ExtPrBaseObj *sender, const SignalDataShared &data);

    LayoutableItemsListModel *m_list; // owned as child
    int m_tabType = TabNone;
};
