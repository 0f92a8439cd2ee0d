#include "app/LayoutDocumentWriter.h"

#include "app/DocumentVersion.h"
#include "app/ExtPrValueSequence.h"
#include "app/FloorPlanImageFiles.h"
#include "app/ZipArchiver.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/WorkingFolderPath.h"
#include "model/CameraListWriter.h"
#include "model/CameraSpec.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrLayoutable.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

QDomNode nthLastChild(const QDomNode &node, int n)
{
    QDomNode current = node;
    for (int i = 0; i < n && !current.isNull(); ++i)
        current = current.lastChild();
    return current;
}

// The characters that XML 1.0 can carry; the DOM writes the others as they are, and the file
// would not parse again. A user's name may hold one (a pasted control character).
QString xmlText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c);
            kept.append(text.at(++i));
            continue;
        }
        const ushort u = c.unicode();
        if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
            || (u >= 0xE000 && u <= 0xFFFD))
            kept.append(c);
    }
    return kept;
}

struct ItemWatch
{
    int itemType = -1;
    QList<int> cameraIds;
};

// Appends the section's events under the root. The item section also collects the camera
// ids and gives a floor plate the texture name its image has in the archive.
bool appendSection(ExtPrValueSequence &sequence,
                   QDomDocument &doc,
                   QDomElement &root,
                   ItemWatch *items)
{
    if (!sequence.rewind())
        return false;
    int depth = 0;
    QString name;
    QString text;
    for (;;) {
        const ExtPrValueSequence::EventCode event = sequence.next(name, text);
        if (event == ExtPrValueSequence::EventEnd)
            break;
        if (event == ExtPrValueSequence::EventError)
            return false;
        QDomNode parent = nthLastChild(root, depth);
        if (parent.isNull())
            return false;
        if (event == ExtPrValueSequence::EventOpen) {
            if (items && name == QLatin1String("item"))
                items->itemType = -1;
            parent.appendChild(doc.createElement(name));
            ++depth;
            continue;
        }
        if (event == ExtPrValueSequence::EventClose) {
            --depth;
            continue;
        }

        const QString parentName = parent.toElement().tagName();
        if (items && parentName == QLatin1String("item")) {
            if (name == QLatin1String("type")) {
                bool ok = false;
                const int type = text.toInt(&ok);
                items->itemType = ok ? type : -1;
            } else if (name == QLatin1String("texture") && items->itemType == 1 && !text.isEmpty()) {
                // The name the image has in the archive; a plate without image keeps its empty
                // texture, which reads back.
                text = FloorPlanImageFiles::baseName() + QLatin1Char('.')
                       + QFileInfo(text).suffix().toLower();
                if (!QFileInfo(workingFolderPath() + QLatin1Char('/') + text).isFile())
                    return false;
            }
        }
        if (items && parentName == QLatin1String("camerainfo")
            && name == QLatin1String("cameraid")) {
            bool ok = false;
            const int id = text.toInt(&ok);
            if (!ok)
                return false;
            items->cameraIds.append(id);
        }
        QDomElement leaf = doc.createElement(name);
        leaf.appendChild(doc.createTextNode(xmlText(text)));
        parent.appendChild(leaf);
    }
    return sequence.finishOutput();
}

// The DOM's own serialisation with indent 2, written into one string instead of token by
// token through a text stream, which costs most of a large save. Only elements, texts and the
// declaration occur in a layout; anything else is left to the DOM.
bool appendNode(const QDomNode &node, int depth, QString &out)
{
    switch (node.nodeType()) {
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data()
               + QLatin1String("?>\n");
        return true;
    }
    case QDomNode::TextNode: {
        const QString text = node.toText().data();
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('<'))
                out += QLatin1String("&lt;");
            else if (c == QLatin1Char('&'))
                out += QLatin1String("&amp;");
            else if (c == QLatin1Char('>') && i >= 2 && text.at(i - 1) == QLatin1Char(']')
                     && text.at(i - 2) == QLatin1Char(']'))
                out += QLatin1String("&gt;");
            else if (c == QChar(0xD))
                out += QLatin1String("&#xd;");
            else
                out += c;
        }
        return true;
    }
    case QDomNode::ElementNode: {
        const QDomElement element = node.toElement();
        const QDomNamedNodeMap attributes = element.attributes();
        if (attributes.count() > 1)
            return false;
        if (!node.previousSibling().isText())
            out += QString(depth * 2, QLatin1Char(' '));
        out += QLatin1Char('<') + element.tagName();
        if (attributes.count() == 1) {
            const QDomAttr attribute = attributes.item(0).toAttr();
            const QString value = attribute.value();
            for (const QChar c : value) {
                if (QStringLiteral("<>&\"\n\r\t").contains(c))
                    return false;
            }
            out += QLatin1Char(' ') + attribute.name() + QLatin1String("=\"") + value
                   + QLatin1Char('"');
        }
        if (node.hasChildNodes()) {
            out += QLatin1Char('>');
            if (!node.firstChild().isText())
                out += QLatin1Char('\n');
            for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
                if (!appendNode(child, depth + 1, out))
                    return false;
            }
            if (!node.lastChild().isText())
                out += QString(depth * 2, QLatin1Char(' '));
            out += QLatin1String("</") + element.tagName() + QLatin1Char('>');
        } else {
            out += QLatin1String("/>");
        }
        if (!node.nextSibling().isText())
            out += QLatin1Char('\n');
        return true;
    }
    default:
        return false;
    }
}

bool specOfCatalogueItem(const BundleExtObject *item, CameraSpec &spec)
{
    auto *object = const_cast<BundleExtObject *>(item);
    const ExtIfBase<ExtPrCameraSpec> camera(object, SearchOwnOnly);
    const ExtIfBase<ExtPrLayoutable> layoutable(object, SearchOwnOnly);
    if (!camera.isValid() || !layoutable.isValid())
        return false;
    spec.setId(camera->cameraId());
    spec.setModel(layoutable->modelName());
    spec.setType(camera->cameraType());
    spec.setVendor(camera->vendor());
    spec.setDayNight(camera->dayNight());
    spec.setAutoFlip(camera->autoFlip());
    for (const CameraSpec::Resolution &resolution : camera->resolutions())
        spec.addResolution(resolution);
    return true;
}

} // namespace

bool buildLayoutDom(ExtObject *obj, QDomDocument &doc)
{
    if (!obj)
        return false;
    QDomElement root = doc.createElement(QStringLiteral("layout"));
    root.setAttribute(QStringLiteral("version"), currentDocumentVersionText());
    doc.appendChild(root);

    ExtPrValueSequence sequence;
    sequence.reset(0, currentDocumentVersion());
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, doc, root, nullptr))
        return false;

    QDomElement cameraList = doc.createElement(QStringLiteral("cameralist"));
    root.appendChild(cameraList);

    ItemWatch items;
    sequence.reset(1, currentDocumentVersion());
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, doc, root, &items))
        return false;

    const ExtIfBase<ExtPrBundleLayoutable> catalogue(obj, SearchNormal);
    QList<CameraSpec> specs;
    for (int cameraId : qAsConst(items.cameraIds)) {
        // After a failed apply a camera may have no catalogue item; its document would not
        // reopen.
        const QSharedPointer<BundleExtObject> item = catalogue.isValid()
                                                         ? catalogue->findByCameraId(cameraId)
                                                         : QSharedPointer<BundleExtObject>();
        CameraSpec spec;
        if (!item || !specOfCatalogueItem(item.data(), spec))
            return false;
        specs.append(spec);
    }
    writeCameraList(specs, cameraList);

    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                     QStringLiteral("version=\"1.0\"")),
                     doc.firstChild());
    return true;
}

bool writeLayoutXml(const QString &fileName, const QDomDocument &doc)
{
    if (fileName.isEmpty() || workingFolderPath().isEmpty())
        return false;
    const QString path = workingFolderPath() + QLatin1Char('/') + fileName;
    if (!ZipArchiver::clearForWriting(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = layoutXmlBytes(doc);
    return file.write(bytes) == bytes.size() && file.commit();
}

QByteArray layoutXmlBytes(const QDomDocument &doc)
{
    QString text;
    bool written = true;
    for (QDomNode child = doc.firstChild(); written && !child.isNull(); child = child.nextSibling())
        written = appendNode(child, 0, text);
    if (written)
        return text.toUtf8();
    QByteArray bytes;
    QTextStream stream(&bytes);
    stream.setCodec("UTF-8");
    doc.save(stream, 2, QDomNode::EncodingFromDocument);
    stream.flush();
    return bytes;
}

bool packLayoutDocument(QIODevice *target)
{
    const QString folder = workingFolderPath();
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    ZipArchiver zip;
    zip.setTempFolder(folder);
    zip.addFile(folder + QStringLiteral("/layout.xml"), 1);
    for (const QString &name : FloorPlanImageFiles::fileNames()) {
        const QFileInfo info(folder + QLatin1Char('/') + name);
        if (info.isFile() && !info.isSymLink())
            zip.addFile(info.absoluteFilePath(), 0);
    }
    return zip.write(target);
}

bool saveLayoutDocument(QIODevice *target, ExtObject *obj)
{
    QDomDocument doc;
    if (!buildLayoutDom(obj, doc))
        return false;
    if (!writeLayoutXml(QStringLiteral("layout.xml"), doc))
        return false;
    return packLayoutDocument(target);
}

bool saveLayoutDocumentFile(const QString &path, ExtObject *obj)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() misses a failure of the buffered tail (a full disk), and would rename an
    // incomplete file over the document: flush and check first.
    if (!saveLayoutDocument(&file, obj) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool removeFloorPlanImages()
{
    const QString folder = workingFolderPath();
    if (folder.isEmpty())
        return false;
    return FloorPlanImageFiles::removeImages(folder);
}

namespace {

bool copyWithOwnerAccess(const QString &source, const QString &destination)
{
    if (!ZipArchiver::clearForWriting(destination) || !QFile::copy(source, destination))
        return false;
    return QFile::setPermissions(destination,
                                 QFile::permissions(destination) | QFileDevice::ReadOwner
                                     | QFileDevice::WriteOwner);
}

} // namespace

bool copyFloorPlanImage(const QString &path)
{
    const QFileInfo source(path);
    const QString folder = workingFolderPath();
    if (!source.isFile() || folder.isEmpty())
        return false;
    const QString imageName = FloorPlanImageFiles::baseName() + QLatin1Char('.')
                              + source.suffix().toLower();
    if (!FloorPlanImageFiles::isImageName(imageName))
        return false;
    if (!removeFloorPlanImages())
        return false;
    const QString absoluteSource = source.absoluteFilePath();
    if (!copyWithOwnerAccess(absoluteSource, folder + QLatin1Char('/') + imageName))
        return false;
    const QString ownCopy = folder + QLatin1Char('/') + source.fileName();
    if (QFileInfo(ownCopy).absoluteFilePath() == absoluteSource || source.fileName() == imageName)
        return true;
    return copyWithOwnerAccess(absoluteSource, ownCopy);
}
