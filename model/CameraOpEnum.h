#pragma once

#include <QObject>

// The enums of the camera handles, carried for QML; it has no members of its own.
class CameraOpEnum : public QObject
{
    Q_OBJECT

public:
    explicit CameraOpEnum(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // What a press hit: Off, no camera is current (or no plane is known); Waitting, a camera
    // is current but no handle is hit or dragged; the others name a handle.
    enum CameraOpContext {
        CameraOpCtxOff = 0,
        CameraOpCtxWaitting = 1,
        CameraOpCtxCenter = 2,
        CameraOpCtxLookAt = 3,
        CameraOpCtxSideLineA = 4,
        CameraOpCtxSideLineB = 5,
        CameraOpCtxViewLine = 6,
        CameraOpCtxViewField = 7,
        CameraOpCtxHemisphereLine_AAAB = 8,
        CameraOpCtxHemisphereLine_ABBA = 9,
        CameraOpCtxHemisphereField = 10,
    };
    Q_ENUM(CameraOpContext)

    // Overview when the camera's box is seen from above or below.
    enum CameraOpPlane {
        CameraOpPlaneUndef = 0,
        CameraOpPlaneOverview = 1,
        CameraOpPlaneSideview = 2,
    };
    Q_ENUM(CameraOpPlane)

    enum CameraOpMark {
        CameraOpMarkCenter = 0,
        CameraOpMarkLookAt = 1,
        CameraOpMarkA = 2,
        CameraOpMarkB = 3,
        CameraOpMarkViewAA = 4,
        CameraOpMarkViewAB = 5,
        CameraOpMarkViewBA = 6,
        CameraOpMarkViewBB = 7,
        CameraOpMarkNumber = 8,
    };
    Q_ENUM(CameraOpMark)

    enum CameraOpMarkHemisphere {
        CameraOpMarkHemisphereAA = 0,
        CameraOpMarkHemisphereAB = 1,
        CameraOpMarkHemisphereBA = 2,
        CameraOpMarkHemisphereBB = 3,
        CameraOpMarkHemisphereNumber = 4,
    };
    Q_ENUM(CameraOpMarkHemisphere)
};
