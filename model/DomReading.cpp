/*
 * Loads XML into a DOM and reads typed values and elements out of it. The number and bool readers
 * all go through readChildText and convert what it finds. When a reader returns false it leaves
 * out as it was, so a caller can preset a default.
 */
#include "model/DomReading.h"

#include <QFile>

#include <cmath>

bool loadDomFromDir(const QString &folder, const QString &fileName, QDomDocument &document)
{
    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return document.setContent(&file);
}

bool readChildText(const QDomNode &node, const QString &childName, QString &out)
{
    for (QDomElement child = node.firstChildElement(childName); !child.isNull();
         child = child.nextSiblingElement(childName)) {
        const QDomNode first = child.firstChild();
        // A child that is empty or starts with another kind of node is passed over: <a/><a>5</a>
        // read for "a" gives 5.
        if (first.isText()) {
            out = first.toText().data();
            return true;
        }
    }
    return false;
}

bool readChildInt(const QDomNode &node, const QString &childName, int &out)
{
    QString text;
    if (!readChildText(node, childName, text))
        return false;
    // The result tells only that text was found: "12.5" gives 0 and true, just like "0".
    out = text.toInt(nullptr, 10);
    return true;
}

bool readChildDouble(const QDomNode &node, const QString &childName, double &out)
{
    QString text;
    if (!readChildText(node, childName, text))
        return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    out = ok || std::isinf(value) ? value : 0.0;
    return true;
}

bool readChildBool(const QDomNode &node, const QString &childName, bool &out)
{
    QString text;
    if (!readChildText(node, childName, text))
        return false;
    out = text == QLatin1String("true");
    return true;
}

bool readAttributeIf(const QDomElement &element,
                     const QString &tagName,
                     const QString &attributeName,
                     QString &out)
{
    if (element.tagName() != tagName)
        return false;
    out = element.attribute(attributeName);
    return true;
}

QList<QDomElement> selectByPath(const QDomNode &node, const QStringList &path, QDomDocument &scratch)
{
    // Without this, an empty path would return a copy of the start node itself.
    if (path.isEmpty())
        return {};
    QList<QDomNode> reached{node};
    for (const QString &name : path) {
        QList<QDomNode> next;
        for (const QDomNode &parent : qAsConst(reached)) {
            for (QDomElement child = parent.firstChildElement(name); !child.isNull();
                 child = child.nextSiblingElement(name))
                next.append(child);
        }
        // Each round replaces the set with its matching children, so a name without a match leaves
        // it empty to the end.
        reached = next;
    }

    // The copies need a parent in scratch, and a document has just one root: the holder becomes
    // the root or goes below it. Every call with a path adds another holder, even when nothing
    // matched.
    QDomElement holder = scratch.createElement(QStringLiteral("cloneForSearchResultNodeList"));
    if (scratch.documentElement().isNull())
        scratch.appendChild(holder);
    else
        scratch.documentElement().appendChild(holder);
    QList<QDomElement> copies;
    for (const QDomNode &element : qAsConst(reached))
        copies.append(holder.appendChild(scratch.importNode(element, true)).toElement());
    return copies;
}
