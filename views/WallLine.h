#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPr3dView.h"

#include <QObject>
#include <QPoint>
#include <QVector3D>

class ExtObject;

// One segment of a wall drawing: its ends on the screen (device pixels of the view) and on
// the floor. The floor points are what the wall is built from; the screen points follow the
// view only when updateScreenPoints is called.
class WallLine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPoint startPoint READ startPoint CONSTANT)
    Q_PROPERTY(QPoint endPoint READ endPoint CONSTANT)

public:
    explicit WallLine(QObject *parent = nullptr);
    ~WallLine() override;

    void bindView(ExtObject *object);

    QPoint startPoint() const { return m_startPoint; }
    QPoint endPoint() const { return m_endPoint; }
    QVector3D worldStart() const { return m_worldStart; }
    QVector3D worldEnd() const { return m_worldEnd; }

    void start(const QPoint &point);
    void setEnd(const QPoint &point);
    void copyFrom(const WallLine &other);
    void updateScreenPoints();
    // The point on the 45-degree ray from the start nearest to the point's floor point.
    QPoint snapTo45Degrees(const QPoint &point) const;

    // The floor point (z 0) under a screen point of the view.
    QVector3D floorPoint(const QPoint &point) const;
    QPoint screenPoint(const QVector3D &world) const;

private:
    QPoint m_startPoint;
    QPoint m_endPoint;
    QVector3D m_worldStart;
    QVector3D m_worldEnd;
    ExtIfBase<ExtPr3dView> m_view;
};
