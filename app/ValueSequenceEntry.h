#pragma once

#include <QString>
#include <QVector>

// One tag entry of a value sequence: an element opened or closed, or a field with its value
// text, each naming its schema row.
struct ValueSequenceEntry
{
    enum Kind : int { None = 0, Open = 1, Close = 2, Leaf = 3 };

    int kind = None;
    int row = -1;
    int valueType = 0; // Leaf entries only
    QString text;      // Leaf entries only; empty until given
};

using ValueSequenceEntries = QVector<ValueSequenceEntry>;
