/*
 * Ends the signal block that createSignalBlocker has counted; the constructor itself opens none.
 */
#include "model/ExtPrStateSignalBlocker.h"

#include "model/ExtPrState.h"

ExtPrStateSignalBlocker::ExtPrStateSignalBlocker(ExtPrState *state)
    : m_state(state)
{}

ExtPrStateSignalBlocker::~ExtPrStateSignalBlocker()
{
    if (m_state)
        m_state->endSignalBlock();
}
