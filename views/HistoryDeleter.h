#pragma once

#include <QObject>

// Clears the undo history from QML. Holds nothing; not bound to a trunk.
class HistoryDeleter : public QObject
{
    Q_OBJECT

public:
    explicit HistoryDeleter(QObject *parent = nullptr);

    // False, clearing nothing, while an edit record is open.
    Q_INVOKABLE bool clearAllRecord();
    // Closes open records first.
    Q_INVOKABLE void forcedClearAllRecord();
};
