#pragma once

#include "views/ViewModel.h"

// Turns the zoom percentage of a 3D view into the eye distance from the view centre: 100 %
// is the distance at which the floor plate just fits the view. Bound to the 3D master; the
// distances stay within the range the views allow.
class SceneViewZoomCalculatorVM : public ViewModel
{
    Q_OBJECT

public:
    explicit SceneViewZoomCalculatorVM(QObject *parent = nullptr);

    // The fit distance, or 0 when there is no floor plate or no view to fit it in.
    Q_INVOKABLE double zoomReset(int viewWidth, int viewHeight, double viewVerticalAngle) const;
    Q_INVOKABLE double zoomPercent(int viewWidth,
                                   int viewHeight,
                                   double viewVerticalAngle,
                                   int percent) const;

private:
    double m_minimumDistance = 1.0;
    double m_maximumDistance = 150.0;
};
