/*
 * Turns a mouse position into a tilt and a close-up distance that make the view axis end at that
 * position, and in the overview into a pan as well. The press picks a horizontal drag plane for
 * the overview or a vertical one for the side view, and fixes the camera position and look height.
 * Each drag step projects the mouse, computes the tilt, clamps it to the camera's limits and
 * recomputes the distance if it was clamped. Accepted steps end in apply, which also raises the
 * floor's look-at flag.
 */
#include "model/CameraOperatingLookAt.h"

#include "framework/ExtIfBase.h"
#include "model/CameraOpInfo.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtPrFloor.h"
#include "render/mesh/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace {

// At a sine this small the view axis is practically level, and dividing the height by it would
// give a meaningless distance.
constexpr float kSineLimit = 1.1920929e-7f;
constexpr float kMinimumDistance = 0.1f;

} // namespace

CameraOperatingLookAt::CameraOperatingLookAt(CameraOpInfo *info)
    : CameraOperating(info)
{}

CameraOperatingLookAt::~CameraOperatingLookAt()
{
    // The base part is still alive here, so info() works, but the info object itself must not have
    // been destroyed before the handler.
    ExtIfBase<ExtPrFloor> &floor = info()->floorInterface();
    if (floor.isValid())
        floor->setOperatingLookAt(false);
}

// The mouse point is not needed: the start geometry comes from the handles alone, and drag steps
// work from absolute positions rather than from an offset to the press.
bool CameraOperatingLookAt::press(const QPoint &)
{
    m_pressed = false;
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    QVector3D lookAt;
    if (camera.isInvalid() || !markPosition(CameraOpEnum::CameraOpMarkCenter, m_centre)
        || !markPosition(CameraOpEnum::CameraOpMarkLookAt, lookAt))
        return false;

    const float direction = camera->installationDirection() * GeometryMath::kDegreesToRadiansF;
    // A horizontal unit vector: 0 degrees gives (1, 0, 0) and 90 degrees gives (0, 1, 0).
    m_direction = QVector3D(std::cos(direction), std::sin(direction), 0);
    const float depression = camera->depressionAngle();
    if (info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview) {
        m_lookHeight = 0;
        m_level = false;
        if (!setDragPlane(QVector3D(0, 0, 1), lookAt.z()))
            return false;
        m_pressPoint = QVector3D(m_centre.x(), m_centre.y(), lookAt.z());
        // Past 90 degrees the view axis has tipped over and points against the installation
        // direction, so the overview drag must turn the pan by half a circle.
        m_backwards = depression > 90.0f;
    } else {
        m_backwards = false;
        m_pressPoint = QVector3D(0, 0, 0);
        QVector3D normal;
        double distance = 0;
        // The third point lies straight above the second, which makes the plane vertical and lets
        // it contain both the camera and its direction.
        GeometryMath::planeFromThreePoints(m_centre,
                                           m_centre + m_direction,
                                           m_centre + m_direction + QVector3D(0, 0, 1),
                                           normal,
                                           distance);
        if (!setDragPlane(normal, distance))
            return false;
        m_lookHeight = lookAt.z();
        m_level = false;
        // A level axis never meets a plane at another height, so the look height moves to the
        // camera's own and the tilt can only be 0 or 180 during the drag.
        if (depression == 0.0f || depression == 180.0f) {
            m_level = true;
            m_lookHeight = m_centre.z();
        }
    }
    m_pressed = true;
    return true;
}

bool CameraOperatingLookAt::drag(const QPoint &point)
{
    QVector3D position;
    if (!m_pressed || !projectOntoDragPlane(point, position))
        return false;
    if (info()->opPlane() == CameraOpEnum::CameraOpPlaneOverview)
        return dragInOverview(position);
    return dragInSideView(position);
}

bool CameraOperatingLookAt::dragInOverview(const QVector3D &position)
{
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    const QVector3D &pivot = m_pressPoint;
    QVector3D p = position;
    p.setZ(pivot.z());
    // Right below or above the camera neither the direction nor the tilt is defined.
    const QVector3D toPivot = pivot - p;
    if (isZeroLength(toPivot))
        return false;

    // With the camera at the origin and the mouse at (0, 5) this gives 90 degrees, or 270 when the
    // axis points backwards.
    double direction = std::atan2(double(p.y() - m_centre.y()), double(p.x() - m_centre.x()))
                       * GeometryMath::kRadiansToDegrees;
    if (m_backwards)
        direction += 180.0;
    float pan = float(direction);
    camera.setInstallationDirection(pan);

    // The angle at the mouse point between the lines to the camera and to the pivot equals the
    // depression. With the camera 3 above the pivot and the mouse 4 away it is about 36.9 degrees,
    // or 143.1 backwards, and the distance is 5.
    float tilt = degreesBetween(m_centre - p, toPivot);
    if (m_backwards)
        tilt = 180.0f - tilt;
    if (pivot.z() > m_centre.z())
        tilt = -tilt;
    const float minimum = camera->depressionAngleMin();
    const float maximum = camera->depressionAngleMax();
    const bool clamped = tilt < minimum || tilt > maximum;
    tilt = std::min(std::max(tilt, minimum), maximum);

    float distance = (m_centre - p).length();
    if (clamped) {
        const float sine = std::sin(tilt * GeometryMath::kDegreesToRadiansF);
        if (std::abs(sine) <= kSineLimit)
            return false;
        // The clamped axis misses the mouse, so the distance is taken to where it meets the look
        // plane: a height of 3 at a limit of 30 degrees gives 3 / 0.5 = 6.
        distance = (m_centre.z() - pivot.z()) / sine;
    }
    // This also refuses a negative distance, which arises when the clamped axis points away from
    // the look plane, and NaN.
    if (!(distance >= kMinimumDistance))
        return false;
    apply(tilt, distance);
    return true;
}

bool CameraOperatingLookAt::dragInSideView(const QVector3D &position)
{
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    QVector3D p = position;
    // Only the horizontal place of the hit counts; the height is held at the value fixed by the
    // press.
    p.setZ(float(m_lookHeight));
    const QVector3D toPoint = p - m_centre;
    if (isZeroLength(toPoint))
        return false;

    // Measured from the forward direction, so 90 is straight down and more is behind: a point 4
    // behind and 3 below gives about 143.1 degrees.
    float tilt = degreesBetween(m_direction, toPoint);
    bool forced = false;
    if (m_level) {
        if (tilt > 90.0f) {
            // A mouse behind a level camera flips the view only if the range reaches exactly 180
            // degrees. Otherwise the camera keeps facing forward and the subject is pulled in to
            // the minimum distance.
            if (camera->depressionAngleMax() == 180.0f) {
                tilt = 180.0f;
            } else {
                tilt = 0.0f;
                forced = true;
            }
        } else {
            tilt = 0.0f;
        }
    }
    // In the level case both heights are equal, so the snapped 0 or 180 keeps its sign.
    if (m_lookHeight > double(m_centre.z()))
        tilt = -tilt;
    const float minimum = camera->depressionAngleMin();
    const float maximum = camera->depressionAngleMax();
    const bool clamped = tilt < minimum || tilt > maximum;
    tilt = std::min(std::max(tilt, minimum), maximum);

    float distance = toPoint.length();
    if (clamped) {
        const float sine = std::sin(tilt * GeometryMath::kDegreesToRadiansF);
        if (std::abs(sine) < kSineLimit)
            return false;
        distance = float((double(m_centre.z()) - m_lookHeight) / double(sine));
    }
    // Set after the clamping step, because the measured length belongs to a point behind the
    // camera.
    if (forced)
        distance = kMinimumDistance;
    if (!(distance >= kMinimumDistance))
        return false;
    apply(tilt, distance);
    return true;
}

void CameraOperatingLookAt::apply(float tilt, float distance)
{
    ExtIfCameraInfoOperator3d &camera = info()->cameraOperator();
    camera.setDepressionAngle(tilt);
    camera.setCloseUpDistance(distance);
    ExtIfBase<ExtPrFloor> &floor = info()->floorInterface();
    if (floor.isValid())
        floor->setOperatingLookAt(true);
}
