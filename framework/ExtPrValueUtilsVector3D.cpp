/*
 * Describes a three-part value by index: 0 to 2 give a name and the float type, and any other
 * index gives an empty name and type 0.
 */
#include "framework/ExtPrValueUtilsVector3D.h"

#include "framework/ExtPrValueUtils.h"

namespace {

// The names in componentName must cover exactly the indices below this count.
constexpr int kComponentCount = 3;

} // namespace

QString ExtPrValueUtilsVector3D::componentName(int index) const
{
    switch (index) {
    case 0:
        return QStringLiteral("x");
    case 1:
        return QStringLiteral("y");
    case 2:
        return QStringLiteral("z");
    default:
        return QString();
    }
}

int ExtPrValueUtilsVector3D::componentValueType(int index) const
{
    return index >= 0 && index < kComponentCount ? ExtPrValueUtils::Float : 0;
}

int ExtPrValueUtilsVector3D::componentCount() const
{
    return kComponentCount;
}
