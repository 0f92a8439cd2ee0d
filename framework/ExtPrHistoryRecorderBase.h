#pragma once

#include <QObject>

// The part of a component class's history recorder that Qt sees: the six slots that answer
// the controller's request signals, connected when the recorder is created.
class ExtPrHistoryRecorderBase : public QObject
{
    Q_OBJECT

public:
    ExtPrHistoryRecorderBase();

public slots:
    virtual void deleteHistorySlot(int histNo, bool reverse) = 0;
    virtual void undoRequestSlot(int toHistNo) = 0;
    virtual void redoRequestSlot(int toHistNo) = 0;
    virtual void recordStartRequestSlot(int modeBits) = 0;
    virtual void recordFinalizeRequestSlot() = 0;
    virtual void recordEndRequestSlot(int histNo) = 0;
};
