#pragma once

#include <QObject>

// Brackets several edits into one undo step from QML. Records nest; only the outermost start
// and end make a step. Holds nothing; not bound to a trunk.
class HistoryRecordRequest : public QObject
{
    Q_OBJECT

public:
    explicit HistoryRecordRequest(QObject *parent = nullptr);

    // An ordinary edit: property values.
    Q_INVOKABLE void start();
    // Property values, each touched object kept separately.
    Q_INVOKABLE void startSeparateInstance();
    Q_INVOKABLE void end();
};
