/*
 * Turns the mouse signals of one tracer into short texts, so that a test can compare a whole
 * sequence with one string. The constructor connects the signals to lambdas that append an entry
 * at each emission, and take() hands out what has gathered since its last call.
 */
#pragma once

#include "ClockedTracer.h"

#include "views/Scene3dMouseTracer.h"

#include <QObject>
#include <QStringList>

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

    // Empties the log as it reads it; without any signal the result is an empty string.
    QString take()
    {
        const QString text = m_entries.join(QStringLiteral(" | "));
        m_entries.clear();
        return text;
    }

    static QString entry(const char *name, const QPoint &pos, int modifiers)
    {
        QString text = QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(pos.x()).arg(pos.y());
        // Modifiers are written in hexadecimal: "leftPressed" at (3, 4) with Qt::ShiftModifier,
        // 0x02000000, gives "leftPressed 3,4 +2000000".
        if (modifiers)
            text += QStringLiteral(" +%1").arg(modifiers, 0, 16);
        return text;
    }

private:
    template<class Signal>
    void watch(Scene3dMouseTracer *tracer, Signal signal, const char *name)
    {
        // With this object as context, the connection ends when the log is destroyed. The lambda
        // keeps only the pointer to the name, which therefore has to outlive the connection, as a
        // string literal does.
        connect(tracer, signal, this, [this, name](const QPoint &pos, int modifiers) {
            m_entries.append(entry(name, pos, modifiers));
        });
    }

    QStringList m_entries;
};
