/*
 * Serves as a mouse tool whose input a test can read back as text. The mask tells the base class
 * which events to deliver, each handler passes its event's name and position to note, and the list
 * that note fills is read through events or emptied through take.
 */
#pragma once

#include "views/Scene3dMouseBaseVM.h"

#include <QStringList>

// A mouse tool that handles the events its mask selects and writes down each one it gets.
class RecordingTool : public Scene3dMouseBaseVM
{
    Q_OBJECT
    Q_PROPERTY(int mask READ mask WRITE setMask)
    Q_PROPERTY(QStringList events READ events)

public:
    explicit RecordingTool(QObject *parent = nullptr)
        : Scene3dMouseBaseVM(parent)
    {}
    // A plain 0 selects this constructor, as an exact int, and not the one with a null parent.
    explicit RecordingTool(int mask)
        : m_mask(mask)
    {}

    int mask() const { return m_mask; }
    // The connections follow the new mask.
    void setMask(int mask)
    {
        // The tracer is detached before the mask changes and attached again afterwards. Without
        // one, null is simply put back, so the mask can also be set beforehand.
        Scene3dMouseTracer *tracer = mouseTracer();
        setMouseTracer(nullptr);
        m_mask = mask;
        setMouseTracer(tracer);
    }
    int handledMouseEvents() const override { return m_mask; }

    QStringList events() const { return m_events; }
    // Empties the list, so each call returns only what came since the last one, such as
    // "leftPressed 3,4 | leftReleased 3,4", or an empty string if nothing did.
    Q_INVOKABLE QString take()
    {
        const QString text = m_events.join(QStringLiteral(" | "));
        m_events.clear();
        return text;
    }

    void mousePosChangedAction(const QPoint &p, int m) override { note("pos", p, m); }
    void mouseLeftButtonPressedAction(const QPoint &p, int m) override
    {
        note("leftPressed", p, m);
    }
    void mouseLeftButtonReleasedAction(const QPoint &p, int m) override
    {
        note("leftReleased", p, m);
    }
    void mouseLeftButtonClickedAction(const QPoint &p, int m) override
    {
        note("leftClicked", p, m);
    }
    void mouseLeftButtonDoubleClickedAction(const QPoint &p, int m) override
    {
        note("leftDoubleClicked", p, m);
    }
    void mouseLeftButtonDragStartAction(const QPoint &p, int m) override
    {
        note("leftDragStart", p, m);
    }
    void mouseLeftButtonDroppedAction(const QPoint &p, int m) override
    {
        note("leftDropped", p, m);
    }
    void mouseRightButtonPressedAction(const QPoint &p, int m) override
    {
        note("rightPressed", p, m);
    }
    void mouseRightButtonReleasedAction(const QPoint &p, int m) override
    {
        note("rightReleased", p, m);
    }
    void mouseRightButtonClickedAction(const QPoint &p, int m) override
    {
        note("rightClicked", p, m);
    }
    void mouseRightButtonDoubleClickedAction(const QPoint &p, int m) override
    {
        note("rightDoubleClicked", p, m);
    }
    void mouseRightButtonDragStartAction(const QPoint &p, int m) override
    {
        note("rightDragStart", p, m);
    }
    void mouseRightButtonDroppedAction(const QPoint &p, int m) override
    {
        note("rightDropped", p, m);
    }

private:
    // The last argument is left out of the text, so events that differ only in it read the same. A
    // move to (3, 4) becomes "pos 3,4".
    void note(const char *name, const QPoint &p, int)
    {
        m_events.append(QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(p.x()).arg(p.y()));
    }

    int m_mask = AllMouseEvents;
    QStringList m_events;
};
