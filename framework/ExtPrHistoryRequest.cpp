/*
 * Numbers undo steps and moves between the states they join: step n leads from state n to state n
 * + 1, so s_current is also the number the next step gets. A record opens with recordStart, and
 * the outermost recordEnd advances the position only if a recorder reports a change. Between calls
 * s_bottom <= s_current <= s_top holds, and undo and redo move s_current inside that range. The
 * static methods share these counters and emit through instance(), which keeps the two enable
 * flags.
 */
#include "framework/ExtPrHistoryRequest.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

namespace {

constexpr int kMaxUndoSteps = 10;

// Recursive because clearAllRecord calls recordEnd with the mutex already held; a plain mutex
// would deadlock there.
QRecursiveMutex s_mutex;
int s_depth = 0;        // nesting level of the open record
int s_mode = 0;         // mode bits of the open record
bool s_changed = false; // a recorder holds a real change of the closing record
int s_current = 0;      // the present state
int s_top = 0;          // highest state redo can reach
int s_bottom = 0;       // lowest state undo can reach

} // namespace

ExtPrHistoryRequest *ExtPrHistoryRequest::instance()
{
    static ExtPrHistoryRequest s_instance;
    return &s_instance;
}

void ExtPrHistoryRequest::recordStart(int modeBits)
{
    QMutexLocker locker(&s_mutex);
    if (s_depth > 0) {
        // A nested record joins the open one: its mode bits are ignored, no signal is sent, and it
        // needs its own recordEnd.
        ++s_depth;
        return;
    }
    s_depth = 1;
    s_mode = modeBits;
    s_changed = false;
    emit instance()->recordStartRequest(modeBits);
}

void ExtPrHistoryRequest::recordEnd()
{
    QMutexLocker locker(&s_mutex);
    if (s_depth <= 0) {
        s_depth = 0;
        return;
    }
    if (s_depth > 1) {
        --s_depth;
        return;
    }
    ExtPrHistoryRequest *self = instance();
    s_depth = 0;
    // Cleared before the finalize signal, so only a markChanged call made while the recorders'
    // slots answer it counts as a change.
    s_changed = false;
    emit self->recordFinalizeRequest();
    if (!s_changed) {
        emit self->recordEndRequest(-1);
        return;
    }
    s_changed = false;
    emit self->recordEndRequest(s_current);
    ++s_current;
    s_top = s_current;
    // With s_bottom 0 and s_current 10, the new step gets number 10 and both s_current and s_top
    // become 11. As 11 exceeds the limit, s_bottom rises to 1 and step 0 is given up.
    if (s_top - s_bottom > kMaxUndoSteps) {
        s_bottom = s_current - kMaxUndoSteps;
        emit self->deleteHistoryRequest(s_bottom - 1, true);
    }
    self->setRedoEnable(false);
    self->setUndoEnable(true);
}

int ExtPrHistoryRequest::openRecordMode()
{
    QMutexLocker locker(&s_mutex);
    return s_depth > 0 ? s_mode : -1;
}

void ExtPrHistoryRequest::markChanged()
{
    QMutexLocker locker(&s_mutex);
    s_changed = true;
}

bool ExtPrHistoryRequest::undo()
{
    QMutexLocker locker(&s_mutex);
    if (s_depth > 0 || s_top - s_bottom <= 0 || s_current - s_bottom <= 0)
        return false;
    ExtPrHistoryRequest *self = instance();
    --s_current;
    emit self->undoRequest(s_current);
    if (s_current == s_bottom)
        self->setUndoEnable(false);
    // Only the first undo away from the top can turn redo on; further undos find it enabled
    // already.
    if (s_top - s_bottom > 0 && s_top - s_current == 1)
        self->setRedoEnable(true);
    return true;
}

bool ExtPrHistoryRequest::redo()
{
    QMutexLocker locker(&s_mutex);
    if (s_depth > 0 || s_top - s_bottom <= 0 || s_top - s_current <= 0)
        return false;
    ExtPrHistoryRequest *self = instance();
    ++s_current;
    emit self->redoRequest(s_current);
    if (s_current == s_top)
        self->setRedoEnable(false);
    if (s_top - s_bottom > 0 && s_current - s_bottom == 1)
        self->setUndoEnable(true);
    return true;
}

void ExtPrHistoryRequest::deleteRedoRecord()
{
    QMutexLocker locker(&s_mutex);
    if (s_depth > 0 || s_top - s_bottom <= 0 || s_top - s_current <= 0)
        return;
    ExtPrHistoryRequest *self = instance();
    // s_current is the number of the first undone step. With s_current 3 and s_top 5, steps 3 and
    // 4 are given up and s_top falls to 3.
    emit self->deleteHistoryRequest(s_current, false);
    s_top = s_current;
    self->setRedoEnable(false);
}

bool ExtPrHistoryRequest::clearAllRecord(bool force)
{
    QMutexLocker locker(&s_mutex);
    if (s_depth > 0 && !force)
        return false;
    // A forced clear closes the open record normally first, so its step is stored and then
    // dropped with all others.
    while (s_depth > 0)
        recordEnd();
    ExtPrHistoryRequest *self = instance();
    emit self->deleteHistoryRequest(-1, true);
    self->setUndoEnable(false);
    self->setRedoEnable(false);
    s_top = s_bottom = s_current = 0;
    return true;
}

void ExtPrHistoryRequest::setUndoEnable(bool enable)
{
    if (m_undoEnable == enable)
        return;
    m_undoEnable = enable;
    emit undoEnableChanged();
}

void ExtPrHistoryRequest::setRedoEnable(bool enable)
{
    if (m_redoEnable == enable)
        return;
    m_redoEnable = enable;
    emit redoEnableChanged();
}
