/*
 * Converts a drag between two points into a move, a turn or a stretch about a centre. The setters
 * only store their values, so mode, points and view matrix must be in place before compute, which
 * reads them at each call. compute works with vectors from the centre, tries the parts that the
 * mode allows and the caller asked for, and finally fills or nulls each slot. In the combined mode
 * the turn comes first and the scale is measured on the turned vectors; if either is refused,
 * neither is given.
 */
#include "model/Object3dDeformer.h"

#include "render/mesh/GeometryMath.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace {

using GeometryMath::isFinite;

constexpr float kMinLength = 0.001f;
constexpr float kMinTurn = 0.0001f;
constexpr float kMinRatio = 0.001f;
// Below the product of two shortest usable lengths the reference is (nearly) perpendicular to
// the drag, and the ratio along it would be huge or infinite.
constexpr float kMinDivisor = kMinLength * kMinLength;

// These are the bits scalableAxes returns, not constraint bits. Constraint bits come in pairs, and
// the lowest pair, 0x03, belongs to y rather than x.
constexpr int kAxisX = 1;
constexpr int kAxisY = 2;
constexpr int kAxisZ = 4;
constexpr int kPairY = 0x03;
constexpr int kPairX = 0x0c;
constexpr int kPairZ = 0x30;

// (v · t) / (v · r), refused below kMinRatio, along a (nearly) perpendicular reference and
// when not finite.
bool ratioAlong(const QVector3D &v, const QVector3D &r, const QVector3D &t, float &ratio)
{
    // The quotient compares how far t and r reach along v, so the length of v cancels and sideways
    // movement drops out. With v = (2, 0, 0), r = (1, 0, 0) and t = (1.5, 0.7, 0) the products are
    // 3 and 2, which gives 1.5.
    const float divisor = QVector3D::dotProduct(v, r);
    // Written as a negated comparison so that a NaN divisor is refused as well.
    if (!(std::fabs(divisor) >= kMinDivisor))
        return false;
    const float value = QVector3D::dotProduct(v, t) / divisor;
    // A drag across the centre gives a negative value and is refused here, so an object is never
    // mirrored or shrunk to nothing.
    if (!qIsFinite(value) || value < kMinRatio)
        return false;
    ratio = value;
    return true;
}

template<typename T>
bool wanted(T **slot)
{
    return slot && *slot;
}

// Writes a produced part through its slot, or clears the slot.
template<typename T>
void publish(T **slot, const std::optional<T> &part)
{
    // A slot set to null here counts as not asked for if it is passed in again, so the caller must
    // point it at a value before each call.
    if (!slot)
        return;
    if (part && *slot)
        **slot = *part;
    else
        *slot = nullptr;
}

} // namespace

Object3dDeformer::Object3dDeformer(QObject *parent)
    : QObject(parent)
{}

Object3dDeformer::~Object3dDeformer() = default;

void Object3dDeformer::setViewMatrix(const QMatrix4x4 &matrix)
{
    m_referenceMatrix = matrix;
}

void Object3dDeformer::setMode(int mode, int face, int constraint)
{
    m_mode = mode;
    m_face = face;
    m_constraint = constraint;
}

void Object3dDeformer::setPoints(const QVector3D &xReference,
                                 const QVector3D &center,
                                 const QVector3D &yReference,
                                 const QVector3D &zReference,
                                 int referenceSelection)
{
    m_xReference = xReference;
    m_center = center;
    m_yReference = yReference;
    m_zReference = zReference;
    m_referenceSelection = referenceSelection;
}

int Object3dDeformer::compute(QVector3D **translation,
                              QVector3D **scale,
                              QQuaternion **rotation,
                              const QVector3D &from,
                              const QVector3D &to)
{
    std::optional<QVector3D> moved;
    std::optional<QVector3D> scaled;
    std::optional<QQuaternion> turned;

    // A point that a failed projection left undefined must not become a change.
    if (isFinite(from) && isFinite(to)) {
        QVector3D s = m_xReference - m_center;
        QVector3D r = from - m_center;
        const QVector3D t = to - m_center;
        // An unselected reference becomes a zero vector. That is harmless because scaleFromVectors
        // reads a and b only when their selection bits are set.
        QVector3D a = (m_referenceSelection & ReferenceY) ? m_yReference - m_center
                                                          : QVector3D(0, 0, 0);
        QVector3D b = (m_referenceSelection & ReferenceZ) ? m_zReference - m_center
                                                          : QVector3D(0, 0, 0);

        QVector3D vector;
        QQuaternion turn;
        if (wanted(translation) && m_mode == O3DOpModeTrans && translationFromVectors(r, t, vector))
            moved = vector;
        if (wanted(rotation) && (m_mode == O3DOpModeRotate || m_mode == O3DOpModeScaleRotate)
            && rotationFromVectors(r, t, turn)) {
            turned = turn;
            // The scale is measured after the turn, along the turned references.
            s = turn.rotatedVector(s);
            r = turn.rotatedVector(r);
            a = turn.rotatedVector(a);
            b = turn.rotatedVector(b);
        }
        if (wanted(scale)
            && (m_mode == O3DOpModeScale || m_mode == O3DOpModeScaleAll
                || m_mode == O3DOpModeScaleRotate)
            && scaleFromVectors(r, t, s, a, b, m_mode == O3DOpModeScaleAll, vector)) {
            scaled = vector;
        }
        // The combined mode gives both parts or neither. A drag straight away from the centre has
        // no turn, so its scale is dropped too; the same happens when the caller asks for only one
        // of the two.
        if (m_mode == O3DOpModeScaleRotate && !(scaled && turned)) {
            scaled.reset();
            turned.reset();
        }
        if (moved && !isFinite(*moved))
            moved.reset();
        if (scaled && !isFinite(*scaled))
            scaled.reset();
        if (turned && !isFinite(*turned))
            turned.reset();
    }

    publish(translation, moved);
    publish(scale, scaled);
    publish(rotation, turned);
    // A constraint of 0 is a valid success, so callers must compare with kNothingProduced and not
    // with zero.
    return moved || scaled || turned ? m_constraint : kNothingProduced;
}

bool Object3dDeformer::translationFromVectors(const QVector3D &r,
                                              const QVector3D &t,
                                              QVector3D &result) const
{
    // The centre cancels out: t - r equals to - from, so a move does not depend on where the
    // centre lies.
    const QVector3D delta = t - r;
    if (!(delta.length() > kMinLength))
        return false;
    result = delta;
    return true;
}

bool Object3dDeformer::rotationFromVectors(const QVector3D &r,
                                           const QVector3D &t,
                                           QQuaternion &result) const
{
    // A vector this short has no dependable direction, and the angle between the two would be
    // noise.
    if (r.length() < kMinLength || t.length() < kMinLength)
        return false;
    float angle = GeometryMath::angleBetweenVectors3d(r, t);
    if (angle < kMinTurn)
        return false;

    // The angle alone carries no sign. The cross product tells which way the drag went round, and
    // comparing it with the view direction turns that into a sign: swapping r and t reverses the
    // normal and so the turn.
    const QVector3D normal = QVector3D::crossProduct(r, t);
    const QVector3D towardsViewer = m_referenceMatrix.inverted().map(QVector3D(0, 0, -1));
    if (GeometryMath::angleBetweenVectors3d(normal, towardsViewer) > float(M_PI_2))
        angle = -angle;

    QVector3D axis;
    // Opposite faces share the axis that is perpendicular to both and differ only in sign, hence
    // the fall-through. A signed angle of 0.5 radians becomes about -28.6 degrees around y for the
    // front face and +28.6 for the back.
    switch (m_face) {
    case Object3dUtils::O3DOperateFront:
        angle = -angle;
        Q_FALLTHROUGH();
    case Object3dUtils::O3DOperateBack:
        axis = QVector3D(0, 1, 0);
        break;
    case Object3dUtils::O3DOperateLeft:
        angle = -angle;
        Q_FALLTHROUGH();
    case Object3dUtils::O3DOperateRight:
        axis = QVector3D(1, 0, 0);
        break;
    case Object3dUtils::O3DOperateBottom:
        angle = -angle;
        Q_FALLTHROUGH();
    case Object3dUtils::O3DOperateTop:
        axis = QVector3D(0, 0, 1);
        break;
    default:
        // No face, no axis: a produced turn that turns nothing.
        result = QQuaternion();
        return true;
    }
    result = QQuaternion::fromAxisAndAngle(axis, angle * GeometryMath::kRadiansToDegreesF);
    return true;
}

// A face stretches only along its own two axes, never along its normal. For the front face a
// constraint of 0 frees x and z, 0x30 only z, and 0x03 neither, since y is the normal. A uniform
// scale ignores face and constraint.
int Object3dDeformer::scalableAxes(bool uniform) const
{
    if (uniform)
        return kAxisX | kAxisY | kAxisZ;
    const int c = m_constraint;
    switch (m_face) {
    case Object3dUtils::O3DOperateFront:
    case Object3dUtils::O3DOperateBack:
        if (c == 0)
            return kAxisX | kAxisZ;
        return ((c & kPairZ) ? kAxisZ : 0) | ((c & kPairX) ? kAxisX : 0);
    case Object3dUtils::O3DOperateRight:
    case Object3dUtils::O3DOperateLeft:
        if (c == 0)
            return kAxisY | kAxisZ;
        return ((c & kPairZ) ? kAxisZ : 0) | ((c & kPairY) ? kAxisY : 0);
    case Object3dUtils::O3DOperateBottom:
    case Object3dUtils::O3DOperateTop:
        if (c == 0)
            return kAxisX | kAxisY;
        return ((c & kPairY) ? kAxisY : 0) | ((c & kPairX) ? kAxisX : 0);
    default:
        return 0;
    }
}

bool Object3dDeformer::scaleFromVectors(const QVector3D &r,
                                        const QVector3D &t,
                                        const QVector3D &s,
                                        const QVector3D &a,
                                        const QVector3D &b,
                                        bool uniform,
                                        QVector3D &result) const
{
    if (r.length() < kMinLength || t.length() < kMinLength)
        return false;
    const int axes = scalableAxes(uniform);
    // Axes that are not scaled keep the factor 1. With no free axis the result can still be a
    // produced scale of (1, 1, 1).
    QVector3D factors(1, 1, 1);
    float ratio = 1;
    // Without a selection one ratio along s serves every free axis. Otherwise each axis is
    // measured along its own reference, and an axis whose bit is not selected stays at 1, even in
    // a uniform scale.
    if (m_referenceSelection == 0) {
        if (!ratioAlong(s, r, t, ratio))
            return false;
        if (axes & kAxisX)
            factors.setX(ratio);
        if (axes & kAxisY)
            factors.setY(ratio);
        if (axes & kAxisZ)
            factors.setZ(ratio);
    } else {
        if ((m_referenceSelection & ReferenceX) && (axes & kAxisX)) {
            // One refused axis refuses the whole scale, so the caller never gets a partly measured
            // one.
            if (!ratioAlong(s, r, t, ratio))
                return false;
            factors.setX(ratio);
        }
        if ((m_referenceSelection & ReferenceY) && (axes & kAxisY)) {
            if (!ratioAlong(a, r, t, ratio))
                return false;
            factors.setY(ratio);
        }
        if ((m_referenceSelection & ReferenceZ) && (axes & kAxisZ)) {
            if (!ratioAlong(b, r, t, ratio))
                return false;
            factors.setZ(ratio);
        }
    }
    result = factors;
    return true;
}
