/*
 * Turns raw mouse events into gesture signals for the tools of a 3D view. An event with a position
 * goes to both Scene3dMouseControl objects as a move; a press, release or double click then goes
 * to the control of its button alone. What the controls recognise comes back through the connected
 * slots, which pass it on as signals of this class. Positions take a shorter way: they are emitted
 * directly, thinned out by time for plain moves and without a limit for button events.
 */
#include "views/Scene3dMouseTracer.h"

#include "views/Scene3dMouseControl.h"

#include <Qt>

// The sampling clock starts here, so a plain move that comes within the sampling time after
// construction is not reported.
Scene3dMouseTracer::Scene3dMouseTracer(QObject *parent)
    : QObject(parent)
    , m_leftControl(new Scene3dMouseControl(this))
    , m_rightControl(new Scene3dMouseControl(this))
    , m_lastPosTime(QTime::currentTime())
{
    using C = Scene3dMouseControl;
    using T = Scene3dMouseTracer;
    connect(m_leftControl, &C::pressed, this, &T::mouseLeftButtonPressedAction);
    connect(m_leftControl, &C::released, this, &T::mouseLeftButtonReleasedAction);
    connect(m_leftControl, &C::clicked, this, &T::mouseLeftButtonClickedAction);
    connect(m_leftControl, &C::doubleClicked, this, &T::mouseLeftButtonDoubleClickedAction);
    connect(m_leftControl, &C::dragStart, this, &T::mouseLeftButtonDragStartAction);
    connect(m_leftControl, &C::dropped, this, &T::mouseLeftButtonDroppedAction);
    connect(m_rightControl, &C::pressed, this, &T::mouseRightButtonPressedAction);
    connect(m_rightControl, &C::released, this, &T::mouseRightButtonReleasedAction);
    connect(m_rightControl, &C::clicked, this, &T::mouseRightButtonClickedAction);
    connect(m_rightControl, &C::doubleClicked, this, &T::mouseRightButtonDoubleClickedAction);
    connect(m_rightControl, &C::dragStart, this, &T::mouseRightButtonDragStartAction);
    connect(m_rightControl, &C::dropped, this, &T::mouseRightButtonDroppedAction);
}

// The controls are cancelled in this body because the connections still work here; the QObject
// destructor would already have cut them.
Scene3dMouseTracer::~Scene3dMouseTracer()
{
    // A tool in the middle of a drag must see its drop, or its history record stays open.
    m_leftControl->cancel(0);
    m_rightControl->cancel(0);
}

QTime Scene3dMouseTracer::currentTime() const
{
    return QTime::currentTime();
}

// Null for other buttons, such as the middle one: their events still report the position but reach
// no control as a press or release.
Scene3dMouseControl *Scene3dMouseTracer::controlOf(int button) const
{
    if (button == Qt::LeftButton)
        return m_leftControl;
    if (button == Qt::RightButton)
        return m_rightControl;
    return nullptr;
}

void Scene3dMouseTracer::moveBoth(const QPoint &point, int modifiers)
{
    m_leftControl->move(point, modifiers);
    m_rightControl->move(point, modifiers);
}

void Scene3dMouseTracer::mousePositionChanged(int x, int y, int, int modifiers)
{
    setMousePos(QPoint(x, y), modifiers, true);
}

Scene3dMouseControl *Scene3dMouseTracer::reportButtonEvent(int x, int y, int button, int modifiers)
{
    const QPoint point(x, y);
    // The controls must get the point first, since press, release and doubleClick carry no
    // position. The position signal follows before the caller passes on the button, so listeners
    // know the place when the press or release arrives.
    moveBoth(point, modifiers);
    // Restarts the sampling time. As nothing is skipped here, an end position that was dropped as
    // a plain move still arrives with the release.
    m_lastPosTime = currentTime();
    emit mousePosChanged(point, modifiers);
    return controlOf(button);
}

void Scene3dMouseTracer::mousePressed(int x, int y, int button, int modifiers)
{
    if (Scene3dMouseControl *control = reportButtonEvent(x, y, button, modifiers))
        control->press(modifiers);
}

void Scene3dMouseTracer::mouseReleased(int x, int y, int button, int modifiers)
{
    if (Scene3dMouseControl *control = reportButtonEvent(x, y, button, modifiers))
        control->release(modifiers);
}

void Scene3dMouseTracer::mouseDoubleClicked(int x, int y, int button, int modifiers)
{
    if (Scene3dMouseControl *control = reportButtonEvent(x, y, button, modifiers))
        control->doubleClick(modifiers);
}

// No button is named, so both controls are cancelled.
void Scene3dMouseTracer::mouseCanceled()
{
    m_leftControl->cancel(0);
    m_rightControl->cancel(0);
}

void Scene3dMouseTracer::setMousePos(const QPoint &curPos, int modifiers, bool samplingTimeCheck)
{
    // Done before the time check, so the controls also see the moves that are not reported and can
    // base a drag start on them.
    moveBoth(curPos, modifiers);
    const QTime now = currentTime();
    const int elapsed = m_lastPosTime.msecsTo(now);
    // With a sampling time of 20 ms, say, a move after 20 ms is skipped and one after 21 ms goes
    // out. Past midnight the difference is negative, -86399985 from 23:59:59.990 to 00:00:00.005,
    // and the move is reported instead of blocking the signal for a day.
    if (samplingTimeCheck && elapsed >= 0 && elapsed <= m_samplingTimeMs)
        return;
    m_lastPosTime = now;
    emit mousePosChanged(curPos, modifiers);
}

void Scene3dMouseTracer::setMousePos(const QPoint &curPos, int modifiers)
{
    setMousePos(curPos, modifiers, true);
}

// This slot and the eleven like it hand on a control's signal with position and modifiers
// untouched.
void Scene3dMouseTracer::mouseLeftButtonPressedAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonPressed(pos, modifiers);
}

void Scene3dMouseTracer::mouseLeftButtonReleasedAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonReleased(pos, modifiers);
}

void Scene3dMouseTracer::mouseLeftButtonClickedAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonClicked(pos, modifiers);
}

void Scene3dMouseTracer::mouseLeftButtonDoubleClickedAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonDoubleClicked(pos, modifiers);
}

// Marks the beginning of a drag only; the motion that follows arrives through mousePosChanged.
void Scene3dMouseTracer::mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonDragged(pos, modifiers);
}

void Scene3dMouseTracer::mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers)
{
    emit mouseLeftButtonDropped(pos, modifiers);
}

void Scene3dMouseTracer::mouseRightButtonPressedAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonPressed(pos, modifiers);
}

void Scene3dMouseTracer::mouseRightButtonReleasedAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonReleased(pos, modifiers);
}

void Scene3dMouseTracer::mouseRightButtonClickedAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonClicked(pos, modifiers);
}

void Scene3dMouseTracer::mouseRightButtonDoubleClickedAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonDoubleClicked(pos, modifiers);
}

void Scene3dMouseTracer::mouseRightButtonDragStartAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonDragged(pos, modifiers);
}

// Kept apart from the left drop because the signals carry no button: the signal itself tells which
// drag has ended.
void Scene3dMouseTracer::mouseRightButtonDroppedAction(const QPoint &pos, int modifiers)
{
    emit mouseRightButtonDropped(pos, modifiers);
}
