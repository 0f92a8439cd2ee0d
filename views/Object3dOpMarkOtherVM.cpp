/*
 * Keeps a set of handles on the box face of the current object that faces the viewer, finds the
 * one under the mouse and turns a drag of it into a translation, scale or rotation. View,
 * selection and transfer signals lead to updateMarks, which finds the face, then assigns, places
 * and thins out the handles. These read viewport, matrices and facing side live from this object's
 * fields. While m_holdLayout is set, face and operations stay fixed and only places and angles
 * move on.
 */
#include "views/Object3dOpMarkOtherVM.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalData.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dUtils.h"
#include "model/SceneUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QSize>

#include <cmath>

namespace {

constexpr int kExactBits = SignalMatchType | SignalMatchKind | SignalMatchBitsEqual;
constexpr int kTypeAndKind = SignalMatchType | SignalMatchKind;
// Lies above the six face bits, whose sum is at most 63, so it cannot be mistaken for a face.
constexpr int kSwitchedOff = 128;
constexpr int kNothing = Object3dDeformer::kNothingProduced;
constexpr int kMarkCount = Object3dOpMarkOtherVM::OpMarkIdCount + 1;
// The extra mark behind the visible ones stands at the object's pivot and serves as an anchor for
// others.
constexpr int kPivot = Object3dOpMarkOtherVM::OpMarkIdCount;
constexpr float kCoincident = 0.0005f;
constexpr double kCrowdedPixels = 9.0;
const QSize kMarkSquare(5, 5);

// Object3dCenter codes of the box sides.
enum BoxSide { MaxY = 1, MinY = 2, MinX = 3, MaxX = 4, MaxZ = 5, MinZ = 6 };

// Per facing side 1 to 6: the box corners of handles 13 to 16 and the box sides of edges 1
// to 4.
constexpr int kCornerOfHandle[6][4]
    = {{1, 2, 5, 6}, {0, 3, 4, 7}, {3, 2, 7, 6}, {0, 1, 4, 5}, {4, 7, 5, 6}, {0, 3, 1, 2}};
constexpr int kEdgeSide[6][4] = {{MaxZ, MinZ, MinX, MaxX},
                                 {MaxZ, MinZ, MinX, MaxX},
                                 {MaxZ, MinZ, MaxY, MinY},
                                 {MaxZ, MinZ, MaxY, MinY},
                                 {MaxY, MinY, MinX, MaxX},
                                 {MaxY, MinY, MinX, MaxX}};
// Each entry adds the faceBit values of the three sides that meet in a corner: 21 = 16 + 4 + 1 is
// MaxZ, MinX and MaxY.
constexpr int kCornerFaceBits[8] = {21, 22, 26, 25, 37, 38, 42, 41};

constexpr int kAssignedMode[kMarkCount] = {1, 2, 2, 2, 2, 4, 0, 0, 0, 5, 5,
                                           5, 5, 2, 2, 2, 2, 4, 4, 4, 4, 0};
// Edges and corners are anchored at the one opposite: 1 at 2, 13 at 16. The value 21 is the pivot
// mark.
constexpr int kAnchor[kMarkCount] = {0,  2,  1,  4,  3,  0,  0,  0,  0,  21, 21,
                                     21, 21, 16, 15, 14, 13, 21, 21, 21, 21, 21};
constexpr int kFirstNeighbour[4] = {15, 16, 13, 14};
constexpr int kSecondNeighbour[4] = {14, 13, 16, 15};
// The corners that bound edges 1 to 4 on the screen.
constexpr int kEdgeEnds[4][2] = {{13, 14}, {15, 16}, {13, 15}, {14, 16}};

int faceBit(int centerCode)
{
    return 1 << (centerCode - 1);
}

// A facing side (Object3dOperate) as its box side (Object3dCenter): 1<->2, 3<->4, 5<->6.
int sideAsBoxSide(int side)
{
    return ExtIfCenterPos3d::oppositeFace(side);
}

// These handles have a mode in kAssignedMode but get no point on the box, so placeMarks switches
// them off.
bool hasNoPlace(int index)
{
    return (index >= 9 && index <= 12) || (index >= 17 && index <= 20);
}

} // namespace

Object3dOpMarkOtherVM::Object3dOpMarkOtherVM(QObject *parent)
    : ViewModel(parent)
    , m_viewport(QPoint(0, 0), QPoint(-1, -1))
{
    for (int i = 0; i < kMarkCount; ++i)
        m_marks.append(new Object3dOpMarkOther(&m_viewport,
                                               &m_projectionView,
                                               &m_viewRotation,
                                               &m_facingSide,
                                               this));
}

Object3dOpMarkOtherVM::~Object3dOpMarkOtherVM() = default;

// The count stops before the pivot mark, so QML does not see it although m_marks holds it.
QQmlListProperty<Object3dOpMarkOther> Object3dOpMarkOtherVM::opMarkOtherList()
{
    return QQmlListProperty<Object3dOpMarkOther>(
        this,
        &m_marks,
        [](QQmlListProperty<Object3dOpMarkOther> *) { return int(OpMarkIdCount); },
        [](QQmlListProperty<Object3dOpMarkOther> *p, int i) {
            const auto *marks = static_cast<QList<Object3dOpMarkOther *> *>(p->data);
            return i >= 0 && i < OpMarkIdCount ? marks->at(i) : nullptr;
        });
}

Object3dOpMarkOther *Object3dOpMarkOtherVM::mark(int index) const
{
    return index >= 0 && index < m_marks.size() ? m_marks.at(index) : nullptr;
}

void Object3dOpMarkOtherVM::onInitialized()
{
    ExtObject *object = getExtObj();
    ExtIfO3dMasterState state(object);
    if (!state.isValid() || !ExtIfBase<ExtPr3dView>(object, 0).isValid())
        return;
    const QSharedPointer<BundleExtObject> current = state.currentObject();
    const ExtIfBase<ExtPrCommon3d> common(current.data(), SearchOwnOnly);
    // A camera counts as no selection here: id 0 leaves the handles off.
    m_currentId = current && common.isValid() && common->objectType() != ExtPrCommon3d::TypeCamera
                      ? current->id()
                      : 0;
    copyView();
    using S = Object3dOpMarkOtherVM;
    addSignalHandler(this,
                     kExactBits,
                     ExtPr3dView::typeId(),
                     0,
                     ExtPr3dView::MatricesChanged,
                     &S::onViewChanged);
    addSignalHandler(this,
                     kTypeAndKind,
                     ExtPrState::typeId(),
                     ExtPrState::CurrentChanged,
                     0,
                     &S::onCurrentChanged);
    addSignalHandler(this, SignalMatchType, ExtPrTransfer3d::typeId(), 0, 0, &S::onTransferChanged);
    subscribe(this);
    updateMarks();
    setHitMarkId(m_currentId ? OpMarkIdNoMark : OpMarkIdNoOperated);
}

void Object3dOpMarkOtherVM::copyView()
{
    const ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (!view.isValid())
        return;
    m_viewport = view->viewport();
    m_projectionView = view->projectionViewMatrix(-1);
    m_viewRotation = view->viewRotMatrix();
}

bool Object3dOpMarkOtherVM::onViewChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    copyView();
    updateMarks();
    // The handles have moved under a mouse that may stand still, so the hit is tested again at its
    // last point. With the layout held this is skipped, or a drag could change its handle.
    if (m_currentId && m_facingSide != Object3dUtils::O3DOperateUndef && !m_holdLayout)
        updateHitMark(m_lastMousePoint);
    return true;
}

bool Object3dOpMarkOtherVM::onCurrentChanged(ExtPrBaseObj *sender, const SignalDataShared &)
{
    const auto *state = dynamic_cast<const ExtPrState *>(sender);
    const QSharedPointer<BundleExtObject> current = state ? state->currentObject() : nullptr;
    const ExtIfBase<ExtPrCommon3d> common(current.data(), SearchOwnOnly);
    m_currentId = current && common.isValid() && common->objectType() != ExtPrCommon3d::TypeCamera
                      ? current->id()
                      : 0;
    updateMarks();
    setHitMarkId(m_currentId ? OpMarkIdNoMark : OpMarkIdNoOperated);
    return true;
}

bool Object3dOpMarkOtherVM::onTransferChanged(ExtPrBaseObj *, const SignalDataShared &data)
{
    if (data && m_currentId && data->objectId() == m_currentId)
        updateMarks();
    return true;
}

void Object3dOpMarkOtherVM::setHitMarkId(int id)
{
    if (id == m_hitMarkId)
        return;
    m_hitMarkId = id;
    emit hitMarkIdChanged();
}

ExtObject *Object3dOpMarkOtherVM::currentObject() const
{
    if (!m_currentId)
        return nullptr;
    const ExtIfBase<ExtPrBundle3d> bundle(getExtObj(), 0);
    if (!bundle.isValid())
        return nullptr;
    return bundle->member(m_currentId).data();
}

void Object3dOpMarkOtherVM::resetMarkLayout()
{
    m_holdLayout = false;
    updateMarks();
    // Sent without comparing, unlike in setHitMarkId, so listeners read the mark again after the
    // layout changed even if its id is the same.
    emit hitMarkIdChanged();
}

// The order matters. Placing reads the modes just assigned to decide which handles move outwards,
// and crowding is judged from the new places. As operations are assigned afresh while the layout
// is free, handles dropped earlier come back once there is room.
void Object3dOpMarkOtherVM::updateMarks()
{
    if (!m_holdLayout) {
        findFacingSide();
        assignMarkOperations(m_facingSide);
    }
    placeMarks(m_facingSide);
    if (!m_holdLayout)
        dropCrowdedMarks();
    updateMarkAngles();
}

void Object3dOpMarkOtherVM::findFacingSide()
{
    ExtObject *object = currentObject();
    if (!object) {
        m_facingSide = Object3dUtils::O3DOperateUndef;
        return;
    }
    m_facingSide
        = findFacingFacePlane(object, m_viewRotation, m_planeNormal, m_planeDistance, false);
}

// Clears the operation, not the position: a corner that is off still bounds its edges and the face
// in hitTestMark.
void Object3dOpMarkOtherVM::switchOff(int index)
{
    m_marks.at(index)->setOperation(0, kSwitchedOff, nullptr, nullptr, nullptr, nullptr);
}

void Object3dOpMarkOtherVM::assignMarkOperations(int side)
{
    if (side < 1 || side >= Object3dUtils::O3DOperateCount) {
        for (int i = 0; i < kMarkCount; ++i)
            switchOff(i);
        return;
    }
    // Slots of the two corner neighbours: x and z, y and z, or x and y references.
    const int lowSlot = side <= 2 ? 1 : side <= 4 ? 2 : 1;
    const int highSlot = side <= 2 ? 3 : side <= 4 ? 3 : 2;
    for (int i = 0; i < kMarkCount; ++i) {
        Object3dOpMarkOther *neighbours[4] = {nullptr, nullptr, nullptr, nullptr};
        if (i >= OpMarkIdCornerScl1 && i <= OpMarkIdCornerScl4) {
            // A neighbour goes into the slot of the coordinate it shares with the corner. On side
            // 3, corner 13 gets mark 15, with the same y, in slot 2 and mark 14, with the same z,
            // in slot 3. Slot 0 stays empty, as the slots are numbered like the parameters.
            neighbours[lowSlot] = m_marks.at(kFirstNeighbour[i - OpMarkIdCornerScl1]);
            neighbours[highSlot] = m_marks.at(kSecondNeighbour[i - OpMarkIdCornerScl1]);
        }
        m_marks.at(i)->setOperation(kAssignedMode[i],
                                    anchorFaceBits(side, i),
                                    m_marks.at(kAnchor[i]),
                                    neighbours[1],
                                    neighbours[2],
                                    neighbours[3]);
    }
}

// Gives the box sides on which the handle's anchor lies, without the side that the whole face
// shares. Side 1, edge 1: the anchor is edge 2 on MinZ, giving 32. Side 1, corner 13: the anchor
// 16 is box corner 6 with 42, and less 2 for MinY this gives 40. Anchors that are neither edge nor
// corner give 0.
int Object3dOpMarkOtherVM::anchorFaceBits(int side, int index)
{
    if (side < 1 || side > 6 || index < 0 || index > OpMarkIdCount)
        return 0;
    const int anchor = kAnchor[index];
    if (anchor >= OpMarkIdCenterScl1 && anchor <= OpMarkIdCenterScl4)
        return faceBit(kEdgeSide[side - 1][anchor - OpMarkIdCenterScl1]);
    if (anchor >= OpMarkIdCornerScl1 && anchor <= OpMarkIdCornerScl4) {
        const int corner = kCornerOfHandle[side - 1][anchor - OpMarkIdCornerScl1];
        return kCornerFaceBits[corner] & ~faceBit(sideAsBoxSide(side));
    }
    return 0;
}

void Object3dOpMarkOtherVM::placeMarks(int side)
{
    ExtObject *object = currentObject();
    if (!object || side < 1 || side >= Object3dUtils::O3DOperateCount)
        return;
    const ExtIfBase<ExtPrGeometries3d> geometries(object, SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(object, SearchOwnOnly);
    const ExtIfCenterPos3d box(object);
    if (!geometries.isValid() || !transfer.isValid() || !box.isValid())
        return;
    // The corners are taken relative to the centre, so the local origin is the pivot and the
    // matrix above carries them to the world.
    const QVector<QVector3D> corners = geometries->cornerOnCube().cornersRelativeTo(
        transfer->center());
    if (corners.size() < 8)
        return;
    const QVector3D pivot = transfer->worldCenter();
    const QVector3D scale = transfer->scale();
    const QQuaternion rotation = transfer->rotation();
    const QMatrix4x4 matrix = GeometryMath::buildTransformMatrix(&pivot, &scale, &rotation, nullptr);

    QVector3D local[OpMarkIdCount];
    bool placed[OpMarkIdCount] = {};
    for (int i = 0; i < OpMarkIdCount; ++i) {
        if (i >= OpMarkIdCornerScl1 && i <= OpMarkIdCornerScl4) {
            local[i] = corners.at(kCornerOfHandle[side - 1][i - OpMarkIdCornerScl1]);
            placed[i] = true;
        } else if (i >= OpMarkIdCenterScl1 && i <= OpMarkIdCenterScl4) {
            // The facing side code names the opposite of the side it fixes.
            local[i] = box.pointOnBoxByFaces(kEdgeSide[side - 1][i - 1], side, false);
            placed[i] = true;
        } else if (i == OpMarkIdTrans) {
            local[i] = box.pointOnBoxByFaces(0, side, false);
            placed[i] = true;
        }
    }
    // Rotation handles start from the edge points four places before them, so the loop above must
    // be done first.
    for (int i = OpMarkIdCenterRot1; i <= OpMarkIdCenterRot4; ++i) {
        local[i] = local[i - 4];
        placed[i] = true;
    }
    for (int i = 0; i < OpMarkIdCount; ++i) {
        if (hasNoPlace(i))
            switchOff(i);
    }

    const float offset = rotationMarkOffset(local[OpMarkIdCornerScl1],
                                            local[OpMarkIdCornerScl4],
                                            scale);
    const int axis = side <= 2 ? 1 : side <= 4 ? 0 : 2;
    for (int i = 0; i < OpMarkIdCount; ++i) {
        const int mode = m_marks.at(i)->operateMode();
        if (!placed[i]
            || (mode != Object3dDeformer::O3DOpModeRotate
                && mode != Object3dDeformer::O3DOpModeScaleRotate))
            continue;
        // Pushes the handle outwards within the face, so the axis across it is cleared. Dividing
        // by the scale cancels the scaling that the matrix applies later, which gives the shift
        // the length offset in the world. With scale 2 along x and offset 10, a shift along x is 5
        // locally and becomes 10 again. A scale of 0 or less is left out of the division.
        QVector3D direction = local[i];
        direction[axis] = 0;
        direction.normalize();
        for (int k = 0; k < 3; ++k) {
            if (scale[k] > 0)
                direction[k] /= scale[k];
        }
        local[i] += direction * offset;
    }
    for (int i = 0; i < OpMarkIdCount; ++i) {
        if (placed[i])
            m_marks.at(i)->setPosOnWorld(matrix.map(local[i]));
    }
    m_marks.at(kPivot)->setPosOnWorld(matrix.map(QVector3D()));
}

// Takes a tenth of the face diagonal, kept between the world lengths of 16 and 40 screen pixels.
// If 40 pixels are 2 units, a diagonal of 30 gives 3 and is cut to 2, one of 5 gives 0.5 and is
// raised to 0.8, and one of 12 stays at 1.2. When the pixel length cannot be found it is 0, and so
// is the result.
float Object3dOpMarkOtherVM::rotationMarkOffset(const QVector3D &a,
                                                const QVector3D &b,
                                                const QVector3D &scale) const
{
    using namespace GeometryMath;
    const QPoint centre((m_viewport.right() - m_viewport.left() + 1) / 2,
                        (m_viewport.bottom() - m_viewport.top() + 1) / 2);
    QVector3D w0;
    QVector3D w1;
    float len40 = 0;
    if (screenPointToPlane(centre, m_viewport, m_projectionView, m_planeNormal, m_planeDistance, w0)) {
        // A tilted face would stretch the 40 pixels, so they are measured on a second plane
        // through w0 that is square to the view direction.
        const QVector3D direction = m_viewRotation.inverted().mapVector(QVector3D(0, 0, -1));
        QVector3D normal;
        double distance = 0;
        planeFromNormalAndPoint(direction, w0, normal, distance);
        if (screenPointToPlane(centre + QPoint(40, 0),
                               m_viewport,
                               m_projectionView,
                               normal,
                               distance,
                               w1))
            len40 = (w1 - w0).length();
    }
    QMatrix4x4 scaling;
    scaling.scale(scale);
    const float d = 0.1f * (scaling.map(a) - scaling.map(b)).length();
    if (d > len40)
        return len40;
    if (0.4f * len40 > d)
        return 0.4f * len40;
    return d;
}

void Object3dOpMarkOtherVM::dropCrowdedMarks()
{
    const auto distance = [this](int i, int j) {
        return (m_marks.at(i)->posOnWorld() - m_marks.at(j)->posOnWorld()).length();
    };
    // An edge handle on top of the centre means that the face has no extent that way, so the
    // rotation handle four places on is switched off.
    for (int i = OpMarkIdCenterScl1; i <= OpMarkIdCenterScl4; ++i) {
        if (distance(i, OpMarkIdTrans) < kCoincident)
            switchOff(i + 4);
    }
    for (int j = OpMarkIdCornerScl1; j <= OpMarkIdCornerScl4; ++j) {
        for (int k = OpMarkIdCenterScl1; k <= OpMarkIdCenterScl4; ++k) {
            if (distance(j, k) < kCoincident)
                switchOff(j + 4);
        }
    }
    const auto screenDistance = [this](int i, int j) {
        const QPointF d = m_marks.at(i)->posOnViewF() - m_marks.at(j)->posOnViewF();
        return std::hypot(d.x(), d.y());
    };
    // Opposite edges are compared by their exact screen places. A pair that is 8.5 pixels apart is
    // switched off together with all four corners, while the other pair remains if it has 9 or
    // more.
    bool crowded = false;
    if (screenDistance(OpMarkIdCenterScl1, OpMarkIdCenterScl2) < kCrowdedPixels) {
        switchOff(OpMarkIdCenterScl1);
        switchOff(OpMarkIdCenterScl2);
        crowded = true;
    }
    if (screenDistance(OpMarkIdCenterScl3, OpMarkIdCenterScl4) < kCrowdedPixels) {
        switchOff(OpMarkIdCenterScl3);
        switchOff(OpMarkIdCenterScl4);
        crowded = true;
    }
    if (crowded) {
        for (int j = OpMarkIdCornerScl1; j <= OpMarkIdCornerScl4; ++j)
            switchOff(j);
    }
}

void Object3dOpMarkOtherVM::updateMarkAngles()
{
    const QPointF centre = m_marks.at(OpMarkIdTrans)->posOnViewF();
    for (int i = 1; i < OpMarkIdCount; ++i) {
        Object3dOpMarkOther *handle = m_marks.at(i);
        if (handle->operateMode() == 0)
            continue;
        const QPointF v = handle->posOnViewF() - centre;
        // Measured from straight up, which is (0, -1) as screen y grows downwards. The angle
        // itself has no sign, so the left half is negated: a handle to the right gets 90, one to
        // the left -90.
        double angle = GeometryMath::angleBetweenVectors2d(QVector2D(v), QVector2D(0, -1))
                       * GeometryMath::kRadiansToDegreesF;
        if (v.x() < 0)
            angle = -angle;
        handle->setRotOnView(angle);
    }
}

int Object3dOpMarkOtherVM::updateHitMark(const QPoint &point)
{
    m_lastMousePoint = point;
    const int hit = hitTestMark(point);
    setHitMarkId(hit < 0 ? OpMarkIdNoMark : hit);
    return hit;
}

void Object3dOpMarkOtherVM::setMousePosition(const QPoint &point)
{
    if (!m_currentId || m_facingSide == Object3dUtils::O3DOperateUndef)
        return;
    m_lastMousePoint = point;
    if (!m_holdLayout)
        updateHitMark(point);
}

// Also records in m_grabOffset how far the mouse is from the exact spot of the square or edge it
// hit, for computeDragDeformation to subtract. Squares are tested before edges and edges before
// the face, because the larger targets touch the smaller ones and would win. Each call overwrites
// the offset, so it must not be called between two steps of a drag.
int Object3dOpMarkOtherVM::hitTestMark(const QPoint &point)
{
    using namespace GeometryMath;
    m_grabOffset = QPointF();
    if (!m_currentId || m_facingSide == Object3dUtils::O3DOperateUndef)
        return OpMarkIdNoMark;
    for (int i = OpMarkIdCenterRot1; i < OpMarkIdCount; ++i) {
        const Object3dOpMarkOther *handle = m_marks.at(i);
        if (handle->operateMode() == 0)
            continue;
        if (isPointInCenteredRect(handle->posOnView(), kMarkSquare, point)) {
            m_grabOffset = QPointF(point) - handle->posOnViewF();
            return i;
        }
    }
    for (int i = OpMarkIdCenterScl1; i <= OpMarkIdCenterScl4; ++i) {
        if (m_marks.at(i)->operateMode() == 0)
            continue;
        const Object3dOpMarkOther *a = m_marks.at(kEdgeEnds[i - 1][0]);
        const Object3dOpMarkOther *b = m_marks.at(kEdgeEnds[i - 1][1]);
        if (isPointNearSegment(point, a->posOnView(), b->posOnView(), 5)) {
            double la = 0;
            double lb = 0;
            double lc = 0;
            lineEquation2d(a->posOnViewF(), b->posOnViewF(), la, lb, lc);
            // For an edge only the distance across it counts, since it may be gripped anywhere
            // along the line.
            m_grabOffset = QPointF(point) - projectPointOnLine2d(QPointF(point), la, lb, lc);
            return i;
        }
    }
    const auto view = [this](int i) { return m_marks.at(i)->posOnView(); };
    // The two triangles share the diagonal 14-15 and together cover the face. The grab offset
    // stays zero here.
    if (m_marks.at(OpMarkIdTrans)->operateMode() == Object3dDeformer::O3DOpModeTrans
        && (isPointInTriangle(point, view(13), view(14), view(15), 3)
            || isPointInTriangle(point, view(14), view(15), view(16), 3)))
        return OpMarkIdTrans;
    if (isPointInCenteredRect(view(OpMarkIdTrans), kMarkSquare, point))
        return OpMarkIdTrans;
    return OpMarkIdNoMark;
}

// Projects both mouse points on a plane and lets the handle's deformer work on the two world
// points. Where this method itself returns kNothing the outputs are not written, so the caller
// must look at the result before it reads them.
int Object3dOpMarkOtherVM::computeDragDeformation(int markId,
                                                  QVector3D **translation,
                                                  QVector3D **scale,
                                                  QQuaternion **rotation,
                                                  const QPoint &from,
                                                  const QPoint &to)
{
    using namespace GeometryMath;
    if (!m_currentId || m_facingSide == Object3dUtils::O3DOperateUndef || markId < 0
        || markId > OpMarkIdCornerRot4)
        return kNothing;
    Object3dOpMarkOther *handle = m_marks.at(markId);
    const ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (handle->operateMode() == 0 || !view.isValid())
        return kNothing;
    const int mode = handle->operateMode();
    const bool moves = mode == Object3dDeformer::O3DOpModeTrans
                       || mode == Object3dDeformer::O3DOpModeScaleAll;
    const int axis = view->dominantAxis();
    QVector3D normal = m_planeNormal;
    double distance = m_planeDistance;
    // Moving and scaling as a whole work in the plane of the view's dominant axis through the
    // anchor; the other modes keep the plane of the facing side. The translation handle is its own
    // anchor, so its plane goes through itself.
    if (moves) {
        const QVector3D anchor = handle->anchor() ? handle->anchor()->posOnWorld() : QVector3D();
        dominantAxisPlane(axis, anchor, normal, distance);
    }
    QVector3D start;
    QVector3D target;
    // A step whose ray misses the plane (parallel to it, or the point behind the eye) is
    // nothing to apply; the caller keeps its last point, so the next good step goes on.
    if (!GeometryMath::screenPosToPlaneInFront(QPointF(from) - m_grabOffset,
                                               m_viewport,
                                               m_projectionView,
                                               normal,
                                               distance,
                                               start)
        || !GeometryMath::screenPosToPlaneInFront(QPointF(to) - m_grabOffset,
                                                  m_viewport,
                                                  m_projectionView,
                                                  normal,
                                                  distance,
                                                  target))
        return kNothing;
    // Outside the XY context only z may differ: start (1, 2, 0) and target (4, 2, 3) become target
    // (1, 2, 3).
    if (moves && axis != SceneUtils::S3dvCtxXY) {
        target.setX(start.x());
        target.setY(start.y());
    }
    return handle->computeDeformation(translation, scale, rotation, start, target);
}
