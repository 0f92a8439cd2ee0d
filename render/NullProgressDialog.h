#pragma once

#include "render/Progress.h"

// Shows nothing and is never cancelled.
class NullProgressDialog : public Progress
{
public:
    void setRange(int minimum, int maximum) override;
    bool wasCanceled() override;
    void step() override;
    void finish() override;
};
