#pragma once

#include "views/Scene3dMouseTracer.h"

#include <QObject>
#include <QStringList>
#include <QTime>

// A tracer whose clock the test sets, so that the thinning of moves does not depend on how
// fast the test runs.
class ClockedTracer : public Scene3dMouseTracer
{
    Q_OBJECT
    Q_PROPERTY(int clockMs READ clockMs WRITE setClockMs)

public:
    using Scene3dMouseTracer::Scene3dMouseTracer;

    int clockMs() const { return m_clockMs; }
    void setClockMs(int ms) { m_clockMs = ms; }
    void advance(int ms) { m_clockMs += ms; }

protected:
    QTime currentTime() const override { return QTime(9, 0).addMSecs(m_clockMs); }

private:
    int m_clockMs = 0;
};

// Every signal of a tracer as "name x,y", with " +modifiers" when there are any, in order.
class TracerLog : public QObject
{
public:
    explicit TracerLog(Scene3dMouseTracer *tracer)
    {
        using T = Scene3dMouseTracer;
        watch(tracer, &T::mousePosChanged, "pos");
        watch(tracer, &T::mouseLeftButtonPressed, "leftPressed");
        watch(tracer, &T::mouseLeftButtonReleased, "leftReleased");
        watch(tracer, &T::mouseLeftButtonClicked, "leftClicked");
        watch(tracer, &T::mouseLeftButtonDoubleClicked, "leftDoubleClicked");
        watch(tracer, &T::mouseLeftButtonDragged, "leftDragged");
        watch(tracer, &T::mouseLeftButtonDropped, "leftDropped");
        watch(tracer, &T::mouseRightButtonPressed, "rightPressed");
        watch(tracer, &T::mouseRightButtonReleased, "rightReleased");
        watch(tracer, &T::mouseRightButtonClicked, "rightClicked");
        watch(tracer, &T::mouseRightButtonDoubleClicked, "rightDoubleClicked");
        watch(tracer, &T::mouseRightButtonDragged, "rightDragged");
        watch(tracer, &T::mouseRightButtonDropped, "rightDropped");
    }

    QString take()
    {
        const QString text = m_entries.join(QStringLiteral(" | "));
        m_entries.clear();
        return text;
    }

    static QString entry(const char *name, const QPoint &pos, int modifiers)
    {
        QString text = QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(pos.x()).arg(pos.y());
        if (modifiers)
            text += QStringLiteral(" +%1").arg(modifiers, 0, 16);
        return text;
    }

private:
    template<class Signal>
    void watch(Scene3dMouseTracer *tracer, Signal signal, const char *name)
    {
        connect(tracer, signal, this, [this, name](const QPoint &pos, int modifiers) {
            m_entries.append(entry(name, pos, modifiers));
        });
    }

    QStringList m_entries;
};
