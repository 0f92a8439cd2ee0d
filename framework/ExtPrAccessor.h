#pragma once

#include <QString>

class ExtPrBaseObj;

// One entry of a component's text accessor table. The order of a table is part of the layout
// document format: the document names a value by component type id and accessor index.
struct ExtPrAccessor
{
    using Getter = bool (*)(const ExtPrBaseObj *component, QString *text);
    using Setter = bool (*)(ExtPrBaseObj *component, const QString &text);

    int valueType;
    Getter getter; // null: the value has no text
    Setter setter; // null: read-only
};

// A component's accessor table: the entries in accessor order.
struct ExtPrAccessorTable
{
    const ExtPrAccessor *entries = nullptr;
    int count = 0;
};
