#pragma once

#include <QObject>

// The undo/redo controller: numbers the steps, keeps the undo and redo position within the
// ten-step limit and drives the per-class recorders through its request signals. It holds no
// values itself. One instance lives from first use until program exit; it is used on the GUI
// thread, and every operation holds one recursive mutex while it emits, so the recorders'
// slots run inside it and may call markChanged. A refused call (undo or redo with nothing to
// do or while a record is open, an unforced clear during a record) returns false and changes
// nothing.
class ExtPrHistoryRequest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool undoEnable READ undoEnable NOTIFY undoEnableChanged)
    Q_PROPERTY(bool redoEnable READ redoEnable NOTIFY redoEnableChanged)

public:
    static ExtPrHistoryRequest *instance();

    static void recordStart(int modeBits);
    static void recordEnd();
    static void markChanged();
    static bool undo();
    static bool redo();
    static void deleteRedoRecord();
    static bool clearAllRecord(bool force);
    // The mode bits of the open record, -1 while none is open. Callers that change what the
    // open record does not record (membership during a value drag) refuse while it is open.
    static int openRecordMode();

    bool undoEnable() const { return m_undoEnable; }
    bool redoEnable() const { return m_redoEnable; }

signals:
    void deleteHistoryRequest(int histNo, bool reverse);
    void undoRequest(int toHistNo);
    void redoRequest(int toHistNo);
    void recordStartRequest(int modeBits);
    void recordFinalizeRequest();
    void recordEndRequest(int histNo);
    void undoEnableChanged();
    void redoEnableChanged();

private:
    ExtPrHistoryRequest() = default;

    void setUndoEnable(bool enable);
    void setRedoEnable(bool enable);

    bool m_undoEnable = false;
    bool m_redoEnable = false;
};
