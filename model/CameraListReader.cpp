/*
 * Turns the "camera" elements of an XML document into CameraSpec entries. load finds and checks
 * the catalogue and passes it to readAllCameras, which also works alone on a document the caller
 * has parsed. Each camera passes through readCamera, readResolutions and readAngleRange, and
 * isAcceptable then decides which resolutions are kept. Entries are appended to a list that
 * nothing here empties, so reading twice with one reader adds to the earlier result.
 */
#include "model/CameraListReader.h"

#include "model/DomReading.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QSet>

#include <cmath>

// The built-in catalogue lives in this static library, so its resources are registered by
// hand, once, before the first read. Kept outside any namespace: the macro declares the
// resource's init function at the enclosing namespace.
static void initCatalogueResource()
{
    // A local static is initialised once, even when several threads arrive together, so the macro
    // runs a single time.
    static const bool s_done = [] {
        Q_INIT_RESOURCE(catalogue);
        return true;
    }();
    Q_UNUSED(s_done)
}

namespace {

const QString kResourceRoot = QStringLiteral("://");
const QString kViewAngle = QStringLiteral("viewangle");
const QString kDepressionAngle = QStringLiteral("depressionangle");

// A range of one value, such as 90 to 90, is accepted. Infinite limits need the explicit test,
// since they could still compare as ordered.
bool isOrderedRange(double minimum, double maximum)
{
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum <= maximum;
}

} // namespace

CameraListReader::CameraListReader()
    : m_directory(QCoreApplication::applicationDirPath())
    , m_fileName(QStringLiteral("cameralist.xml"))
{}

bool CameraListReader::load()
{
    // Has to come before the fallback below, which can open the built-in file only once its
    // resource is registered.
    initCatalogueResource();
    QDomDocument document;
    if (!loadDomFromDir(m_directory, m_fileName, document)) {
        m_directory = kResourceRoot;
        if (!loadDomFromDir(m_directory, m_fileName, document))
            return false;
    }
    if (!isCameraListDocument(document))
        return false;
    m_version = document.documentElement().attribute(QStringLiteral("version"));
    return readAllCameras(document);
}

bool CameraListReader::readAllCameras(const QDomDocument &document)
{
    // Finds the elements at any depth, so the cameras need not be children of the root.
    const QDomNodeList nodes = document.elementsByTagName(QStringLiteral("camera"));
    // Ids are compared within this one call.
    QSet<int> readIds;
    for (int i = 0; i < nodes.size(); ++i) {
        CameraSpec spec;
        if (!readCamera(nodes.at(i), spec) || readIds.contains(spec.id()))
            continue;
        readIds.insert(spec.id());
        m_cameras.append(spec);
    }
    return true;
}

bool CameraListReader::isCameraListDocument(const QDomDocument &document)
{
    return document.documentElement().tagName() == QLatin1String("cameralist");
}

// Sets a field only when its child could be read, and otherwise leaves the spec's initial value.
// Missing children or refused resolutions do not reject the camera; only a node that is no element
// does.
bool CameraListReader::readCamera(const QDomNode &node, CameraSpec &spec)
{
    if (!node.isElement())
        return false;
    int number = 0;
    QString text;
    bool flag = false;
    if (readChildInt(node, QStringLiteral("id"), number))
        spec.setId(number);
    if (readChildText(node, QStringLiteral("model"), text))
        spec.setModel(text);
    if (readChildInt(node, QStringLiteral("type"), number))
        spec.setType(number);
    if (readChildText(node, QStringLiteral("vendor"), text))
        spec.setVendor(text);
    if (readChildBool(node, QStringLiteral("daynight"), flag))
        spec.setDayNight(flag);
    if (readChildBool(node, QStringLiteral("autoflip"), flag))
        spec.setAutoFlip(flag);
    readResolutions(node, QStringLiteral("resolution"), spec);
    return true;
}

bool CameraListReader::readResolutions(const QDomNode &cameraNode,
                                       const QString &path,
                                       CameraSpec &spec)
{
    if (path.isEmpty())
        return false;
    QDomDocument scratch;
    const QList<QDomElement> elements = selectByPath(cameraNode, {path}, scratch);
    for (const QDomElement &element : elements) {
        CameraSpec::Resolution resolution;
        QString isDefault;
        // Just the exact text "true" marks the default; "TRUE" or "1" does not.
        if (readAttributeIf(element, path, QStringLiteral("default"), isDefault))
            resolution.isDefault = isDefault == QLatin1String("true");
        readChildText(element, QStringLiteral("description"), resolution.description);
        readChildInt(element, QStringLiteral("width"), resolution.width);
        readChildInt(element, QStringLiteral("height"), resolution.height);
        readAngleRange(element, kViewAngle, resolution);
        readAngleRange(element, kDepressionAngle, resolution);
        // Tested after all parts are read, so a missing part is judged by its initial value.
        if (isAcceptable(resolution))
            spec.addResolution(resolution);
    }
    return true;
}

// The path both selects the element and decides which pair of limits it fills; only the first
// match counts. A missing element is no failure and leaves the pair unchanged.
bool CameraListReader::readAngleRange(const QDomNode &resolutionNode,
                                      const QString &path,
                                      CameraSpec::Resolution &resolution)
{
    QDomDocument scratch;
    const QList<QDomElement> elements = selectByPath(resolutionNode, {path}, scratch);
    if (elements.isEmpty())
        return true;
    const QDomElement &range = elements.first();
    double *maximum = nullptr;
    double *minimum = nullptr;
    if (path == kViewAngle) {
        maximum = &resolution.viewAngleMax;
        minimum = &resolution.viewAngleMin;
    } else if (path == kDepressionAngle) {
        maximum = &resolution.depressionAngleMax;
        minimum = &resolution.depressionAngleMin;
    } else {
        return true;
    }
    // Each limit is read on its own, so one may keep its initial value; isAcceptable checks their
    // order later.
    readChildDouble(range, QStringLiteral("max"), *maximum);
    readChildDouble(range, QStringLiteral("min"), *minimum);
    return true;
}

bool CameraListReader::isAcceptable(const CameraSpec::Resolution &resolution)
{
    if (resolution.width < 1 || resolution.height < 1)
        return false;
    if (!isOrderedRange(resolution.depressionAngleMin, resolution.depressionAngleMax))
        return false;
    if (!isOrderedRange(resolution.viewAngleMin, resolution.viewAngleMax))
        return false;
    // Both bounds are exclusive: 30 to 179 passes, 30 to 180 does not. Depression angles have no
    // such bounds.
    return resolution.viewAngleMin > 0.0 && resolution.viewAngleMax < 180.0;
}
