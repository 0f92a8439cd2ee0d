/*
 * Ties the properties that QML reads and writes to the state of a mouse drag. The property setters
 * compare first and emit on a change only, so bindings in both directions settle, whereas
 * setViewMode, setIs2dPlanView and setViewDevicePixel act on each call and emit no signal of this
 * class. The axis and the rotation matrix are asked from the view on reading, and the two handlers
 * of the view's signals announce their changes.
 */
#pragma once

#include "framework/ExtIfBase.h"
#include "framework/SignalObserver.h"
#include "model/ExtPr3dView.h"
#include "model/SceneUtils.h"
#include "views/Scene3dMouseBaseVM.h"

#include <QMatrix4x4>
#include <QPoint>
#include <QQuaternion>
#include <QSize>
#include <QVector3D>

// The eye of one 3D view: look-at centre, eye distance, orbit rotation, field of view,
// projection kind and viewport size. Every change is written into the view's ExtPr3dView
// through ExtIf3dViewVarious; the eye is never read back from the view. Mouse drags slide the
// centre (the floor point under the mouse stays under it) or orbit the eye by one degree per
// pixel; four flags choose which drags act. It keeps the mouse tracer in every operation
// mode. GUI thread only; unbound, it changes nothing but its own members.
class Scene3dMouseSlideAndRotateVM : public Scene3dMouseBaseVM, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(double distanceEyeFromCenter READ distanceEyeFromCenter WRITE
                   setDistanceEyeFromCenter NOTIFY distanceEyeFromCenterChanged)
    Q_PROPERTY(
        QVector3D lookAtCenter READ lookAtCenter WRITE setLookAtCenter NOTIFY lookAtCenterChanged)
    Q_PROPERTY(double angleDegrees READ angleDegrees WRITE setAngleDegrees NOTIFY angleDegreesChanged)
    Q_PROPERTY(QVector3D lookAtRotation READ lookAtRotation WRITE setLookAtRotation NOTIFY
                   lookAtRotationChanged)
    Q_PROPERTY(SceneUtils::S3dvCtx s3dvCtx READ s3dvCtx NOTIFY s3dvCtxChanged)
    Q_PROPERTY(QMatrix4x4 viewRotMatrixOnQml READ viewRotMatrixOnQml NOTIFY viewRotMatrixOnQmlChanged)
    Q_PROPERTY(bool leftSlideEnabled READ leftSlideEnabled WRITE setLeftSlideEnabled NOTIFY
                   leftSlideEnabledChanged)
    Q_PROPERTY(bool leftRotateEnabled READ leftRotateEnabled WRITE setLeftRotateEnabled NOTIFY
                   leftRotateEnabledChanged)
    Q_PROPERTY(bool rightSlideEnabled READ rightSlideEnabled WRITE setRightSlideEnabled NOTIFY
                   rightSlideEnabledChanged)
    Q_PROPERTY(bool rightRotateEnabled READ rightRotateEnabled WRITE setRightRotateEnabled NOTIFY
                   rightRotateEnabledChanged)
    Q_PROPERTY(OperationType operation READ operation WRITE setOperation NOTIFY operationChanged)

public:
    // What listeners are told; DragKind below is what steers the mouse moves. A drag sets both
    // together, but setOperation changes this one alone.
    enum OperationType { OpTypNormal = 0, OpTypSlide = 1, OpTypRotation = 2 };
    Q_ENUM(OperationType)

    explicit Scene3dMouseSlideAndRotateVM(QObject *parent = nullptr);
    ~Scene3dMouseSlideAndRotateVM() override;

    int handledMouseEvents() const override;

    double distanceEyeFromCenter() const { return m_distanceEyeFromCenter; }
    void setDistanceEyeFromCenter(double distance);
    QVector3D lookAtCenter() const { return m_lookAtCenter; }
    void setLookAtCenter(const QVector3D &center);
    double angleDegrees() const { return m_angleDegrees; }
    void setAngleDegrees(double angle);
    // Write-only in effect: angles in degrees about x, y and z; reads give (0, 0, 0).
    QVector3D lookAtRotation() const { return QVector3D(); }
    void setLookAtRotation(const QVector3D &angles);
    // Gives S3dvCtxXY when there is no valid view.
    SceneUtils::S3dvCtx s3dvCtx() const;
    // Gives the identity matrix when there is no valid view.
    QMatrix4x4 viewRotMatrixOnQml() const;
    bool leftSlideEnabled() const { return m_leftSlideEnabled; }
    void setLeftSlideEnabled(bool enabled);
    bool leftRotateEnabled() const { return m_leftRotateEnabled; }
    void setLeftRotateEnabled(bool enabled);
    bool rightSlideEnabled() const { return m_rightSlideEnabled; }
    void setRightSlideEnabled(bool enabled);
    bool rightRotateEnabled() const { return m_rightRotateEnabled; }
    void setRightRotateEnabled(bool enabled);
    OperationType operation() const { return m_operation; }
    void setOperation(OperationType operation);

    QQuaternion rotation() const { return m_rotation; }
    bool isPerspective() const { return m_perspective; }
    QSize viewDevicePixel() const { return m_viewDevicePixel; }

    Q_INVOKABLE void setViewMode(bool toPerspective);
    Q_INVOKABLE bool viewModeIsPerspective() const { return m_perspective; }
    // Goes straight to the view and is not remembered here. Starting a rotation switches it off
    // again.
    Q_INVOKABLE void setIs2dPlanView(bool is2dPlanView);
    Q_INVOKABLE void setViewDevicePixel(int width, int height);

public slots:
    // Writes the current members into the view again, without comparing or emitting.
    void viewChangedAction();

    void mousePosChangedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers) override;
    void mouseRightButtonDragStartAction(const QPoint &pos, int modifiers) override;
    void mouseRightButtonDroppedAction(const QPoint &pos, int modifiers) override;

signals:
    void distanceEyeFromCenterChanged();
    void lookAtCenterChanged();
    void angleDegreesChanged();
    void lookAtRotationChanged();
    void s3dvCtxChanged();
    void viewRotMatrixOnQmlChanged();
    void leftSlideEnabledChanged();
    void leftRotateEnabledChanged();
    void rightSlideEnabledChanged();
    void rightRotateEnabledChanged();
    void operationChanged();

protected:
    void onInitialized() override;

private:
    enum DragKind { NoDrag = 0, SlideDrag = 1, RotationDrag = 2 };

    // Reference of a running slide. startCenter and startPos are renewed at each start and then
    // left alone, so each move is computed afresh and rounding does not pile up. The view is bound
    // once, in onInitialized, and serves all later drags.
    struct SlideDragRecord
    {
        QVector3D startCenter;
        QPoint startPos;
        ExtIfBase<ExtPr3dView> view;
    };

    void applyView();
    void startSlide(const QPoint &pos);
    void startRotation(const QPoint &pos);
    void endDrag();
    // Only computes; mousePosChangedAction stores the result and applies it.
    QVector3D slidCenter(const QPoint &pos) const;
    // Unlike slidCenter, this changes m_rotation and works from the previous position, so each
    // motion may be fed in only once.
    void rotateStep(const QPoint &pos);

    bool onDominantAxisChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onMatricesChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    bool m_perspective = false;
    // An invalid size, which applyView passes on as it is until setViewDevicePixel has been
    // called.
    QSize m_viewDevicePixel = QSize(-1, -1);
    double m_angleDegrees = 45.0;
    QVector3D m_lookAtCenter;
    double m_distanceEyeFromCenter = 66.6;
    // Starts as the identity. The order of past turns and tilts is contained in it and cannot be
    // read back as angles.
    QQuaternion m_rotation;
    // The previous position of a rotation, not its start: each rotateStep moves it on.
    QPoint m_lastRotatePos;
    SlideDragRecord m_slideDrag;
    bool m_leftSlideEnabled = true;
    // While this is on, a left drag without modifiers rotates even if m_leftSlideEnabled is on
    // too.
    bool m_leftRotateEnabled = true;
    bool m_rightSlideEnabled = true;
    bool m_rightRotateEnabled = true;
    OperationType m_operation = OpTypNormal;
    // Either 1 or -1; applied to the horizontal motion only, so tilting is the same in both halves
    // of the view.
    int m_rotateSign = 1;
    // Holds a DragKind. With NoDrag, mouse moves leave the eye alone.
    int m_dragKind = NoDrag;
};
