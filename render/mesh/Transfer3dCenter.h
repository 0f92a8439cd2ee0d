#pragma once

#include "render/mesh/Transfer3d.h"

// A Transfer3d with a pivot: scaling and rotating happen about the centre, given in object
// coordinates. The world position of the pivot is cached and every mutating operation keeps
// worldCenter = translate + rotation · (scale ∘ center). TranslateChanged also reports a
// moved world pivot; CenterChanged comes with it when the centre moves.
//
// The relative operations refuse input that would make the value non-finite (a non-finite
// argument or result; for the inverse form also a zero scale factor component or a
// zero-length rotation delta): they then change nothing and return 0.
class Transfer3dCenter : public Transfer3d
{
public:
    // Identity placement with the given centre, then setTransform with the three parts.
    Transfer3dCenter(const QVector3D *worldCenter,
                     const QVector3D *scale,
                     const QQuaternion *rotation,
                     const QVector3D &center);
    Transfer3dCenter(const Transfer3dCenter &other) = default;
    Transfer3dCenter &operator=(const Transfer3dCenter &other) = default;
    ~Transfer3dCenter() override;

    // The cached world pivot takes no part.
    bool operator!=(const Transfer3dCenter &other) const;

    QVector3D center() const { return m_center; }
    QVector3D worldCenter() const { return m_worldCenter; }
    const QVector3D &worldCenterRef() const { return m_worldCenter; }

    // Hides Transfer3d::setParts so that the world pivot follows the new parts.
    int setParts(const QVector3D *translate, const QVector3D *scale, const QQuaternion *rotation);

    // Moves the pivot, not the object.
    int setCenter(const QVector3D &center);

    // Absolute placement about centre + pivotOffset; a null part is not given. With a world
    // centre that point lands there, otherwise it keeps its world position.
    int setTransform(const QVector3D *worldCenter,
                     const QVector3D *scale,
                     const QQuaternion *rotation,
                     const QVector3D *pivotOffset);
    int setWorldCenter(const QVector3D &worldCenter);
    int setScale(const QVector3D &scale);
    int setRotation(const QQuaternion &rotation);
    int setWorldCenterScaleRotation(const QVector3D *worldCenter,
                                    const QVector3D *scale,
                                    const QQuaternion *rotation);

    // Relative change about centre + pivotOffset: translate += delta, scale ∘= factor,
    // rotation = rotation · delta. The inverse form subtracts, divides and applies the inverted
    // delta from the left; the history uses it to get the change between two states.
    int applyRelative(const QVector3D *translateDelta,
                      const QVector3D *scaleFactor,
                      const QQuaternion *rotationDelta,
                      const QVector3D *pivotOffset,
                      bool inverse);
    int translateBy(const QVector3D &delta);
    int scaleBy(const QVector3D &factor);
    int applyRelativeInverse(const QVector3D *translateDelta,
                             const QVector3D *scaleFactor,
                             const QQuaternion *rotationDelta,
                             const QVector3D *pivotOffset);

private:
    int storeParts(const QVector3D *translate, const QVector3D *scale, const QQuaternion *rotation);

    QVector3D m_center;
    QVector3D m_worldCenter;
};
