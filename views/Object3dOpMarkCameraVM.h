/*
 * Serves three users at once: QML reads the lists and flags as properties, input code calls the
 * press, drag and release methods, and the drag handler reads camera, plane and view back through
 * the CameraOpInfo overrides. The handler can reach the camera through cameraOperator(), and a
 * transfer signal of that camera then moves the marks.
 */
#pragma once

#include "framework/ExtIfBase.h"
#include "framework/SignalObserver.h"
#include "model/CameraOpInfo.h"
#include "model/CameraOperating.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtPrFloor.h"
#include "model/Object3dOpMarkCamera.h"
#include "views/ViewModel.h"

#include <QList>
#include <QQmlListProperty>

#include <memory>

// The handles of the current camera: where they are seen, which one lies under the mouse, and
// the drag of one through its CameraOperating handler. Bound to a scene view trunk, it copies
// the view's viewport and matrices on every view change. GUI thread only.
class Object3dOpMarkCameraVM : public ViewModel, public SignalObserver, public CameraOpInfo
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(QQmlListProperty<Object3dOpMarkCamera> opMarkCameraList READ opMarkCameraList NOTIFY
                   opMarkCameraListChanged)
    Q_PROPERTY(QQmlListProperty<Object3dOpMarkCamera> opMarkCameraHemisphereList READ
                   opMarkCameraHemisphereList NOTIFY opMarkCameraHemisphereListChanged)
    Q_PROPERTY(int cameraOpMouseOverContext READ cameraOpMouseOverContext NOTIFY
                   cameraOpMouseOverContextChanged)
    Q_PROPERTY(bool sideLineMovable READ sideLineMovable NOTIFY sideLineMovableChanged)
    Q_PROPERTY(bool isFisheye READ isFisheye NOTIFY isFisheyeChanged)

public:
    explicit Object3dOpMarkCameraVM(QObject *parent = nullptr);
    ~Object3dOpMarkCameraVM() override;

    QQmlListProperty<Object3dOpMarkCamera> opMarkCameraList();
    QQmlListProperty<Object3dOpMarkCamera> opMarkCameraHemisphereList();
    int cameraOpMouseOverContext() const { return m_mouseOverContext; }
    bool sideLineMovable() const { return m_sideLineMovable; }
    bool isFisheye() const { return m_fisheye; }

    // Call in the order press, drag any number of times, release. True does not mean that a handle
    // was hit: a press that finds nothing under the mouse is accepted too.
    bool pressCameraMark(const QPoint &point);
    bool dragCameraMark(const QPoint &point);
    void releaseCameraMark();
    int updateMouseOverContext(const QPoint &point);
    bool isOperating() const { return m_operating; }
    // Changes nothing, while updateMouseOverContext also stores the result and signals it.
    int hitTestCameraMark(const QPoint &point) const;

    int opContext() const override { return m_context; }
    const Object3dOpMarkCamera *opMark(int index) const override;
    const Object3dOpMarkCamera *opMarkHemisphere(int index) const override;
    ExtIfCameraInfoOperator3d &cameraOperator() override { return m_camera; }
    ExtIfBase<ExtPrFloor> &floorInterface() override { return m_floor; }
    QRect viewport() const override { return m_viewport; }
    // Holds projection and view together, so it maps world points directly.
    QMatrix4x4 projectionMatrix() const override { return m_projectionView; }
    int opPlane() const override { return m_plane; }
    QVector3D opPlaneNormal() const override { return m_planeNormal; }
    double opPlaneDistance() const override { return m_planeDistance; }
    QVector3D cameraUpAxis() const override { return m_upAxis; }

signals:
    // Sent at each placement although the list keeps the same objects; the places of the marks are
    // what changed.
    void opMarkCameraListChanged();
    void opMarkCameraHemisphereListChanged();
    void cameraOpMouseOverContextChanged();
    void sideLineMovableChanged();
    void isFisheyeChanged();

protected:
    void onInitialized() override;

private:
    void updateCameraMarks();
    void copyView();
    void bindCurrentCamera();
    void setMouseOverContext(int context);
    void setSideLineMovable(bool movable);
    bool onViewChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onCurrentChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onTransferChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    // Set by a press on a handle that needs one, and dropped by a release, by the next press or
    // when the current camera goes away.
    std::unique_ptr<CameraOperating> m_handler;
    // The lists hold plain pointers; the marks belong to this object as its QObject children.
    QList<Object3dOpMarkCamera *> m_marks;
    QList<Object3dOpMarkCamera *> m_hemisphereMarks;
    int m_context = 0;
    int m_mouseOverContext = 0;
    // Freezes plane and up axis in updateCameraMarks and pins the mouse-over context.
    bool m_operating = false;
    // This and the two matrices are copies refreshed by copyView, so the getters do not need to
    // reach the view.
    QRect m_viewport;
    QMatrix4x4 m_projectionView;
    QMatrix4x4 m_viewRotation;
    int m_plane = 0;
    QVector3D m_planeNormal;
    double m_planeDistance = 0;
    QVector3D m_upAxis;
    bool m_sideLineMovable = true;
    bool m_fisheye = false;
    ExtIfCameraInfoOperator3d m_camera;
    ExtIfBase<ExtPrFloor> m_floor;
};
