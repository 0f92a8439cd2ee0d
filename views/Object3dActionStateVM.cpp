/*
 * Mirrors in a flag whether the state has active objects, and passes on a reset command. The flag
 * is read once on binding and again on each SetsChanged signal.
 */
#include "views/Object3dActionStateVM.h"

#include "framework/ComponentTypeId.h"
#include "framework/SignalHandlerImpl.h"

Object3dActionStateVM::Object3dActionStateVM(QObject *parent)
    : ViewModel(parent)
{}

Object3dActionStateVM::~Object3dActionStateVM() = default;

// Changes only the flag, not the state, so the next SetsChanged replaces a value written from
// outside.
void Object3dActionStateVM::setHaveActive(bool haveActive)
{
    if (haveActive == m_haveActive)
        return;
    m_haveActive = haveActive;
    emit haveActiveChanged();
}

bool Object3dActionStateVM::setObject3dStateToBasicWithoutHidden()
{
    if (!m_masterState.isValid())
        return false;
    return m_masterState.setSelectedAndActiveToBasic();
}

void Object3dActionStateVM::onInitialized()
{
    m_state.bind(getExtObj(), SearchNormal);
    if (!m_state.isValid())
        return;
    m_masterState.bind(getExtObj());
    if (!m_masterState.isValid())
        return;
    // Signals report only later changes, so the present value is read here. If either binding
    // fails, this is not reached and nothing is subscribed.
    setHaveActive(m_state->haveActive());

    addSignalHandler(this,
                     SignalMatchType | SignalMatchKind,
                     ComponentTypeId::ExtPrState,
                     ExtPrState::SetsChanged,
                     0,
                     &Object3dActionStateVM::onSetsChanged);
    subscribe(this);
}

bool Object3dActionStateVM::onSetsChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    setHaveActive(m_state.isValid() && m_state->haveActive());
    return true;
}
