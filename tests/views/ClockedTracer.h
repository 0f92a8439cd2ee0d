#pragma once

#include "views/Scene3dMouseTracer.h"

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
