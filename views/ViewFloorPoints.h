#pragma once

#include <QPoint>
#include <QVector3D>

class ExtPr3dView;

// Between the screen points of a view (device pixels) and the floor (z 0), for the tools that
// draw lines on the floor. A null view gives the origin and the null point.
QVector3D floorPointUnder(const ExtPr3dView *view, const QPoint &point);
QPoint screenPointOf(const ExtPr3dView *view, const QVector3D &world);
