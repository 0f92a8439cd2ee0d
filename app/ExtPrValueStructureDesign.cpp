/*
 * Walks a flat schema table as if it were a tree, using each row's level to tell where a subtree
 * ends. select caches the rows and names of the chosen table, and next, leaveRepeat and
 * skipOptionalSubtree then move one cursor over them. The stack of repeated rows makes next loop
 * over a repeated subtree until leaveRepeat takes its row off. After a failed select the table
 * reads as empty and next gives false at once.
 */
#include "app/ExtPrValueStructureDesign.h"

#include "app/SchemaTables.h"
#include "framework/ComponentTypeId.h"

namespace {

const SchemaRow kTerminator = {-1, -1, 0, SchemaRowKind::Element, "", 0, nullptr, nullptr};

} // namespace

ExtPrValueStructureDesign::ExtPrValueStructureDesign() = default;

ExtPrValueStructureDesign::~ExtPrValueStructureDesign() = default;

bool ExtPrValueStructureDesign::select(int tableIndex, const DocumentVersion &version)
{
    m_versionIndex = -1;
    m_rowCount = 0;
    m_rows = nullptr;
    m_rowNames.clear();
    if (tableIndex < 0 || tableIndex > 1)
        return false;
    for (const SchemaVersionEntry &entry : schemaVersions()) {
        // The first entry that is not newer wins, so the list has to run from the newest version
        // to the oldest.
        if (entry.version > version)
            continue;
        m_tableIndex = tableIndex;
        // table() uses this as a position in the list, so an entry's index must equal its place
        // there.
        m_versionIndex = entry.index;
        const SchemaRow *rows = table();
        int count = 0;
        while (!rows[count].isTerminator())
            ++count;
        m_rowCount = count;
        m_rows = rows;
        // The terminator's name too, which a row index one past the end reads.
        m_rowNames.reserve(count + 1);
        for (int i = 0; i <= count; ++i)
            m_rowNames.append(QString::fromLatin1(rows[i].name));
        return true;
    }
    return false;
}

void ExtPrValueStructureDesign::reset(int tableIndex, const DocumentVersion &version)
{
    select(tableIndex, version);
    m_cursor = -1;
    m_repeatStack.clear();
    m_savedCursor = -1;
    m_pushed = false;
}

const SchemaRow *ExtPrValueStructureDesign::table() const
{
    const QVector<SchemaVersionEntry> &versions = schemaVersions();
    if (m_versionIndex < 0 || m_versionIndex >= versions.size())
        return nullptr;
    const SchemaVersionEntry &entry = versions.at(m_versionIndex);
    return m_tableIndex == 0 ? entry.documentTable : entry.itemTable;
}

const SchemaRow &ExtPrValueStructureDesign::row(int n) const
{
    if (!m_rows || n < 0 || n > m_rowCount)
        return kTerminator;
    return m_rows[n];
}

QString ExtPrValueStructureDesign::rowName(int n) const
{
    if (n < 0 || n >= m_rowNames.size())
        return QString::fromLatin1(kTerminator.name);
    return m_rowNames.at(n);
}

bool ExtPrValueStructureDesign::setCursor(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= m_rowCount)
        return false;
    m_cursor = rowIndex;
    return true;
}

bool ExtPrValueStructureDesign::next()
{
    m_savedCursor = m_cursor;
    m_pushed = false;
    if (m_cursor <= m_rowCount)
        ++m_cursor;

    const SchemaRow &current = row(m_cursor);
    const bool terminator = current.isTerminator();
    // Only the first arrival pushes the row. When the cursor comes back for another instance, the
    // row is already on top of the stack.
    if (!terminator && current.isRepeated()
        && (m_repeatStack.isEmpty() || m_repeatStack.constLast() != m_cursor)) {
        m_repeatStack.append(m_cursor);
        m_pushed = true;
        return true;
    }

    const int repeated = m_repeatStack.isEmpty() ? -1 : m_repeatStack.constLast();
    // A deeper level than the repeated row means the cursor is still inside its subtree. The end
    // of the table also leads back while a repeat is open, so false is given only after
    // leaveRepeat.
    if (!terminator && (repeated < 0 || current.level > row(repeated).level))
        return true;
    if (terminator && repeated < 0)
        return false;

    // The cursor left the repeated subtree: back onto the repeated row for the next instance.
    m_cursor = repeated;
    return true;
}

// Reverts the push as well, or the row would count as already entered when next meets it again. A
// second call in a row changes nothing.
void ExtPrValueStructureDesign::undoNext()
{
    m_cursor = m_savedCursor;
    if (m_pushed && !m_repeatStack.isEmpty())
        m_repeatStack.removeLast();
    m_pushed = false;
}

bool ExtPrValueStructureDesign::leaveRepeat()
{
    if (m_repeatStack.isEmpty())
        return false;
    const int repeated = m_repeatStack.takeLast();
    if (repeated != m_cursor)
        return false;
    const int repeatedLevel = row(repeated).level;
    // Stops on the last row of the subtree, so that next gives the row after it. With the repeated
    // row 3 at level 2, rows 4 to 6 at level 3 and row 7 at level 2, the cursor ends on 6.
    while (!row(m_cursor + 1).isTerminator() && row(m_cursor + 1).level > repeatedLevel)
        ++m_cursor;
    return true;
}

bool ExtPrValueStructureDesign::skipOptionalSubtree()
{
    if (!currentRow().isOptional())
        return false;
    const int optionalLevel = level();
    for (;;) {
        next();
        const SchemaRow &current = currentRow();
        if (current.isTerminator() || current.level <= optionalLevel)
            break;
    }
    // The loop has stopped one row too far, and the step back lets the following next land there
    // again. This also works if next had returned to an enclosing repeated row.
    --m_cursor;
    return true;
}

int ExtPrValueStructureDesign::componentType() const
{
    const SchemaRow &current = currentRow();
    if (current.kind != SchemaRowKind::Field)
        return current.code;
    for (int i = m_cursor - 1; i >= 0; --i) {
        const SchemaRow &above = row(i);
        if (above.kind == SchemaRowKind::ComponentMarker)
            return above.code;
        // An element between the field and a marker cuts the field off from that marker.
        if (above.kind == SchemaRowKind::Element)
            return ComponentTypeId::None;
    }
    return ComponentTypeId::None;
}

bool ExtPrValueStructureDesign::callEnter(ExtObject **object, const ValueSequenceEntries &entries)
{
    const SchemaCallback callback = currentRow().onEnter;
    // A row without a callback counts as success.
    return !callback || callback(this, object, entries);
}

bool ExtPrValueStructureDesign::callLeave(ExtObject **object, const ValueSequenceEntries &entries)
{
    const SchemaCallback callback = currentRow().onLeave;
    return !callback || callback(this, object, entries);
}
