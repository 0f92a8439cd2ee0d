/*
 * Builds the XML for a list of cameras directly inside the caller's DOM tree. Each camera is
 * assembled as a detached element, its scalar values first and then one child per resolution, and
 * is attached to the list when complete. The small helpers take their nodes from the parent's
 * owner document. QDom objects are shared handles, so the element passed by value still changes
 * the caller's tree, and children already in it stay.
 */
#include "model/CameraListWriter.h"

#include <QDomDocument>
#include <QLocale>

namespace {

void appendTextElement(QDomElement &parent, const QString &name, const QString &text)
{
    // This is another handle to the same document, not a copy, so the nodes created from it belong
    // to the tree that the parent is in.
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The shortest text that reads back as the same number: a rounded maximum could reach a limit
// that the reader refuses.
QString angleText(double value)
{
    // The usual six digits would turn 89.9999999 into 90; this form keeps the digits.
    // QString::number also writes a decimal point whatever the user's locale.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendAngleRange(QDomElement &parent, const QString &name, double minimum, double maximum)
{
    QDomElement range = parent.ownerDocument().createElement(name);
    appendTextElement(range, QStringLiteral("min"), angleText(minimum));
    appendTextElement(range, QStringLiteral("max"), angleText(maximum));
    parent.appendChild(range);
}

void appendResolution(QDomElement &camera, const CameraSpec::Resolution &resolution)
{
    QDomElement element = camera.ownerDocument().createElement(QStringLiteral("resolution"));
    // The attribute is present only on a default resolution; the others carry none, not a "false".
    if (resolution.isDefault)
        element.setAttribute(QStringLiteral("default"), QStringLiteral("true"));
    appendTextElement(element, QStringLiteral("description"), resolution.description);
    appendTextElement(element, QStringLiteral("width"), QString::number(resolution.width));
    appendTextElement(element, QStringLiteral("height"), QString::number(resolution.height));
    appendAngleRange(element,
                     QStringLiteral("viewangle"),
                     resolution.viewAngleMin,
                     resolution.viewAngleMax);
    appendAngleRange(element,
                     QStringLiteral("depressionangle"),
                     resolution.depressionAngleMin,
                     resolution.depressionAngleMax);
    camera.appendChild(element);
}

} // namespace

void writeCameraList(const QList<CameraSpec> &specs, QDomElement cameraList)
{
    if (specs.isEmpty() || cameraList.isNull())
        return;
    QDomDocument document = cameraList.ownerDocument();
    for (const CameraSpec &spec : specs) {
        QDomElement camera = document.createElement(QStringLiteral("camera"));
        appendTextElement(camera, QStringLiteral("id"), QString::number(spec.id()));
        appendTextElement(camera, QStringLiteral("model"), spec.model());
        appendTextElement(camera, QStringLiteral("type"), QString::number(spec.type()));
        appendTextElement(camera, QStringLiteral("vendor"), spec.vendor());
        appendTextElement(camera, QStringLiteral("daynight"), boolText(spec.dayNight()));
        appendTextElement(camera, QStringLiteral("autoflip"), boolText(spec.autoFlip()));
        // The const local lets the loop iterate without detaching Qt's shared list data. A camera
        // with no resolutions still gets its element, just without resolution children.
        const QList<CameraSpec::Resolution> resolutions = spec.resolutions();
        for (const CameraSpec::Resolution &resolution : resolutions)
            appendResolution(camera, resolution);
        cameraList.appendChild(camera);
    }
}
