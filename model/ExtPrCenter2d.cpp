/*
 * Projects a world point through a view-projection matrix onto a viewport and keeps the resulting
 * pixel and depth. update() either stores all three fields or, when the point has no usable pixel,
 * resets them through clearPosition(), so nothing from an earlier view is left over. contains()
 * tests the flag before it looks at the point.
 */
#include "model/ExtPrCenter2d.h"

#include "render/mesh/GeometryMath.h"

#include <QMatrix4x4>
#include <QRect>
#include <QVector3D>
#include <QVector4D>

#include <cmath>
#include <limits>

namespace {

// Screen coordinates beyond this cannot be rounded to int safely.
constexpr double kMaxScreenCoordinate = 1.0e9;

bool isRepresentable(double coordinate)
{
    return std::isfinite(coordinate) && std::abs(coordinate) <= kMaxScreenCoordinate;
}

} // namespace

ExtPrCenter2d::ExtPrCenter2d(ExtObject *owner)
    : ExtPrBase<ExtPrCenter2d>(owner)
{}

ExtPrCenter2d::~ExtPrCenter2d() = default;

void ExtPrCenter2d::copyValues(const QSharedPointer<ExtPrCenter2d> &other)
{
    m_point = other->m_point;
    m_depth = other->m_depth;
    m_hasPosition = other->m_hasPosition;
}

void ExtPrCenter2d::update(const QMatrix4x4 &viewProjection,
                           const QRect &viewport,
                           const QVector3D &worldPosition)
{
    // The negated comparison below also catches a NaN w, which a test for w <= 0 would let
    // through.
    const QVector4D clip = viewProjection * QVector4D(worldPosition, 1.0f);
    // w is the distance in front of the eye; dividing by w <= 0 would mirror the point.
    if (!(clip.w() > 0.0f)) {
        clearPosition();
        return;
    }
    const QVector3D ndc = clip.toVector3D() / clip.w();
    const QPointF position = GeometryMath::ndcToScreenPos(ndc, viewport);
    // Checked on the unrounded position, because converting an out-of-range double to int is
    // undefined; 1.0e9 stays below the int limit of 2147483647.
    if (!isRepresentable(position.x()) || !isRepresentable(position.y())
        || !std::isfinite(ndc.z())) {
        clearPosition();
        return;
    }
    m_point = GeometryMath::ndcToScreenPoint(ndc, viewport);
    m_depth = double(ndc.z());
    m_hasPosition = true;
}

bool ExtPrCenter2d::contains(const QRect &rect) const
{
    return m_hasPosition && rect.contains(m_point);
}

void ExtPrCenter2d::clearPosition()
{
    m_hasPosition = false;
    m_point = QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
    m_depth = std::numeric_limits<double>::infinity();
}
