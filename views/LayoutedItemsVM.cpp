/*
 * Keeps a list of rows in step with a bundle of objects and ties its selection to the scene's
 * active set. Signals from the bundle, the state and the objects edit the source list or its
 * selection, while calls from the table arrive in proxy rows and are mapped to source rows first.
 * The selection model works on source rows, so sorting and filtering leave it untouched and only
 * the proxy rows sent to the table change. m_pendingGuiSelection holds the selection the table is
 * taken to show, and selectionChangedSlot compares against it to decide whether the table must be
 * told.
 */
#include "views/LayoutedItemsVM.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrStateSignalBlocker.h"

#include <QRegExp>

#include <algorithm>

namespace {

// A role that no row answers: sorting by it keeps the source order.
constexpr int kNoSortRole = 14;

// Joins one character class per flag with '|'. With c for the camera's number and f for the floor
// plate's, flags 3 give "[c]|[^cf]", so floor plates stay hidden even with both flags set. A class
// matches one character and the proxy searches anywhere in the text, so the pattern relies on
// one-digit type numbers.
QString typeFilterPattern(int filterType)
{
    QString pattern;
    QString separator;
    if (filterType & LayoutedItemsVM::FilterTCamera) {
        pattern += separator + QLatin1Char('[') + QString::number(ExtPrCommon3d::TypeCamera)
                   + QLatin1Char(']');
        separator = QStringLiteral("|");
    }
    if (filterType & LayoutedItemsVM::FilterTOther) {
        pattern += separator + QStringLiteral("[^") + QString::number(ExtPrCommon3d::TypeCamera)
                   + QString::number(ExtPrCommon3d::TypeFloorPlate) + QLatin1Char(']');
        separator = QStringLiteral("|");
    }
    return pattern;
}

QList<int> rowsOf(const QModelIndexList &indexes)
{
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        rows.append(index.row());
    return rows;
}

} // namespace

// The selection model sits on the source list, not on the proxy, so a selected row stays selected
// when a filter change hides it. Only cameras show until setFilterType is called.
LayoutedItemsVM::LayoutedItemsVM(QObject *parent)
    : ViewModel(parent)
    , m_selectionModel(std::make_unique<QItemSelectionModel>(&m_list))
    , m_filterPattern(typeFilterPattern(FilterTCamera))
{
    m_sortFilter.setSourceModel(&m_list);
    m_sortFilter.setFilterRole(LayoutedItemList::LayoutedTypeRole);
    m_sortFilter.setFilterRegExp(QRegExp(m_filterPattern, Qt::CaseSensitive, QRegExp::RegExp));
    connect(m_selectionModel.get(),
            &QItemSelectionModel::selectionChanged,
            this,
            &LayoutedItemsVM::selectionChangedSlot);
}

LayoutedItemsVM::~LayoutedItemsVM() = default;

// Drops the ranges of the previous hand-over, to which setGuiSelection would otherwise add.
void LayoutedItemsVM::startUpdateGuiSelectionList()
{
    m_pendingGuiSelection = QItemSelection();
}

// Maps to a source row at once, because the selection model and the later comparison use source
// rows. A row the proxy doesn't have gives an invalid index and adds nothing.
void LayoutedItemsVM::setGuiSelection(int rowIndex)
{
    const QModelIndex source = m_sortFilter.mapToSource(m_sortFilter.index(rowIndex, 0));
    if (source.isValid())
        m_pendingGuiSelection.select(source, source);
}

// Replaces the whole selection, so a selected row that the filter hides drops out, as the table
// can't report it. Any difference runs selectionChangedSlot within this call, which still needs
// m_pendingGuiSelection; an equal selection emits nothing.
void LayoutedItemsVM::endUpdateGuiSelectionList()
{
    m_selectionModel->select(m_pendingGuiSelection, QItemSelectionModel::ClearAndSelect);
}

void LayoutedItemsVM::resendGuiSelection()
{
    updateGuiSelection();
}

void LayoutedItemsVM::layoutedItemsListSort(QByteArray role, int order)
{
    if (order < 0) {
        m_sortFilter.setDynamicSortFilter(false);
        m_sortFilter.setSortRole(kNoSortRole);
        // Rows that compare equal keep their present order, so the new role alone would leave the
        // last sort in place. Rebuilding the mapping starts again from source order.
        m_sortFilter.invalidate();
    } else {
        m_sortFilter.setDynamicSortFilter(true);
        m_sortFilter.setSortRole(m_list.roleOfName(role));
        m_sortFilter.sort(0, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    // The selected source rows are the same, but their proxy rows have moved.
    updateGuiSelection();
}

void LayoutedItemsVM::setFilterType(int filterType)
{
    m_filterPattern = typeFilterPattern(filterType);
    m_sortFilter.setFilterRole(LayoutedItemList::LayoutedTypeRole);
    m_sortFilter.setFilterRegExp(QRegExp(m_filterPattern, Qt::CaseSensitive, QRegExp::RegExp));
    updateGuiSelection();
}

// Writes to the object only; the row's text is set in onNameChanged.
void LayoutedItemsVM::updateName(int row, QString value)
{
    const QModelIndex source = m_sortFilter.mapToSource(m_sortFilter.index(row, 0));
    if (!source.isValid() || !m_masterBundle.isValid())
        return;
    // items() is indexed by source row, so the proxy row must be mapped before this lookup.
    const QSharedPointer<BundleExtObject> object = m_masterBundle->member(
        m_list.items().at(source.row()).miid());
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    if (common.isValid())
        common->setName(value);
}

// Runs for changes from either side and makes two independent checks: ids against the active set
// decide whether the scene is written, rows against the pending selection whether the table is
// told. The lists are sorted first because QList compares position by position.
void LayoutedItemsVM::selectionChangedSlot(const QItemSelection &, const QItemSelection &)
{
    QList<int> rows = rowsOf(m_selectionModel->selectedIndexes());
    QList<miid_t> ids;
    for (int row : qAsConst(rows))
        ids.append(row >= 0 && row < m_list.items().size() ? m_list.items().at(row).miid() : -1);
    QList<miid_t> active = activeIds();
    QList<int> pendingRows = rowsOf(m_pendingGuiSelection.indexes());
    std::sort(rows.begin(), rows.end());
    std::sort(ids.begin(), ids.end());
    std::sort(active.begin(), active.end());
    std::sort(pendingRows.begin(), pendingRows.end());

    // If the table picks ids 5 and 7 while only 5 is active, the lists differ and the scene is
    // written. If the scene itself activated them, they are equal and nothing is written back,
    // which ends the loop.
    if (ids != active && m_state.isValid()) {
        ExtIfO3dMasterState masterState(getExtObj());
        if (masterState.isValid()) {
            // Held across the whole replacement, which first empties the active set. A SetsChanged
            // handled at that stage would make onActiveObjectsChanged reselect rows from a
            // half-finished set.
            const std::unique_ptr<ExtPrStateSignalBlocker> blocker = m_state->createSignalBlocker();
            masterState.setSelectedAndActiveToBasic();
            masterState.selectObjects(ids);
            masterState.activateSelected();
            if (ids.size() == 1)
                masterState.setCurrentObject(ids.constFirst());
        }
    }
    // A hand-over from the table has equal rows here, so it gets no echo. For a change from the
    // scene, the pending selection is brought up to date before the table is told.
    if (rows != pendingRows) {
        m_pendingGuiSelection = m_selectionModel->selection();
        updateGuiSelection();
    }
}

void LayoutedItemsVM::onInitialized()
{
    ExtObject *object = getExtObj();
    m_masterBundle.bind(object, SearchNormal);
    m_catalogue.bind(object, SearchNormal);
    m_state.bind(object, SearchNormal);
    // Insertion appends, so rows left from an earlier fill would appear twice.
    if (m_list.rowCount() > 0)
        m_list.removeRows(0, m_list.rowCount());
    if (m_masterBundle.isValid() && m_masterBundle->count() > 0) {
        addItemRows(m_masterBundle->memberIds());
        // Needs the rows in place, since an id without a row can't be selected.
        selectRowsOfMiIds(activeIds());
    }
    subscribeSignalHandlers();
}

// Bundle and state signals are matched by kind, value changes by a change bit as well. Matching
// goes by component type, not by instance, so the bundle and state handlers check the sender
// themselves.
void LayoutedItemsVM::subscribeSignalHandlers()
{
    using Handler = SignalHandlerImpl<LayoutedItemsVM>;
    const int typeAndKind = SignalMatchType | SignalMatchKind;
    const int typeKindAndBit = typeAndKind | SignalMatchBitsOverlap;
    const struct
    {
        int flags;
        int componentTypeId;
        int kind;
        int bits;
        Handler::Member callback;
    } subscriptions[] = {
        {typeAndKind,
         ComponentTypeId::ExtPrBundle3d,
         ExtPrBundle3d::KindAdd,
         0,
         &LayoutedItemsVM::onMembersAdded},
        {typeAndKind,
         ComponentTypeId::ExtPrBundle3d,
         ExtPrBundle3d::KindRemove,
         0,
         &LayoutedItemsVM::onMembersRemoved},
        {typeAndKind,
         ComponentTypeId::ExtPrBundle3d,
         ExtPrBundle3d::KindClear,
         0,
         &LayoutedItemsVM::onMembersCleared},
        {typeAndKind,
         ComponentTypeId::ExtPrState,
         ExtPrState::SetsChanged,
         0,
         &LayoutedItemsVM::onActiveObjectsChanged},
        {typeKindAndBit,
         ComponentTypeId::ExtPrCommon3d,
         0,
         ExtPrCommon3d::NameChanged,
         &LayoutedItemsVM::onNameChanged},
        {typeKindAndBit,
         ComponentTypeId::ExtPrCameraInfo3d,
         0,
         ExtPrCameraInfo3d::CameraIdChanged,
         &LayoutedItemsVM::onCameraIdChanged},
    };
    for (const auto &subscription : subscriptions) {
        addSignalHandler(this,
                         subscription.flags,
                         subscription.componentTypeId,
                         subscription.kind,
                         subscription.bits,
                         subscription.callback);
    }
    subscribe(this);
}

// Returns an item for every id, even when the bundle is unbound: whatever can't be read stays an
// empty text, so a batch has as many items as ids. A camera takes its model name by camera id,
// other objects by their design.
LayoutedItem LayoutedItemsVM::makeLayoutedItem(miid_t miid) const
{
    const QSharedPointer<BundleExtObject> object = m_masterBundle.isValid()
                                                       ? m_masterBundle->member(miid)
                                                       : QSharedPointer<BundleExtObject>();
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCameraInfo3d> camera(object.data(), SearchOwnOnly);
    QString modelName;
    if (camera.isValid()) {
        modelName = modelNameOfCamera(camera->cameraId());
    } else {
        const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
        if (geometries.isValid())
            modelName = modelNameOfDesign(geometries->objectType());
    }
    // The type is stored as decimal text, 3 as "3", because the proxy's filter matches a regular
    // expression against it.
    return LayoutedItem(miid,
                        common.isValid() ? common->name() : QString(),
                        modelName,
                        common.isValid() ? QString::number(common->objectType(), 10) : QString());
}

// The name belongs to the catalogue's item, not to the placed camera; without a catalogue or a
// layoutable component it is empty.
QString LayoutedItemsVM::modelNameOfCamera(int cameraId) const
{
    if (!m_catalogue.isValid())
        return {};
    const QSharedPointer<BundleExtObject> item = m_catalogue->findByCameraId(cameraId);
    const ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchOwnOnly);
    return layoutable.isValid() ? layoutable->modelName() : QString();
}

QString LayoutedItemsVM::modelNameOfDesign(const QString &design) const
{
    if (!m_catalogue.isValid())
        return {};
    const QSharedPointer<BundleExtObject> item = m_catalogue->findByDesign(design);
    const ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchOwnOnly);
    return layoutable.isValid() ? layoutable->modelName() : QString();
}

// insertRow carries no data, so the item is handed to the list before the row is inserted.
void LayoutedItemsVM::addItemRow(miid_t miid)
{
    m_list.setPendingItems({makeLayoutedItem(miid)});
    m_list.insertRow(m_list.rowCount());
}

// Inserts the batch in one call; the row count must equal the number of pending items.
void LayoutedItemsVM::addItemRows(const QList<miid_t> &miids)
{
    QList<LayoutedItem> items;
    items.reserve(miids.size());
    for (miid_t miid : miids)
        items.append(makeLayoutedItem(miid));
    m_list.setPendingItems(items);
    m_list.insertRows(m_list.rowCount(), miids.size());
}

void LayoutedItemsVM::selectRowsOfMiIds(const QList<miid_t> &miids)
{
    QList<int> rows = m_list.rowsOfMiIds(miids);
    std::sort(rows.begin(), rows.end());
    // One range per run of neighbouring rows; an id without a row selects nothing.
    QItemSelection selection;
    // Sorted rows -1, 2, 3, 5 give the ranges 2-3 and 5-5, while the run of -1 alone is skipped.
    // For -1, 0, 1 the run starts below zero and std::max cuts it to 0-1. Duplicates fall into the
    // same run because of the <=.
    for (int i = 0; i < rows.size();) {
        int last = rows.at(i);
        int next = i + 1;
        while (next < rows.size() && rows.at(next) <= last + 1)
            last = rows.at(next++);
        if (last >= 0)
            selection.append(QItemSelectionRange(m_list.index(std::max(rows.at(i), 0), 0),
                                                 m_list.index(last, 0)));
        i = next;
    }
    // A single call replaces the old selection, so the slot sees the final state and not an empty
    // one in between. An empty list clears the selection.
    m_selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Sends proxy rows; a row the filter hides maps to -1 and is left out. With source rows 1 and 4
// selected, rows 0 and 1 hidden and no sorting, the table gets only row 2.
void LayoutedItemsVM::updateGuiSelection()
{
    QList<int> rows;
    for (const QModelIndex &index : m_selectionModel->selectedIndexes()) {
        const int row = m_sortFilter.mapFromSource(index).row();
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    emit updateGuiDisplaySelection(rows);
}

QList<miid_t> LayoutedItemsVM::activeIds() const
{
    return m_state.isValid() ? m_state->activeObjects().keys() : QList<miid_t>();
}

bool LayoutedItemsVM::isMasterBundle(const ExtPrBaseObj *sender) const
{
    // The parts of an object have bundles of their own, whose signals pass the master too.
    return m_masterBundle.isValid()
           && sender == static_cast<const ExtPrBaseObj *>(m_masterBundle.component());
}

// One id comes as a raw payload, several as a shared list. A raw id of 0 or less falls through to
// the list check and adds nothing if there is no list.
bool LayoutedItemsVM::onMembersAdded(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    if (!isMasterBundle(sender))
        return false;
    if (data->payloadKind() == SignalData::PayloadRaw && data->payloadId() > 0)
        addItemRow(data->payloadId());
    else if (data->sharedPayload())
        addItemRows(*data->sharedPayload());
    return true;
}

// The selection model follows the list's removal signals, so removing a selected row can run
// selectionChangedSlot before this returns.
bool LayoutedItemsVM::onMembersRemoved(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    if (!isMasterBundle(sender))
        return false;
    if (data->payloadKind() == SignalData::PayloadRaw && data->payloadId() > 0) {
        m_list.removeRow(m_list.rowOfMiId(data->payloadId()));
    } else if (data->sharedPayload()) {
        m_list.removeRowsOfMiIds(*data->sharedPayload());
    }
    return true;
}

bool LayoutedItemsVM::onMembersCleared(ExtPrBaseObj *sender, const SignalDataShared &)
{
    if (!isMasterBundle(sender))
        return false;
    if (m_list.rowCount() > 0)
        m_list.removeRows(0, m_list.rowCount());
    return true;
}

bool LayoutedItemsVM::onActiveObjectsChanged(ExtPrBaseObj *sender, const SignalDataShared &)
{
    // A part's own state component is not the scene's selection.
    if (!m_state.isValid() || sender != static_cast<const ExtPrBaseObj *>(m_state.component()))
        return false;
    // If the change began in the table, these rows are already selected, select() finds no
    // difference and no further signal follows.
    selectRowsOfMiIds(activeIds());
    return true;
}

bool LayoutedItemsVM::onNameChanged(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    const auto *common = dynamic_cast<ExtPrCommon3d *>(sender);
    if (!common)
        return false;
    const QModelIndex index = m_list.index(m_list.rowOfMiId(data->objectId()), 0);
    if (!m_list.setData(index, common->name(), LayoutedItemList::Object3dNameRole))
        return false;
    // With dynamic sorting by name, the new text can move rows in the proxy, so the table's row
    // numbers may be out of date.
    updateGuiSelection();
    return true;
}

// The row shows a model name rather than the id, so a new id needs a fresh catalogue lookup.
bool LayoutedItemsVM::onCameraIdChanged(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    const auto *camera = dynamic_cast<ExtPrCameraInfo3d *>(sender);
    if (!camera)
        return false;
    const QModelIndex index = m_list.index(m_list.rowOfMiId(data->objectId()), 0);
    if (!m_list.setData(index,
                        modelNameOfCamera(camera->cameraId()),
                        LayoutedItemList::ModelNameRole))
        return false;
    updateGuiSelection();
    return true;
}
