#pragma once

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

// Translation, per-axis scale and rotation of one thing in the scene. Mutating operations
// return change bits (0 when nothing changed).
class Transfer3d
{
public:
    // CenterChanged is only reported by Transfer3dCenter, whose pivot it is.
    enum ChangeBit {
        TranslateChanged = 1,
        ScaleChanged = 2,
        RotationChanged = 4,
        CenterChanged = 8,
    };

    Transfer3d(const QVector3D &translate, const QVector3D &scale, const QQuaternion &rotation);
    Transfer3d(const Transfer3d &other) = default;
    Transfer3d &operator=(const Transfer3d &other) = default;
    virtual ~Transfer3d();

    // Translate and scale exactly, the rotation fuzzily.
    bool operator==(const Transfer3d &other) const;

    QVector3D translate() const { return m_translate; }
    QVector3D scale() const { return m_scale; }
    QQuaternion rotation() const { return m_rotation; }
    const QVector3D &translateRef() const { return m_translate; }
    const QVector3D &scaleRef() const { return m_scale; }
    const QQuaternion &rotationRef() const { return m_rotation; }

    // Stores each given part that differs exactly from the present one.
    int setParts(const QVector3D *translate, const QVector3D *scale, const QQuaternion *rotation);

    // base · translate · rotate · scale
    static QMatrix4x4 modelMatrixOf(const Transfer3d &t, const QMatrix4x4 *base = nullptr);

private:
    QVector3D m_translate;
    QVector3D m_scale;
    QQuaternion m_rotation;
};
