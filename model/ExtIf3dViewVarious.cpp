#include "model/ExtIf3dViewVarious.h"

#include "render/mesh/GeometryMath.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr float kFallbackAspect = 1.7777778f;
constexpr float kMaxViewAngle = 180.0f;
constexpr double kCameraNearPlane = 0.1;
constexpr double kCameraFarPlane = 1000.0;
constexpr int kCameraViewFlags = ExtPr3dView::AngleVertical | ExtPr3dView::AspectFromViewport;
// Horizontal reach per unit of height below which the line of sight lies within about half a
// degree of vertical, where an up of (0, 0, 1) or (0, 0, -1) is all but parallel to it.
constexpr double kSteepReach = 0.01;

struct CameraLook
{
    QVector3D center;
    QVector3D up;
};

// The look-at point and the up vector of a camera. Depressions are told apart by hundredths
// of a degree, cut toward zero: up to a hundredth beyond 90, -90, 180 or -180, and on either
// side of 0, the exact view of that value is taken.
CameraLook cameraLook(float depression, bool autoFlip, const QVector3D &position, float direction)
{
    const double heading = double(direction * GeometryMath::kDegreesToRadiansF);
    const double cosHeading = std::cos(heading);
    const double sinHeading = std::sin(heading);
    const bool upsideDown = !autoFlip && std::abs(depression) > 90.0f;
    QVector3D up(0.0f, 0.0f, upsideDown ? -1.0f : 1.0f);
    // Kept in double, not converted to int: a huge depression must not overflow.
    const double k = std::trunc(double(depression) * 100.0);
    double reach = 0.0;
    double height = position.z();
    if (k == 0.0) {
        reach = 1.0;
    } else if (k == 9000.0) {
        height -= 1.0;
        up = QVector3D(float(cosHeading), float(sinHeading), 0.0f);
    } else if (k == -9000.0) {
        height += 1.0;
        up = QVector3D(float(-cosHeading), float(-sinHeading), 0.0f);
    } else if (k == 18000.0 || k == -18000.0) {
        reach = -1.0;
    } else {
        const double rise = depression < 0.0f ? 1.0 : -1.0;
        reach = 1.0 / std::tan(double(depression * GeometryMath::kDegreesToRadiansF));
        if (depression < 0.0f)
            reach = -reach;
        height += rise;
        if (std::abs(reach) < kSteepReach) {
            // Near vertical, float rounding of the look-at point could leave the line of
            // sight parallel to the up vector and the view singular. The look-at matrix uses
            // only the part of up perpendicular to the line of sight; taking that part here,
            // worked out without the small reach as a factor, gives the same picture.
            const double sign = (up.z() < 0.0f) == (reach < 0.0) ? 1.0 : -1.0;
            up = QVector3D(float(-rise * cosHeading), float(-rise * sinHeading), float(reach))
                     .normalized()
                 * float(sign);
        }
    }
    const QVector3D center(float(position.x() + reach * cosHeading),
                           float(position.y() + reach * sinHeading),
                           float(height));
    return {center, up};
}

bool applyCameraView(ExtPr3dView &view,
                     const QSize *viewport,
                     double fovy,
                     const QVector3D &eye,
                     const CameraLook &look)
{
    if (!view.setPerspective(true))
        return false;
    if (viewport && !view.setViewportSize(*viewport))
        return false;
    view.setViewFlags(kCameraViewFlags);
    // With kCameraViewFlags the aspect follows the viewport; the argument is not used.
    return view.setAll(fovy, eye, look.center, look.up, 1.0, kCameraNearPlane, kCameraFarPlane);
}

} // namespace

ExtIf3dViewVarious::ExtIf3dViewVarious(ExtObject *viewObject)
    : ExtIfBase<ExtPr3dView>(viewObject, 0)
{}

int ExtIf3dViewVarious::setViewFlags(int flags)
{
    if (!isValid())
        return 0;
    return component()->setViewFlags(flags);
}

bool ExtIf3dViewVarious::setViewportSize(const QSize &size)
{
    return isValid() && component()->setViewportSize(size);
}

bool ExtIf3dViewVarious::setPerspective(bool perspective)
{
    return isValid() && component()->setPerspective(perspective);
}

bool ExtIf3dViewVarious::setOrbitView(double fovy,
                                      const QVector3D &center,
                                      double distance,
                                      const QQuaternion &rotation,
                                      double aspect,
                                      double nearPlane,
                                      double farPlane)
{
    if (!isValid())
        return false;
    const float length = float(distance);
    const QVector3D scale(length, length, length);
    const QVector3D eye
        = GeometryMath::transformPoint(ExtPr3dView::defaultEye, &center, &scale, &rotation, nullptr);
    const QVector3D up = rotation.rotatedVector(ExtPr3dView::defaultUp);
    return component()->setAll(fovy, eye, center, up, aspect, nearPlane, farPlane);
}

bool ExtIf3dViewVarious::setCameraView(const QSize &viewport,
                                       float depression,
                                       bool autoFlip,
                                       const QVector3D &position,
                                       float direction,
                                       float viewAngle)
{
    if (!isValid())
        return false;
    // The view refuses a viewport without pixels; it keeps its own until it gets a size.
    const bool hasSize = viewport.width() > 0 && viewport.height() > 0;
    const float aspect = hasSize ? float(viewport.width()) / float(viewport.height())
                                 : kFallbackAspect;
    const float fovy = GeometryMath::convertViewAngle(qMin(viewAngle, kMaxViewAngle), aspect);
    const CameraLook look = cameraLook(depression, autoFlip, position, direction);
    const QSize *size = hasSize ? &viewport : nullptr;

    // Each step stores on its own; a rehearsal on a copy, which sends nothing, makes sure the
    // last one is not refused after the first have changed the view.
    ExtPr3dView trial(nullptr);
    trial.copyValues(sharedComponent());
    if (!applyCameraView(trial, size, fovy, position, look))
        return false;
    return applyCameraView(*component(), size, fovy, position, look);
}
