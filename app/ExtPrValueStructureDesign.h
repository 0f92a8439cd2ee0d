#pragma once

#include "app/DocumentVersion.h"
#include "app/SchemaRow.h"

#include <QString>
#include <QVector>

// The cursor over one schema table of one format version. It holds the table only through
// its two indexes into the process-wide version list; a row outside the table reads as the
// terminator. Besides the row position it keeps the stack of the repeated rows entered and
// one step of undo.
class ExtPrValueStructureDesign
{
public:
    ExtPrValueStructureDesign();
    virtual ~ExtPrValueStructureDesign();

    ExtPrValueStructureDesign(const ExtPrValueStructureDesign &) = default;
    ExtPrValueStructureDesign &operator=(const ExtPrValueStructureDesign &) = default;

    // Picks the newest table version not newer than the given one; false for a table index
    // other than 0 and 1 or a version older than all.
    bool select(int tableIndex, const DocumentVersion &version);
    void reset(int tableIndex, const DocumentVersion &version);

    // One step forward; the repeated row comes back after the last row of its subtree. False
    // at the end of the table.
    bool next();
    void undoNext();
    bool leaveRepeat();
    bool skipOptionalSubtree();

    bool setCursor(int row);
    int cursor() const { return m_cursor; }
    int rowCount() const { return m_rowCount; }
    int tableIndex() const { return m_tableIndex; }
    int versionIndex() const { return m_versionIndex; }

    const SchemaRow &row(int n) const;
    const SchemaRow &currentRow() const { return row(m_cursor); }
    int level() const { return currentRow().level; }
    int depth() const { return currentRow().depth; }
    int flags() const { return currentRow().flags; }
    SchemaRowKind kind() const { return currentRow().kind; }
    QString name() const { return rowName(m_cursor); }
    // The row's name as text, made once per table.
    QString rowName(int n) const;
    int code() const { return currentRow().code; }

    // For a field the code of the nearest marker above it (18 when an element or the table
    // start comes first); for any other row its own code.
    int componentType() const;

    bool callEnter(ExtObject **object, const ValueSequenceEntries &entries);
    bool callLeave(ExtObject **object, const ValueSequenceEntries &entries);

private:
    const SchemaRow *table() const;
    void step();

    // Taken from the version list on select, which is asked for them on every row otherwise.
    const SchemaRow *m_rows = nullptr;
    QVector<QString> m_rowNames;
    int m_tableIndex = 0;
    int m_versionIndex = -1;
    int m_rowCount = 0;
    int m_cursor = -1;
    QVector<int> m_repeatStack;
    int m_savedCursor = -1;
    bool m_pushed = false;
};
