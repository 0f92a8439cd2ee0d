#pragma once

#include "app/ExtPrValueSequence.h"
#include "app/LayoutXmlTree.h"
#include "model/CameraSpec.h"

#include <QDomDocument>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class ExtObject;

// Reading a layout document in two steps: load parses "layout.xml" into a tree of its elements
// and checks it completely against the tables of its version without touching the object tree;
// only after that apply puts its values into the object tree. A failed load names in errorTag the
// element that was missing or invalid (empty when the file could not be parsed) or sets
// isUnsupportedVersion for a newer document. apply is not transactional: what it set before a
// failure stays, except that the checks that can fail without touching the tree (catalogue
// capacity, cameras of refused catalogue entries) come first.
class LayoutDocumentReader
{
public:
    LayoutDocumentReader();
    ~LayoutDocumentReader();

    bool load(const QString &path);
    QString errorTag() const { return m_errorTag; }
    int isUnsupportedVersion() const { return m_unsupportedVersion; }

    // obj is the 3D-master level.
    bool apply(ExtObject *obj);

    // The document's catalogue entries that were accepted, in document order.
    const QList<CameraSpec> &cameras() const { return m_cameras; }
    // Catalogue ids whose document entry had a resolution the catalogue reader refuses.
    const QSet<int> &refusedCameraIds() const { return m_refusedCameraIds; }

    // Beyond these, running numbers would repeat.
    static constexpr int kMaxCatalogueItems = 10000;
    static constexpr int kMaxItems = (2147483647 - 10000) / 16;
    // A list of at least two groups of this many instances is read on the thread pool.
    static constexpr int kInstancesPerGroup = 64;

private:
    // Below parseSection, a failure names its element in errorTag rather than in m_errorTag,
    // as instances of a long list are read on several threads; only the first counts.
    bool parseSection(ExtPrValueSequence &sequence, int tableIndex);
    bool readElement(int node, ExtPrValueSequence &sequence, QString &errorTag, bool inGroups) const;
    bool readList(int node,
                  const QString &name,
                  ExtPrValueSequence &sequence,
                  QString &errorTag,
                  bool inGroups) const;
    bool readInGroups(const QVector<int> &instances,
                      ExtPrValueSequence &sequence,
                      QString &errorTag) const;
    bool readLeaf(int node,
                  const QString &name,
                  ExtPrValueSequence &sequence,
                  QString &errorTag) const;
    QString childText(int node, const QString &name) const;
    void readCameraEntries();
    bool checkItems();
    bool applyCameraList(ExtObject *obj);
    bool fail(const QString &tag);

    LayoutXmlTree m_tree;
    ExtPrValueSequence m_documentSequence;
    ExtPrValueSequence m_itemSequence;
    QList<CameraSpec> m_cameras;
    QString m_errorTag;
    int m_unsupportedVersion = 0;
    QSet<int> m_refusedCameraIds;
    QList<int> m_itemCameraIds;
};

// Parses the file (read-only, text mode) into the document; false when it cannot be opened
// or is not well-formed. For callers that need a DOM; the reader itself does not.
bool loadDomFromFile(const QString &path, QDomDocument &document);
