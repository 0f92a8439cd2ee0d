#pragma once

#include "app/DocumentVersion.h"
#include "app/SchemaRow.h"

#include <QString>
#include <QVector>

class ExtPrValueStructureDesign;

// One format version with its two tables: 0 the document settings, 1 the placed objects.
struct SchemaVersionEntry
{
    DocumentVersion version;
    int index;
    const SchemaRow *documentTable;
    const SchemaRow *itemTable;
};

// Newest first.
const QVector<SchemaVersionEntry> &schemaVersions();

// The row callbacks of the item table.
bool clearAllObjectsOnEnter(ExtPrValueStructureDesign *cursor,
                            ExtObject **object,
                            const ValueSequenceEntries &entries);
bool createItemObjectOnEnter(ExtPrValueStructureDesign *cursor,
                             ExtObject **object,
                             const ValueSequenceEntries &entries);
bool finishCameraItemOnLeave(ExtPrValueStructureDesign *cursor,
                             ExtObject **object,
                             const ValueSequenceEntries &entries);

// The entry of the element whose row has that name; null when none.
const ValueSequenceEntry *findChildText(ExtPrValueStructureDesign *cursor,
                                        const QString &name,
                                        const ValueSequenceEntries &entries);

// The text of a field whose row names no component, by value type.
QString defaultValueText(int valueType);

// The object kind that a design makes (0 camera, 1 floor plate, 2 person, 3 car or solid);
// -1 for a name that is no design of this program.
int objectKindOfDesign(const QString &design);
