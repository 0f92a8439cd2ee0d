/*
 * Reads an XML file into flat tables in which nodes, texts, attribute lists and names refer to
 * each other by index, a negative index standing for none. A load first tries to cut the bytes
 * into slices of sibling elements, which are parsed in parallel into small trees and then spliced
 * in where a second reader, fed only the bytes between them, stops at a cut marker. If the cuts do
 * not hold, the same bytes are read again in one pass. Both ways append the nodes in document
 * order, on which the queries and the comparison rely.
 */
#include "app/LayoutXmlTree.h"

#include "model/ParallelSlices.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <vector>

namespace {

// Stands where a run of slices was cut out, and at the end of each slice.
const char kCutTarget[] = "nax-slice-end";
// Parses to the target kCutTarget with no data, the pair readTokens tests for, so the two
// constants have to change together.
const char kCutInstruction[] = "<?nax-slice-end?>";
// A slice is a row of siblings without a common root, so it is given this one, which becomes node
// 0 of the slice's tree.
const char kSliceWrapper[] = "<w>";
const char kUtf8Bom[] = "\xEF\xBB\xBF";

// The DOM parse leaves out a run of character data that simplifies to nothing.
bool isBlank(const QString &run)
{
    for (const QChar c : run) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Tells a start tag from "</", "<!" and "<?". An element whose name begins with anything but these
// ASCII characters is no place to cut and stays with the bytes around it.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

void LayoutXmlTree::clear()
{
    m_nodes.clear();
    m_texts.clear();
    m_attributes.clear();
    m_names.clear();
    m_nameSlots.clear();
    m_root = -1;
}

// With sliceBytes of zero or less the file is read in one pass. False leaves the tree empty: it is
// cleared before the file is opened, and loadWhole clears it again when it fails.
bool LayoutXmlTree::load(const QString &path, int sliceBytes)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    // readAll returns whatever it got before a failure, so only the error state tells a short read
    // from a complete one.
    if (file.error() != QFileDevice::NoError)
        return false;
    file.close();
    // Text mode drops carriage returns, as it did for the reader, but reads many times slower:
    // only a file that has one is read again in it.
    if (data.contains('\r')) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        file.close();
    }
    if (sliceBytes > 0 && loadInSlices(data, sliceBytes))
        return true;
    // A failed attempt may leave nodes of the main reader and of slices already joined.
    clear();
    return loadWhole(data);
}

bool LayoutXmlTree::loadWhole(const QByteArray &data)
{
    QXmlStreamReader xml(data);
    // Prefixes stay part of the names, and an undeclared one is no error. readSlice depends on the
    // same setting, because a slice lacks the namespace declarations of its ancestors.
    xml.setNamespaceProcessing(false);
    ReadState state;
    readTokens(xml, state);
    if (xml.hasError() || m_root < 0) {
        clear();
        return false;
    }
    return true;
}

// Turns tokens into nodes until the reader ends or runs out of data. Open elements, pending text
// and a held cut live in the state, so a caller can add data after a premature end and call again
// with the same state.
void LayoutXmlTree::readTokens(QXmlStreamReader &xml, ReadState &state)
{
    QVector<int> &open = state.open;
    QString &run = state.run;
    while (!xml.atEnd()) {
        // Fetched before the token is read: at an end tag it is the element being closed, so the
        // last text still lands inside it.
        const int parent = open.isEmpty() ? -1 : open.constLast();
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Running out of data gives Invalid, so a marker that was the last thing supplied stays
        // held. A real token after it shows that the input went on.
        if (state.cutHeld && token != QXmlStreamReader::Invalid)
            releaseHeldCut(state);
        switch (token) {
        case QXmlStreamReader::StartElement: {
            appendText(parent, run);
            const int node = append(parent, Element);
            m_nodes[node].name = internName(xml.qualifiedName());
            const QXmlStreamAttributes attributes = xml.attributes();
            if (!attributes.isEmpty()) {
                // data indexes m_attributes for an element, but m_texts for text and CDATA.
                m_nodes[node].data = m_attributes.size();
                m_attributes.append(attributes);
            }
            if (parent < 0 && m_root < 0)
                m_root = node;
            open.append(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            appendText(parent, run);
            if (!open.isEmpty())
                open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (parent < 0)
                break;
            if (xml.isCDATA()) {
                // The text before the section is closed off first to keep the order. The section
                // gets a node even when it is blank, unlike plain text.
                appendText(parent, run);
                const int node = append(parent, CData);
                m_nodes[node].data = m_texts.size();
                m_texts.append(xml.text().toString());
            } else {
                // The reader may deliver one text in several tokens. They are collected so that
                // the blank test and the node cover all of it.
                run.append(xml.text());
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            appendText(parent, run);
            if (xml.processingInstructionTarget() == QLatin1String(kCutTarget)
                && xml.processingInstructionData().isEmpty()) {
                state.cutHeld = true;
                state.cutParent = parent;
                break;
            }
            if (parent >= 0)
                append(parent, Other);
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::EntityReference:
            // The content is dropped but a node remains, so "a<!-- x -->b" gives two texts and not
            // one.
            appendText(parent, run);
            if (parent >= 0)
                append(parent, Other);
            break;
        case QXmlStreamReader::DTD:
            // Slices are parsed without the entities a DTD may declare, so this flag makes the
            // sliced load give up.
            state.sawDtd = true;
            break;
        default:
            break;
        }
    }
}

// Runs before the next token is handled, so the node it adds comes ahead of whatever follows the
// instruction.
void LayoutXmlTree::releaseHeldCut(ReadState &state)
{
    // It was an instruction of the file itself.
    state.cutHeld = false;
    if (state.cutParent >= 0)
        append(state.cutParent, Other);
}

// A slice closes at the first cut point where it has reached sliceBytes. With sliceBytes 100, a
// run from 50 with further tags at 90, 160 and 200 that ends at 240 gives the slices 50 to 160 and
// 160 to 240; the last one may be shorter than sliceBytes.
QVector<LayoutXmlTree::Slice> LayoutXmlTree::cutIntoSlices(const QByteArray &data, int sliceBytes)
{
    // Cuts go before a start tag that begins a line indented by four spaces (an element on
    // the second level as the writer indents); a line indented by two spaces ends a run.
    QVector<Slice> slices;
    const char *bytes = data.constData();
    const int size = data.size();
    int run = 0;
    int runBegin = -1;
    int sliceBegin = -1;
    int firstOfRun = 0;
    const auto endRun = [&](int at) {
        if (runBegin < 0)
            return;
        if (at - runBegin >= sliceBytes) {
            slices.append({sliceBegin, at, run});
            ++run;
        } else {
            // Too short to be worth a reader of its own: the main reader takes it.
            slices.resize(firstOfRun);
        }
        runBegin = -1;
    };
    for (const char *line = static_cast<const char *>(std::memchr(bytes, '\n', size_t(size))); line;
         line = static_cast<const char *>(
             std::memchr(line + 1, '\n', size_t(size - (line + 1 - bytes))))) {
        const int at = int(line - bytes) + 1;
        int spaces = 0;
        // Counting stops at five, so four means exactly four, and deeper lines match neither case
        // below.
        while (at + spaces < size && bytes[at + spaces] == ' ' && spaces < 5)
            ++spaces;
        const int tag = at + spaces;
        if (tag + 1 >= size || bytes[tag] != '<')
            continue;
        if (spaces == 4 && isNameStart(bytes[tag + 1])) {
            if (runBegin < 0) {
                runBegin = sliceBegin = tag;
                firstOfRun = slices.size();
            } else if (tag - sliceBegin >= sliceBytes) {
                slices.append({sliceBegin, tag, run});
                sliceBegin = tag;
            }
        } else if (spaces == 2) {
            // End tags count here too: the slices of one run are all hung under one parent, so a
            // run must not reach past the end of it.
            endRun(tag);
        }
    }
    // A run still open at the end of the file is left to the main reader.
    if (runBegin >= 0)
        slices.resize(firstOfRun);
    return slices;
}

// The cuts were chosen by indentation alone, and a line inside a comment can look like a start
// tag, so the parse has to prove them. Slices are read concurrently; each call only reads the
// shared bytes and writes a tree of its own.
bool LayoutXmlTree::readSlice(const QByteArray &data, const Slice &slice, LayoutXmlTree &into)
{
    QByteArray bytes;
    const int length = slice.end - slice.begin;
    bytes.reserve(length + int(sizeof kSliceWrapper + sizeof kCutInstruction));
    bytes.append(kSliceWrapper);
    bytes.append(data.constData() + slice.begin, length);
    // If the slice ended inside a comment or a CDATA section, the marker would be swallowed as its
    // content and cutHeld would stay false.
    bytes.append(kCutInstruction);
    QXmlStreamReader xml;
    xml.setNamespaceProcessing(false);
    xml.addData(bytes);
    ReadState state;
    into.readTokens(xml, state);
    // Ended at its own cut, inside the wrapper and nothing else: the slice closed all it opened.
    return xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && state.cutHeld
           && state.open.size() == 1 && state.open.constFirst() == 0 && into.m_root == 0
           && !state.sawDtd;
}

// False, at whatever stage, only means that load has to start over in one pass.
bool LayoutXmlTree::loadInSlices(const QByteArray &data, int sliceBytes)
{
    // Slices are read as UTF-8 without a declaration; a file that might be anything else is
    // read whole.
    if (!data.startsWith('<') && !data.startsWith(QByteArray(kUtf8Bom) + '<'))
        return false;
    const QVector<Slice> slices = cutIntoSlices(data, sliceBytes);
    if (slices.isEmpty())
        return false;

    std::vector<LayoutXmlTree> parts(size_t(slices.size()));
    // Holds char and not bool: vector<bool> packs its elements together, and tasks writing
    // neighbouring entries would race.
    std::vector<char> read(size_t(slices.size()), 0);
    blockingForEachSlice(slices.size(), {1, 2}, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            read[size_t(i)] = readSlice(data, slices.at(i), parts[size_t(i)]) ? 1 : 0;
    });
    for (char done : read) {
        if (!done)
            return false;
    }

    // Room for all at once, as the nodes of the slices are many times those of the rest.
    int nodes = 0;
    int texts = 0;
    for (const LayoutXmlTree &part : parts) {
        nodes += part.m_nodes.size();
        texts += part.m_texts.size();
    }
    m_nodes.reserve(nodes + 1024);
    m_texts.reserve(texts + 1024);

    // Sees the file with each run of slices replaced by one marker. With runs at 50 to 240 and 300
    // to 500 in 600 bytes, it is fed 0 to 50, a marker, 240 to 300, a marker, and 500 to 600.
    QXmlStreamReader xml;
    xml.setNamespaceProcessing(false);
    ReadState state;
    int at = 0;
    int i = 0;
    while (i < slices.size()) {
        const int run = slices.at(i).run;
        xml.addData(data.mid(at, slices.at(i).begin - at));
        xml.addData(QByteArray(kCutInstruction));
        readTokens(xml, state);
        const QString encoding = xml.documentEncoding().toString();
        // Stopping right at the marker with an element open shows that the run lies in element
        // content. The XML declaration has been read by now, so an encoding other than UTF-8, as
        // which the slices were parsed, can be refused here.
        if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || !state.cutHeld
            || state.open.isEmpty() || state.sawDtd
            || (!encoding.isEmpty()
                && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0))
            return false;
        // Otherwise the next call would take the marker for an instruction of the file and add a
        // node for it.
        state.cutHeld = false;
        for (; i < slices.size() && slices.at(i).run == run; ++i) {
            appendSlice(parts[size_t(i)], state.open.constLast());
            // Freed at once: a cleared vector would keep its room.
            parts[size_t(i)] = LayoutXmlTree();
            // Slices of one run adjoin, so after the last of them the main reader goes on where
            // the run ended.
            at = slices.at(i).end;
        }
    }
    xml.addData(data.mid(at));
    readTokens(xml, state);
    // The premature end that was expected at every marker is a failure here, as no more data
    // follows.
    return !xml.hasError() && m_root >= 0 && !state.sawDtd;
}

// Appends all nodes of the slice except its wrapper and hangs them under parent. The texts are
// moved out, so the slice is not usable afterwards.
void LayoutXmlTree::appendSlice(LayoutXmlTree &slice, int parent)
{
    // Node 0 of the slice is its wrapper: its children become the parent's.
    const int wrapperFirst = slice.m_nodes.value(0).firstChild;
    if (wrapperFirst < 0)
        return;
    // Name ids are local to each tree and have to be translated. The wrapper's name is interned
    // along with the others, although its node is left out.
    QVector<int> names(slice.m_names.size());
    for (int id = 0; id < slice.m_names.size(); ++id)
        names[id] = internName(slice.m_names.at(id));
    // The wrapper is skipped, so slice node 1 takes the next free index: with 10 nodes present the
    // offset is 9, and nodes 1, 2 and 3 become 10, 11 and 12.
    const int offset = m_nodes.size() - 1;
    const int textBase = m_texts.size();
    const int attributeBase = m_attributes.size();
    const auto shifted = [offset](int node) { return node < 0 ? -1 : node + offset; };
    for (int n = 1; n < slice.m_nodes.size(); ++n) {
        Node node = slice.m_nodes.at(n);
        node.parent = node.parent == 0 ? parent : shifted(node.parent);
        node.firstChild = shifted(node.firstChild);
        node.lastChild = shifted(node.lastChild);
        node.nextSibling = shifted(node.nextSibling);
        if (node.kind == Element) {
            node.name = names.at(node.name);
            if (node.data >= 0)
                node.data += attributeBase;
        } else if (node.data >= 0) {
            node.data += textBase;
        }
        m_nodes.append(node);
    }
    // Moved, as the slice is dropped next: no reference counts to touch.
    for (QString &text : slice.m_texts)
        m_texts.append(std::move(text));
    m_attributes.append(slice.m_attributes);
    // Taken only after the last append, which may move the nodes and leave a reference dangling.
    // The new siblings are already linked among themselves, so only the ends of the chain are
    // joined.
    Node &owner = m_nodes[parent];
    if (owner.lastChild >= 0)
        m_nodes[owner.lastChild].nextSibling = wrapperFirst + offset;
    else
        owner.firstChild = wrapperFirst + offset;
    owner.lastChild = slice.m_nodes.at(0).lastChild + offset;
}

// Compares the nodes index by index. Names are compared as strings because their ids can differ
// between equal trees: a sliced load also interns the wrapper's name.
bool LayoutXmlTree::operator==(const LayoutXmlTree &other) const
{
    if (m_root != other.m_root || m_nodes.size() != other.m_nodes.size())
        return false;
    for (int n = 0; n < m_nodes.size(); ++n) {
        const Node &a = m_nodes.at(n);
        const Node &b = other.m_nodes.at(n);
        if (a.kind != b.kind || a.parent != b.parent || a.firstChild != b.firstChild
            || a.lastChild != b.lastChild || a.nextSibling != b.nextSibling
            || (a.data < 0) != (b.data < 0))
            return false;
        if (a.kind == Element) {
            if (m_names.at(a.name) != other.m_names.at(b.name))
                return false;
            if (a.data >= 0 && m_attributes.at(a.data) != other.m_attributes.at(b.data))
                return false;
        } else if (a.data >= 0 && m_texts.at(a.data) != other.m_texts.at(b.data)) {
            return false;
        }
    }
    return true;
}

// Links the new node as the last child of parent; -1 leaves it without one. Callers hold on to the
// returned index and not to a reference, as a later append may move the nodes.
int LayoutXmlTree::append(int parent, int kind)
{
    const int node = m_nodes.size();
    Node added;
    added.kind = kind;
    added.parent = parent;
    m_nodes.append(added);
    if (parent >= 0) {
        Node &owner = m_nodes[parent];
        if (owner.lastChild >= 0)
            m_nodes[owner.lastChild].nextSibling = node;
        else
            owner.firstChild = node;
        owner.lastChild = node;
    }
    return node;
}

// Ends the pending text. A text that is not blank keeps its outer spaces, so " a " is stored as it
// is, while indentation between tags gives no node.
void LayoutXmlTree::appendText(int parent, QString &run)
{
    if (run.isEmpty())
        return;
    if (parent >= 0 && !isBlank(run)) {
        const int node = append(parent, Text);
        m_nodes[node].data = m_texts.size();
        // A copy of its own size; the run keeps its buffer for the next one.
        m_texts.append(QString(run.constData(), run.size()));
    }
    // Emptied even when nothing was stored, or dropped indentation would be joined to the next
    // text.
    run.resize(0);
}

// Linear probing: returns the slot that holds the name, or the free one where it belongs. The mask
// needs a table size that is a power of two, and an unknown name needs a free slot to end the
// loop.
int LayoutXmlTree::slotOf(QStringView name) const
{
    const int mask = m_nameSlots.size() - 1;
    int slot = int(qHash(name) & uint(mask));
    for (;;) {
        const int id = m_nameSlots.at(slot);
        if (id < 0 || QStringView(m_names.at(id)) == name)
            return slot;
        slot = (slot + 1) & mask;
    }
}

int LayoutXmlTree::nameId(QStringView name) const
{
    // Without slots the mask in slotOf would be -1 and the lookup out of range.
    if (m_nameSlots.isEmpty())
        return -1;
    return m_nameSlots.at(slotOf(name));
}

int LayoutXmlTree::internName(QStringView name)
{
    // The table starts at 64 slots and doubles. The 32nd name still fits, as 32 * 2 is not above
    // 64; the next call finds 33 * 2 = 66 and grows it to 128, even if its name is already known.
    if ((m_names.size() + 1) * 2 > m_nameSlots.size()) {
        // Kept at most half full, so that every probe ends at a free slot.
        m_nameSlots.fill(-1, qMax(64, m_nameSlots.size() * 2));
        // A slot depends on the table size, so growing places every name anew.
        for (int id = 0; id < m_names.size(); ++id)
            m_nameSlots[slotOf(m_names.at(id))] = id;
    }
    const int slot = slotOf(name);
    if (m_nameSlots.at(slot) < 0) {
        m_nameSlots[slot] = m_names.size();
        m_names.append(name.toString());
    }
    return m_nameSlots.at(slot);
}

// The range test lets the -1 of an unsuccessful search be passed straight on to another query.
bool LayoutXmlTree::isElement(int node) const
{
    return node >= 0 && node < m_nodes.size() && m_nodes.at(node).kind == Element;
}

bool LayoutXmlTree::isText(int node) const
{
    if (node < 0 || node >= m_nodes.size())
        return false;
    const int kind = m_nodes.at(node).kind;
    return kind == Text || kind == CData;
}

QString LayoutXmlTree::tagName(int node) const
{
    return isElement(node) ? m_names.at(m_nodes.at(node).name) : QString();
}

int LayoutXmlTree::firstChild(int node) const
{
    return node >= 0 && node < m_nodes.size() ? m_nodes.at(node).firstChild : -1;
}

int LayoutXmlTree::nextSibling(int node) const
{
    return node >= 0 && node < m_nodes.size() ? m_nodes.at(node).nextSibling : -1;
}

// The name is looked up once, so the walk compares integers, and a name the tree does not know is
// answered without a walk.
int LayoutXmlTree::firstChildElement(int node, const QString &name) const
{
    const int id = nameId(name);
    if (id < 0)
        return -1;
    for (int child = firstChild(node); child >= 0; child = m_nodes.at(child).nextSibling) {
        const Node &candidate = m_nodes.at(child);
        if (candidate.kind == Element && candidate.name == id)
            return child;
    }
    return -1;
}

int LayoutXmlTree::nextSiblingElement(int node, const QString &name) const
{
    const int id = nameId(name);
    if (id < 0)
        return -1;
    for (int sibling = nextSibling(node); sibling >= 0; sibling = m_nodes.at(sibling).nextSibling) {
        const Node &candidate = m_nodes.at(sibling);
        if (candidate.kind == Element && candidate.name == id)
            return sibling;
    }
    return -1;
}

// Scans the whole table instead of following links; index order gives the result in document
// order.
QVector<int> LayoutXmlTree::elementsByTagName(const QString &name) const
{
    QVector<int> found;
    const int id = nameId(name);
    if (id < 0)
        return found;
    for (int node = 0; node < m_nodes.size(); ++node) {
        if (m_nodes.at(node).kind == Element && m_nodes.at(node).name == id)
            found.append(node);
    }
    return found;
}

// For an element this is all text and CDATA below it, at any depth, joined in document order.
// Placeholder nodes and indexes out of range give a null string.
QString LayoutXmlTree::text(int node) const
{
    if (node < 0 || node >= m_nodes.size())
        return QString();
    const Node &at = m_nodes.at(node);
    if (at.kind == Text || at.kind == CData)
        return m_texts.at(at.data);
    if (at.kind != Element)
        return QString();
    // A leaf holds one text; that one is shared rather than copied.
    if (at.firstChild >= 0 && at.firstChild == at.lastChild && isText(at.firstChild))
        return m_texts.at(m_nodes.at(at.firstChild).data);
    QString out;
    collectText(node, out);
    return out;
}

// In "<a><b>x</b>y</a>" the walk from a enters b, takes x, climbs back to b as x has no sibling,
// moves on to y, and ends when it climbs to a.
void LayoutXmlTree::collectText(int node, QString &out) const
{
    // Walked without recursion: outside input may nest deeply.
    int at = firstChild(node);
    while (at >= 0) {
        const Node &current = m_nodes.at(at);
        if (current.kind == Text || current.kind == CData)
            out += m_texts.at(current.data);
        if (current.kind == Element && current.firstChild >= 0) {
            at = current.firstChild;
            continue;
        }
        // Climbs out of finished elements but halts at the start node, whose own siblings are not
        // part of its text.
        while (at >= 0 && at != node && m_nodes.at(at).nextSibling < 0)
            at = m_nodes.at(at).parent;
        if (at < 0 || at == node)
            break;
        at = m_nodes.at(at).nextSibling;
    }
}

bool LayoutXmlTree::hasAttributes(int node) const
{
    return isElement(node) && m_nodes.at(node).data >= 0;
}

// The name has to include its prefix, if any. A missing attribute and a node without attributes
// both give a null string.
QString LayoutXmlTree::attribute(int node, const QString &name) const
{
    if (!hasAttributes(node))
        return QString();
    for (const QXmlStreamAttribute &attribute : m_attributes.at(m_nodes.at(node).data)) {
        if (attribute.qualifiedName() == name)
            return attribute.value().toString();
    }
    return QString();
}

// The copy is created by the document but not inserted into it, which is left to the caller. A
// node that is not an element gives a null element.
QDomElement LayoutXmlTree::toDomElement(int node, QDomDocument &document) const
{
    if (!isElement(node))
        return QDomElement();
    const QDomElement top = createDomNode(node, document).toElement();
    // Copied without recursion, as the texts are collected.
    QDomNode parent = top;
    int at = firstChild(node);
    // At the top of each round parent is the copy of the parent of at, so descending and climbing
    // have to move both together.
    while (at >= 0) {
        const QDomNode copy = parent.appendChild(createDomNode(at, document));
        if (m_nodes.at(at).kind == Element && m_nodes.at(at).firstChild >= 0) {
            parent = copy;
            at = m_nodes.at(at).firstChild;
            continue;
        }
        while (at >= 0 && at != node && m_nodes.at(at).nextSibling < 0) {
            at = m_nodes.at(at).parent;
            // When the climb reaches the start node, parent has gone one step above the copy, but
            // the loop ends before it is used again.
            parent = parent.parentNode();
        }
        if (at < 0 || at == node)
            break;
        at = m_nodes.at(at).nextSibling;
    }
    return top;
}

QDomNode LayoutXmlTree::createDomNode(int node, QDomDocument &document) const
{
    const Node &at = m_nodes.at(node);
    switch (at.kind) {
    case Element: {
        QDomElement element = document.createElement(m_names.at(at.name));
        if (at.data >= 0) {
            for (const QXmlStreamAttribute &attribute : m_attributes.at(at.data))
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
        }
        return element;
    }
    case Text:
        return document.createTextNode(m_texts.at(at.data));
    case CData:
        return document.createCDATASection(m_texts.at(at.data));
    default:
        // The content of such a node was not stored. An empty comment keeps its position and holds
        // the texts on either side apart.
        return document.createComment(QString());
    }
}
