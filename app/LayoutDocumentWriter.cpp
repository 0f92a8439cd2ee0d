/*
 * Saves a layout: the object tree becomes layout.xml in the working folder, which is then packed
 * with the floor-plan image into an archive on the target device. Values come from an
 * ExtPrValueSequence, built once per table, and pass through appendSection into a sink that either
 * builds a DOM or writes text directly. The camera list stands between the two sections but
 * depends on the camera ids found in the items, so both builders fill it in last. Saves share the
 * files of the working folder and must not overlap, and an image that a floor plate names must be
 * there beforehand.
 */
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
#include <QHash>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Goes down n levels by the last child; n = 0 gives the node itself, and running out of children
// gives a null node. DomSink appends at the end, so this finds the element it has open at depth n.
QDomNode nthLastChild(const QDomNode &node, int n)
{
    QDomNode current = node;
    for (int i = 0; i < n && !current.isNull(); ++i)
        current = current.lastChild();
    return current;
}

// The characters that XML 1.0 can carry; the DOM writes the others as they are, and the file
// would not parse again. A user's name may hold one (a pasted control character).
bool isXmlChar(ushort u)
{
    // Judges a single UTF-16 unit, so both halves of a surrogate pair (0xD800 to 0xDFFF) are
    // refused here; xmlText lets complete pairs through itself.
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
           || (u >= 0xE000 && u <= 0xFFFD);
}

QString xmlText(const QString &text)
{
    // Text with nothing to drop is returned as it is. Otherwise copying starts at the first unit
    // that fails: A, 0x1, B becomes AB.
    int i = 0;
    while (i < text.size() && isXmlChar(text.at(i).unicode()))
        ++i;
    if (i == text.size())
        return text;
    QString kept = text.left(i);
    kept.reserve(text.size());
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A complete pair is one character above 0xFFFF, which XML allows, and ++i consumes its
        // second half. A lone half reaches the test below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c);
            kept.append(text.at(++i));
            continue;
        }
        if (isXmlChar(c.unicode()))
            kept.append(c);
    }
    return kept;
}

// What appendSection picks up while the items pass by. itemType belongs to the current item and is
// -1 until its type has been read; cameraIds holds one id per cameraid leaf, repeats included, in
// document order.
struct ItemWatch
{
    int itemType = -1;
    QList<int> cameraIds;
};

// Builds the elements into a DOM under the root.
class DomSink
{
public:
    DomSink(QDomDocument &doc, QDomElement &root)
        : m_doc(doc)
        , m_root(root)
    {}

    bool open(const QString &name)
    {
        // The parent is looked up afresh from the depth, so no node is kept between calls. Depth 0
        // appends to the root, behind whatever it already holds.
        QDomNode parent = nthLastChild(m_root, m_depth);
        if (parent.isNull())
            return false;
        parent.appendChild(m_doc.createElement(name));
        ++m_depth;
        return true;
    }
    bool close()
    {
        if (m_depth <= 0)
            return false;
        --m_depth;
        return true;
    }
    bool leaf(const QString &name, const QString &text)
    {
        QDomNode parent = nthLastChild(m_root, m_depth);
        if (parent.isNull())
            return false;
        QDomElement leaf = m_doc.createElement(name);
        // Added for an empty text too, which gives the leaf a start and an end tag instead of one
        // empty tag, as TextSink writes it.
        leaf.appendChild(m_doc.createTextNode(text));
        parent.appendChild(leaf);
        return true;
    }

private:
    QDomDocument &m_doc;
    QDomElement &m_root;
    int m_depth = 0;
};

// Marks the characters that may need replacing. '>' counts here, although appendEscaped replaces
// it only after "]]", where XML forbids it in plain text.
bool needsEscape(QChar c)
{
    return c == QLatin1Char('<') || c == QLatin1Char('&') || c == QLatin1Char('>')
           || c == QChar(0xD);
}

// As the DOM escapes a text node.
void appendEscaped(const QString &text, QString &out)
{
    // Text without a marked character is appended in one piece; otherwise the part before the
    // first one is copied whole and the rest one by one. A carriage return is written as a
    // reference because an XML parser would turn a bare one into a line feed.
    int i = 0;
    while (i < text.size() && !needsEscape(text.at(i)))
        ++i;
    if (i == text.size()) {
        out += text;
        return;
    }
    out += QStringView(text).left(i);
    for (; i < text.size(); ++i) {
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
}

void appendIndent(int depth, QString &out)
{
    for (int i = 0; i < depth; ++i)
        out += QLatin1String("  ");
}

// Writes the elements as text, just as the DOM below the root would be serialised: an
// element's start tag is finished only when it is known whether anything comes inside.
class TextSink
{
public:
    // depth: that of the root's children.
    TextSink(QString &out, int depth)
        : m_out(out)
        , m_base(depth)
    {}

    // Leaves the start tag unfinished until the next call decides: a child or leaf ends it through
    // finishStartTag, while close makes it an empty element. The indent is taken before the name
    // joins m_open, so with base 1 the first level gets two spaces.
    bool open(const QString &name)
    {
        finishStartTag();
        appendIndent(m_base + m_open.size(), m_out);
        m_out += QLatin1Char('<');
        m_out += name;
        m_open.append(name);
        m_startTagOpen = true;
        return true;
    }
    bool close()
    {
        if (m_open.isEmpty())
            return false;
        // The name leaves the stack before the indent is computed, so the end tag lines up with
        // its start tag.
        const QString name = m_open.takeLast();
        // An unfinished start tag belongs to the element being closed, because any child would
        // have finished it.
        if (m_startTagOpen) {
            m_out += QLatin1String("/>\n");
            m_startTagOpen = false;
            return true;
        }
        appendIndent(m_base + m_open.size(), m_out);
        m_out += QLatin1String("</");
        m_out += name;
        m_out += QLatin1String(">\n");
        return true;
    }
    bool leaf(const QString &name, const QString &text)
    {
        finishStartTag();
        appendIndent(m_base + m_open.size(), m_out);
        m_out += QLatin1Char('<');
        m_out += name;
        m_out += QLatin1Char('>');
        appendEscaped(text, m_out);
        m_out += QLatin1String("</");
        m_out += name;
        m_out += QLatin1String(">\n");
        return true;
    }
    // False while an element is still open; the text is then incomplete and must not be used.
    bool isBalanced() const { return m_open.isEmpty(); }

private:
    void finishStartTag()
    {
        if (!m_startTagOpen)
            return;
        m_out += QLatin1String(">\n");
        m_startTagOpen = false;
    }

    QString &m_out;
    int m_base;
    QVector<QString> m_open;
    bool m_startTagOpen = false;
};

// Hands the section's events to the sink. The item section also collects the camera ids and
// gives a floor plate the texture name its image has in the archive.
template<typename Sink>
bool appendSection(ExtPrValueSequence &sequence, Sink &sink, ItemWatch *items)
{
    if (!sequence.rewind())
        return false;
    // Names of the elements now open. The last one is the parent of the next leaf, which tells an
    // item's own type or texture from leaves of the same name elsewhere.
    QVector<QString> open;
    QString name;
    QString text;
    for (;;) {
        const ExtPrValueSequence::EventCode event = sequence.next(name, text);
        if (event == ExtPrValueSequence::EventEnd)
            break;
        if (event == ExtPrValueSequence::EventError)
            return false;
        if (event == ExtPrValueSequence::EventOpen) {
            // Resets the type so that the item before cannot decide about this one's texture.
            // Within an item, type has to come before texture for the test below to work.
            if (items && name == QLatin1String("item"))
                items->itemType = -1;
            if (!sink.open(name))
                return false;
            open.append(name);
            continue;
        }
        if (event == ExtPrValueSequence::EventClose) {
            if (open.isEmpty() || !sink.close())
                return false;
            open.removeLast();
            continue;
        }

        const QString parentName = open.isEmpty() ? QString() : open.constLast();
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
                // A texture of Plan.PNG is written as floorMapImage.png. When the working folder
                // has no such file, the section fails before anything is packed.
                if (!QFileInfo(workingFolderPath() + QLatin1Char('/') + text).isFile())
                    return false;
            }
        }
        if (items && parentName == QLatin1String("camerainfo")
            && name == QLatin1String("cameraid")) {
            bool ok = false;
            const int id = text.toInt(&ok);
            // Without a numeric id no catalogue entry could be found for the camera, so the
            // section fails.
            if (!ok)
                return false;
            items->cameraIds.append(id);
        }
        // Characters are filtered last, after the texture name has been replaced, so both sinks
        // get text that XML can carry.
        if (!sink.leaf(name, xmlText(text)))
            return false;
    }
    return sequence.finishOutput();
}

// The DOM's own serialisation with indent 2, written into one string instead of token by
// token through a text stream, which costs most of a large save. Only elements, texts and the
// declaration occur in a layout; anything else is left to the DOM.
bool appendNode(const QDomNode &node, int depth, QString &out)
{
    // False means a node that is not written here. Part of it may already be in out by then, so
    // callers must discard the text.
    switch (node.nodeType()) {
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data()
               + QLatin1String("?>\n");
        return true;
    }
    case QDomNode::TextNode:
        appendEscaped(node.toText().data(), out);
        return true;
    case QDomNode::ElementNode: {
        const QDomElement element = node.toElement();
        const QDomNamedNodeMap attributes = element.attributes();
        if (attributes.count() > 1)
            return false;
        // Indents and line breaks are left out beside a text node, because there they would become
        // part of the content.
        if (!node.previousSibling().isText())
            out += QString(depth * 2, QLatin1Char(' '));
        out += QLatin1Char('<') + element.tagName();
        if (attributes.count() == 1) {
            const QDomAttr attribute = attributes.item(0).toAttr();
            const QString value = attribute.value();
            // A value with one of these characters would need escaping, so the node is refused
            // instead.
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

// Gathers the values of one catalogue item from its two interfaces; false when either is absent.
// The resolutions keep their order, because placed cameras store an index into them. Callers pass
// a fresh spec.
bool specOfCatalogueItem(const BundleExtObject *item, CameraSpec &spec)
{
    // The interface wrappers are given a non-const object; the code below just reads from it.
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

// After a failed apply a camera may have no catalogue item; its document would not reopen.
bool specOfCameraId(const ExtIfBase<ExtPrBundleLayoutable> &catalogue,
                    int cameraId,
                    CameraSpec &spec)
{
    // A missing catalogue is treated like an unknown id: the item is null and the result false.
    const QSharedPointer<BundleExtObject> item = catalogue.isValid()
                                                     ? catalogue->findByCameraId(cameraId)
                                                     : QSharedPointer<BundleExtObject>();
    return item && specOfCatalogueItem(item.data(), spec);
}

// One entry per camera id, each catalogue entry laid out once by the catalogue writer and
// repeated as text.
bool appendCameraList(ExtObject *obj, const QList<int> &cameraIds, QString &out)
{
    if (cameraIds.isEmpty()) {
        out += QLatin1String("  <cameralist/>\n");
        return true;
    }
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(obj, SearchNormal);
    // Finished text by camera id: for the ids 5, 5, 7 two entries are laid out and three are
    // written.
    QHash<int, QString> entries;
    // Built apart, so that out stays unchanged when a camera has no catalogue item.
    QString list = QStringLiteral("  <cameralist>\n");
    for (int cameraId : cameraIds) {
        auto entry = entries.constFind(cameraId);
        if (entry == entries.constEnd()) {
            CameraSpec spec;
            if (!specOfCameraId(catalogue, cameraId, spec))
                return false;
            // writeCameraList fills a DOM element, so each entry is made in a scratch document.
            // Depth 2 then indents it by four spaces, one level inside cameralist.
            QDomDocument scratch;
            QDomElement holder = scratch.createElement(QStringLiteral("cameralist"));
            scratch.appendChild(holder);
            writeCameraList({spec}, holder);
            QString text;
            if (holder.firstChild().isNull() || !appendNode(holder.firstChild(), 2, text))
                return false;
            entry = entries.insert(cameraId, text);
        }
        list += *entry;
    }
    out += list;
    out += QLatin1String("  </cameralist>\n");
    return true;
}

bool writeWorkingFile(const QString &fileName, const QByteArray &bytes)
{
    // Without a working folder the path below would start at the root of the file system.
    if (fileName.isEmpty() || workingFolderPath().isEmpty())
        return false;
    const QString path = workingFolderPath() + QLatin1Char('/') + fileName;
    if (!ZipArchiver::clearForWriting(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write skips commit, and QSaveFile then discards its temporary file instead of
    // putting it in place.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// Builds the whole document as a DOM, in file order apart from the contents of the camera list.
// doc should come in empty; after a failure it keeps what was built so far.
bool buildLayoutDom(ExtObject *obj, QDomDocument &doc)
{
    if (!obj)
        return false;
    QDomElement root = doc.createElement(QStringLiteral("layout"));
    root.setAttribute(QStringLiteral("version"), currentDocumentVersionText());
    doc.appendChild(root);

    ExtPrValueSequence sequence;
    sequence.reset(0, currentDocumentVersion());
    DomSink documentSink(doc, root);
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, documentSink, nullptr))
        return false;

    // Placed now to precede the items, filled after them when their camera ids are known. itemSink
    // starts at depth 0 and so appends behind it.
    QDomElement cameraList = doc.createElement(QStringLiteral("cameralist"));
    root.appendChild(cameraList);

    ItemWatch items;
    sequence.reset(1, currentDocumentVersion());
    DomSink itemSink(doc, root);
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, itemSink, &items))
        return false;

    const ExtIfBase<ExtPrBundleLayoutable> catalogue(obj, SearchNormal);
    QList<CameraSpec> specs;
    // One entry per placed camera, so a catalogue entry used twice is written twice. An id without
    // a catalogue item fails the build.
    for (int cameraId : qAsConst(items.cameraIds)) {
        CameraSpec spec;
        if (!specOfCameraId(catalogue, cameraId, spec))
            return false;
        specs.append(spec);
    }
    writeCameraList(specs, cameraList);

    // An XML declaration must be the first thing in the file, so it goes in front of the root.
    doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                     QStringLiteral("version=\"1.0\"")),
                     doc.firstChild());
    return true;
}

// Writes the layout straight to text, without a DOM of the whole. head collects the declaration,
// the document section and the camera list, itemText collects the items, and the two are joined at
// the end. bytes stays empty after a failure.
bool buildLayoutXml(ExtObject *obj, QByteArray &bytes)
{
    bytes.clear();
    if (!obj)
        return false;
    QString head = QStringLiteral("<?xml version=\"1.0\"?>\n<layout version=\"")
                   + currentDocumentVersionText() + QStringLiteral("\">\n");

    ExtPrValueSequence sequence;
    sequence.reset(0, currentDocumentVersion());
    TextSink documentSink(head, 1);
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, documentSink, nullptr)
        || !documentSink.isBalanced())
        return false;

    ItemWatch items;
    // Kept apart from head, because the camera list must still be appended there once the items
    // have given their ids.
    QString itemText;
    sequence.reset(1, currentDocumentVersion());
    TextSink itemSink(itemText, 1);
    if (!sequence.buildFromObject(obj) || !appendSection(sequence, itemSink, &items)
        || !itemSink.isBalanced())
        return false;
    // The items are given up before the bytes grow.
    sequence.reset(1, currentDocumentVersion());

    if (!appendCameraList(obj, items.cameraIds, head))
        return false;
    itemText += QLatin1String("</layout>\n");
    bytes = head.toUtf8();
    // Given up before the second conversion, to keep the peak memory of a large save down.
    head.clear();
    bytes += itemText.toUtf8();
    return true;
}

bool writeLayoutXml(const QString &fileName, const QDomDocument &doc)
{
    return writeWorkingFile(fileName, layoutXmlBytes(doc));
}

// Tries appendNode on each top-level node and falls back to the DOM's own save when one is
// refused; the partial text is dropped.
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
    // The stream buffers its output, so bytes is complete only after the flush.
    stream.flush();
    return bytes;
}

// Packs what the working folder holds at this moment, so layout.xml must have been written before.
// Images are looked up under the fixed lower-case names; having none is no error, and a link under
// such a name is left out.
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

// Builds the text, writes it to the working folder and packs that folder, each step needing the
// one before. A failure in the first two leaves target untouched.
bool saveLayoutDocument(QIODevice *target, ExtObject *obj)
{
    QByteArray bytes;
    if (!buildLayoutXml(obj, bytes))
        return false;
    if (!writeWorkingFile(QStringLiteral("layout.xml"), bytes))
        return false;
    bytes.clear();
    return packLayoutDocument(target);
}

bool saveLayoutDocumentFile(const QString &path, ExtObject *obj)
{
    // The archive goes to a temporary file that commit renames over path, so the former document
    // stays in place until the new one is complete.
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
    // An empty path would make QDir use the program's current directory, and images there would be
    // deleted.
    if (folder.isEmpty())
        return false;
    return FloorPlanImageFiles::removeImages(folder);
}

namespace {

bool copyWithOwnerAccess(const QString &source, const QString &destination)
{
    // QFile::copy does not overwrite, so the destination is cleared first.
    if (!ZipArchiver::clearForWriting(destination) || !QFile::copy(source, destination))
        return false;
    // The copy takes over the source's permissions: a read-only image (0444) would give a
    // read-only copy, so the owner's read and write rights are added (0644).
    return QFile::setPermissions(destination,
                                 QFile::permissions(destination) | QFileDevice::ReadOwner
                                     | QFileDevice::WriteOwner);
}

} // namespace

// Puts the chosen image into the working folder under the fixed name used in the archive and also
// under its own name: Plan.PNG gives floorMapImage.png and Plan.PNG.
bool copyFloorPlanImage(const QString &path)
{
    const QFileInfo source(path);
    const QString folder = workingFolderPath();
    if (!source.isFile() || folder.isEmpty())
        return false;
    const QString imageName = FloorPlanImageFiles::baseName() + QLatin1Char('.')
                              + source.suffix().toLower();
    // The suffix is tested before anything is deleted, so an unsupported file leaves the present
    // image in place.
    if (!FloorPlanImageFiles::isImageName(imageName))
        return false;
    // Images with other suffixes have to go, because packLayoutDocument adds each of the fixed
    // names it finds.
    if (!removeFloorPlanImages())
        return false;
    const QString absoluteSource = source.absoluteFilePath();
    if (!copyWithOwnerAccess(absoluteSource, folder + QLatin1Char('/') + imageName))
        return false;
    const QString ownCopy = folder + QLatin1Char('/') + source.fileName();
    // No second copy when the source already is that file, or when its name is the one just
    // written.
    if (QFileInfo(ownCopy).absoluteFilePath() == absoluteSource || source.fileName() == imageName)
        return true;
    return copyWithOwnerAccess(absoluteSource, ownCopy);
}
