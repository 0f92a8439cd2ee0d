#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrTransfer3d.h"

class ExtObject;

// The figures reported for a placed camera, in the document's display unit: the subject
// distance and height (metres or feet) and the pixel density at the subject (pixels per metre
// or per foot). Made on the stack for one computation, GUI thread only.
//
// Every figure answers 0 on an invalid object, and the pixel density answers 0 whenever it
// cannot be computed (no resolution selected, the camera model missing from the catalogue, no
// close-up distance, a horizontal angle outside (0, 180)), so no figure is ever inf or nan.
class ExtIfCameraSubjectInfo3d
{
public:
    explicit ExtIfCameraSubjectInfo3d(ExtObject *camera);

    // All four components were found: the camera's settings and placement, the document's
    // scale and the catalogue above it.
    bool isValid() const { return m_valid; }

    double subjectDistance() const;
    double subjectHeight() const;
    double pixelDensity() const;

private:
    int resolutionWidth() const;

    ExtIfBase<ExtPrCameraInfo3d> m_cameraInfo;
    ExtIfBase<ExtPrCoefficient> m_coefficient;
    ExtIfBase<ExtPrTransfer3d> m_transfer;
    ExtIfBase<ExtPrBundleLayoutable> m_layoutables;
    bool m_valid = false;
};
