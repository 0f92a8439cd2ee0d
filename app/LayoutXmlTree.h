#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

class QDomDocument;
class QDomElement;
class QDomNode;

// An XML file read once with a stream reader and kept as flat arrays of nodes, for the layout
// reader, which looks children up by name many times per item: a DOM answers that slowly and
// holds many times the file's size. It keeps what the DOM would hold of the file: texts of
// white space only are dropped, as the DOM parse drops them; comments, processing
// instructions and entity references stay as nodes that carry no text. The stream reader is
// the stricter parser: a raw control character, an undeclared entity, a repeated attribute or
// "]]>" in a text fails the load here, and a line break in a text reads as one line feed. Nodes are numbered
// in document order; -1 is no node.
class LayoutXmlTree
{
public:
    // Read-only, in text mode, without namespace processing (names are the qualified names).
    // False when the file cannot be opened or is not well-formed; the tree is empty then.
    bool load(const QString &path);
    void clear();

    int documentElement() const { return m_root; }
    bool isElement(int node) const;
    bool isText(int node) const;
    QString tagName(int node) const;

    int firstChild(int node) const;
    int nextSibling(int node) const;
    int firstChildElement(int node, const QString &name) const;
    int nextSiblingElement(int node, const QString &name) const;
    // Every element of that name, in document order.
    QVector<int> elementsByTagName(const QString &name) const;

    // A text node's own text; for an element, the texts below it in document order.
    QString text(int node) const;
    bool hasAttributes(int node) const;
    // Empty when absent.
    QString attribute(int node, const QString &name) const;

    // A deep copy of the element, its attributes and its texts, owned by the document.
    QDomElement toDomElement(int node, QDomDocument &document) const;

private:
    enum Kind : int { Element, Text, CData, Other };

    struct Node
    {
        int kind = Element;
        int name = -1;
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int data = -1; // text index for texts, attribute index for elements that have some
    };

    int nameId(QStringView name) const;
    int slotOf(QStringView name) const;
    int internName(QStringView name);
    int append(int parent, int kind);
    void appendText(int parent, QString &run);
    void collectText(int node, QString &out) const;
    QDomNode createDomNode(int node, QDomDocument &document) const;

    QVector<Node> m_nodes;
    QVector<QString> m_texts;
    QVector<QXmlStreamAttributes> m_attributes;
    QVector<QString> m_names;
    // Open addressing over m_names, so that a name from the stream is found without a copy.
    QVector<int> m_nameSlots;
    int m_root = -1;
};
