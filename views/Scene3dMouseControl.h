#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

// The click and drag recogniser of one mouse button. The tracer feeds it every position and
// the button's presses, releases and double clicks; it answers with signals of meaning.
// GUI thread only.
class Scene3dMouseControl : public QObject
{
    Q_OBJECT

public:
    enum PressState { Released = 0, Pressed = 1, DoubleClicked = 2 };
    enum DragState { NoDrag = 0, NoDragAllowed = 2, Dragging = 3, Dropped = 4 };

    explicit Scene3dMouseControl(QObject *parent = nullptr);

    void move(const QPoint &point, int modifiers);
    void press(int modifiers);
    void release(int modifiers);
    void doubleClick(int modifiers);
    // The button's press ended without a release, as when another item took the mouse grab:
    // a running drag ends with its drop at the last position, a plain press with no click.
    void cancel(int modifiers);

    int pressState() const { return m_pressState; }
    int dragState() const { return m_dragState; }
    bool isDragging() const { return m_dragState == Dragging; }
    QPoint pressPos() const { return m_pressPos; }
    QPoint currentPos() const { return m_currentPos; }
    QSize dragBox() const { return m_dragBox; }

signals:
    void pressed(const QPoint &pos, int modifiers);
    void released(const QPoint &pos, int modifiers);
    void clicked(const QPoint &pos, int modifiers);
    void doubleClicked(const QPoint &pos, int modifiers);
    void dragStart(const QPoint &pos, int modifiers);
    void dropped(const QPoint &pos, int modifiers);

private:
    bool isOutsideDragBox(const QPoint &point) const;

    int m_pressState = Released;
    int m_dragState = NoDrag;
    QPoint m_pressPos;
    QPoint m_currentPos;
    QSize m_dragBox = QSize(1, 1);
};
