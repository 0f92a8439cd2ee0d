#pragma once

#include <QObject>
#include <QPoint>
#include <QVector3D>

// One camera handle: where it lies in the world and where that is seen on the view.
class Object3dOpMarkCamera : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPoint posOnView READ posOnView NOTIFY posOnViewChanged)

public:
    explicit Object3dOpMarkCamera(QObject *parent = nullptr);
    ~Object3dOpMarkCamera() override;

    QPoint posOnView() const { return m_posOnView; }
    QVector3D worldPosition() const { return m_posOnWorld; }

    void setPosition(const QPoint &viewPoint, const QVector3D &worldPoint);

signals:
    void posOnViewChanged();

private:
    QPoint m_posOnView;
    QVector3D m_posOnWorld;
};
