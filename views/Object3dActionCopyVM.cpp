/*
 * Duplicates the active objects, makes the duplicates active and moves them. The order matters,
 * because the move acts on whatever is active when it is called.
 */
#include "views/Object3dActionCopyVM.h"

#include "framework/ExtIfBase.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "views/MembershipRecord.h"

Object3dActionCopyVM::Object3dActionCopyVM(QObject *parent)
    : ViewModel(parent)
{}

Object3dActionCopyVM::~Object3dActionCopyVM() = default;

void Object3dActionCopyVM::setCopyOfs(const QVector3D &copyOfs)
{
    if (copyOfs.x() == m_copyOfs.x() && copyOfs.y() == m_copyOfs.y() && copyOfs.z() == m_copyOfs.z())
        return;
    m_copyOfs = copyOfs;
    emit copyOfsChanged();
}

void Object3dActionCopyVM::copyActiveObjects()
{
    ExtObject *object = getExtObj();
    const ExtIfBase<ExtPrState> state(object, SearchNormal);
    ExtIfO3dMasterCreator creator(object);
    ExtIfO3dMasterState masterState(object);
    ExtIfO3dMasterTransfer transfer(object);
    if (!state.isValid() || !creator.isValid())
        return;

    MiIdList copies;
    {
        // The inner block closes the record right after the duplication, before the selection
        // changes and the move.
        const MembershipRecord record;
        if (!record.isOpen())
            return;
        copies = creator.duplicateActiveObjects();
    }
    // Without copies the originals are still active and must not move.
    if (copies.isEmpty())
        return;
    {
        // Spans all three calls, since the active set is empty between the first and the last, and
        // is released before the move.
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = state->createSignalBlocker();
        masterState.setSelectedAndActiveToBasic();
        masterState.selectObjects(copies);
        masterState.activateSelected();
    }
    transfer.moveActiveObjects(&m_copyOfs, nullptr, nullptr);
}
