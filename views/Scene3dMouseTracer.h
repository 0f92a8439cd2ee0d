#pragma once

#include <QObject>
#include <QPoint>
#include <QTime>

class Scene3dMouseControl;

// Turns the raw mouse events of one 3D view's mouse area into signals of meaning: the
// position, and per button pressed, released, clicked, double-clicked, drag started and
// dropped. Position reports of plain moves are thinned to one per sampling interval; presses,
// releases and double clicks report theirs at once. The tools connect to the signals
// directly, so a tool sees each step before the next one runs. Not bound to a trunk; GUI
// thread only. A press whose release never comes (the grab was cancelled, or the tracer is
// destroyed) ends as a release without a click, and a running drag with its drop.
class Scene3dMouseTracer : public QObject
{
    Q_OBJECT

public:
    explicit Scene3dMouseTracer(QObject *parent = nullptr);
    ~Scene3dMouseTracer() override;

    Scene3dMouseControl *leftControl() const { return m_leftControl; }
    Scene3dMouseControl *rightControl() const { return m_rightControl; }
    int samplingTimeMs() const { return m_samplingTimeMs; }

    Q_INVOKABLE void mousePositionChanged(int x, int y, int button, int modifiers);
    Q_INVOKABLE void mousePressed(int x, int y, int button, int modifiers);
    Q_INVOKABLE void mouseReleased(int x, int y, int button, int modifiers);
    Q_INVOKABLE void mouseDoubleClicked(int x, int y, int button, int modifiers);
    // The mouse area lost its grab: both buttons end as if released, without clicks.
    Q_INVOKABLE void mouseCanceled();

public slots:
    void setMousePos(const QPoint &curPos, int modifiers, bool samplingTimeCheck);
    void setMousePos(const QPoint &curPos, int modifiers);

    void mouseLeftButtonPressedAction(const QPoint &pos, int modifiers);
    void mouseLeftButtonReleasedAction(const QPoint &pos, int modifiers);
    void mouseLeftButtonClickedAction(const QPoint &pos, int modifiers);
    void mouseLeftButtonDoubleClickedAction(const QPoint &pos, int modifiers);
    void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers);
    void mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers);
    void mouseRightButtonPressedAction(const QPoint &pos, int modifiers);
    void mouseRightButtonReleasedAction(const QPoint &pos, int modifiers);
    void mouseRightButtonClickedAction(const QPoint &pos, int modifiers);
    void mouseRightButtonDoubleClickedAction(const QPoint &pos, int modifiers);
    void mouseRightButtonDragStartAction(const QPoint &pos, int modifiers);
    void mouseRightButtonDroppedAction(const QPoint &pos, int modifiers);

signals:
    void mousePosChanged(const QPoint &pos, int modifiers);
    void mouseLeftButtonPressed(const QPoint &pos, int modifiers);
    void mouseLeftButtonReleased(const QPoint &pos, int modifiers);
    void mouseLeftButtonClicked(const QPoint &pos, int modifiers);
    void mouseLeftButtonDoubleClicked(const QPoint &pos, int modifiers);
    void mouseLeftButtonDragged(const QPoint &pos, int modifiers);
    void mouseLeftButtonDropped(const QPoint &pos, int modifiers);
    void mouseRightButtonPressed(const QPoint &pos, int modifiers);
    void mouseRightButtonReleased(const QPoint &pos, int modifiers);
    void mouseRightButtonClicked(const QPoint &pos, int modifiers);
    void mouseRightButtonDoubleClicked(const QPoint &pos, int modifiers);
    void mouseRightButtonDragged(const QPoint &pos, int modifiers);
    void mouseRightButtonDropped(const QPoint &pos, int modifiers);

protected:
    // The clock of the thinning; tests replace it.
    virtual QTime currentTime() const;

private:
    Scene3dMouseControl *controlOf(int button) const;
    void moveBoth(const QPoint &point, int modifiers);
    // Both controls see the point and its position is reported unthinned; then the button's
    // control, if any, is handed on.
    Scene3dMouseControl *reportButtonEvent(int x, int y, int button, int modifiers);

    Scene3dMouseControl *m_leftControl;  // owned as a child
    Scene3dMouseControl *m_rightControl; // owned as a child
    int m_samplingTimeMs = 33;
    QTime m_lastPosTime;
};
