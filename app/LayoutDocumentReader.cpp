#include "app/LayoutDocumentReader.h"

#include "app/DocumentVersion.h"
#include "app/FloorPlanImageFiles.h"
#include "app/SchemaTables.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/CameraListReader.h"
#include "model/DomReading.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/LayoutableItemsGenerator.h"

#include <QDomElement>
#include <QDomNodeList>
#include <QFile>
#include <QVector>

bool loadDomFromFile(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return document.setContent(&file, false);
}

LayoutDocumentReader::LayoutDocumentReader() = default;

LayoutDocumentReader::~LayoutDocumentReader() = default;

bool LayoutDocumentReader::fail(const QString &tag)
{
    m_errorTag = tag;
    return false;
}

bool LayoutDocumentReader::load(const QString &path)
{
    m_errorTag.clear();
    m_unsupportedVersion = 0;
    m_cameras.clear();
    m_refusedCameraIds.clear();
    m_itemCameraIds.clear();
    clear();

    if (!loadDomFromFile(path, *this))
        return false;
    if (!parseSection(m_documentSequence, 0))
        return false;
    readCameraEntries();
    if (!parseSection(m_itemSequence, 1))
        return false;
    return checkItems();
}

bool LayoutDocumentReader::parseSection(ExtPrValueSequence &sequence, int tableIndex)
{
    const QDomNodeList layouts = elementsByTagName(QStringLiteral("layout"));
    if (layouts.size() != 1)
        return fail(QStringLiteral("layout"));
    const QDomElement layout = layouts.at(0).toElement();
    if (layout.attributes().isEmpty())
        return fail(QStringLiteral("layout"));
    const DocumentVersion version(layout.attribute(QStringLiteral("version")));
    if (!version.isValid() || version < oldestDocumentVersion())
        return fail(QStringLiteral("layout"));
    if (version > currentDocumentVersion()) {
        m_unsupportedVersion = 1;
        return false;
    }

    sequence.reset(tableIndex, version);
    if (!sequence.beginInput())
        return false;
    return readElement(layout, sequence) && sequence.endInput();
}

bool LayoutDocumentReader::readElement(const QDomElement &node, ExtPrValueSequence &sequence)
{
    QString name;
    for (;;) {
        switch (sequence.nextExpected(name)) {
        case ExtPrValueSequence::ExpectChild: {
            const QDomElement child = node.firstChildElement(name);
            if (child.isNull()) {
                if (!sequence.skipOptional())
                    return fail(name);
                break;
            }
            if (!readElement(child, sequence))
                return false;
            break;
        }
        case ExtPrValueSequence::ExpectList:
            if (!readList(node, name, sequence))
                return false;
            break;
        case ExtPrValueSequence::ExpectLeaf:
            if (!readLeaf(node, name, sequence))
                return false;
            break;
        case ExtPrValueSequence::ExpectEnd:
        case ExtPrValueSequence::ExpectNextInstance:
        case ExtPrValueSequence::ExpectClose:
            return true;
        case ExtPrValueSequence::ExpectError:
            return false;
        }
    }
}

bool LayoutDocumentReader::readList(const QDomElement &node,
                                    const QString &name,
                                    ExtPrValueSequence &sequence)
{
    for (QDomElement child = node.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name)) {
        if (!readElement(child, sequence))
            return false;
    }
    return sequence.closeRepeat();
}

bool LayoutDocumentReader::readLeaf(const QDomElement &node,
                                    const QString &name,
                                    ExtPrValueSequence &sequence)
{
    const QDomElement child = node.firstChildElement(name);
    if (child.isNull()) {
        if (!sequence.skipOptional())
            return fail(name);
        return true;
    }
    QString text = child.text();
    // Images are unpacked with their suffix in lower case.
    if (name == QLatin1String("texture") && FloorPlanImageFiles::isImageName(text))
        text = FloorPlanImageFiles::normalizedName(text);
    if (!sequence.setLeafText(name, text))
        return fail(name);
    return true;
}

void LayoutDocumentReader::readCameraEntries()
{
    // A node list is rebuilt after every change to any document, the scratch ones below
    // included, so the elements are taken out of it first.
    const QDomNodeList list = elementsByTagName(QStringLiteral("camera"));
    QVector<QDomElement> elements;
    elements.reserve(list.size());
    for (int i = 0; i < list.size(); ++i)
        elements.append(list.at(i).toElement());

    QSet<int> seen;
    for (const QDomElement &element : qAsConst(elements)) {
        int id = 0;
        readChildInt(element, QStringLiteral("id"), id);
        // The catalogue reader keeps the first entry of an id; the writer repeats an entry
        // once per camera that uses it.
        if (seen.contains(id))
            continue;
        seen.insert(id);

        QDomDocument single;
        single.appendChild(single.importNode(element, true));
        CameraListReader reader;
        reader.readAllCameras(single);
        int offered = 0;
        for (QDomElement resolution = element.firstChildElement(QStringLiteral("resolution"));
             !resolution.isNull();
             resolution = resolution.nextSiblingElement(QStringLiteral("resolution")))
            ++offered;
        // A left-out resolution would shift the indexes that placed cameras store.
        if (reader.cameras().isEmpty()
            || reader.cameras().constFirst().resolutionCount() != offered) {
            m_refusedCameraIds.insert(id);
            continue;
        }
        m_cameras.append(reader.cameras().constFirst());
    }
}

bool LayoutDocumentReader::checkItems()
{
    if (m_cameras.size() > kMaxCatalogueItems)
        return fail(QStringLiteral("cameralist"));

    const QDomElement layout = elementsByTagName(QStringLiteral("layout")).at(0).toElement();
    const QDomElement itemList = layout.firstChildElement(QStringLiteral("itemlist"));
    int count = 0;
    int floorPlates = 0;
    for (QDomElement item = itemList.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        if (++count > kMaxItems)
            return fail(QStringLiteral("itemlist"));
        const int kind = objectKindOfDesign(
            item.firstChildElement(QStringLiteral("objecttype")).text());
        if (kind < 0)
            return fail(QStringLiteral("objecttype"));
        bool ok = false;
        const int type = item.firstChildElement(QStringLiteral("type")).text().toInt(&ok, 10);
        // The design decides what an object is; one floor plate per layout.
        if (!ok || type != kind || (kind == 1 && ++floorPlates > 1))
            return fail(QStringLiteral("type"));
        const QDomElement info = item.firstChildElement(QStringLiteral("camerainfo"));
        if (!info.isNull()) {
            const int cameraId
                = info.firstChildElement(QStringLiteral("cameraid")).text().toInt(&ok, 10);
            if (ok)
                m_itemCameraIds.append(cameraId);
        }
    }
    return true;
}

bool LayoutDocumentReader::applyCameraList(ExtObject *obj)
{
    LayoutableItemsGenerator generator;
    generator.bind(obj);
    for (const CameraSpec &spec : qAsConst(m_cameras))
        generator.addOrReplaceLayoutableCameraItem(spec);
    return true;
}

bool LayoutDocumentReader::apply(ExtObject *obj)
{
    if (!obj)
        return false;
    // A camera of a refused entry would get another resolution than the one it stored.
    for (int cameraId : qAsConst(m_itemCameraIds)) {
        if (m_refusedCameraIds.contains(cameraId))
            return false;
    }
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(obj, SearchNormal);
    if (catalogue.isValid()) {
        int added = 0;
        for (const CameraSpec &spec : qAsConst(m_cameras)) {
            if (!catalogue->findByCameraId(spec.id()))
                ++added;
        }
        if (catalogue->count() + added > kMaxCatalogueItems)
            return false;
    }

    if (!m_documentSequence.applyTo(obj))
        return false;
    if (!applyCameraList(obj))
        return false;
    return m_itemSequence.applyTo(obj);
}
