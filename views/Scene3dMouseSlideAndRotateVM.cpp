/*
 * Keeps the eye of a 3D view in members and moves it from properties and mouse drags. A drag start
 * chooses slide or rotation in m_dragKind and records a reference; position changes then run
 * slidCenter or rotateStep, and applyView pushes the complete eye into the view; a drop returns to
 * NoDrag. Two signals of the view travel the other way and are passed on as property changes.
 * onInitialized must have found a view before a slide can move the centre.
 */
#include "views/Scene3dMouseSlideAndRotateVM.h"

#include "framework/SignalData.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIf3dViewVarious.h"
#include "render/mesh/GeometryMath.h"
#include "views/OperationModeController.h"

#include <Qt>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kViewFlags = ExtPr3dView::AngleVertical | ExtPr3dView::AspectFromViewport;
constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 1000.0;
// Beyond this tilt from vertical the floor is met too flatly for a steady slide.
constexpr double kSteepestFloorSlide = 15.0 * kPi / 32.0;
// A floor point farther than this from the near end of the ray slides on the plane facing
// the eye instead.
constexpr double kFarthestFloorPoint = 150.0;
constexpr int kExactBits = SignalMatchType | SignalMatchKind | SignalMatchBitsEqual;

} // namespace

Scene3dMouseSlideAndRotateVM::Scene3dMouseSlideAndRotateVM(QObject *parent)
    : Scene3dMouseBaseVM(parent)
{
    using S = Scene3dMouseSlideAndRotateVM;
    // setDistanceEyeFromCenter and setAngleDegrees only store and emit; these connections write
    // the eye into the view. Being made first, they run before slots connected later, so such
    // slots find the view up to date.
    connect(this, &S::distanceEyeFromCenterChanged, this, &S::viewChangedAction);
    connect(this, &S::angleDegreesChanged, this, &S::viewChangedAction);
}

Scene3dMouseSlideAndRotateVM::~Scene3dMouseSlideAndRotateVM() = default;

int Scene3dMouseSlideAndRotateVM::handledMouseEvents() const
{
    return PosChanged | LeftDragged | LeftDropped | RightDragged | RightDropped;
}

void Scene3dMouseSlideAndRotateVM::onInitialized()
{
    ExtObject *object = getExtObj();
    // Without a view the slide record stays unbound too, which makes slidCenter return the start
    // centre.
    if (!ExtIfBase<ExtPr3dView>(object, 0).isValid())
        return;
    using S = Scene3dMouseSlideAndRotateVM;
    addSignalHandler(this,
                     kExactBits,
                     ExtPr3dView::typeId(),
                     0,
                     ExtPr3dView::DominantAxisChanged,
                     &S::onDominantAxisChanged);
    addSignalHandler(this,
                     kExactBits,
                     ExtPr3dView::typeId(),
                     0,
                     ExtPr3dView::MatricesChanged,
                     &S::onMatricesChanged);
    subscribe(this);
    m_slideDrag.view.bind(object, 0);
}

bool Scene3dMouseSlideAndRotateVM::onDominantAxisChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    emit s3dvCtxChanged();
    return true;
}

bool Scene3dMouseSlideAndRotateVM::onMatricesChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    emit viewRotMatrixOnQmlChanged();
    return true;
}

// Writes the whole eye rather than the part that changed, so callers only need to set their
// members first. Without an object or a valid view it does nothing, and the members keep their
// values for a later call.
void Scene3dMouseSlideAndRotateVM::applyView()
{
    ExtObject *object = getExtObj();
    if (!object)
        return;
    ExtIf3dViewVarious view(object);
    if (!view.isValid())
        return;
    view.setPerspective(m_perspective);
    view.setViewportSize(m_viewDevicePixel);
    view.setViewFlags(kViewFlags);
    view.setOrbitView(m_angleDegrees,
                      m_lookAtCenter,
                      m_distanceEyeFromCenter,
                      m_rotation,
                      1.0,
                      kNearPlane,
                      kFarPlane);
}

void Scene3dMouseSlideAndRotateVM::viewChangedAction()
{
    applyView();
}

void Scene3dMouseSlideAndRotateVM::setDistanceEyeFromCenter(double distance)
{
    if (distance == m_distanceEyeFromCenter)
        return;
    m_distanceEyeFromCenter = distance;
    emit distanceEyeFromCenterChanged();
}

void Scene3dMouseSlideAndRotateVM::setLookAtCenter(const QVector3D &center)
{
    if (center.x() == m_lookAtCenter.x() && center.y() == m_lookAtCenter.y()
        && center.z() == m_lookAtCenter.z())
        return;
    m_lookAtCenter = center;
    emit lookAtCenterChanged();
}

void Scene3dMouseSlideAndRotateVM::setAngleDegrees(double angle)
{
    if (angle == m_angleDegrees)
        return;
    m_angleDegrees = angle;
    emit angleDegreesChanged();
}

void Scene3dMouseSlideAndRotateVM::setLookAtRotation(const QVector3D &angles)
{
    const QQuaternion rotation = GeometryMath::quaternionFromEulerAngles(angles);
    // The quaternions are compared, not the angles: different angles that give the same quaternion
    // are no change, while q and -q count as different although they are the same rotation.
    if (rotation.scalar() == m_rotation.scalar() && rotation.x() == m_rotation.x()
        && rotation.y() == m_rotation.y() && rotation.z() == m_rotation.z())
        return;
    m_rotation = rotation;
    applyView();
    emit lookAtRotationChanged();
}

SceneUtils::S3dvCtx Scene3dMouseSlideAndRotateVM::s3dvCtx() const
{
    ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (!view.isValid())
        return SceneUtils::S3dvCtxXY;
    return static_cast<SceneUtils::S3dvCtx>(view->dominantAxis());
}

QMatrix4x4 Scene3dMouseSlideAndRotateVM::viewRotMatrixOnQml() const
{
    ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (!view.isValid())
        return QMatrix4x4();
    return view->viewRotMatrixOnQml();
}

void Scene3dMouseSlideAndRotateVM::setLeftSlideEnabled(bool enabled)
{
    if (enabled == m_leftSlideEnabled)
        return;
    m_leftSlideEnabled = enabled;
    emit leftSlideEnabledChanged();
}

void Scene3dMouseSlideAndRotateVM::setLeftRotateEnabled(bool enabled)
{
    if (enabled == m_leftRotateEnabled)
        return;
    m_leftRotateEnabled = enabled;
    emit leftRotateEnabledChanged();
}

void Scene3dMouseSlideAndRotateVM::setRightSlideEnabled(bool enabled)
{
    if (enabled == m_rightSlideEnabled)
        return;
    m_rightSlideEnabled = enabled;
    emit rightSlideEnabledChanged();
}

void Scene3dMouseSlideAndRotateVM::setRightRotateEnabled(bool enabled)
{
    if (enabled == m_rightRotateEnabled)
        return;
    m_rightRotateEnabled = enabled;
    emit rightRotateEnabledChanged();
}

// Changes only the operation that listeners see; mouse moves go by m_dragKind, so setting this
// from outside starts no drag.
void Scene3dMouseSlideAndRotateVM::setOperation(OperationType operation)
{
    if (operation == m_operation)
        return;
    m_operation = operation;
    emit operationChanged();
}

void Scene3dMouseSlideAndRotateVM::setViewMode(bool toPerspective)
{
    m_perspective = toPerspective;
    applyView();
}

void Scene3dMouseSlideAndRotateVM::setIs2dPlanView(bool is2dPlanView)
{
    ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (view.isValid())
        view->setIs2dPlanView(is2dPlanView);
}

void Scene3dMouseSlideAndRotateVM::setViewDevicePixel(int width, int height)
{
    m_viewDevicePixel = QSize(width, height);
    applyView();
}

// The pixel and centre recorded here stay fixed for the whole drag, and slidCenter measures each
// move from them.
void Scene3dMouseSlideAndRotateVM::startSlide(const QPoint &pos)
{
    m_slideDrag.startPos = pos;
    m_slideDrag.startCenter = m_lookAtCenter;
    setOperation(OpTypSlide);
    m_dragKind = SlideDrag;
}

void Scene3dMouseSlideAndRotateVM::startRotation(const QPoint &pos)
{
    m_lastRotatePos = pos;
    // A start at pixel (0, 0) counts as no position: the turning direction and the plan view
    // setting stay as they were.
    if (!pos.isNull()) {
        ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
        const int height = view.isValid() ? view->viewport().height() : 0;
        // The half of the viewport where the drag begins fixes the turning direction until the
        // next start: with a height of 600 the limit is 300, so y = 299 gives -1 and y = 300 gives
        // 1. Without a valid view the height is 0 and any y from 0 up gives 1.
        m_rotateSign = pos.y() < (height + 1) / 2 ? -1 : 1;
        if (view.isValid())
            view->setIs2dPlanView(false);
    }
    setOperation(OpTypRotation);
    m_dragKind = RotationDrag;
}

void Scene3dMouseSlideAndRotateVM::endDrag()
{
    setOperation(OpTypNormal);
    m_dragKind = NoDrag;
}

void Scene3dMouseSlideAndRotateVM::mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers)
{
    if (modifiers != Qt::NoModifier)
        return;
    // Both flags may be on, as they are by default. The rotation then starts last and replaces the
    // slide in m_dragKind, so a left drag slides only while leftRotateEnabled is off.
    if (m_leftSlideEnabled)
        startSlide(pos);
    if (m_leftRotateEnabled)
        startRotation(pos);
}

void Scene3dMouseSlideAndRotateVM::mouseRightButtonDragStartAction(const QPoint &pos, int modifiers)
{
    // The modifiers must match exactly: Ctrl alone slides, no key rotates, and Ctrl with Shift
    // does nothing.
    if (modifiers == Qt::ControlModifier) {
        if (!m_rightSlideEnabled)
            return;
        startSlide(pos);
        OperationModeController::instance()->setRightDragMode(OperationModeController::Slide);
    } else if (modifiers == Qt::NoModifier) {
        if (!m_rightRotateEnabled)
            return;
        startRotation(pos);
        OperationModeController::instance()->setRightDragMode(OperationModeController::Rotate);
    }
}

void Scene3dMouseSlideAndRotateVM::mouseLeftButtonDroppedAction(const QPoint &, int)
{
    endDrag();
}

void Scene3dMouseSlideAndRotateVM::mouseRightButtonDroppedAction(const QPoint &, int)
{
    endDrag();
    OperationModeController::instance()->setRightDragMode(OperationModeController::None);
}

void Scene3dMouseSlideAndRotateVM::mousePosChangedAction(const QPoint &pos, int)
{
    if (!mouseTracer())
        return;
    if (m_dragKind == SlideDrag) {
        // Set directly instead of through setLookAtCenter, so the view already has the new centre
        // when lookAtCenterChanged goes out.
        m_lookAtCenter = slidCenter(pos);
        applyView();
        emit lookAtCenterChanged();
    } else if (m_dragKind == RotationDrag) {
        rotateStep(pos);
    }
}

// Adds the motion since the last call. Multiplying turn on the left rotates about the fixed z
// axis, and tilt on the right about the eye's own x axis. With dx = 5, dy = -3 and a sign of 1,
// the turn is 5 degrees about -z and the tilt 3 degrees about +x. Without motion in one direction
// the axis is a zero vector and the angle 0, which gives the identity.
void Scene3dMouseSlideAndRotateVM::rotateStep(const QPoint &pos)
{
    const int dx = pos.x() - m_lastRotatePos.x();
    const int dy = pos.y() - m_lastRotatePos.y();
    m_lastRotatePos = pos;
    const QQuaternion tilt
        = QQuaternion::fromAxisAndAngle(QVector3D(float(-dy), 0.0f, 0.0f).normalized(),
                                        float(std::abs(dy)));
    const QQuaternion turn
        = QQuaternion::fromAxisAndAngle(QVector3D(0.0f, 0.0f, float(-dx * m_rotateSign)).normalized(),
                                        float(std::abs(dx)));
    // Rounding in the products would otherwise grow or shrink the quaternion step by step,
    // and the eye distance with it.
    m_rotation = (turn * m_rotation * tilt).normalized();
    applyView();
    emit lookAtRotationChanged();
}

// Finds the world points under the start pixel and under pos, and moves the start centre by their
// difference the other way. Both rays use the current matrices, which already contain the slide so
// far. On the floor that changes nothing: the eye moves parallel to it, so the difference between
// the two hits stays the same.
QVector3D Scene3dMouseSlideAndRotateVM::slidCenter(const QPoint &pos) const
{
    const QVector3D start = m_slideDrag.startCenter;
    if (!m_slideDrag.view.isValid())
        return start;
    const ExtPr3dView *view = m_slideDrag.view.component();
    const QRect viewport = view->viewport();
    const QMatrix4x4 projectionView = view->projectionViewMatrix(-1);

    QVector3D nearStart, farStart, nearNow, farNow, nearCenter, farCenter;
    GeometryMath::screenPointToWorldRay(m_slideDrag.startPos,
                                        viewport,
                                        projectionView,
                                        nearStart,
                                        farStart);
    GeometryMath::screenPointToWorldRay(pos, viewport, projectionView, nearNow, farNow);
    const QPoint screenCenter = GeometryMath::ndcToScreenPoint(QVector3D(), viewport);
    GeometryMath::screenPointToWorldRay(screenCenter,
                                        viewport,
                                        projectionView,
                                        nearCenter,
                                        farCenter);

    // The vector runs from the far to the near end of the middle ray, so looking straight down
    // gives 0. A view from below gives more than a right angle and is folded back, 120 degrees to
    // 60 for instance, to be judged like one from above.
    double steepness = GeometryMath::angleBetweenVectors3d(QVector3D(0.0f, 0.0f, 1.0f),
                                                           nearCenter - farCenter);
    if (steepness > kPi / 2.0)
        steepness = kPi - steepness;

    QVector3D pointStart;
    QVector3D pointNow;
    bool onFloor = false;
    if (steepness <= kSteepestFloorSlide) {
        const QVector3D floorNormal(0.0f, 0.0f, 1.0f);
        // The distance limit is tested for the start point only; pointNow may lie farther away.
        onFloor
            = GeometryMath::intersectLineWithPlane(nearStart, farStart, floorNormal, 0.0, pointStart)
              && GeometryMath::intersectLineWithPlane(nearNow, farNow, floorNormal, 0.0, pointNow)
              && (pointStart - nearStart).length() <= kFarthestFloorPoint;
    }
    // The other plane goes through the start centre at right angles to the ray of the start pixel.
    // If a ray misses this one too, the centre stays where it is now.
    if (!onFloor) {
        QVector3D normal;
        double distance = 0.0;
        GeometryMath::planeFromNormalAndPoint(farStart - nearStart, start, normal, distance);
        if (!GeometryMath::intersectLineWithPlane(nearStart, farStart, normal, distance, pointStart)
            || !GeometryMath::intersectLineWithPlane(nearNow, farNow, normal, distance, pointNow))
            return m_lookAtCenter;
    }
    // Example: a start centre of (0, 0, 2) with hits at (2, 1, 0) and (5, 1, 0) gives (-3, 0, 2).
    // The height is kept even where hits on the other plane differ in z.
    return QVector3D(start.x() - (pointNow.x() - pointStart.x()),
                     start.y() - (pointNow.y() - pointStart.y()),
                     start.z());
}
