/*
 * Compares and updates the placement of one thing and turns it into a matrix; updates report what
 * they changed as bits, so a caller can tell which parts moved.
 */
#include "render/mesh/Transfer3d.h"

#include "render/mesh/GeometryMath.h"

Transfer3d::Transfer3d(const QVector3D &translate,
                       const QVector3D &scale,
                       const QQuaternion &rotation)
    : m_translate(translate)
    , m_scale(scale)
    , m_rotation(rotation)
{}

Transfer3d::~Transfer3d() = default;

bool Transfer3d::operator==(const Transfer3d &other) const
{
    // The fuzzy comparison goes component by component, so q and -q, though the same rotation,
    // count as different.
    return m_translate == other.m_translate && m_scale == other.m_scale
           && qFuzzyCompare(m_rotation, other.m_rotation);
}

int Transfer3d::setParts(const QVector3D *translate,
                         const QVector3D *scale,
                         const QQuaternion *rotation)
{
    int bits = 0;
    // A null part is left alone. A new translate and rotation with an equal scale give 1 | 4 = 5.
    if (translate && *translate != m_translate) {
        m_translate = *translate;
        bits |= TranslateChanged;
    }
    if (scale && *scale != m_scale) {
        m_scale = *scale;
        bits |= ScaleChanged;
    }
    if (rotation && *rotation != m_rotation) {
        m_rotation = *rotation;
        bits |= RotationChanged;
    }
    return bits;
}

QMatrix4x4 Transfer3d::modelMatrixOf(const Transfer3d &t, const QMatrix4x4 *base)
{
    return GeometryMath::buildTransformMatrix(&t.m_translate, &t.m_scale, &t.m_rotation, base);
}
