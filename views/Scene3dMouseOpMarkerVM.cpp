/*
 * Turns clicks, drags and hovering into selection changes, object moves and handle operations. The
 * drag start decides the drag mode, each position change then runs one step of that mode, and
 * endDrag closes the drag and returns to hovering. The drag record carries the last point that was
 * applied, so moves and deformations are computed step by step. The history record opened at the
 * start stays open until endDrag or the destructor, which ties all steps of a drag together.
 */
#include "views/Scene3dMouseOpMarkerVM.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "model/CameraOpEnum.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtIfO3dMasterTransfer.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/Object3dDeformer.h"
#include "model/Object3dUtils.h"
#include "model/SceneUtils.h"
#include "render/mesh/GeometryMath.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseControl.h"

#include <QQuaternion>
#include <QVector3D>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kFilterActive = Object3dUtils::O3DStateActive;
constexpr int kFilterSelectable = Object3dUtils::O3DStateOpSelectable;
constexpr int kNoObjectType = -1;

} // namespace

// The corners (0, 0) and (-1, -1) give a QRect of width -1 - 0 + 1 = 0, an empty area until the
// first drag.
Scene3dMouseOpMarkerVM::Scene3dMouseOpMarkerVM(QObject *parent)
    : Scene3dMouseBaseVM(parent)
    , m_selectArea(QPoint(0, 0), QPoint(-1, -1))
{}

Scene3dMouseOpMarkerVM::~Scene3dMouseOpMarkerVM()
{
    // A tool that goes in the middle of a drag must not leave its record open.
    if (m_recordOpen)
        ExtPrHistoryRequest::recordEnd();
}

int Scene3dMouseOpMarkerVM::handledMouseEvents() const
{
    // The drop bit is also what lets the base class end a running drag here when the tracer is
    // changed.
    return PosChanged | LeftClicked | LeftDragged | LeftDropped;
}

void Scene3dMouseOpMarkerVM::setOpMarkOther(Object3dOpMarkOtherVM *marks)
{
    if (marks == m_opMarkOther)
        return;
    m_opMarkOther = marks;
    emit opMarkOtherChanged();
}

void Scene3dMouseOpMarkerVM::setOpMarkCamera(Object3dOpMarkCameraVM *marks)
{
    if (marks == m_opMarkCamera)
        return;
    m_opMarkCamera = marks;
    emit opMarkCameraChanged();
}

void Scene3dMouseOpMarkerVM::setSelectArea(const QRect &area)
{
    if (area == m_selectArea)
        return;
    m_selectArea = area;
    emit selectAreaChanged();
}

void Scene3dMouseOpMarkerVM::setSelectAreaVisible(bool visible)
{
    if (visible == m_selectAreaVisible)
        return;
    m_selectAreaVisible = visible;
    emit selectAreaVisibleChanged();
}

void Scene3dMouseOpMarkerVM::setMoveCursor(bool on)
{
    if (on == m_moveCursor)
        return;
    m_moveCursor = on;
    emit moveCursorChanged();
}

void Scene3dMouseOpMarkerVM::onInitialized()
{
    // Binds the handles through which the tool reads and changes the selection. Clicks and drag
    // starts do nothing while the state or master state handle is invalid.
    ExtObject *object = getExtObj();
    m_state.bind(object, SearchNormal);
    m_masterState.bind(object);
    m_detector.bind(object);
}

int Scene3dMouseOpMarkerVM::currentObjectType() const
{
    if (!m_state.isValid() || !m_state->isCurrentSelected())
        return kNoObjectType;
    const QSharedPointer<BundleExtObject> current = m_state->currentObject();
    const ExtIfBase<ExtPrCommon3d> common(current.data(), SearchOwnOnly);
    // The same value stands for an invalid state, no current object and an object without the
    // common property, so callers need one test.
    return common.isValid() ? common->objectType() : kNoObjectType;
}

// Asks only the marks that fit the type of the current object; if that view model is not set,
// nothing is hit.
bool Scene3dMouseOpMarkerVM::isHandleHit(const QPoint &point)
{
    const int type = currentObjectType();
    if (type == kNoObjectType)
        return false;
    if (m_opMarkOther && type != ExtPrCommon3d::TypeCamera)
        return m_opMarkOther->updateHitMark(point) >= 0;
    if (m_opMarkCamera && type == ExtPrCommon3d::TypeCamera)
        return m_opMarkCamera->hitTestCameraMark(point) >= CameraOpEnum::CameraOpCtxCenter;
    return false;
}

void Scene3dMouseOpMarkerVM::mouseLeftButtonClickedAction(const QPoint &pos, int modifiers)
{
    Q_UNUSED(modifiers)
    if (!m_state.isValid() || !m_masterState.isValid())
        return;
    // A click on a handle keeps the selection, so the object being operated does not lose its
    // handles.
    if (isHandleHit(pos))
        return;
    const int id = m_detector.frontmostObjectInArea(pickRect(pos), kFilterSelectable);
    if (id > 0) {
        // The blocker lives until the return and so spans all four changes. The reset comes first,
        // so that activateSelected finds only the clicked object selected.
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = m_state->createSignalBlocker();
        m_masterState.setSelectedAndActiveToBasic();
        m_masterState.selectObject(id);
        m_masterState.activateSelected();
        m_masterState.setCurrentObject(id);
        return;
    }
    m_masterState.setSelectedAndActiveToBasic();
}

// True means the drag belongs to the current object and the caller must not look for objects under
// the pointer. False sends the caller on to pick an object or start a selection rectangle.
bool Scene3dMouseOpMarkerVM::startHandleDrag(const QPoint &point)
{
    const int type = currentObjectType();
    if (type == kNoObjectType)
        return false;
    const int currentId = int(m_state->currentObject()->id());
    if (m_opMarkOther && type != ExtPrCommon3d::TypeCamera) {
        // A negative hit is a miss, 0 moves the object and a positive value names a handle. Hit 3
        // gives the record {point, 0, 3}; hit 0 gives {point, currentId, -1}.
        const int hit = m_opMarkOther->updateHitMark(point);
        if (hit < 0) {
            m_masterState.setSelectedAndActiveToBasic();
            return false;
        }
        // The layout is held for the length of the drag; endDrag resets it.
        m_opMarkOther->holdMarkLayout();
        if (hit > 0) {
            m_dragMode = DragHandle;
            m_dragRecord = {point, 0, hit};
        } else {
            m_dragMode = DragMove;
            m_dragRecord = {point, currentId, -1};
        }
        return true;
    }
    if (!m_opMarkCamera)
        return true;
    if (type != ExtPrCommon3d::TypeCamera)
        return true;
    // The press comes before opContext is read, since the context decides the drag mode.
    m_opMarkCamera->pressCameraMark(point);
    switch (m_opMarkCamera->opContext()) {
    case CameraOpEnum::CameraOpCtxCenter:
    case CameraOpEnum::CameraOpCtxHemisphereField:
        m_dragMode = DragMove;
        m_dragRecord = {point, currentId, -1};
        break;
    case CameraOpEnum::CameraOpCtxWaitting:
        m_masterState.setSelectedAndActiveToBasic();
        return false;
    default:
        m_dragMode = DragHandle;
        // The record stays empty because handleStep passes camera drags to the camera marks, which
        // need only the pointer position.
        m_dragRecord = DragRecord();
        break;
    }
    return true;
}

void Scene3dMouseOpMarkerVM::mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers)
{
    Q_UNUSED(modifiers)
    if (!m_state.isValid() || !m_masterState.isValid())
        return;
    // A drag start without the drop of the one before closes that one first.
    if (m_recordOpen)
        endDrag();
    // The top left corner keeps the press point for the whole drag; later steps change only the
    // opposite corner.
    setSelectArea(QRect(pos, pos));
    // Opened before startHandleDrag, which may already reset the selection on a miss.
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
    m_recordOpen = true;
    if (startHandleDrag(pos)) {
        // Handle drags keep each touched object's values apart.
        ExtPrHistoryRequest::recordEnd();
        // The flag m_recordOpen stays true, since one record is open again, now in the other mode.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::ValuesSeparate);
        return;
    }
    const QRect pick = pickRect(pos);
    // An object that is already active is looked for first, so grabbing it keeps the whole active
    // set for the move.
    int id = m_detector.frontmostObjectInArea(pick, kFilterActive);
    if (id > 0) {
        m_dragRecord = {pos, id, -1};
        m_dragMode = DragMove;
        return;
    }
    {
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = m_state->createSignalBlocker();
        // Nothing active was hit: whatever lies under the pick square replaces the old selection,
        // becomes active and can be dragged in the same gesture.
        if (m_detector.selectObjectsInArea(pick, ExtIfDetectObjBundle::ResetSelectedAndActive)) {
            m_masterState.activateSelected();
            id = m_detector.frontmostObjectInArea(pick, kFilterActive);
            if (id > 0) {
                m_dragRecord = {pos, id, -1};
                m_dragMode = DragMove;
            }
        }
    }
    if (m_dragMode != DragMove)
        m_dragMode = DragSelectArea;
}

void Scene3dMouseOpMarkerVM::mousePosChangedAction(const QPoint &pos, int modifiers)
{
    // While a right drag mode is set, the marks, the cursor and a running left drag all stay as
    // they are.
    Q_UNUSED(modifiers)
    if (OperationModeController::instance()->rightDragMode() != OperationModeController::None)
        return;
    if (m_opMarkOther)
        m_opMarkOther->setMousePosition(pos);
    if (m_opMarkCamera)
        m_opMarkCamera->updateMouseOverContext(pos);
    bool cursor = false;
    switch (m_dragMode) {
    case DragMove:
        // The point advances only after a successful step. If the step from x = 10 to 20 fails,
        // the next one runs from 10 to 30 and nothing is lost.
        if (moveStep(m_dragRecord.point, pos, m_dragRecord.objectId))
            m_dragRecord.point = pos;
        cursor = true;
        break;
    case DragHandle:
        handleStep(pos);
        break;
    case DragSelectArea:
        selectAreaStep(pos);
        setSelectAreaVisible(true);
        // The width may be negative: press (50, 50) and pointer (20, 30) give 20 - 50 + 1 = -29,
        // while the top left stays (50, 50).
        setSelectArea(QRect(m_selectArea.topLeft(), pos));
        break;
    default:
        cursor = hoverTest(pos);
        break;
    }
    setMoveCursor(cursor);
}

// Casts both screen points onto one plane through the grabbed object and moves by the difference
// of the hits. The object given by objectId only sets the plane; the offset goes to the whole
// active set.
bool Scene3dMouseOpMarkerVM::moveStep(const QPoint &from, const QPoint &to, int objectId)
{
    ExtObject *object = getExtObj();
    ExtIfO3dMasterTransfer transfer(object);
    const ExtIfBase<ExtPr3dView> view(object, SearchNormal);
    const ExtIfBase<ExtPrBundle3d> bundle(object, SearchNormal);
    if (!transfer.isValid() || !view.isValid() || !bundle.isValid())
        return false;
    const QSharedPointer<BundleExtObject> member = bundle->member(objectId);
    const ExtIfCenterPos3d box(member.data());
    if (!member || !box.isValid())
        return false;
    const QVector3D anchor = box.pointOnBoxByFaces(0, 0, true);
    const int axis = view->dominantAxis();
    QVector3D normal;
    double distance = 0;
    dominantAxisPlane(axis, anchor, normal, distance);
    const QRect viewport = view->viewport();
    const QMatrix4x4 matrix = view->projectionViewMatrix(-1);
    QVector3D a;
    QVector3D b;
    // A step whose ray misses the plane (parallel, or behind the eye) moves nothing; the
    // drag goes on from its last good point.
    if (!GeometryMath::screenPosToPlaneInFront(QPointF(from), viewport, matrix, normal, distance, a)
        || !GeometryMath::screenPosToPlaneInFront(QPointF(to), viewport, matrix, normal, distance, b))
        return false;
    QVector3D offset = b - a;
    // Outside the XY context only the z part counts: an offset of (3, 0.5, 2) becomes (0, 0, 2).
    if (axis != SceneUtils::S3dvCtxXY) {
        offset.setX(0);
        offset.setY(0);
    }
    transfer.moveActiveObjects(&offset, nullptr, nullptr);
    return true;
}

void Scene3dMouseOpMarkerVM::handleStep(const QPoint &point)
{
    // A camera operation in progress takes the step before the other marks are considered.
    if (m_opMarkCamera && m_opMarkCamera->isOperating()) {
        m_opMarkCamera->dragCameraMark(point);
        return;
    }
    ExtIfO3dMasterTransfer transfer(getExtObj());
    if (!m_opMarkOther || !transfer.isValid() || m_dragRecord.handleId == -1)
        return;
    QVector3D translation;
    QVector3D scale(0, 0, 0);
    QQuaternion rotation;
    // The addresses of these pointers are passed, so the call can redirect each of them; what
    // comes back goes on to the transfer.
    QVector3D *t = &translation;
    QVector3D *s = &scale;
    QQuaternion *r = &rotation;
    const int result = m_opMarkOther->computeDragDeformation(m_dragRecord.handleId,
                                                             &t,
                                                             &s,
                                                             &r,
                                                             m_dragRecord.point,
                                                             point);
    // The old point is kept, so the next step is measured from the last one that had an effect.
    if (result & Object3dDeformer::kNothingProduced)
        return;
    transfer.transformCurrentObjectAnchored(t, s, r, result);
    m_dragRecord.point = point;
}

void Scene3dMouseOpMarkerVM::selectAreaStep(const QPoint &point)
{
    // The selection area spans the pick squares around both ends, whichever way the drag runs.
    // Press (100, 100) and pointer (140, 130) give a size of 61 x 51 around (120, 115), which
    // covers 90 to 150 and 90 to 140.
    const Scene3dMouseTracer *tracer = mouseTracer();
    const QPoint press = tracer ? tracer->leftControl()->pressPos() : m_selectArea.topLeft();
    const QSize size(std::abs(press.x() - point.x()) + pickSize().width(),
                     std::abs(press.y() - point.y()) + pickSize().height());
    const QPoint middle(qRound((press.x() + point.x()) * 0.5),
                        qRound((press.y() + point.y()) * 0.5));
    QRect area(QPoint(), size);
    area.moveCenter(middle);
    // Each step selects afresh, so objects that the shrinking rectangle leaves are dropped;
    // activation waits for endDrag.
    m_detector.selectObjectsInArea(area, ExtIfDetectObjBundle::ResetSelected);
}

bool Scene3dMouseOpMarkerVM::hoverTest(const QPoint &point)
{
    if (!m_state.isValid())
        return false;
    const QRect pick = pickRect(point);
    // With nothing active, hovering itself selects what is under the pointer. Otherwise the
    // selection stays, and the move cursor needs at least two active objects with one of them
    // under the pointer.
    if (!m_state->haveActive())
        return m_detector.selectObjectsInArea(pick, ExtIfDetectObjBundle::ResetSelected);
    return m_state->activeObjects().size() >= 2
           && !m_detector.objectIdsInArea(pick, kFilterActive).isEmpty();
}

void Scene3dMouseOpMarkerVM::mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers)
{
    Q_UNUSED(pos)
    Q_UNUSED(modifiers)
    endDrag();
}

// Reached from the drop, from a drag start that finds a record still open, and from the base class
// when the tracer changes.
void Scene3dMouseOpMarkerVM::endDrag()
{
    m_dragRecord = DragRecord();
    if (m_state.isValid()) {
        if (m_state->isCurrentSelected() && m_opMarkOther)
            m_opMarkOther->resetMarkLayout();
        // Released also when the camera stopped being selected under the drag.
        if (m_opMarkCamera && (m_state->isCurrentSelected() || m_opMarkCamera->isOperating()))
            m_opMarkCamera->releaseCameraMark();
        // Objects chosen by the rectangle become active here, before the record closes, so that
        // this change belongs to the drag's record.
        m_masterState.activateSelected();
        const ExtPrState::IdMap &active = m_state->activeObjects();
        // Only a single active object becomes current; with several or none the current object is
        // not set here.
        if (active.size() == 1)
            m_masterState.setCurrentObject(int(active.firstKey()));
    }
    // Outside the state check, so the record closes even when the state is no longer valid.
    if (m_recordOpen) {
        m_recordOpen = false;
        ExtPrHistoryRequest::recordEnd();
    }
    setSelectAreaVisible(false);
    m_dragMode = DragNone;
}
