#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

class QByteArray;
class QDomDocument;
class QDomElement;
class QDomNode;
class QXmlStreamReader;

// An XML file read once with a stream reader and kept as flat arrays of nodes, for the layout
// reader, which looks children up by name many times per item: a DOM answers that slowly and
// holds many times the file's size. It keeps what the DOM would hold of the file: texts of
// white space only are dropped, as the DOM parse drops them; comments, processing
// instructions and entity references stay as nodes that carry no text. The stream reader is
// the stricter parser: a raw control character, an undeclared entity, a repeated attribute or
// "]]>" in a text fails the load here, and a line break in a text reads as one line feed. Nodes are numbered
// in document order; -1 is no node.
//
// A large file is read in slices on the thread pool: the runs of sibling elements that stand on
// lines of their own at the second level are cut into slices of about sliceBytes, each slice
// is read by a reader of its own and its nodes are joined into the tree in order. The rest of
// the file is read by one reader that sees a processing instruction where each run was. Any
// doubt about a cut (a reader that stops other than at the end of its slice, a slice that does
// not close what it opens, a DTD, an encoding other than UTF-8) reads the file again in one
// pass, so the tree and the result are those of the single pass.
class LayoutXmlTree
{
public:
    static constexpr int kSliceBytes = 256 * 1024;

    // Read-only, in text mode, without namespace processing (names are the qualified names).
    // False when the file cannot be opened or is not well-formed; the tree is empty then.
    // A sliceBytes of 0 reads the file in one pass.
    bool load(const QString &path, int sliceBytes = kSliceBytes);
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

    // Same nodes with the same names, texts and attributes.
    bool operator==(const LayoutXmlTree &other) const;
    bool operator!=(const LayoutXmlTree &other) const { return !(*this == other); }

private:
    enum Kind : int { Element, Text, CData, Other };

    // Where a reader stands while it fills the tree.
    struct ReadState
    {
        QVector<int> open;
        QString run;
        // A slice-end instruction read last: a node only when something follows it.
        bool cutHeld = false;
        int cutParent = -1;
        bool sawDtd = false;
    };

    struct Slice
    {
        int begin;
        int end;
        int run; // the run of sibling elements the slice belongs to
    };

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

    bool loadWhole(const QByteArray &data);
    bool loadInSlices(const QByteArray &data, int sliceBytes);
    static QVector<Slice> cutIntoSlices(const QByteArray &data, int sliceBytes);
    static bool readSlice(const QByteArray &data, const Slice &slice, LayoutXmlTree &into);
    void readTokens(QXmlStreamReader &xml, ReadState &state);
    void releaseHeldCut(ReadState &state);
    void appendSlice(LayoutXmlTree &slice, int parent);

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
