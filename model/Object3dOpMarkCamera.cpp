/*
 * Stores a handle's world and view points together; the world point is updated even when an
 * unchanged view point emits no signal.
 */
#include "model/Object3dOpMarkCamera.h"

Object3dOpMarkCamera::Object3dOpMarkCamera(QObject *parent)
    : QObject(parent)
{}

Object3dOpMarkCamera::~Object3dOpMarkCamera() = default;

void Object3dOpMarkCamera::setPosition(const QPoint &viewPoint, const QVector3D &worldPoint)
{
    m_posOnWorld = worldPoint;
    if (viewPoint == m_posOnView)
        return;
    m_posOnView = viewPoint;
    emit posOnViewChanged();
}
