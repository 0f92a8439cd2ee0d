/*
 * Turns camera values into three matrices and the coordinate plane that the view faces most
 * directly. The setters for camera, viewport size and projection edit a copy of the values, fit
 * its aspect where needed, and hand it to apply(), which stores values and matrices together and
 * then signals. A refused change therefore leaves the old view whole. The stored angle is vertical
 * even when callers give a horizontal one. The tile grid only affects what is derived on request
 * for a single tile.
 */
#include "model/ExtPr3dView.h"

#include "model/SceneUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QtMath>

#include <cmath>
#include <limits>

namespace {

using GeometryMath::isFinite;

// Masks of the two flag groups, with which setViewFlags() sees whether a group has been left
// without a choice.
constexpr int kAspectModes = ExtPr3dView::AspectWidthOverHeight | ExtPr3dView::AspectHeightOverWidth
                             | ExtPr3dView::AspectFromViewport;
constexpr int kAngleModes = ExtPr3dView::AngleVertical | ExtPr3dView::AngleHorizontal;

// Finite, with a finite inverse: screen rays and picking can undo it.
bool isUsable(const QMatrix4x4 &m)
{
    if (!isFinite(m))
        return false;
    // Qt returns the identity for a singular matrix, which would pass the finite test, so the flag
    // has to be checked as well.
    bool invertible = false;
    const QMatrix4x4 inverse = m.inverted(&invertible);
    return invertible && isFinite(inverse);
}

bool isValidAngle(double angle)
{
    // Both bounds are excluded: 0 would give a view without height, and towards 180 the tangent of
    // the half angle grows without limit. NaN fails the comparisons too.
    return angle > 0.0 && angle < 180.0;
}

// The angle between v and the axis, folded into [0, pi/2].
double foldedAngle(const QVector3D &v, const QVector3D &axis)
{
    const double angle = GeometryMath::angleBetweenVectors3d(v, axis);
    // Looking along an axis or against it counts the same: 150 degrees folds to 30.
    return angle > M_PI_2 ? M_PI - angle : angle;
}

} // namespace

ExtPr3dView::ExtPr3dView(ExtObject *owner)
    : ExtPrBase<ExtPr3dView>(owner)
{
    // Brings aspect, matrices and plane in line with the default values; the change flag is
    // dropped because nothing is signalled here.
    bool changed = false;
    fitAspect(m_values, m_values.aspect, changed);
    buildMatrices(m_values, m_matrices);
    m_dominantAxis = dominantAxisOf(m_values.eye, m_values.center);
}

ExtPr3dView::~ExtPr3dView() = default;

void ExtPr3dView::copyValues(const QSharedPointer<ExtPr3dView> &other)
{
    // The tile grid stays this view's own, and no signal is sent.
    m_values = other->m_values;
    m_matrices = other->m_matrices;
    m_dominantAxis = other->m_dominantAxis;
    m_is2dPlanView = other->m_is2dPlanView;
}

bool ExtPr3dView::setAll(double angleOfView,
                         const QVector3D &eye,
                         const QVector3D &center,
                         const QVector3D &up,
                         double aspect,
                         double nearPlane,
                         double farPlane)
{
    Values values = m_values;
    bool changed = false;
    // Must come before the angle, since converting a horizontal angle needs the fitted aspect.
    if (!fitAspect(values, aspect, changed))
        return false;
    double angle = angleOfView;
    if (values.flags & AngleHorizontal) {
        if (!isValidAngle(angleOfView))
            return false;
        angle = GeometryMath::convertViewAngle(angleOfView, values.aspect);
    }
    // Moving eye and center by the same vector keeps the direction: from (0,0,5) and (0,0,0) to
    // (1,0,5) and (1,0,0) the difference stays (0,0,5), and the dominant axis need not be found
    // again.
    const bool directionChanged = (m_values.eye - m_values.center) != (eye - center);
    changed = changed || angle != values.angleOfView || eye != values.eye || center != values.center
              || up != values.up || nearPlane != values.nearPlane || farPlane != values.farPlane;
    // Equal values count as success, without new matrices or a signal.
    if (!changed)
        return true;
    values.angleOfView = angle;
    values.eye = eye;
    values.center = center;
    values.up = up;
    values.nearPlane = nearPlane;
    values.farPlane = farPlane;
    return apply(values, directionChanged);
}

bool ExtPr3dView::setViewportSize(const QSize &size)
{
    if (size.width() < 1 || size.height() < 1)
        return false;
    if (size == m_values.viewport.size())
        return true;
    Values values = m_values;
    // Summed in 64 bits, so that an offset plus a huge size cannot overflow before the range test.
    const qint64 right = qint64(values.viewport.left()) + size.width() - 1;
    const qint64 bottom = qint64(values.viewport.top()) + size.height() - 1;
    if (right > std::numeric_limits<int>::max() || bottom > std::numeric_limits<int>::max())
        return false;
    values.viewport.setRight(int(right));
    values.viewport.setBottom(int(bottom));
    bool changed = false;
    if (!fitAspect(values, values.aspect, changed))
        return false;
    if (values.flags & AngleHorizontal) {
        // Keep the horizontal angle the caller asked for: the stored one is vertical, for
        // the old aspect.
        const double horizontal = GeometryMath::convertViewAngle(m_values.angleOfView,
                                                                 1.0 / m_values.aspect);
        // The copy already holds the new aspect from fitAspect(), while the step before reads the
        // old one from m_values.
        values.angleOfView = GeometryMath::convertViewAngle(horizontal, values.aspect);
    }
    return apply(values, false);
}

bool ExtPr3dView::setPerspective(bool perspective)
{
    if (perspective == m_values.perspective)
        return true;
    Values values = m_values;
    values.perspective = perspective;
    return apply(values, false);
}

void ExtPr3dView::setIs2dPlanView(bool is2dPlanView)
{
    if (is2dPlanView == m_is2dPlanView)
        return;
    // The matrices do not depend on this flag, so it is stored and signalled without apply().
    m_is2dPlanView = is2dPlanView;
    signalSender().send(typeId(), 0, PlanViewChanged);
}

int ExtPr3dView::setViewFlags(int flags)
{
    if (!(flags & kAngleModes))
        flags |= AngleVertical;
    if (!(flags & kAspectModes))
        flags |= AspectFromViewport;
    // Only stored: aspect and matrices follow with the next setAll() or change of viewport size.
    m_values.flags = flags;
    return flags;
}

bool ExtPr3dView::setTileGrid(int columns, int rows)
{
    // The 64-bit product keeps 65536 by 32768 from overflowing, and it is then refused. The
    // separate sign tests are needed because two negative counts have a positive product.
    const qint64 count = qint64(columns) * rows;
    if (columns < 1 || rows < 1 || count > std::numeric_limits<int>::max())
        return false;
    m_tileColumns = columns;
    m_tileRows = rows;
    m_tileCount = int(count);
    return true;
}

QMatrix4x4 ExtPr3dView::projectionViewMatrix(int tileIndex) const
{
    if (tileIndex < 0 || m_tileCount <= 1)
        return m_matrices.projectionView;
    const QRect tile = tileViewport(tileIndex);
    const float sx = float(m_values.viewport.width()) / float(tile.width());
    const float sy = float(m_values.viewport.height()) / float(tile.height());
    const int column = tileIndex % m_tileColumns;
    const int row = tileIndex / m_tileColumns;
    QMatrix4x4 toTile;
    // Points are scaled first, then shifted, so that the tile fills the clip range from -1 to 1.
    // With 4 columns over 800 pixels, sx is 4, and column 1 shifts by 4 - 1 - 2 = 1: its edges at
    // -0.5 and 0 land on -1 and 1. Row 0 is the bottom one.
    toTile.translate(sx - 1.0f - 2.0f * column, sy - 1.0f - 2.0f * row, 0.0f);
    toTile.scale(sx, sy, 1.0f);
    return toTile * m_matrices.projectionView;
}

QRect ExtPr3dView::tileViewport(int tileIndex) const
{
    if (tileIndex < 0 || m_tileCount <= 1)
        return m_values.viewport;
    // More tiles than pixels would make tiles of no size and the tile matrix infinite.
    const unsigned width = qMax(1u, unsigned(m_values.viewport.width()) / unsigned(m_tileColumns));
    const unsigned height = qMax(1u, unsigned(m_values.viewport.height()) / unsigned(m_tileRows));
    // The same rectangle at the origin for every tile; which part of the view it shows is decided
    // by the matrix alone.
    return QRect(QPoint(0, 0), QPoint(int(width) - 1, int(height) - 1));
}

bool ExtPr3dView::fitAspect(Values &values, double requested, bool &changed)
{
    QRect &viewport = values.viewport;
    // QRect's right and bottom edges are inclusive, hence the added 1.
    const int width = viewport.right() - viewport.left() + 1;
    const int height = viewport.bottom() - viewport.top() + 1;
    const double viewportAspect = double(width) / double(height > 0 ? height : 1);
    int left = 0;
    int top = 0;
    double aspect = viewportAspect;
    // The viewport flag wins over both others, and width over height wins over its inverse.
    if (!(values.flags & AspectFromViewport)) {
        aspect = (values.flags & AspectWidthOverHeight) ? requested : 1.0 / requested;
        // Also catches a requested 0, whose inverse is infinite, and NaN. Nothing has been written
        // to the values yet.
        if (!std::isfinite(aspect) || !(aspect > 0.0))
            return false;
        // Letterbox inside the viewport; both offsets stay within half its size.
        if (aspect > viewportAspect)
            top = int(std::floor((height - width / aspect) / 2.0));
        else
            left = int(std::floor((width - aspect * height) / 2.0));
    }
    if (left != viewport.left() || top != viewport.top() || aspect != values.aspect)
        changed = true;
    viewport.setLeft(left);
    viewport.setTop(top);
    values.aspect = aspect;
    return true;
}

bool ExtPr3dView::buildMatrices(const Values &values, Matrices &matrices)
{
    if (!std::isfinite(values.angleOfView) || !isValidAngle(values.angleOfView)
        || !std::isfinite(values.aspect) || !(values.aspect > 0.0)
        || !std::isfinite(values.nearPlane) || !std::isfinite(values.farPlane)
        || !isFinite(values.eye) || !isFinite(values.center) || !isFinite(values.up))
        return false;
    const float nearPlane = float(values.nearPlane);
    const float farPlane = float(values.farPlane);
    // Qt leaves a matrix untouched, without telling, for these three cases.
    const QVector3D forward = values.center - values.eye;
    // Compared as floats, because two different doubles can round to the same one.
    if (nearPlane == farPlane
        || (qFuzzyIsNull(forward.x()) && qFuzzyIsNull(forward.y()) && qFuzzyIsNull(forward.z())))
        return false;

    QMatrix4x4 projectionView;
    if (values.perspective) {
        projectionView.perspective(float(values.angleOfView),
                                   float(values.aspect),
                                   nearPlane,
                                   farPlane);
    } else {
        const double distance = forward.length();
        // Half the height that the perspective view shows at the distance of center, so objects
        // there keep their size when the projection is switched. At distance 10 and 90 degrees it
        // is 10.
        const double halfHeight = distance * std::tan(qDegreesToRadians(values.angleOfView) / 2.0);
        const float top = float(halfHeight);
        const float right = float(values.aspect * halfHeight);
        if (!(top > 0.0f) || !(right > 0.0f) || !std::isfinite(top) || !std::isfinite(right))
            return false;
        projectionView.ortho(-right, right, -top, top, nearPlane, farPlane);
    }
    projectionView.lookAt(values.eye, values.center, values.up);

    QMatrix4x4 unitOrtho;
    unitOrtho.ortho(-0.5f, 0.5f, -0.5f, 0.5f, nearPlane, farPlane);
    QMatrix4x4 rotationOnQml = unitOrtho;
    // The eye is placed relative to the origin, so only the view direction and up count, not the
    // position. This matrix looks from the opposite side and adds a half turn about Y; the next
    // looks from the eye's side.
    rotationOnQml.lookAt(values.center - values.eye, QVector3D(), values.up);
    rotationOnQml.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    QMatrix4x4 rotation = unitOrtho;
    rotation.lookAt(values.eye - values.center, QVector3D(), values.up);

    // All three are tested before the first is handed out, so a failure never leaves a mixed set.
    // An up vector parallel to the view direction gives a singular matrix and ends here.
    if (!isUsable(projectionView) || !isUsable(rotationOnQml) || !isUsable(rotation))
        return false;
    matrices.projectionView = projectionView;
    matrices.rotationOnQml = rotationOnQml;
    matrices.rotation = rotation;
    return true;
}

int ExtPr3dView::dominantAxisOf(const QVector3D &eye, const QVector3D &center)
{
    const QVector3D v = eye - center;
    const double az = foldedAngle(v, QVector3D(0.0f, 0.0f, 1.0f));
    const double ay = foldedAngle(v, QVector3D(0.0f, -1.0f, 0.0f));
    const double ax = foldedAngle(v, QVector3D(1.0f, 0.0f, 0.0f));
    // The axis nearest to the view direction picks the plane perpendicular to it: (1,2,5) lies
    // closest to Z and gives XY. The comparisons are strict, so on an exact tie Y wins over both
    // others, and Z over X.
    if (az < ay)
        return ax < az ? SceneUtils::S3dvCtxYZ : SceneUtils::S3dvCtxXY;
    return ax < ay ? SceneUtils::S3dvCtxYZ : SceneUtils::S3dvCtxXZ;
}

bool ExtPr3dView::apply(const Values &values, bool viewDirectionChanged)
{
    Matrices matrices;
    if (!buildMatrices(values, matrices))
        return false;
    m_values = values;
    m_matrices = matrices;
    bool axisChanged = false;
    if (viewDirectionChanged) {
        const int axis = dominantAxisOf(m_values.eye, m_values.center);
        axisChanged = axis != m_dominantAxis;
        m_dominantAxis = axis;
    }
    // Sent after everything is stored, so a handler that reads the view back gets the new state.
    // The axis signal follows only when the plane really differs.
    signalSender().send(typeId(), 0, MatricesChanged);
    if (axisChanged)
        signalSender().send(typeId(), 0, DominantAxisChanged);
    return true;
}
