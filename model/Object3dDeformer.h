#pragma once

#include "model/Object3dUtils.h"

#include <QMatrix4x4>
#include <QObject>
#include <QQuaternion>
#include <QVector3D>

// Turns the drag of one manipulation handle, from a world point to a world point, into a
// translation, a per-axis scale or a rotation of the object about a centre. Each handle owns
// one, sets its mode, face, constraint, points and view matrix before a drag and asks compute
// at every mouse move; it lives on the GUI thread. Degenerate drags produce nothing rather
// than extreme values: drag vectors or references shorter than 0.001 scene units, turns below
// 0.0001 radians, scale ratios below 0.001 or along a reference (nearly) perpendicular to the
// drag, and non-finite points.
class Object3dDeformer : public QObject
{
    Q_OBJECT

public:
    enum O3DOpMode {
        O3DOpModeNoUse = 0,
        O3DOpModeTrans = 1,
        O3DOpModeScale = 2,
        O3DOpModeScaleAll = 3,
        O3DOpModeRotate = 4,
        O3DOpModeScaleRotate = 5,
    };
    Q_ENUM(O3DOpMode)

    // Bits of the reference selection: which of the x, y and z reference points count.
    enum ReferenceBit { ReferenceX = 1, ReferenceY = 2, ReferenceZ = 4 };

    // The result of compute when no part was produced.
    static constexpr int kNothingProduced = 256;

    explicit Object3dDeformer(QObject *parent = nullptr);
    ~Object3dDeformer() override;

    // The view's rotation matrix, which decides the sense of a turn.
    virtual void setViewMatrix(const QMatrix4x4 &matrix);
    // face: the Object3dUtils::Object3dOperate code of the handle's face; constraint: its
    // axis bits (0x03 the y pair, 0x0c the x pair, 0x30 the z pair).
    virtual void setMode(int mode, int face, int constraint);
    // With a reference selection of 0 the x reference point is the one common reference.
    virtual void setPoints(const QVector3D &xReference,
                           const QVector3D &center,
                           const QVector3D &yReference,
                           const QVector3D &zReference,
                           int referenceSelection);
    // Each result slot points at the caller's value; a null slot, or a slot pointing at null,
    // is not asked for. A produced part is written through its slot, a slot whose part was
    // not produced is set to null. Returns the constraint when any part was produced, else
    // kNothingProduced.
    virtual int compute(QVector3D **translation,
                        QVector3D **scale,
                        QQuaternion **rotation,
                        const QVector3D &from,
                        const QVector3D &to);

    int mode() const { return m_mode; }
    int face() const { return m_face; }
    int constraint() const { return m_constraint; }

private:
    bool translationFromVectors(const QVector3D &r, const QVector3D &t, QVector3D &result) const;
    bool rotationFromVectors(const QVector3D &r, const QVector3D &t, QQuaternion &result) const;
    bool scaleFromVectors(const QVector3D &r,
                          const QVector3D &t,
                          const QVector3D &s,
                          const QVector3D &a,
                          const QVector3D &b,
                          bool uniform,
                          QVector3D &result) const;
    int scalableAxes(bool uniform) const;

    int m_mode = O3DOpModeNoUse;
    int m_face = Object3dUtils::O3DOperateUndef;
    int m_constraint = 128;
    QVector3D m_xReference;
    QVector3D m_yReference;
    QVector3D m_zReference;
    int m_referenceSelection = 0;
    QVector3D m_center;
    QMatrix4x4 m_referenceMatrix;
};
