/*
 * Turns the XML of a layout document into checked value sequences and camera specs, and later sets
 * them on the object tree. load fills the element tree and runs two passes over the same layout
 * element, one per table. In each pass the ExtPrValueSequence says which element it expects next,
 * and the reader looks that one up by name. The camera entries are read between the passes,
 * outside the sequences. apply works from the members that load filled, so a successful load must
 * come first.
 */
#include "app/LayoutDocumentReader.h"

#include "app/DocumentVersion.h"
#include "app/FloorPlanImageFiles.h"
#include "app/SchemaTables.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/CameraListReader.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/LayoutableItemsGenerator.h"
#include "model/ParallelSlices.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QVector>

#include <memory>
#include <vector>

bool loadDomFromFile(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // The false turns namespace processing off, so tag names stay as written.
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
    // Results of an earlier load are dropped first; the two sequences are reset later, in
    // parseSection.
    m_errorTag.clear();
    m_unsupportedVersion = 0;
    m_cameras.clear();
    m_refusedCameraIds.clear();
    m_itemCameraIds.clear();

    if (!m_tree.load(path))
        return false;
    // Table 0 covers the document section and table 1 the items. checkItems counts the camera
    // entries, so they must have been read before it runs.
    bool loaded = parseSection(m_documentSequence, 0);
    if (loaded) {
        readCameraEntries();
        loaded = parseSection(m_itemSequence, 1) && checkItems();
    }
    // The sequences and the camera entries hold all that apply needs.
    m_tree.clear();
    return loaded;
}

// Runs one pass: finds the single layout element, checks its version and lets readElement walk the
// subtree between beginInput and endInput. No layout element, or more than one, fails with the tag
// "layout", and so does a version that is invalid or too old.
bool LayoutDocumentReader::parseSection(ExtPrValueSequence &sequence, int tableIndex)
{
    const QVector<int> layouts = m_tree.elementsByTagName(QStringLiteral("layout"));
    if (layouts.size() != 1)
        return fail(QStringLiteral("layout"));
    const int layout = layouts.at(0);
    if (!m_tree.hasAttributes(layout))
        return fail(QStringLiteral("layout"));
    const DocumentVersion version(m_tree.attribute(layout, QStringLiteral("version")));
    if (!version.isValid() || version < oldestDocumentVersion())
        return fail(QStringLiteral("layout"));
    // A newer document sets the flag and leaves the error tag empty, which tells it apart from one
    // with a bad element.
    if (version > currentDocumentVersion()) {
        m_unsupportedVersion = 1;
        return false;
    }

    sequence.reset(tableIndex, version);
    if (!sequence.beginInput())
        return false;
    QString errorTag;
    if (!readElement(layout, sequence, errorTag, true)) {
        m_errorTag = errorTag;
        return false;
    }
    return sequence.endInput();
}

namespace {

bool failWith(QString &errorTag, const QString &tag)
{
    errorTag = tag;
    return false;
}

} // namespace

// Follows the sequence and not the file: each round asks what comes next below node and fetches it
// by name, so an element that the tables do not expect is passed over without an error. The end,
// next-instance and close answers finish this level with success; ExpectError finishes it without
// naming an element.
bool LayoutDocumentReader::readElement(int node,
                                       ExtPrValueSequence &sequence,
                                       QString &errorTag,
                                       bool inGroups) const
{
    QString name;
    for (;;) {
        switch (sequence.nextExpected(name)) {
        case ExtPrValueSequence::ExpectChild: {
            const int child = m_tree.firstChildElement(node, name);
            if (child < 0) {
                // A missing child is accepted if the sequence agrees to skip it; otherwise its
                // name becomes the error tag.
                if (!sequence.skipOptional())
                    return failWith(errorTag, name);
                break;
            }
            if (!readElement(child, sequence, errorTag, inGroups))
                return false;
            break;
        }
        case ExtPrValueSequence::ExpectList:
            if (!readList(node, name, sequence, errorTag, inGroups))
                return false;
            break;
        case ExtPrValueSequence::ExpectLeaf:
            if (!readLeaf(node, name, sequence, errorTag))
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

bool LayoutDocumentReader::readList(int node,
                                    const QString &name,
                                    ExtPrValueSequence &sequence,
                                    QString &errorTag,
                                    bool inGroups) const
{
    // All instances are collected first, because their number decides how they are read: with 64
    // per group, 127 are read one after the other and 128 can be split.
    QVector<int> instances;
    for (int child = m_tree.firstChildElement(node, name); child >= 0;
         child = m_tree.nextSiblingElement(child, name))
        instances.append(child);
    // resolveValueTypes is asked last, so short lists and lists inside a group do not reach it.
    // When it declines, the instances are read in order below.
    if (inGroups && instances.size() >= 2 * kInstancesPerGroup && sequence.resolveValueTypes()) {
        if (!readInGroups(instances, sequence, errorTag))
            return false;
        return sequence.closeRepeat();
    }
    for (int child : qAsConst(instances)) {
        if (!readElement(child, sequence, errorTag, inGroups))
            return false;
    }
    return sequence.closeRepeat();
}

// Reads consecutive blocks of instances into one fork each and joins the forks in block order,
// which keeps document order. The group count rounds up: 130 instances give (130 + 63) / 64 = 3
// groups, holding 0 to 63, 64 to 127 and 128 to 129.
bool LayoutDocumentReader::readInGroups(const QVector<int> &instances,
                                        ExtPrValueSequence &sequence,
                                        QString &errorTag) const
{
    const int groups = (instances.size() + kInstancesPerGroup - 1) / kInstancesPerGroup;
    std::vector<std::unique_ptr<ExtPrValueSequence>> forks;
    forks.resize(size_t(groups));
    // All forks are made on the calling thread before any reading starts, so that a slice works on
    // its groups' forks and not on the common sequence.
    for (std::unique_ptr<ExtPrValueSequence> &fork : forks) {
        fork = sequence.forkInstances();
        if (!fork)
            return false;
    }
    std::vector<QString> tags;
    tags.resize(size_t(groups));
    // One byte per group and not vector<bool>, whose packed bits would let two threads write to
    // the same byte.
    std::vector<char> read(size_t(groups), 0);
    blockingForEachSlice(groups, {1, 2}, [&](int begin, int end) {
        for (int group = begin; group < end; ++group) {
            const int last = qMin(instances.size(), (group + 1) * kInstancesPerGroup);
            bool ok = true;
            // A group stops at its first failure, so its tag stays that of the failing instance.
            // The false keeps lists inside an instance from being split again.
            for (int i = group * kInstancesPerGroup; ok && i < last; ++i)
                ok = readElement(instances.at(i), *forks[size_t(group)], tags[size_t(group)], false);
            read[size_t(group)] = ok ? 1 : 0;
        }
    });
    // One reader would have stopped at the first instance that failed.
    for (int group = 0; group < groups; ++group) {
        if (!read[size_t(group)]) {
            errorTag = tags[size_t(group)];
            return false;
        }
    }
    sequence.appendEntries(std::move(forks));
    return true;
}

bool LayoutDocumentReader::readLeaf(int node,
                                    const QString &name,
                                    ExtPrValueSequence &sequence,
                                    QString &errorTag) const
{
    const int child = m_tree.firstChildElement(node, name);
    if (child < 0) {
        if (!sequence.skipOptional())
            return failWith(errorTag, name);
        return true;
    }
    QString text = m_tree.text(child);
    // Images are unpacked with their suffix in lower case.
    if (name == QLatin1String("texture") && FloorPlanImageFiles::isImageName(text))
        text = FloorPlanImageFiles::normalizedName(text);
    // The sequence judges the text; when it refuses, the leaf's name becomes the error tag.
    if (!sequence.setLeafText(name, text))
        return failWith(errorTag, name);
    return true;
}

QString LayoutDocumentReader::childText(int node, const QString &name) const
{
    return m_tree.text(m_tree.firstChildElement(node, name));
}

// Fills m_cameras with one spec per id, and m_refusedCameraIds with the ids whose entry the
// catalogue reader did not take whole. An entry without a readable id counts as id 0.
void LayoutDocumentReader::readCameraEntries()
{
    const QVector<int> elements = m_tree.elementsByTagName(QStringLiteral("camera"));
    const QString idName = QStringLiteral("id");
    QSet<int> seen;
    for (int element : elements) {
        // The first child "id" that begins with a text, as the catalogue reader takes it.
        int id = 0;
        for (int child = m_tree.firstChildElement(element, idName); child >= 0;
             child = m_tree.nextSiblingElement(child, idName)) {
            const int first = m_tree.firstChild(child);
            if (m_tree.isText(first)) {
                id = m_tree.text(first).toInt(nullptr, 10);
                break;
            }
        }
        // The catalogue reader keeps the first entry of an id; the writer repeats an entry
        // once per camera that uses it.
        if (seen.contains(id))
            continue;
        // Marked before the entry is examined, so a repeat of a refused entry is skipped as well.
        seen.insert(id);

        // CameraListReader works on a DOM, so each entry gets a small document of its own and the
        // first camera read from it belongs to this id.
        QDomDocument single;
        single.appendChild(m_tree.toDomElement(element, single));
        CameraListReader reader;
        reader.readAllCameras(single);
        // Counts the resolutions in the file: if there are 3 and the reader kept 2, the entry is
        // refused.
        int offered = 0;
        for (int resolution = m_tree.firstChildElement(element, QStringLiteral("resolution"));
             resolution >= 0;
             resolution = m_tree.nextSiblingElement(resolution, QStringLiteral("resolution")))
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

// Checks limits and combinations across the items, and collects the camera ids that apply compares
// with the refused ones.
bool LayoutDocumentReader::checkItems()
{
    if (m_cameras.size() > kMaxCatalogueItems)
        return fail(QStringLiteral("cameralist"));

    const int layout = m_tree.elementsByTagName(QStringLiteral("layout")).value(0, -1);
    const int itemList = m_tree.firstChildElement(layout, QStringLiteral("itemlist"));
    const QString itemName = QStringLiteral("item");
    int count = 0;
    int floorPlates = 0;
    for (int item = m_tree.firstChildElement(itemList, itemName); item >= 0;
         item = m_tree.nextSiblingElement(item, itemName)) {
        if (++count > kMaxItems)
            return fail(QStringLiteral("itemlist"));
        // A design without a known kind gives a negative number and refuses the whole document.
        const int kind = objectKindOfDesign(childText(item, QStringLiteral("objecttype")));
        if (kind < 0)
            return fail(QStringLiteral("objecttype"));
        bool ok = false;
        const int type = childText(item, QStringLiteral("type")).toInt(&ok, 10);
        // The design decides what an object is; one floor plate per layout.
        if (!ok || type != kind || (kind == 1 && ++floorPlates > 1))
            return fail(QStringLiteral("type"));
        const int info = m_tree.firstChildElement(item, QStringLiteral("camerainfo"));
        if (info >= 0) {
            const int cameraId = childText(info, QStringLiteral("cameraid")).toInt(&ok, 10);
            if (ok)
                m_itemCameraIds.append(cameraId);
        }
    }
    return true;
}

// Adds each accepted spec to the catalogue or replaces the entry there. It reports no failure
// itself; the capacity was checked in apply.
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
        // Only ids that the catalogue lacks take up room: with 9990 present and 20 read, 15 of
        // them known, the total is 9995 and passes; with 5 known it is 10005 and is refused.
        int added = 0;
        for (const CameraSpec &spec : qAsConst(m_cameras)) {
            if (!catalogue->findByCameraId(spec.id()))
                ++added;
        }
        if (catalogue->count() + added > kMaxCatalogueItems)
            return false;
    }

    // The camera list goes in before the items, so the catalogue already has the entries that
    // placed cameras refer to.
    if (!m_documentSequence.applyTo(obj))
        return false;
    if (!applyCameraList(obj))
        return false;
    return m_itemSequence.applyTo(obj);
}
