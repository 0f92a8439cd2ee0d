#pragma once

#include <QObject>

// Undo and redo for QML, with the history's enabled states as properties that follow the
// history controller. Holds nothing; not bound to a trunk.
class UndoRedoControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool undoEnable READ undoEnable NOTIFY undoEnableChanged)
    Q_PROPERTY(bool redoEnable READ redoEnable NOTIFY redoEnableChanged)

public:
    explicit UndoRedoControl(QObject *parent = nullptr);

    bool undoEnable() const;
    bool redoEnable() const;

    // Nothing happens when there is nothing to undo or redo, or while a record is open.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();

signals:
    void undoEnableChanged();
    void redoEnableChanged();
};
