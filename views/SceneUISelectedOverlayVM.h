#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPrState.h"
#include "views/ViewModelBase.h"

#include <QQuickPaintedItem>
#include <QSize>

class QQuickWindow;
class Trunk;

// A transparent item over the floor view that outlines with a small square every selected
// or active object, except the current object of an active set (it carries the handles).
// It reads the screen centres of the view's 2D items and the objects' states at each paint;
// its host repaints it from a timer. GUI thread only; painting reads the components while
// the GUI thread waits.
// The item is a parser status through QQuickItem.
class SceneUISelectedOverlayVM : public QQuickPaintedItem, public ViewModelBase
{
    Q_OBJECT
    Q_INTERFACES(ViewModelBase)

public:
    explicit SceneUISelectedOverlayVM(QQuickItem *parent = nullptr);
    ~SceneUISelectedOverlayVM() override;

    Q_INVOKABLE void initializeBy(Trunk *childTrunk);

    void paint(QPainter *painter) override;

public slots:
    void windowDidChanged(QQuickWindow *window);

protected:
    void onInitialized() override;

private:
    QSize m_halfSize = QSize(9, 9);
    ExtIfBase<ExtAPrBundle2d> m_bundle2d;
    ExtIfBase<ExtPrState> m_state;
    bool m_windowReady = false;
};
