/*
 * Describes a quaternion as four float components in the order scalar, x, y, z, which matches the
 * text form of quaternionToText.
 */
#include "framework/ExtPrValueUtilsQuaternion.h"

#include "framework/ExtPrValueUtils.h"

namespace {

constexpr int kComponentCount = 4;

} // namespace

QString ExtPrValueUtilsQuaternion::componentName(int index) const
{
    switch (index) {
    case 0:
        return QStringLiteral("scalar");
    case 1:
        return QStringLiteral("x");
    case 2:
        return QStringLiteral("y");
    case 3:
        return QStringLiteral("z");
    default:
        return QString();
    }
}

int ExtPrValueUtilsQuaternion::componentValueType(int index) const
{
    // 0 is no valid type code, so isValidText refuses any text for an index out of range.
    return index >= 0 && index < kComponentCount ? ExtPrValueUtils::Float : 0;
}

int ExtPrValueUtilsQuaternion::componentCount() const
{
    return kComponentCount;
}
