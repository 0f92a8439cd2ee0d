#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtPrCameraInfo3d.h"

#include <QColor>
#include <QMatrix4x4>
#include <QString>
#include <QVector3D>

#include <initializer_list>

class BundleExtObject;
class ExtObject;

// The one way to change a placed camera: it binds the camera object, finds the named nodes of
// its model and keeps them in step with the camera's settings. The installation direction
// turns the camera object, the depression angle tilts "Depression", the viewing angles and the
// close-up distance size the two fields of view (and the fisheye hemisphere), and the
// document's camera size scales "Body". It also selects a resolution of the camera's catalogue
// entry and keeps the vertical viewing angle matched to the horizontal one.
//
// Valid only when the component and every required node were found ("Fisheye" is optional:
// the null object stands in). The setters change nothing on an invalid operator. Setters that
// take a value by reference give back in it the part of the request that was not applied; a
// failed resolution choice or angle fit leaves every value as it was. Each change goes through
// the components, so an open history record takes it. The node pointers are borrowed from the
// camera object, which must outlive the binding. GUI thread only.
class ExtIfCameraInfoOperator3d : public ExtIfBase<ExtPrCameraInfo3d>
{
public:
    explicit ExtIfCameraInfoOperator3d(ExtObject *object = nullptr);
    ~ExtIfCameraInfoOperator3d() override;

    ExtIfCameraInfoOperator3d(const ExtIfCameraInfoOperator3d &) = default;
    ExtIfCameraInfoOperator3d &operator=(const ExtIfCameraInfoOperator3d &) = default;

    // The mode is not used: the component is searched with mode 0.
    void bind(ExtObject *object, int mode) override;
    void unbind() override;

    // Depth first through the members of each object's own 3D bundle; a member without
    // geometries is neither matched nor descended into.
    static BundleExtObject *findPartByName(const QString &name, ExtObject *object);

    bool isValid() const { return m_valid; }
    bool isInvalid() const { return !m_valid; }
    bool isFisheye() const;
    bool ownsObjectId(int id) const;
    QColor fieldOfViewColor() const;
    // Identity when invalid.
    QMatrix4x4 fieldOfViewMatrix() const;
    QMatrix4x4 fisheyeMatrix() const;
    // The face of the camera's box turned to the viewer: 6 seen from above or below, 1 from a
    // side, 8 (outputs untouched) when invalid. The view matrix is the view's rotation.
    int facingFace(const QMatrix4x4 &viewMatrix,
                   QVector3D &planeNormal,
                   double &planeDistance) const;
    // (0, 0, 0) when invalid.
    QVector3D upAxis() const;

    // Change bits of the placement.
    int setPosition(const QVector3D &position);
    bool setInstallationDirection(float &value);
    bool setDepressionAngle(float &value);
    bool applyHorizontalAngle(float &value);
    bool applyVerticalAngle(float &value);
    bool setCloseUpDistance(float &value);
    // With a resolution selected the other angle is fitted to its aspect.
    bool setHorizontalAngle(float &value);
    bool setVerticalAngle(float &value);
    // The dependent value is applied again, clamped into the new range.
    bool setHorizontalAngleRange(float min, float max);
    bool setVerticalAngleRange(float min, float max);
    bool setDepressionAngleRange(float min, float max);
    // The catalogue is searched from catalogueOwner, or upwards from the camera when null.
    // False, with nothing changed, when there is no catalogue item for the camera or the
    // resolution is unusable or cannot be fitted.
    bool setResolutionIndex(int index, ExtObject *catalogueOwner);
    bool setBodyScale(float factor);
    // The floor settings come from floorOwner, or upwards from the camera when null; false
    // when there are none.
    bool updatePartScales(ExtObject *floorOwner);

private:
    void clearParts();
    bool fitAnglesToAspect(float aspect, bool keepHorizontal);
    void rescaleFieldOfView();
    void scaleFisheye();
    static QMatrix4x4 composedMatrix(std::initializer_list<ExtObject *> chain);

    int m_fitKeepsHorizontal = 1;
    bool m_valid = false;
    ExtObject *m_cameraObject = nullptr;        // not owned
    ExtObject *m_body = nullptr;                // not owned
    ExtObject *m_fisheye = nullptr;             // not owned; the null object when none
    ExtObject *m_depression = nullptr;          // not owned
    ExtObject *m_horizontalDirection = nullptr; // not owned
    ExtObject *m_normalFieldOfView = nullptr;   // not owned
    ExtObject *m_flatFieldOfView = nullptr;     // not owned
};
