/*
 * Runs a state machine, guarded by flags, that fills a flat entry list and then replays it. On
 * input nextExpected moves the schema cursor and records an entry for what it announces; the
 * caller then fills that entry, skips it or ends the repeat, and walk gives the same answers from
 * an object tree. After endInput has swapped the input flags for OutputReady, next replays the
 * entries, split into components for a reader or whole for apply, which writes them to the
 * objects. Both sides share the cursor, the splitter and the InLeaf flag.
 */
#include "app/ExtPrValueSequence.h"

#include "app/SchemaTables.h"
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrBaseObj.h"
#include "framework/ExtPrBundleBase.h"
#include "framework/ExtPrFactory.h"
#include "framework/ExtPrValueUtils.h"
#include "framework/ExtPrValueUtilsMultipleValues.h"

#include <array>

namespace {

// Accessors 0 to 15 have a slot in the cache; from 16 on, a new component is asked on each call.
constexpr int kMaxAccessors = 16;

// Value types never change for a component class, so each is asked of a temporary
// component only once. -1: not asked yet, 0: no such component or accessor.
int cachedValueType(int componentType, int accessor)
{
    // The lambda sets the slots to -1 before the first lookup, since a zero-filled table would
    // pass the test below as already answered.
    static std::array<std::array<int, kMaxAccessors>, ComponentTypeId::Count> cache = [] {
        std::array<std::array<int, kMaxAccessors>, ComponentTypeId::Count> table{};
        for (auto &row : table)
            row.fill(-1);
        return table;
    }();
    if (componentType < 0 || componentType >= ComponentTypeId::Count || accessor < 0
        || accessor >= kMaxAccessors) {
        const QSharedPointer<ExtPrBaseObj> component = createExtPrByType(componentType, nullptr);
        return component ? component->valueType(accessor) : -1;
    }
    int &slot = cache[componentType][accessor];
    if (slot < 0) {
        const QSharedPointer<ExtPrBaseObj> component = createExtPrByType(componentType, nullptr);
        // Nothing is stored in this case, so the slot stays at -1 and a later call asks again.
        if (!component)
            return -1;
        slot = component->valueType(accessor);
    }
    return slot;
}

} // namespace

ExtPrValueSequence::ExtPrValueSequence() = default;

// Defined here because the header only forward-declares the splitter's class, and unique_ptr needs
// the complete type to delete it.
ExtPrValueSequence::~ExtPrValueSequence() = default;

// Brings the flags back to 0, which beginInput and buildFromObject require. A version or table
// index that matches nothing is not reported here: the design then reads as an empty table, and
// the first nextExpected gives ExpectEnd.
void ExtPrValueSequence::reset(int tableIndex, const DocumentVersion &version)
{
    m_flags = 0;
    m_design.reset(tableIndex, version);
    m_entries.clear();
    m_openElements.clear();
    m_outputPosition = -1;
    m_splitter.reset();
}

bool ExtPrValueSequence::beginInput()
{
    if (m_flags != 0)
        return false;
    m_flags = Input;
    m_entries.clear();
    return true;
}

bool ExtPrValueSequence::canTakeInput() const
{
    return (m_flags & Input) && !(m_flags & Error) && !(m_flags & InputEnded);
}

bool ExtPrValueSequence::canGiveOutput() const
{
    // An empty list counts as no output, so rewind, next and applyTo fail after an input that
    // recorded nothing.
    return (m_flags & OutputReady) && !(m_flags & Error) && !m_entries.isEmpty();
}

bool ExtPrValueSequence::valueTypeKnown(int componentType, int accessor, int &valueType)
{
    if (componentType == ComponentTypeId::None) {
        // A field outside any component has no accessor to ask, so its code is taken as the value
        // type itself.
        valueType = accessor;
        return true;
    }
    const int type = cachedValueType(componentType, accessor);
    if (type < 0)
        return false;
    valueType = type;
    return true;
}

// Each call announces one step and has already recorded its entry when it returns, so the
// answering calls work on the last entry. Closing several elements takes several calls, because
// each reports one tag.
ExtPrValueSequence::ExpectCode ExtPrValueSequence::nextExpected(QString &name)
{
    name.clear();
    if (!canTakeInput()) {
        m_flags |= Error;
        return ExpectError;
    }

    // A leaf is still open. A plain one has to be answered by setLeafText or skipOptional before
    // the next step; a split one goes on with its next component, and after the last component its
    // element is closed without a Close entry, since the whole value is a single Leaf entry.
    if (m_flags & InLeaf) {
        const int valueType = m_entries.isEmpty() ? 0 : m_entries.constLast().valueType;
        if ((m_flags & WholeValues) || !ExtPrValueUtils::isMultipleValuesType(valueType)
            || !m_splitter) {
            m_flags |= Error;
            return ExpectError;
        }
        QString component;
        if (m_splitter->currentComponentName(component)) {
            name = component;
            return ExpectLeaf;
        }
        m_splitter.reset();
        m_flags &= ~InLeaf;
        name = m_design.rowName(m_entries.constLast().row);
        return ExpectClose;
    }

    for (;;) {
        if (!m_design.next()) {
            // The cursor stays at the end of the table, so repeated calls close the remaining
            // elements from the innermost outwards before ExpectEnd is given.
            if (m_openElements.isEmpty()) {
                m_flags |= InputEnded;
                return ExpectEnd;
            }
            const InTag top = m_openElements.takeLast();
            name = top.name;
            m_entries.append({Entry::Close, top.row, 0, QString()});
            return ExpectClose;
        }

        const SchemaRow &row = m_design.currentRow();
        const int rowIndex = m_design.cursor();

        // The row lies outside the innermost open element. Undoing the step makes the next call
        // meet the same row again: with elements open at depths 2 and 3 and a row of depth 1
        // ahead, two calls close them and the third handles the row.
        if (!m_openElements.isEmpty() && m_openElements.constLast().depth > row.depth) {
            const InTag top = m_openElements.takeLast();
            name = top.name;
            m_entries.append({Entry::Close, top.row, 0, QString()});
            m_design.undoNext();
            return ExpectClose;
        }

        if (row.kind == SchemaRowKind::Field) {
            int valueType = 0;
            if (!valueTypeKnown(m_design.componentType(), row.code, valueType))
                return ExpectError;
            name = m_design.rowName(rowIndex);
            m_entries.append({Entry::Leaf, rowIndex, valueType, QString()});
            m_flags |= InLeaf;
            // For input from outside, a multiple value is announced as an element with children.
            // With WholeValues it stays one leaf, because components hand over their text already
            // joined.
            if (!(m_flags & WholeValues) && ExtPrValueUtils::isMultipleValuesType(valueType)) {
                m_splitter = ExtPrValueUtilsMultipleValues::create(valueType);
                return ExpectChild;
            }
            return ExpectLeaf;
        }

        // A named row at the depth of the open element is either that element coming round again
        // or its next sibling.
        if (!m_openElements.isEmpty() && row.hasName()
            && row.depth == m_openElements.constLast().depth) {
            const InTag &top = m_openElements.constLast();
            if (top.name == QLatin1String(row.name) && (top.flags & SchemaRepeated)) {
                name = top.name;
                // The open element stays on the stack for the new instance; only the entries show
                // the end of one and the start of the next. The Open is recorded before it is
                // known whether another instance follows, and closeRepeat takes it off again when
                // none does.
                m_entries.append({Entry::Close, top.row, 0, QString()});
                m_entries.append({Entry::Open, top.row, 0, QString()});
                return ExpectNextInstance;
            }
            const InTag closed = m_openElements.takeLast();
            name = closed.name;
            m_entries.append({Entry::Close, closed.row, 0, QString()});
            m_design.undoNext();
            return ExpectClose;
        }

        // Rows without a name produce no tag, but the cursor has to pass them because
        // componentType looks back at them from the fields below.
        if (!row.hasName())
            continue;

        InTag tag;
        tag.row = rowIndex;
        tag.depth = row.depth;
        tag.flags = row.flags;
        tag.name = m_design.rowName(rowIndex);
        name = tag.name;
        m_openElements.append(tag);
        m_entries.append({Entry::Open, rowIndex, 0, QString()});
        return row.isRepeated() ? ExpectList : ExpectChild;
    }
}

bool ExtPrValueSequence::setLeafText(const QString &name, const QString &text)
{
    if (m_entries.isEmpty() || !canTakeInput() || !(m_flags & InLeaf)) {
        m_flags |= Error;
        return false;
    }
    Entry &entry = m_entries.last();
    const SchemaRow &row = m_design.row(entry.row);
    if (entry.kind != Entry::Leaf || row.kind != SchemaRowKind::Field) {
        m_flags |= Error;
        return false;
    }

    if (!(m_flags & WholeValues) && ExtPrValueUtils::isMultipleValuesType(entry.valueType)) {
        QString expected;
        // The components have to arrive in the splitter's order, and a wrong name or a refused
        // text ends the whole input with Error.
        if (!m_splitter || !m_splitter->currentComponentName(expected) || expected != name
            || !m_splitter->setNextComponent(name, text)) {
            m_flags |= Error;
            return false;
        }
        // The entry gets its text only when the last component is in. InLeaf stays set, so that
        // the next nextExpected can report the closing tag.
        if (!m_splitter->currentComponentName(expected)) {
            QString joined;
            m_splitter->toText(joined);
            entry.text = joined;
        }
        return true;
    }

    // Unlike the failures above, this one leaves the Error flag alone and the leaf open, so
    // another setLeafText for the same leaf is still accepted.
    if (name != QLatin1String(row.name) || !ExtPrValueUtils::isValidText(entry.valueType, text))
        return false;
    entry.text = text;
    m_flags &= ~InLeaf;
    return true;
}

// Takes back what nextExpected has just recorded, so a skipped field or element leaves no entry.
// It has to follow that announcement directly, since it judges the last entry only.
bool ExtPrValueSequence::skipOptional()
{
    if (!canTakeInput() || m_entries.isEmpty()) {
        m_flags |= Error;
        return false;
    }
    const Entry removed = m_entries.takeLast();
    if (!m_design.row(removed.row).isOptional()) {
        m_flags |= Error;
        return false;
    }
    if (removed.kind == Entry::Leaf) {
        if (!(m_flags & InLeaf)) {
            m_flags |= Error;
            return false;
        }
        m_flags &= ~InLeaf;
        return true;
    }
    if (removed.kind == Entry::Open) {
        // The cursor must also pass the rows below the element, or nextExpected would announce
        // children of an element that is no longer open.
        if (!m_design.skipOptionalSubtree() || m_openElements.isEmpty()) {
            m_flags |= Error;
            return false;
        }
        return m_openElements.takeLast().row == removed.row;
    }
    return false;
}

// Ends a repeat while the cursor stands on the repeated row, which is right after ExpectList or
// ExpectNextInstance. The Open entry waiting there is removed: two instances have left Open,
// Close, Open, Close, Open around their contents, and the last Open goes. Directly after
// ExpectList the result is a repeat without any entries.
bool ExtPrValueSequence::closeRepeat()
{
    if (!canTakeInput() || m_entries.isEmpty()) {
        m_flags |= Error;
        return false;
    }
    if (!m_design.leaveRepeat())
        return false;
    const Entry removed = m_entries.takeLast();
    if (m_openElements.isEmpty())
        return false;
    return m_openElements.takeLast().row == removed.row;
}

bool ExtPrValueSequence::endInput()
{
    m_splitter.reset();
    // InputEnded is set only when nextExpected gives ExpectEnd, so input that stops halfway
    // through the table is refused.
    if (!(m_flags & Input) || !(m_flags & InputEnded) || (m_flags & Error)) {
        m_flags |= Error;
        return false;
    }
    // Plain assignment drops Input and InputEnded together, which closes the input side until
    // reset.
    m_flags = OutputReady;
    return true;
}

bool ExtPrValueSequence::buildFromObject(ExtObject *obj)
{
    if (m_flags != 0)
        return false;
    m_flags = Input;
    m_entries.clear();
    if (!obj)
        return false;
    m_flags |= WholeValues;
    const bool walked = walk(obj);
    m_flags &= ~WholeValues;
    m_splitter.reset();
    // walk also returns true on a closing tag, so endInput is what confirms that the table was
    // followed to its end.
    return walked && endInput();
}

// Handles one element's contents and returns at its closing tag, at the next instance or at the
// end. Each ExpectChild is matched by one recursive call, so the call depth follows the open
// elements.
bool ExtPrValueSequence::walk(ExtObject *obj)
{
    QString name;
    for (;;) {
        const ExpectCode code = nextExpected(name);
        if (code == ExpectChild || code == ExpectList) {
            const SchemaRow &row = m_design.currentRow();
            const int componentType = m_design.componentType();
            // A row whose component the object lacks is skipped with its subtree if the schema
            // marks it optional; otherwise the object does not fit the schema.
            if (row.kind != SchemaRowKind::Field && componentType != ComponentTypeId::None
                && !obj->search(componentType, 0, 0)) {
                if (!row.isOptional())
                    return false;
                skipOptional();
                continue;
            }
        }

        switch (code) {
        case ExpectChild:
            if (!walk(obj))
                return false;
            break;
        case ExpectList:
            if (!walkBundle(obj))
                return false;
            break;
        case ExpectEnd:
        case ExpectNextInstance:
        case ExpectClose:
            return true;
        case ExpectLeaf: {
            const int componentType = m_design.componentType();
            QString text;
            if (componentType == ComponentTypeId::None) {
                // There is no component to read from, so a default is written for the value type
                // that the row's code gives.
                text = defaultValueText(m_design.code());
            } else {
                const QSharedPointer<ExtPrBaseObj> component = obj->search(componentType, 0, 0);
                if (!component || !component->getValueText(m_design.code(), text))
                    return false;
            }
            if (!setLeafText(name, text))
                return false;
            break;
        }
        case ExpectError:
            return false;
        }
    }
}

bool ExtPrValueSequence::walkBundle(ExtObject *obj)
{
    const QSharedPointer<ExtPrBaseObj> component = obj->search(m_design.code(), 0, 0);
    const auto *bundle = dynamic_cast<const ExtPrBundleBase *>(component.data());
    if (!bundle)
        return false;
    const QList<QSharedPointer<BundleExtObject>> members = bundle->members();
    // Each member takes one instance: walk returns on ExpectNextInstance, with the cursor back on
    // the repeated row for the following member. An empty bundle goes straight to closeRepeat.
    for (const QSharedPointer<BundleExtObject> &member : members) {
        if (!walk(member.data()))
            return false;
    }
    return closeRepeat();
}

bool ExtPrValueSequence::rewind()
{
    if (!canGiveOutput())
        return false;
    m_outputPosition = -1;
    return true;
}

ExtPrValueSequence::EventCode ExtPrValueSequence::next(QString &name, QString &text)
{
    name.clear();
    text.clear();
    if (!canGiveOutput())
        return EventError;

    ++m_outputPosition;
    if (m_outputPosition >= m_entries.size()) {
        // Held at the size, so further calls keep giving EventEnd and finishOutput can tell that
        // everything was read.
        m_outputPosition = m_entries.size();
        return EventEnd;
    }
    const Entry &entry = m_entries.at(m_outputPosition);
    // The cursor follows the output too, so that apply finds the row, its component and its
    // callbacks for the event just given.
    if (!m_design.setCursor(entry.row))
        return EventError;
    name = m_design.name();

    switch (entry.kind) {
    case Entry::Open:
        return EventOpen;
    case Entry::Close:
        return EventClose;
    case Entry::Leaf:
        break;
    default:
        return EventError;
    }

    if ((m_flags & WholeValues) || !ExtPrValueUtils::isMultipleValuesType(entry.valueType)) {
        text = entry.text;
        return EventLeaf;
    }

    // One joined entry is spread over several calls. Stepping the position back makes the next
    // call return to the same entry: with three components at position 7, the opening tag and the
    // three leaves each step back to 6, and the closing tag finally leaves it at 7.
    if (!(m_flags & InLeaf)) {
        m_splitter = ExtPrValueUtilsMultipleValues::create(entry.valueType);
        // A value that does not split would become an empty element that no reader accepts.
        if (!m_splitter || !m_splitter->setFromText(entry.text)) {
            m_splitter.reset();
            m_flags |= Error;
            return EventError;
        }
        m_flags |= InLeaf;
        --m_outputPosition;
        return EventOpen;
    }

    QString componentName;
    QString componentText;
    if (m_splitter && m_splitter->nextComponent(componentName, componentText)) {
        name = componentName;
        text = componentText;
        --m_outputPosition;
        return EventLeaf;
    }
    m_splitter.reset();
    m_flags &= ~InLeaf;
    return EventClose;
}

bool ExtPrValueSequence::finishOutput()
{
    m_splitter.reset();
    if (!canGiveOutput() || m_outputPosition != m_entries.size())
        return false;
    m_outputPosition = -1;
    return true;
}

// Finds the matching tag by counting, forwards from an Open and backwards from a Close. From the
// first entry of Open, Leaf, Open, Close, Close the balance runs 1, 1, 2, 1, 0, which gives all
// five. The position must be that of the event just given, which does not hold while next is
// splitting a value.
ValueSequenceEntries ExtPrValueSequence::elementEntries() const
{
    if (!canGiveOutput() || m_outputPosition < 0 || m_outputPosition >= m_entries.size())
        return {};
    const Entry &at = m_entries.at(m_outputPosition);
    if (at.kind == Entry::Leaf)
        return {at};
    if (at.kind == Entry::Open) {
        int balance = 0;
        for (int i = m_outputPosition; i < m_entries.size(); ++i) {
            const int kind = m_entries.at(i).kind;
            if (kind == Entry::Open)
                ++balance;
            else if (kind == Entry::Close)
                --balance;
            if (balance == 0)
                return m_entries.mid(m_outputPosition, i - m_outputPosition + 1);
        }
        return {};
    }
    if (at.kind == Entry::Close) {
        int balance = 0;
        for (int i = m_outputPosition; i >= 0; --i) {
            const int kind = m_entries.at(i).kind;
            if (kind == Entry::Close)
                ++balance;
            else if (kind == Entry::Open)
                --balance;
            if (balance == 0)
                return m_entries.mid(i, m_outputPosition - i + 1);
        }
        return {};
    }
    return {};
}

// The copied cursor carries its repeat stack, so a fork comes round to the repeated row as this
// sequence would. The Open of the current instance stays here; each fork that reads up to
// ExpectNextInstance adds contents, Close and a new Open, and closeRepeat on this sequence removes
// the last one.
std::unique_ptr<ExtPrValueSequence> ExtPrValueSequence::forkInstances() const
{
    if (!canTakeInput() || (m_flags & (InLeaf | WholeValues)) || m_splitter
        || m_openElements.isEmpty() || !(m_openElements.constLast().flags & SchemaRepeated))
        return nullptr;
    auto fork = std::make_unique<ExtPrValueSequence>();
    fork->m_flags = m_flags;
    fork->m_design = m_design;
    fork->m_outputPosition = m_outputPosition;
    fork->m_openElements = m_openElements;
    return fork;
}

// Null forks are skipped, and each fork is freed once its entries have moved. The Error flag of a
// fork is not looked at here.
void ExtPrValueSequence::appendEntries(std::vector<std::unique_ptr<ExtPrValueSequence>> &&forks)
{
    int count = m_entries.size();
    for (const std::unique_ptr<ExtPrValueSequence> &fork : forks)
        count += fork ? fork->m_entries.size() : 0;
    // Room once: a vector reserved exactly would move everything again for every fork.
    m_entries.reserve(count);
    for (std::unique_ptr<ExtPrValueSequence> &fork : forks) {
        if (!fork)
            continue;
        for (Entry &entry : fork->m_entries)
            m_entries.append(std::move(entry));
        fork.reset();
    }
}

// Has to run before forks read on other threads, because cachedValueType writes its shared table
// without a lock. It works on a copy of the cursor, so the reading position does not move.
bool ExtPrValueSequence::resolveValueTypes() const
{
    ExtPrValueStructureDesign cursor = m_design;
    for (int row = 0; row < cursor.rowCount(); ++row) {
        if (!cursor.setCursor(row) || cursor.currentRow().kind != SchemaRowKind::Field)
            continue;
        const int componentType = cursor.componentType();
        if (componentType == ComponentTypeId::None)
            continue;
        // Outside the cache a type would be asked of a new component on every call.
        const int accessor = cursor.currentRow().code;
        if (componentType < 0 || componentType >= ComponentTypeId::Count || accessor < 0
            || accessor >= kMaxAccessors || cachedValueType(componentType, accessor) < 0)
            return false;
    }
    return true;
}

// Values written before a failure stay on the objects. A surplus closing tag would end apply early
// with true; finishOutput then fails because the position is not at the end.
bool ExtPrValueSequence::applyTo(ExtObject *obj)
{
    if (!canGiveOutput())
        return false;
    m_outputPosition = -1;
    m_flags |= WholeValues;
    const bool applied = apply(obj);
    m_flags &= ~WholeValues;
    m_splitter.reset();
    return applied && finishOutput();
}

// Each level works on the object that onEnter left in current, and the matching onLeave gets that
// same object on the closing tag. A callback that sets it to null makes the application fail.
bool ExtPrValueSequence::apply(ExtObject *obj)
{
    if (!obj)
        return false;
    QString name;
    QString text;
    for (;;) {
        const EventCode event = next(name, text);
        switch (event) {
        case EventEnd:
            return true;
        case EventClose: {
            ExtObject *current = obj;
            // The entries are gathered only when there is a callback to take them, which spares a
            // scan through the list for every other tag.
            if (!m_design.currentRow().onLeave)
                return true;
            return m_design.callLeave(&current, elementEntries());
        }
        case EventOpen: {
            ExtObject *current = obj;
            if (m_design.currentRow().onEnter && !m_design.callEnter(&current, elementEntries()))
                return false;
            if (!apply(current))
                return false;
            break;
        }
        case EventLeaf: {
            ExtObject *current = obj;
            const SchemaRow &row = m_design.currentRow();
            ValueSequenceEntries leaf;
            if (row.onEnter || row.onLeave)
                leaf = elementEntries();
            if (!m_design.callEnter(&current, leaf) || !current)
                return false;
            const int componentType = m_design.componentType();
            // A field without a component is not stored anywhere by this loop; only its callbacks
            // receive the entry.
            if (componentType != ComponentTypeId::None) {
                const QSharedPointer<ExtPrBaseObj> component = current->search(componentType, 0, 0);
                if (!component || !component->setValueText(row.code, text))
                    return false;
            }
            if (!m_design.callLeave(&current, leaf))
                return false;
            break;
        }
        case EventError:
            return false;
        }
    }
}
