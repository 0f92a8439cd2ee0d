/*
 * Paints square marks over the selected and active objects of a 2D view. The two components are
 * bound once at initialization and read afresh at each paint, so nothing about the selection is
 * cached here. Painting does nothing until the item is in a window and both bindings are valid.
 */
#include "views/SceneUISelectedOverlayVM.h"

#include "framework/BundleExtObject.h"
#include "model/ExtPrCenter2d.h"
#include "model/Object3dUtils.h"

#include <QPainter>
#include <QPen>
#include <QQuickWindow>

SceneUISelectedOverlayVM::SceneUISelectedOverlayVM(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &SceneUISelectedOverlayVM::windowDidChanged);
}

SceneUISelectedOverlayVM::~SceneUISelectedOverlayVM() = default;

void SceneUISelectedOverlayVM::initializeBy(Trunk *childTrunk)
{
    ViewModelBase::initializeBy(childTrunk);
}

void SceneUISelectedOverlayVM::onInitialized()
{
    m_bundle2d.bind(getExtObj(), 0);
    m_state.bind(getExtObj(), 0);
}

void SceneUISelectedOverlayVM::windowDidChanged(QQuickWindow *window)
{
    // The window is null when the item is taken out of its scene, which turns painting off again.
    m_windowReady = window != nullptr;
}

void SceneUISelectedOverlayVM::paint(QPainter *painter)
{
    if (!m_windowReady || !m_bundle2d.isValid() || !m_state.isValid())
        return;
    // Thirty paints a second: a layout without a selection is not walked.
    if (!m_state->haveSelected() && !m_state->haveActive())
        return;
    painter->setBrush(Qt::NoBrush);
    QPen outer(QColor(255, 255, 255, 255), 4);
    outer.setJoinStyle(Qt::MiterJoin);
    QPen inner(QColor(180, 12, 192, 255), 2);
    inner.setJoinStyle(Qt::MiterJoin);
    const int marked = Object3dUtils::O3DStateChoice | Object3dUtils::O3DStateActive;
    for (const QSharedPointer<BundleExtObject> &item : m_bundle2d->members()) {
        const int state = m_state->stateOfId(item->id());
        // The operated object is skipped even if it is also chosen or active.
        if ((state & Object3dUtils::O3DStateOpOperate) || !(state & marked))
            continue;
        const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchOwnOnly);
        if (!center.isValid() || !center->hasPosition())
            continue;
        const QPoint at = center->point();
        // The test is on the centre alone: a mark centred just inside the edge is drawn and may be
        // cut off, one centred outside is left out.
        if (at.x() < 0 || at.x() > width() || at.y() < 0 || at.y() > height())
            continue;
        // 18 x 18 pixels, from the centre less the half size to the centre plus it less one.
        const QRect mark(at - QPoint(m_halfSize.width(), m_halfSize.height()),
                         at + QPoint(m_halfSize.width() - 1, m_halfSize.height() - 1));
        // The wide white pen must go first. The 2-pixel line then covers its middle and leaves a
        // white rim of 1 pixel on either side.
        painter->setPen(outer);
        painter->drawRect(mark);
        painter->setPen(inner);
        painter->drawRect(mark);
    }
}
