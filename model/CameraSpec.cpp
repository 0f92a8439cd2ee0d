/*
 * Keeps the resolutions of a camera model and maps its numeric type code to a display name and a
 * design id, and a display name back to a code. The mappings are static and use no state of the
 * object.
 */
#include "model/CameraSpec.h"

#include <QCoreApplication>

namespace {

enum CameraType { TypeBox = 0, TypePtz = 1, TypeDome = 2, TypeFisheye = 3 };

QString fisheyeDisplayName()
{
    return QCoreApplication::translate("QObject", "360 degree View");
}

} // namespace

CameraSpec::CameraSpec() = default;

CameraSpec::~CameraSpec() = default;

void CameraSpec::addResolution(const Resolution &resolution)
{
    m_resolutions.append(resolution);
}

bool CameraSpec::resolution(int index, Resolution *out) const
{
    // Also refuses a null out, so a caller cannot use this as a mere range check.
    if (!out || index < 0 || index >= m_resolutions.size())
        return false;
    *out = m_resolutions.at(index);
    return true;
}

QString CameraSpec::typeToDisplayName(int type)
{
    switch (type) {
    case TypeBox:
        return QStringLiteral("Box");
    case TypePtz:
        return QStringLiteral("PTZ");
    case TypeDome:
        return QStringLiteral("Dome");
    case TypeFisheye:
        return fisheyeDisplayName();
    default:
        return QStringLiteral("Unknown");
    }
}

QString CameraSpec::typeToDesignId(int type)
{
    switch (type) {
    case TypePtz:
        return QStringLiteral("Camera::Cylinder");
    case TypeDome:
        return QStringLiteral("Camera::Dome");
    case TypeFisheye:
        return QStringLiteral("Camera::Fisheye");
    // Box has no case of its own and shares this id with unknown codes.
    default:
        return QStringLiteral("Camera::Basic");
    }
}

// Not a full inverse of typeToDisplayName: code 7 becomes "Unknown", which comes back as 0. The
// fisheye name matches only in the language now installed.
int CameraSpec::displayNameToType(const QString &text)
{
    if (text == QLatin1String("Box"))
        return TypeBox;
    if (text == QLatin1String("PTZ"))
        return TypePtz;
    if (text == QLatin1String("Dome"))
        return TypeDome;
    if (text == fisheyeDisplayName())
        return TypeFisheye;
    return TypeBox;
}
