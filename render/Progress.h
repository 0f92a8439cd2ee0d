#pragma once

// Progress and cancelling of a long export, so that the renderer need not know whether
// anything is shown. GUI thread only.
class Progress
{
public:
    virtual ~Progress() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual bool wasCanceled() = 0;
    virtual void step() = 0;
    virtual void finish() = 0;
};
