#pragma once

class ExtPrState;

// Keeps a signal block of its state component open for as long as it lives; its destruction
// ends the block, and the outermost one sends the coalesced change signals.
class ExtPrStateSignalBlocker
{
public:
    explicit ExtPrStateSignalBlocker(ExtPrState *state);
    virtual ~ExtPrStateSignalBlocker();

    ExtPrStateSignalBlocker(const ExtPrStateSignalBlocker &) = delete;
    ExtPrStateSignalBlocker &operator=(const ExtPrStateSignalBlocker &) = delete;

private:
    ExtPrState *m_state; // not owned: the component outlives its blockers
};
