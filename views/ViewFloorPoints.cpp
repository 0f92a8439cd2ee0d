/*
 * Converts between view pixels and the floor plane, using the view's viewport and projection-view
 * matrix in both directions.
 */
#include "views/ViewFloorPoints.h"

#include "model/ExtPr3dView.h"
#include "render/mesh/GeometryMath.h"

QVector3D floorPointUnder(const ExtPr3dView *view, const QPoint &point)
{
    QVector3D world;
    if (!view)
        return world;
    GeometryMath::screenPointToPlane(point,
                                     view->viewport(),
                                     view->projectionViewMatrix(-1),
                                     QVector3D(0, 0, 1),
                                     0.0,
                                     world);
    // Intersection arithmetic may leave a tiny height, so z is set to exactly 0.
    world.setZ(0.0f);
    return world;
}

QPoint screenPointOf(const ExtPr3dView *view, const QVector3D &world)
{
    if (!view)
        return QPoint();
    // QMatrix4x4::map divides by w, so the result is already in normalised device coordinates.
    const QVector3D ndc = view->projectionViewMatrix(-1).map(world);
    return GeometryMath::ndcToScreenPoint(ndc, view->viewport());
}
