#pragma once

#include "framework/ExtIfBase.h"
#include "framework/SignalObserver.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrState.h"
#include "views/ViewModel.h"

// Tells whether an active set exists and returns the chosen and active objects to the basic
// state, leaving hidden objects hidden. Bound to the 3D master trunk; haveActive follows
// every change of the selection sets.
class Object3dActionStateVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(bool haveActive READ haveActive WRITE setHaveActive NOTIFY haveActiveChanged)

public:
    explicit Object3dActionStateVM(QObject *parent = nullptr);
    ~Object3dActionStateVM() override;

    bool haveActive() const { return m_haveActive; }
    void setHaveActive(bool haveActive);

    // False when unbound, the layout is empty or nothing was chosen or active.
    Q_INVOKABLE bool setObject3dStateToBasicWithoutHidden();

signals:
    void haveActiveChanged();

protected:
    void onInitialized() override;

private:
    bool onSetsChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    ExtIfBase<ExtPrState> m_state;
    ExtIfO3dMasterState m_masterState;
    bool m_haveActive = false;
};
