/*
 * Passes undo and redo on to the one shared history object and repeats its enabled signals as its
 * own. The state is read from the history on each call, so it can't drift from it.
 */
#include "views/UndoRedoControl.h"

#include "framework/ExtPrHistoryRequest.h"

UndoRedoControl::UndoRedoControl(QObject *parent)
    : QObject(parent)
{
    ExtPrHistoryRequest *history = ExtPrHistoryRequest::instance();
    // Connected signal to signal; Qt drops the link when either object is destroyed.
    connect(history,
            &ExtPrHistoryRequest::undoEnableChanged,
            this,
            &UndoRedoControl::undoEnableChanged);
    connect(history,
            &ExtPrHistoryRequest::redoEnableChanged,
            this,
            &UndoRedoControl::redoEnableChanged);
}

bool UndoRedoControl::undoEnable() const
{
    return ExtPrHistoryRequest::instance()->undoEnable();
}

bool UndoRedoControl::redoEnable() const
{
    return ExtPrHistoryRequest::instance()->redoEnable();
}

void UndoRedoControl::undo()
{
    ExtPrHistoryRequest::undo();
}

void UndoRedoControl::redo()
{
    ExtPrHistoryRequest::redo();
}
