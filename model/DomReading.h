#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QString>
#include <QStringList>

// Reading helpers over the DOM, shared by the camera catalogue and the layout document. A
// child is looked for among the direct children only. The DOM expands no external entity,
// so a file read here can reach neither other files nor the network.

// Parses folder + "/" + file name; false when the file cannot be opened or is not XML.
bool loadDomFromDir(const QString &folder, const QString &fileName, QDomDocument &document);

// The text of the first child of that name that holds text; false when there is none.
bool readChildText(const QDomNode &node, const QString &childName, QString &out);
// Base 10; a text that is no number gives 0.
bool readChildInt(const QDomNode &node, const QString &childName, int &out);
// A text that is no number gives 0; one too large for a double gives an infinity, so that
// the caller can refuse it.
bool readChildDouble(const QDomNode &node, const QString &childName, double &out);
// Only the exact text "true" is true.
bool readChildBool(const QDomNode &node, const QString &childName, bool &out);

// The attribute's value (empty when absent) when the element has that tag name.
bool readAttributeIf(const QDomElement &element,
                     const QString &tagName,
                     const QString &attributeName,
                     QString &out);

// Follows the child names from the node, one level each, and returns deep copies of the
// elements reached, in document order, kept under an element of the scratch document.
QList<QDomElement> selectByPath(const QDomNode &node,
                                const QStringList &path,
                                QDomDocument &scratch);
