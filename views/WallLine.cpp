/*
 * Holds a wall segment's ends in screen and floor coordinates. start and setEnd derive floor
 * points from screen points, while updateScreenPoints goes the other way. Call bindView first:
 * without a valid view, floor points fall back to the origin.
 */
#include "views/WallLine.h"

#include "render/mesh/GeometryMath.h"
#include "views/ViewFloorPoints.h"

#include <QVector2D>
#include <QVector4D>

WallLine::WallLine(QObject *parent)
    : QObject(parent)
{}

WallLine::~WallLine() = default;

void WallLine::bindView(ExtObject *object)
{
    m_view.bind(object, 0);
}

void WallLine::start(const QPoint &point)
{
    // Both ends coincide, so the segment has no length until setEnd moves one.
    m_startPoint = m_endPoint = point;
    m_worldStart = m_worldEnd = floorPoint(point);
}

void WallLine::setEnd(const QPoint &point)
{
    m_endPoint = point;
    m_worldEnd = floorPoint(point);
}

void WallLine::copyFrom(const WallLine &other)
{
    // Copies the points but not the view binding.
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_worldStart = other.m_worldStart;
    m_worldEnd = other.m_worldEnd;
}

void WallLine::updateScreenPoints()
{
    m_startPoint = screenPoint(m_worldStart);
    m_endPoint = screenPoint(m_worldEnd);
}

QPoint WallLine::snapTo45Degrees(const QPoint &point) const
{
    // Snapping happens on the floor, since perspective distorts angles on screen. From (0, 0), a
    // target of (3, 0.2) snaps onto the x axis.
    const QVector3D target = floorPoint(point);
    const QVector2D snapped
        = GeometryMath::snapVector2dTo45Degrees(QVector2D(m_worldStart.x(), m_worldStart.y()),
                                                QVector2D(target.x(), target.y()));
    return screenPoint(QVector3D(snapped.x(), snapped.y(), 0.0f));
}

QVector3D WallLine::floorPoint(const QPoint &point) const
{
    return floorPointUnder(m_view.isValid() ? m_view.component() : nullptr, point);
}

QPoint WallLine::screenPoint(const QVector3D &world) const
{
    return screenPointOf(m_view.isValid() ? m_view.component() : nullptr, world);
}
