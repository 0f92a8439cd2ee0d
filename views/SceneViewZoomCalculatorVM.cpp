/*
 * Computes camera distances: one at which the floor plate fits the view, and one for a zoom
 * percentage relative to that fit. zoomReset() reports 0 when it cannot find a fit, and
 * zoomPercent() relies on this to switch to a default distance. Other results are kept between the
 * minimum and maximum distance.
 */
#include "views/SceneViewZoomCalculatorVM.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"

#include <QtGlobal>

namespace {

constexpr double kDefaultDistance = 66.6;

} // namespace

SceneViewZoomCalculatorVM::SceneViewZoomCalculatorVM(QObject *parent)
    : ViewModel(parent)
{}

double SceneViewZoomCalculatorVM::zoomReset(int viewWidth,
                                            int viewHeight,
                                            double viewVerticalAngle) const
{
    if (viewWidth <= 0 || viewHeight <= 0)
        return 0.0;
    ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), 0);
    if (!bundle.isValid())
        return 0.0;
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        ExtIfBase<ExtPrCommon3d> common(member.data(), SearchOwnOnly);
        // The first floor plate decides; if it has no transfer, the search does not go on to
        // another.
        if (!common.isValid() || common->objectType() != ExtPrCommon3d::TypeFloorPlate)
            continue;
        ExtIfBase<ExtPrTransfer3d> transfer(member.data(), SearchOwnOnly);
        if (!transfer.isValid())
            return 0.0;
        // The plate's scale serves as its size, with x and y as the two sides to fit.
        const QVector3D extent = transfer->scale();
        double distance = 0.0;
        if (!GeometryMath::calculateFitDistance(viewWidth,
                                                viewHeight,
                                                viewVerticalAngle,
                                                extent.x(),
                                                extent.y(),
                                                distance))
            return 0.0;
        return qBound(m_minimumDistance, distance, m_maximumDistance);
    }
    return 0.0;
}

double SceneViewZoomCalculatorVM::zoomPercent(int viewWidth,
                                              int viewHeight,
                                              double viewVerticalAngle,
                                              int percent) const
{
    double fit = zoomReset(viewWidth, viewHeight, viewVerticalAngle);
    // Without a fit the percentage still works: 200 percent then gives 33.3.
    if (fit <= 0.0)
        fit = kDefaultDistance;
    // A percentage of 0 stands for an infinite distance.
    if (percent == 0)
        return m_maximumDistance;
    // A larger percentage means a nearer camera: with a fit of 50, 200 percent gives 25 and 50
    // percent gives 100, before the limits apply. Zero has to be handled above, since it would
    // divide by zero here.
    const double distance = (100.0 / percent) * fit;
    if (distance < m_minimumDistance)
        return m_minimumDistance;
    if (distance > m_maximumDistance)
        return m_maximumDistance;
    return distance;
}
