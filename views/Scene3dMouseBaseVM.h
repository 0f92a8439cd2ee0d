#pragma once

#include "views/Scene3dMouseTracer.h"
#include "views/ViewModel.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

// Base of the mouse tools of a 3D view. It connects exactly the tracer signals that the tool
// selects with handledMouseEvents to the tool's handler slots, and moves the connections when
// QML gives the tool another tracer or none. A tool that loses its tracer in the middle of a
// drag gets that drag's drop first, so that whatever the drag opened is closed. The tool does
// not own the tracer.
class Scene3dMouseBaseVM : public ViewModel
{
    Q_OBJECT
    Q_PROPERTY(Scene3dMouseTracer *mouseTracer READ mouseTracer WRITE setMouseTracer NOTIFY
                   mouseTracerChanged)

public:
    // The bits of handledMouseEvents, one per tracer signal.
    enum MouseEvent {
        LeftClicked = 0x0001,
        LeftDoubleClicked = 0x0002,
        LeftDragged = 0x0004,
        LeftDropped = 0x0008,
        RightClicked = 0x0010,
        RightDoubleClicked = 0x0020,
        RightDragged = 0x0040,
        RightDropped = 0x0080,
        PosChanged = 0x0100,
        LeftPressed = 0x1000,
        LeftReleased = 0x2000,
        RightPressed = 0x4000,
        RightReleased = 0x8000,
        AllMouseEvents = 0xF1FF
    };
    Q_ENUM(MouseEvent)

    explicit Scene3dMouseBaseVM(QObject *parent = nullptr);
    ~Scene3dMouseBaseVM() override;

    // Must give the same mask for the whole life of the tool.
    virtual int handledMouseEvents() const;

    Scene3dMouseTracer *mouseTracer() const { return m_mouseTracer.data(); }
    Q_INVOKABLE void setMouseTracer(Scene3dMouseTracer *mouseTracer);

    QSize pickSize() const { return m_pickSize; }
    // The pick square centred on the point.
    QRect pickRect(const QPoint &point) const;

public slots:
    virtual void mousePosChangedAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonPressedAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonReleasedAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonClickedAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonDoubleClickedAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers);
    virtual void mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonPressedAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonReleasedAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonClickedAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonDoubleClickedAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonDragStartAction(const QPoint &pos, int modifiers);
    virtual void mouseRightButtonDroppedAction(const QPoint &pos, int modifiers);

signals:
    void mouseTracerChanged();

private:
    void connectTracer(Scene3dMouseTracer *tracer);
    void disconnectTracer(Scene3dMouseTracer *tracer);
    void dropRunningDrags(Scene3dMouseTracer *tracer);

    QSize m_pickSize = QSize(21, 21);
    QPointer<Scene3dMouseTracer> m_mouseTracer; // not owned
};

// The object type of the objects made from a catalogue item of the given kind.
int objectTypeForLayoutableType(int itemKind);
