#pragma once

#include "app/ValueSequenceEntry.h"

class ExtObject;
class ExtPrValueStructureDesign;

enum SchemaRowFlag : int { SchemaOptional = 1, SchemaRepeated = 2 };

enum class SchemaRowKind : int { Element = 0, ComponentMarker = 1, Field = 2 };

// Run when a row's element opens or closes while values are applied; it may replace the
// current object. False aborts the walk.
using SchemaCallback = bool (*)(ExtPrValueStructureDesign *cursor,
                                ExtObject **object,
                                const ValueSequenceEntries &entries);

// One row of a schema table. The rows after a row with a greater level form its subtree; a
// row with level and depth -1 ends a table.
struct SchemaRow
{
    int level;
    int depth;
    int flags;
    SchemaRowKind kind;
    const char *name; // empty for unnamed component markers, which produce no element
    int code;         // component type id for elements and markers, accessor index for fields
    SchemaCallback onEnter;
    SchemaCallback onLeave;

    bool isTerminator() const { return level == -1 && depth == -1; }
    bool isOptional() const { return (flags & SchemaOptional) != 0; }
    bool isRepeated() const { return (flags & SchemaRepeated) != 0; }
    bool hasName() const { return name && *name; }
};
