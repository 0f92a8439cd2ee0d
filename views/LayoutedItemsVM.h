#pragma once

#include "framework/ExtIfBase.h"
#include "framework/SignalObserver.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrState.h"
#include "views/LayoutedItemList.h"
#include "views/LayoutedItemSortFilter.h"
#include "views/ViewModel.h"

#include <QItemSelection>
#include <QItemSelectionModel>

#include <memory>

class ExtPrBaseObj;

// The placed-objects list: one row per member of the master bundle in insertion order,
// shown to the table through a proxy that filters by object type and sorts by a role. The
// rows' selection is kept equal to the scene's active set in both directions: a selection
// that comes from the table becomes the active set, and a change of the active set selects
// the rows and tells the table (updateGuiDisplaySelection), without echoing the table's own
// changes back to it. GUI thread only; bound once to the 3D master trunk.
class LayoutedItemsVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(LayoutedItemSortFilter *layoutedItemSortFilter READ layoutedItemSortFilter CONSTANT)

public:
    enum FilterType { FilterTCamera = 1, FilterTOther = 2 };
    Q_ENUM(FilterType)

    explicit LayoutedItemsVM(QObject *parent = nullptr);
    ~LayoutedItemsVM() override;

    LayoutedItemSortFilter *layoutedItemSortFilter() { return &m_sortFilter; }
    LayoutedItemList *layoutedItemList() { return &m_list; }
    QItemSelectionModel *selectionModel() const { return m_selectionModel.get(); }
    const QString &filterPattern() const { return m_filterPattern; }

    // The table hands over its selection in proxy rows: start, one call per row, end.
    Q_INVOKABLE void startUpdateGuiSelectionList();
    Q_INVOKABLE void setGuiSelection(int rowIndex);
    Q_INVOKABLE void endUpdateGuiSelectionList();
    // The selection in proxy rows once more, for a table whose rows have changed.
    Q_INVOKABLE void resendGuiSelection();
    // order < 0: insertion order; 0 ascending, otherwise descending, by the named role.
    Q_INVOKABLE void layoutedItemsListSort(QByteArray role, int order);
    // FilterType flags; 0 shows every row.
    Q_INVOKABLE void setFilterType(int filterType);
    // Renames the object of the proxy row (recorded when the caller opened a record).
    Q_INVOKABLE void updateName(int row, QString value);

public slots:
    void selectionChangedSlot(const QItemSelection &selected, const QItemSelection &deselected);

signals:
    void updateGuiDisplaySelection(QList<int> selectionList);

protected:
    void onInitialized() override;

private:
    LayoutedItem makeLayoutedItem(miid_t miid) const;
    QString modelNameOfCamera(int cameraId) const;
    QString modelNameOfDesign(const QString &design) const;
    void addItemRow(miid_t miid);
    void addItemRows(const QList<miid_t> &miids);
    void selectRowsOfMiIds(const QList<miid_t> &miids);
    void updateGuiSelection();
    QList<miid_t> activeIds() const;
    void subscribeSignalHandlers();

    bool onMembersAdded(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onMembersRemoved(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onMembersCleared(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onActiveObjectsChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onNameChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onCameraIdChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    bool isMasterBundle(const ExtPrBaseObj *sender) const;

    LayoutedItemList m_list;
    LayoutedItemSortFilter m_sortFilter;
    QItemSelection m_pendingGuiSelection;
    // Declared after the models it works on, so it goes first.
    std::unique_ptr<QItemSelectionModel> m_selectionModel;
    QString m_filterPattern;
    ExtIfBase<ExtPrBundle3d> m_masterBundle;
    ExtIfBase<ExtPrBundleLayoutable> m_catalogue;
    ExtIfBase<ExtPrState> m_state;
};
