#include "render/mesh/GeometryMath.h"

namespace GeometryMath {

QMatrix4x4 buildTransformMatrix(const QVector3D *translate,
                                const QVector3D *scale,
                                const QQuaternion *rotation,
                                const QMatrix4x4 *base)
{
    QMatrix4x4 m;
    if (base)
        m = *base;
    if (translate)
        m.translate(*translate);
    if (rotation)
        m.rotate(*rotation);
    if (scale)
        m.scale(*scale);
    return m;
}

QVector3D transformPoint(const QVector3D &point,
                         const QVector3D *translate,
                         const QVector3D *scale,
                         const QQuaternion *rotation,
                         const QMatrix4x4 *base)
{
    return buildTransformMatrix(translate, scale, rotation, base).map(point);
}

} // namespace GeometryMath
