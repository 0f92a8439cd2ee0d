/*
 * Turns the raw presses, moves and releases of one button into clicks, double clicks, drags and
 * drops. Positions come only through move, so it must run before press for the press position to
 * be right. A press becomes either a drag or a click, and release decides which from the two
 * states.
 */
#include "views/Scene3dMouseControl.h"

#include <cstdlib>

Scene3dMouseControl::Scene3dMouseControl(QObject *parent)
    : QObject(parent)
{}

bool Scene3dMouseControl::isOutsideDragBox(const QPoint &point) const
{
    // The 1 x 1 box gives half sizes of 0, so a move of one pixel already starts a drag.
    const int halfWidth = (m_dragBox.width() - 1) / 2;
    const int halfHeight = (m_dragBox.height() - 1) / 2;
    return std::abs(point.x() - m_pressPos.x()) > halfWidth
           || std::abs(point.y() - m_pressPos.y()) > halfHeight;
}

void Scene3dMouseControl::move(const QPoint &point, int modifiers)
{
    m_currentPos = point;
    if (m_pressState == Pressed && m_dragState == NoDrag && isOutsideDragBox(point)) {
        // Reports the press position, not the current one; isDragging is still false while
        // receivers run.
        emit dragStart(m_pressPos, modifiers);
        m_dragState = Dragging;
    }
}

void Scene3dMouseControl::press(int modifiers)
{
    emit pressed(m_currentPos, modifiers);
    m_pressPos = m_currentPos;
    m_pressState = Pressed;
}

void Scene3dMouseControl::release(int modifiers)
{
    emit released(m_currentPos, modifiers);
    // The release after a double click sends neither a click nor a drop.
    if (m_pressState != DoubleClicked) {
        if (m_dragState == Dragging) {
            m_dragState = Dropped;
            emit dropped(m_currentPos, modifiers);
        } else if (m_pressState == Pressed) {
            emit clicked(m_pressPos, modifiers);
        }
    }
    m_pressState = Released;
    m_dragState = NoDrag;
}

void Scene3dMouseControl::doubleClick(int modifiers)
{
    emit doubleClicked(m_pressPos, modifiers);
    m_dragState = NoDragAllowed;
    m_pressState = DoubleClicked;
}

void Scene3dMouseControl::cancel(int modifiers)
{
    if (m_pressState == Released)
        return;
    // The states are cleared first: a tool that reacts to the drop may end the tracer.
    const bool wasDragging = m_dragState == Dragging;
    m_pressState = Released;
    m_dragState = NoDrag;
    emit released(m_currentPos, modifiers);
    if (wasDragging)
        emit dropped(m_currentPos, modifiers);
}
