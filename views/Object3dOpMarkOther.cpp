/*
 * Computes a handle's screen place from its world place whenever it is asked, and hands a drag to
 * the deformer. No screen position is stored, so a change of the borrowed view data counts at
 * once, with no call to the handle. For a drag the deformer is loaded anew each time: view matrix
 * and mode first, then the points, and compute last.
 */
#include "views/Object3dOpMarkOther.h"

#include "render/mesh/GeometryMath.h"

Object3dOpMarkOther::Object3dOpMarkOther(QObject *parent)
    : QObject(parent)
    , m_deformer(new Object3dDeformer(this))
{}

Object3dOpMarkOther::Object3dOpMarkOther(const QRect *viewport,
                                         const QMatrix4x4 *projectionView,
                                         const QMatrix4x4 *viewRotation,
                                         const int *facingSide,
                                         QObject *parent)
    : QObject(parent)
    , m_deformer(new Object3dDeformer(this))
    , m_viewport(viewport)
    , m_projectionView(projectionView)
    , m_viewRotation(viewRotation)
    , m_facingSide(facingSide)
{}

Object3dOpMarkOther::~Object3dOpMarkOther() = default;

void Object3dOpMarkOther::setPosOnWorld(const QVector3D &position)
{
    m_posOnWorld = position;
    // Also the notify signal of posOnView. It is sent even for an equal position, because after a
    // view change the same world place has a new screen place and QML must read it again.
    emit posOnWorldChanged();
}

QPointF Object3dOpMarkOther::posOnViewF() const
{
    const QMatrix4x4 matrix = m_projectionView ? *m_projectionView : QMatrix4x4();
    const QRect viewport = m_viewport ? *m_viewport : QRect(0, 0, 100, 100);
    return GeometryMath::ndcToScreenPos(matrix.map(m_posOnWorld), viewport);
}

QPoint Object3dOpMarkOther::posOnView() const
{
    const QPointF point = posOnViewF();
    // Rounded to whole pixels, 12.5 to 13; code that needs the exact place uses posOnViewF.
    return QPoint(qRound(point.x()), qRound(point.y()));
}

void Object3dOpMarkOther::setRotOnView(double degrees)
{
    m_rotOnView = degrees;
    emit rotOnViewChanged();
}

void Object3dOpMarkOther::setOperation(int operateMode,
                                       int faceBits,
                                       Object3dOpMarkOther *anchor,
                                       Object3dOpMarkOther *neighbour1,
                                       Object3dOpMarkOther *neighbour2,
                                       Object3dOpMarkOther *neighbour3)
{
    m_operateMode = operateMode;
    m_faceBits = faceBits;
    m_anchor = anchor;
    m_neighbour1 = neighbour1;
    m_neighbour2 = neighbour2;
    m_neighbour3 = neighbour3;
    // One bit for each neighbour given: the first and third give 1 + 4 = 5, none gives 0.
    m_neighbourMask = (neighbour1 ? 1 : 0) | (neighbour2 ? 2 : 0) | (neighbour3 ? 4 : 0);
    emit operateModeChanged();
}

int Object3dOpMarkOther::computeDeformation(QVector3D **translation,
                                            QVector3D **scale,
                                            QQuaternion **rotation,
                                            const QVector3D &from,
                                            const QVector3D &to)
{
    if (!m_viewRotation || !m_facingSide) {
        // As the deformer does for a part it did not produce.
        if (translation)
            *translation = nullptr;
        if (scale)
            *scale = nullptr;
        if (rotation)
            *rotation = nullptr;
        return 9;
    }
    m_deformer->setViewMatrix(*m_viewRotation);
    m_deformer->setMode(m_operateMode, *m_facingSide, m_faceBits);
    const QVector3D anchor = m_anchor ? m_anchor->posOnWorld() : QVector3D();
    const auto at = [](const Object3dOpMarkOther *mark) {
        return mark ? mark->posOnWorld() : QVector3D();
    };
    // A handle with neighbours is described by them and its own place is not passed on; without
    // any, its own place takes the first slot. The anchor is second in both cases.
    if (m_neighbourMask)
        m_deformer->setPoints(at(m_neighbour1),
                              anchor,
                              at(m_neighbour2),
                              at(m_neighbour3),
                              m_neighbourMask);
    else
        m_deformer->setPoints(m_posOnWorld, anchor, QVector3D(), QVector3D(), 0);
    return m_deformer->compute(translation, scale, rotation, from, to);
}
