#pragma once

#include <QMatrix4x4>
#include <QRect>
#include <QVector3D>

class ExtIfCameraInfoOperator3d;
class ExtPrFloor;
class Object3dOpMarkCamera;
template<class T>
class ExtIfBase;

// What the camera drag handlers read of the camera handles, the view and the camera; the
// camera handle view model implements it. The plane, the drag plane and the up axis are
// those of the last handle refresh before the press: they stay fixed while a handle is
// dragged. All reads are plain and cannot fail.
class CameraOpInfo
{
public:
    virtual ~CameraOpInfo() = default;

    // CameraOpEnum::CameraOpContext of the present press.
    virtual int opContext() const = 0;
    // index: CameraOpEnum::CameraOpMark below CameraOpMarkNumber.
    virtual const Object3dOpMarkCamera *opMark(int index) const = 0;
    // index: CameraOpEnum::CameraOpMarkHemisphere below CameraOpMarkHemisphereNumber.
    virtual const Object3dOpMarkCamera *opMarkHemisphere(int index) const = 0;
    // Bound to the operated camera.
    virtual ExtIfCameraInfoOperator3d &cameraOperator() = 0;
    // Bound to the document's floor settings.
    virtual ExtIfBase<ExtPrFloor> &floorInterface() = 0;
    virtual QRect viewport() const = 0;
    // Projection times view.
    virtual QMatrix4x4 projectionMatrix() const = 0;
    // CameraOpEnum::CameraOpPlane.
    virtual int opPlane() const = 0;
    // The plane of the camera box face turned to the viewer: points x with normal · x =
    // distance.
    virtual QVector3D opPlaneNormal() const = 0;
    virtual double opPlaneDistance() const = 0;
    virtual QVector3D cameraUpAxis() const = 0;
};
