#pragma once

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

// Stateless 3D and 2D helpers shared by the scene model, the renderer and the views.
namespace GeometryMath {

// base · translate(t) · rotate(r) · scale(s); a null part is left out, a null base is identity.
QMatrix4x4 buildTransformMatrix(const QVector3D *translate,
                                const QVector3D *scale,
                                const QQuaternion *rotation,
                                const QMatrix4x4 *base);
QVector3D transformPoint(const QVector3D &point,
                         const QVector3D *translate,
                         const QVector3D *scale,
                         const QQuaternion *rotation,
                         const QMatrix4x4 *base);

} // namespace GeometryMath
