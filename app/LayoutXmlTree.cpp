#include "app/LayoutXmlTree.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// The DOM parse leaves out a run of character data that simplifies to nothing.
bool isBlank(const QString &run)
{
    for (const QChar c : run) {
        if (!c.isSpace())
            return false;
    }
    return true;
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

bool LayoutXmlTree::load(const QString &path)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(false);

    QVector<int> open;
    QString run;
    while (!xml.atEnd()) {
        const int parent = open.isEmpty() ? -1 : open.constLast();
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            appendText(parent, run);
            const int node = append(parent, Element);
            m_nodes[node].name = internName(xml.qualifiedName());
            const QXmlStreamAttributes attributes = xml.attributes();
            if (!attributes.isEmpty()) {
                m_nodes[node].data = m_attributes.size();
                m_attributes.append(attributes);
            }
            if (parent < 0)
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
                appendText(parent, run);
                const int node = append(parent, CData);
                m_nodes[node].data = m_texts.size();
                m_texts.append(xml.text().toString());
            } else {
                run.append(xml.text());
            }
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            appendText(parent, run);
            if (parent >= 0)
                append(parent, Other);
            break;
        default:
            break;
        }
    }
    if (xml.hasError() || m_root < 0) {
        clear();
        return false;
    }
    return true;
}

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
    run.resize(0);
}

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
    if (m_nameSlots.isEmpty())
        return -1;
    return m_nameSlots.at(slotOf(name));
}

int LayoutXmlTree::internName(QStringView name)
{
    if ((m_names.size() + 1) * 2 > m_nameSlots.size()) {
        // Kept at most half full, so that every probe ends at a free slot.
        m_nameSlots.fill(-1, qMax(64, m_nameSlots.size() * 2));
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

QDomElement LayoutXmlTree::toDomElement(int node, QDomDocument &document) const
{
    if (!isElement(node))
        return QDomElement();
    const QDomElement top = createDomNode(node, document).toElement();
    // Copied without recursion, as the texts are collected.
    QDomNode parent = top;
    int at = firstChild(node);
    while (at >= 0) {
        const QDomNode copy = parent.appendChild(createDomNode(at, document));
        if (m_nodes.at(at).kind == Element && m_nodes.at(at).firstChild >= 0) {
            parent = copy;
            at = m_nodes.at(at).firstChild;
            continue;
        }
        while (at >= 0 && at != node && m_nodes.at(at).nextSibling < 0) {
            at = m_nodes.at(at).parent;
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
        return document.createComment(QString());
    }
}
