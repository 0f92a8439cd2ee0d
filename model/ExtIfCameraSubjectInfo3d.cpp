/*
 * Computes a camera's subject distance, subject height and pixel density from its close-up
 * distance, angles and placement. The constructor binds four components one after another and sets
 * the validity flag only when the last is found too; the three figures test that flag before they
 * touch a handle. Lengths are worked out in scene units and scaled by the document's coefficient,
 * while the density also needs the catalogue to turn a resolution index into a pixel width.
 */
#include "model/ExtIfCameraSubjectInfo3d.h"

#include "framework/BundleExtObject.h"
#include "model/ExtPrCameraSpec.h"
#include "render/mesh/GeometryMath.h"

#include <cmath>

ExtIfCameraSubjectInfo3d::ExtIfCameraSubjectInfo3d(ExtObject *camera)
{
    if (!camera)
        return;
    m_cameraInfo.bind(camera, SearchOwnOnly);
    if (!m_cameraInfo.isValid())
        return;
    m_coefficient.bind(camera, SearchUpward);
    if (!m_coefficient.isValid())
        return;
    m_transfer.bind(camera, SearchOwnOnly);
    if (!m_transfer.isValid())
        return;
    m_layoutables.bind(camera, SearchUpward);
    m_valid = m_layoutables.isValid();
}

double ExtIfCameraSubjectInfo3d::subjectDistance() const
{
    if (!m_valid)
        return 0.0;
    return double(m_cameraInfo->closeUpDistance()) * m_coefficient->coefficient();
}

double ExtIfCameraSubjectInfo3d::subjectHeight() const
{
    if (!m_valid)
        return 0.0;
    const float angle = m_cameraInfo->depressionAngle() * GeometryMath::kDegreesToRadiansF;
    // The line of sight falls by distance times the sine of the depression angle: at distance 10
    // and 30 degrees the drop is 5, so a camera at height 8 gives 3 before scaling.
    const float drop = float(double(m_cameraInfo->closeUpDistance()) * std::sin(double(angle)));
    const float height = m_transfer->worldCenter().z() - drop;
    return m_coefficient->coefficient() * double(height);
}

double ExtIfCameraSubjectInfo3d::pixelDensity() const
{
    if (!m_valid)
        return 0.0;
    const int width = resolutionWidth();
    const double distance = double(m_cameraInfo->closeUpDistance());
    const double angle = double(m_cameraInfo->horizontalAngle());
    // Outside these the width seen at the subject is zero or meaningless.
    if (width <= 0 || !(distance > 0.0) || !(angle > 0.0 && angle < 180.0))
        return 0.0;
    // With 90 degrees, distance 10 and coefficient 1 this is 2 * tan(45 degrees) * 10 = 20, so
    // 1920 pixels give a density of 96.
    const double seenWidth = 2.0 * std::tan(angle / 2.0 * GeometryMath::kDegreesToRadians)
                             * distance * m_coefficient->coefficient();
    const double density = double(width) / seenWidth;
    // A coefficient of 0 makes the seen width 0 and the quotient infinite, which becomes 0 here.
    return std::isfinite(density) ? density : 0.0;
}

// Uses the handles without a test of its own, so a caller must check m_valid first, as
// pixelDensity does.
int ExtIfCameraSubjectInfo3d::resolutionWidth() const
{
    const QSharedPointer<BundleExtObject> item = m_layoutables->findByCameraId(
        m_cameraInfo->cameraId());
    if (!item)
        return 0;
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    if (!spec.isValid())
        return 0;
    // An index of -1 (no resolution) gives the empty record, width 0.
    return spec->resolution(m_cameraInfo->resolutionIndex()).width;
}
