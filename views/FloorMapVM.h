#pragma once

#include "framework/SignalObserver.h"
#include "views/ViewModel.h"

// Tells QML whether the document has a floor-plan image: its floor state, 0 without one.
// floorStateChanged follows every change of the floor's state or origin, also when the state
// stays the same; other floor settings are ignored.
class FloorMapVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(int floorState READ floorState NOTIFY floorStateChanged)

public:
    explicit FloorMapVM(QObject *parent = nullptr);
    ~FloorMapVM() override;

    int floorState() const { return m_floorState; }

signals:
    void floorStateChanged();

protected:
    void onInitialized() override;

private:
    bool onFloorChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    int m_floorState = 0;
};
