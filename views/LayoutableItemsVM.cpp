/*
 * Turns the layoutable catalogue into the rows of one tab. Signals of three kinds lead to rebuild,
 * which walks the catalogue's members, keeps the rows whose type suits m_tabType and swaps them
 * into m_list in one step. The tab type has to be set before the catalogue changes, as setting it
 * starts no rebuild by itself.
 */
#include "views/LayoutableItemsVM.h"

#include "views/LayoutableItem.h"
#include "views/LayoutableItemsListModel.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/CameraListReader.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrLayoutable.h"

LayoutableItemsVM::LayoutableItemsVM(QObject *parent)
    : ViewModel(parent)
    , m_list(new LayoutableItemsListModel(this))
{}

LayoutableItemsVM::~LayoutableItemsVM() = default;

QString LayoutableItemsVM::cameralistVersion() const
{
    CameraListReader reader;
    reader.load();
    return reader.version();
}

void LayoutableItemsVM::setLayoutableTabType(const QString &layoutableTabType)
{
    if (layoutableTabType == QLatin1String("Camera"))
        m_tabType = TabCameras;
    else if (layoutableTabType == QLatin1String("Others"))
        m_tabType = TabOthers;
}

void LayoutableItemsVM::onInitialized()
{
    // A registration takes one kind, so adding, removing and clearing each need their own.
    for (int kind : {ExtPrBundleLayoutable::KindAdd,
                     ExtPrBundleLayoutable::KindRemove,
                     ExtPrBundleLayoutable::KindClear}) {
        addSignalHandler(this,
                         SignalMatchType | SignalMatchKind,
                         ComponentTypeId::ExtPrBundleLayoutable,
                         kind,
                         0,
                         &LayoutableItemsVM::rebuild);
    }
    subscribe(this);
}

bool LayoutableItemsVM::rebuild(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(getExtObj(), SearchNormal);
    // Without a catalogue the list keeps its present rows.
    if (!catalogue.isValid())
        return true;
    QList<LayoutableItem *> rows;
    for (const QSharedPointer<BundleExtObject> &member : catalogue->members()) {
        // The type is read through the row object, so a row is made for every member and dropped
        // again when the tab does not want it. With TabNone no row is wanted and the list becomes
        // empty.
        auto *row = new LayoutableItem(member.data());
        const int type = row->layoutableType();
        const bool wanted = (m_tabType == TabCameras && type == ExtPrLayoutable::TypeCamera)
                            || (m_tabType == TabOthers
                                && (type == ExtPrLayoutable::TypeVehiclesAndSolids
                                    || type == ExtPrLayoutable::TypePeople));
        if (wanted)
            rows.append(row);
        else
            delete row;
    }
    const QList<LayoutableItem *> previous = m_list->replaceItems(rows);
    emit layoutableItemsListTabChanged();
    // Only now, once QML has moved to the new rows.
    qDeleteAll(previous);
    return true;
}
