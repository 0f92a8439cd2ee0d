/*
 * Keeps an axis-aligned box that grows by points, by other boxes or by mapped boxes, and lists its
 * eight corners. The extend methods share the empty flag: the first input replaces the stored
 * zeros and later ones only widen the box. Shrinking or moving it therefore takes reset() first.
 */
#include "render/mesh/CornerOnCube.h"

#include <algorithm>

CornerOnCube::CornerOnCube()
    : m_minimum(0, 0, 0)
    , m_maximum(0, 0, 0)
{}

CornerOnCube::~CornerOnCube() = default;

void CornerOnCube::reset()
{
    m_minimum = QVector3D(0, 0, 0);
    m_maximum = QVector3D(0, 0, 0);
    m_empty = true;
}

QVector3D CornerOnCube::size() const
{
    return m_maximum - m_minimum;
}

void CornerOnCube::extend(const QVector3D &point)
{
    // The zeros of an empty box are no real corner. Points (5,5,5) and (7,4,5) give (5,4,5) to
    // (7,5,5), without the origin.
    if (m_empty) {
        m_minimum = point;
        m_maximum = point;
        m_empty = false;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_minimum[axis] = std::min(m_minimum[axis], point[axis]);
        m_maximum[axis] = std::max(m_maximum[axis], point[axis]);
    }
}

void CornerOnCube::extendByBox(const CornerOnCube &other)
{
    // An empty box still stores zeros, which would pull the origin in.
    if (other.m_empty)
        return;
    if (m_empty) {
        m_minimum = other.m_minimum;
        m_maximum = other.m_maximum;
        m_empty = false;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_minimum[axis] = std::min(m_minimum[axis], other.m_minimum[axis]);
        m_maximum[axis] = std::max(m_maximum[axis], other.m_maximum[axis]);
    }
}

void CornerOnCube::extendByTransformed(const CornerOnCube &other, const QMatrix4x4 &matrix)
{
    if (other.m_empty)
        return;
    // A rotation can make a different corner the outermost one, so the minimum and maximum alone
    // would not do. The corners are a copy, so a box may be passed to itself.
    const QVector<QVector3D> mapped = other.cornersTransformed(matrix);
    for (const QVector3D &corner : mapped)
        extend(corner);
}

QVector<QVector3D> CornerOnCube::cornersTransformed(const QMatrix4x4 &matrix) const
{
    QVector<QVector3D> result = corners();
    for (QVector3D &corner : result)
        corner = matrix.map(corner);
    return result;
}

QVector<QVector3D> CornerOnCube::cornersRelativeTo(const QVector3D &point) const
{
    QVector<QVector3D> result = corners();
    for (QVector3D &corner : result)
        corner -= point;
    return result;
}

QVector<QVector3D> CornerOnCube::corners() const
{
    const QVector3D &lo = m_minimum;
    const QVector3D &hi = m_maximum;
    return {QVector3D(lo.x(), hi.y(), hi.z()),
            QVector3D(lo.x(), lo.y(), hi.z()),
            QVector3D(hi.x(), lo.y(), hi.z()),
            QVector3D(hi.x(), hi.y(), hi.z()),
            QVector3D(lo.x(), hi.y(), lo.z()),
            QVector3D(lo.x(), lo.y(), lo.z()),
            QVector3D(hi.x(), lo.y(), lo.z()),
            QVector3D(hi.x(), hi.y(), lo.z())};
}
