/*
 * Places an object by a pivot instead of its origin, correcting the translate so that the pivot
 * stays put or lands where asked. Absolute changes run through setTransform and relative ones
 * through applyRelative; both work on local copies and hand the result to storeParts, which writes
 * the parts and refreshes the cached world pivot. Only setCenter updates the cache by itself,
 * since it leaves the parts alone.
 */
#include "render/mesh/Transfer3dCenter.h"

#include "render/mesh/GeometryMath.h"

#include <QtGlobal>

namespace {

using GeometryMath::hasZeroComponent;
using GeometryMath::isFinite;
using GeometryMath::isZeroLength;

// A null pointer means the part is not given, so it cannot spoil the result.
bool isFiniteOrAbsent(const QVector3D *v)
{
    return !v || isFinite(*v);
}

bool isFiniteOrAbsent(const QQuaternion *q)
{
    return !q || isFinite(*q);
}

// Divides in double and rounds to float at the end. Zero would give infinity; applyRelative
// refuses such factors before calling this.
float reciprocal(float value)
{
    return float(1.0 / double(value));
}

// Where the point lands relative to the translate: R · (S ∘ p).
QVector3D offsetOf(const QVector3D &point, const QVector3D &scale, const QQuaternion &rotation)
{
    return rotation.rotatedVector(scale * point);
}

} // namespace

Transfer3dCenter::Transfer3dCenter(const QVector3D *worldCenter,
                                   const QVector3D *scale,
                                   const QQuaternion *rotation,
                                   const QVector3D &center)
    : Transfer3d(QVector3D(0, 0, 0), QVector3D(1, 1, 1), QQuaternion())
    , m_center(center)
    , m_worldCenter(0, 0, 0)
{
    // Needed even when all three parts are null: storeParts then still moves the cached world
    // pivot from zero to the centre.
    setTransform(worldCenter, scale, rotation, nullptr);
}

Transfer3dCenter::~Transfer3dCenter() = default;

bool Transfer3dCenter::operator!=(const Transfer3dCenter &other) const
{
    return !Transfer3d::operator==(other) || m_center != other.m_center;
}

int Transfer3dCenter::setParts(const QVector3D *translate,
                               const QVector3D *scale,
                               const QQuaternion *rotation)
{
    return storeParts(translate, scale, rotation);
}

int Transfer3dCenter::setCenter(const QVector3D &center)
{
    if (center == m_center)
        return 0;
    m_center = center;
    // The object stays, so only the cache follows: translate 10, scale 2 and a centre moved to 1
    // on the x axis give a world pivot of 12. Both bits are returned, 1 | 8 = 9.
    m_worldCenter = translateRef() + offsetOf(m_center, scaleRef(), rotationRef());
    return TranslateChanged | CenterChanged;
}

int Transfer3dCenter::setTransform(const QVector3D *worldCenter,
                                   const QVector3D *scale,
                                   const QQuaternion *rotation,
                                   const QVector3D *pivotOffset)
{
    QVector3D t = translateRef();
    QVector3D s = scaleRef();
    QQuaternion r = rotationRef();
    const QVector3D pivot = pivotOffset ? m_center + *pivotOffset : m_center;

    const bool keepPivot = !worldCenter && (scale || rotation);
    // Must be taken before s and r are overwritten, as the translate is corrected by the
    // difference. With pivot 1, translate 0 and scale going from 1 to 3, the offset grows from 1
    // to 3, so t becomes -2 and the pivot stays at -2 + 3 = 1.
    const QVector3D oldOffset = keepPivot ? offsetOf(pivot, s, r) : QVector3D();
    if (scale)
        s = *scale;
    if (rotation)
        r = *rotation;
    const QVector3D newOffset = offsetOf(pivot, s, r);
    if (keepPivot)
        t -= newOffset - oldOffset;
    // Uses the offset under the new scale and rotation: pivot 1, scale 2 and a wanted world centre
    // of 5 give t = 5 - 2 = 3.
    if (worldCenter)
        t = *worldCenter - newOffset;

    // The translate is passed on whenever the pivot correction may have changed it, so setScale
    // and setRotation can report TranslateChanged too.
    return storeParts(keepPivot || worldCenter ? &t : nullptr,
                      scale ? &s : nullptr,
                      rotation ? &r : nullptr);
}

int Transfer3dCenter::setWorldCenter(const QVector3D &worldCenter)
{
    return setTransform(&worldCenter, nullptr, nullptr, nullptr);
}

int Transfer3dCenter::setScale(const QVector3D &scale)
{
    return setTransform(nullptr, &scale, nullptr, nullptr);
}

int Transfer3dCenter::setRotation(const QQuaternion &rotation)
{
    return setTransform(nullptr, nullptr, &rotation, nullptr);
}

int Transfer3dCenter::setWorldCenterScaleRotation(const QVector3D *worldCenter,
                                                  const QVector3D *scale,
                                                  const QQuaternion *rotation)
{
    return setTransform(worldCenter, scale, rotation, nullptr);
}

int Transfer3dCenter::applyRelative(const QVector3D *translateDelta,
                                    const QVector3D *scaleFactor,
                                    const QQuaternion *rotationDelta,
                                    const QVector3D *pivotOffset,
                                    bool inverse)
{
    if (!isFiniteOrAbsent(translateDelta) || !isFiniteOrAbsent(scaleFactor)
        || !isFiniteOrAbsent(rotationDelta) || !isFiniteOrAbsent(pivotOffset)) {
        return 0;
    }
    if (inverse && scaleFactor && hasZeroComponent(*scaleFactor))
        return 0;
    // A zero-length quaternion has no inverse; multiplying by its inverted() would wipe out the
    // rotation.
    if (inverse && rotationDelta && isZeroLength(*rotationDelta))
        return 0;

    QVector3D t = translateRef();
    QVector3D s = scaleRef();
    QQuaternion r = rotationRef();
    const QVector3D pivot = pivotOffset ? m_center + *pivotOffset : m_center;

    const bool aboutPivot = scaleFactor || rotationDelta;
    const QVector3D oldOffset = aboutPivot ? offsetOf(pivot, s, r) : QVector3D();
    if (translateDelta)
        t = inverse ? t - *translateDelta : t + *translateDelta;
    if (scaleFactor) {
        if (inverse) {
            s = QVector3D(s.x() * reciprocal(scaleFactor->x()),
                          s.y() * reciprocal(scaleFactor->y()),
                          s.z() * reciprocal(scaleFactor->z()));
        } else {
            s *= *scaleFactor;
        }
    }
    // The order matters. If R1 = R0 · d, the inverse form on R1 with R0 as the delta gives R0⁻¹ ·
    // R1 = d, and the forward form on R0 with d leads back to R1.
    if (rotationDelta)
        r = inverse ? rotationDelta->inverted() * r : r * *rotationDelta;
    if (aboutPivot)
        t -= offsetOf(pivot, s, r) - oldOffset;

    // A tiny factor or delta can still overflow; such a result is not stored.
    if (!isFinite(t) || !isFinite(s) || !isFinite(r) || !isFinite(t + offsetOf(m_center, s, r))) {
        // Nothing has been stored yet, so the object is unchanged. Dividing a scale of 1e10 by a
        // factor of 1e-30 gives 1e40, beyond float, and ends here. The last test covers the world
        // pivot that storeParts would cache.
        return 0;
    }
    return storeParts(translateDelta || aboutPivot ? &t : nullptr,
                      scaleFactor ? &s : nullptr,
                      rotationDelta ? &r : nullptr);
}

int Transfer3dCenter::translateBy(const QVector3D &delta)
{
    return applyRelative(&delta, nullptr, nullptr, nullptr, false);
}

int Transfer3dCenter::scaleBy(const QVector3D &factor)
{
    return applyRelative(nullptr, &factor, nullptr, nullptr, false);
}

int Transfer3dCenter::applyRelativeInverse(const QVector3D *translateDelta,
                                           const QVector3D *scaleFactor,
                                           const QQuaternion *rotationDelta,
                                           const QVector3D *pivotOffset)
{
    return applyRelative(translateDelta, scaleFactor, rotationDelta, pivotOffset, true);
}

int Transfer3dCenter::storeParts(const QVector3D *translate,
                                 const QVector3D *scale,
                                 const QQuaternion *rotation)
{
    int bits = Transfer3d::setParts(translate, scale, rotation);
    // Recomputed even when no part changed. The world pivot can move while the translate stays:
    // with centre 1 and translate 0, setParts with scale 2 instead of 1 moves it from 1 to 2 and
    // returns 2 | 1 = 3.
    const QVector3D world = translateRef() + offsetOf(m_center, scaleRef(), rotationRef());
    if (world != m_worldCenter) {
        m_worldCenter = world;
        bits |= TranslateChanged;
    }
    return bits;
}
