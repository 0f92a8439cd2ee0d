#pragma once

#include "model/Object3dDeformer.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QQuaternion>
#include <QRect>
#include <QVector3D>

// One manipulation handle of the current object: its world place, how it is seen, what its
// drag does and the deformer that turns a drag into a change. The view, the matrices and the
// facing side are borrowed from the owning view model; made by QML without them, it maps
// with an identity matrix into a 100 x 100 viewport. GUI thread only.
class Object3dOpMarkOther : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector3D posOnWorld READ posOnWorld WRITE setPosOnWorld NOTIFY posOnWorldChanged)
    Q_PROPERTY(QPoint posOnView READ posOnView NOTIFY posOnWorldChanged)
    Q_PROPERTY(Object3dDeformer::O3DOpMode operateMode READ operateModeEnum NOTIFY operateModeChanged)
    Q_PROPERTY(double rotOnView READ rotOnView WRITE setRotOnView NOTIFY rotOnViewChanged)

public:
    explicit Object3dOpMarkOther(QObject *parent = nullptr);
    Object3dOpMarkOther(const QRect *viewport,
                        const QMatrix4x4 *projectionView,
                        const QMatrix4x4 *viewRotation,
                        const int *facingSide,
                        QObject *parent = nullptr);
    ~Object3dOpMarkOther() override;

    virtual QVector3D posOnWorld() const { return m_posOnWorld; }
    virtual void setPosOnWorld(const QVector3D &position);
    virtual QPoint posOnView() const;
    virtual QPointF posOnViewF() const;
    virtual void setRotOnView(double degrees);
    virtual double rotOnView() const { return m_rotOnView; }
    virtual int operateMode() const { return m_operateMode; }
    // Handles are borrowed, not owned.
    virtual void setOperation(int operateMode,
                              int faceBits,
                              Object3dOpMarkOther *anchor,
                              Object3dOpMarkOther *neighbour1,
                              Object3dOpMarkOther *neighbour2,
                              Object3dOpMarkOther *neighbour3);
    // The deformer's result: its constraint when a part was produced, else 256; 9 with the
    // outputs cleared when the handle has no view to work in.
    virtual int computeDeformation(QVector3D **translation,
                                   QVector3D **scale,
                                   QQuaternion **rotation,
                                   const QVector3D &from,
                                   const QVector3D &to);

    Object3dDeformer::O3DOpMode operateModeEnum() const
    {
        return static_cast<Object3dDeformer::O3DOpMode>(m_operateMode);
    }
    int faceBits() const { return m_faceBits; }
    const Object3dOpMarkOther *anchor() const { return m_anchor; }

signals:
    void posOnWorldChanged();
    void operateModeChanged();
    void rotOnViewChanged();

private:
    Object3dDeformer *m_deformer;
    int m_operateMode = 0;
    int m_faceBits = 0;
    QVector3D m_posOnWorld;
    double m_rotOnView = 0;
    Object3dOpMarkOther *m_anchor = nullptr;     // not owned
    Object3dOpMarkOther *m_neighbour1 = nullptr; // not owned
    Object3dOpMarkOther *m_neighbour2 = nullptr; // not owned
    Object3dOpMarkOther *m_neighbour3 = nullptr; // not owned
    int m_neighbourMask = 0;
    const QRect *m_viewport = nullptr;            // not owned
    const QMatrix4x4 *m_projectionView = nullptr; // not owned
    const QMatrix4x4 *m_viewRotation = nullptr;   // not owned
    const int *m_facingSide = nullptr;            // not owned
};
