/*
 * Puts the handles of the current camera on the screen and turns mouse input on them into work for
 * a drag handler. Signals from the view, the scene state and the transfers lead to
 * updateCameraMarks, which maps fixed local points through the camera's matrix to the world and
 * through the copied view matrix to the screen. The hit test reads those stored screen points, so
 * it is only as fresh as the last update. A drag runs as press, drag and release, and while it
 * lasts the working plane stays as it was.
 */
#include "views/Object3dOpMarkCameraVM.h"

#include "framework/BundleExtObject.h"
#include "framework/SignalData.h"
#include "framework/SignalHandlerImpl.h"
#include "model/CameraOperatingFactory.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"

namespace {

constexpr int kExactBits = SignalMatchType | SignalMatchKind | SignalMatchBitsEqual;
constexpr int kTypeAndKind = SignalMatchType | SignalMatchKind;
const QSize kMarkSquare(11, 11);
constexpr int kLineWidth = 7;
constexpr int kAreaWidth = 1;

// Gives QML count and element access only, so it cannot add or remove marks. Qt takes plain
// function pointers here, so the lambdas capture nothing and reach the list through data; the list
// must live as long as its owner.
template<class T>
QQmlListProperty<T> fixedList(QObject *owner, QList<T *> *list)
{
    return QQmlListProperty<T>(
        owner,
        list,
        [](QQmlListProperty<T> *p) { return static_cast<QList<T *> *>(p->data)->size(); },
        [](QQmlListProperty<T> *p, int i) {
            const auto *marks = static_cast<QList<T *> *>(p->data);
            return i >= 0 && i < marks->size() ? marks->at(i) : nullptr;
        });
}

} // namespace

// The corners (0, 0) and (-1, -1) make an empty viewport, since QRect counts both ends: -1 - 0 + 1
// = 0 wide. The marks get this object as parent, which deletes them, and both lists keep their
// length from here on.
Object3dOpMarkCameraVM::Object3dOpMarkCameraVM(QObject *parent)
    : ViewModel(parent)
    , m_viewport(QPoint(0, 0), QPoint(-1, -1))
{
    for (int i = 0; i < CameraOpEnum::CameraOpMarkNumber; ++i)
        m_marks.append(new Object3dOpMarkCamera(this));
    for (int i = 0; i < CameraOpEnum::CameraOpMarkHemisphereNumber; ++i)
        m_hemisphereMarks.append(new Object3dOpMarkCamera(this));
}

Object3dOpMarkCameraVM::~Object3dOpMarkCameraVM() = default;

QQmlListProperty<Object3dOpMarkCamera> Object3dOpMarkCameraVM::opMarkCameraList()
{
    return fixedList(this, &m_marks);
}

QQmlListProperty<Object3dOpMarkCamera> Object3dOpMarkCameraVM::opMarkCameraHemisphereList()
{
    return fixedList(this, &m_hemisphereMarks);
}

const Object3dOpMarkCamera *Object3dOpMarkCameraVM::opMark(int index) const
{
    return index >= 0 && index < m_marks.size() ? m_marks.at(index) : nullptr;
}

const Object3dOpMarkCamera *Object3dOpMarkCameraVM::opMarkHemisphere(int index) const
{
    return index >= 0 && index < m_hemisphereMarks.size() ? m_hemisphereMarks.at(index) : nullptr;
}

void Object3dOpMarkCameraVM::onInitialized()
{
    ExtObject *object = getExtObj();
    if (!ExtIfO3dMasterState(object).isValid() || !ExtIfBase<ExtPr3dView>(object, 0).isValid())
        return;
    bindCurrentCamera();
    copyView();
    m_operating = false;
    m_floor.bind(object, 0);
    using S = Object3dOpMarkCameraVM;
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
    // Only the type is matched, so transfers of other objects arrive too and onTransferChanged
    // sorts them out by object id.
    addSignalHandler(this, SignalMatchType, ExtPrTransfer3d::typeId(), 0, 0, &S::onTransferChanged);
    subscribe(this);
    updateCameraMarks();
}

void Object3dOpMarkCameraVM::copyView()
{
    const ExtIfBase<ExtPr3dView> view(getExtObj(), 0);
    if (!view.isValid())
        return;
    m_viewport = view->viewport();
    m_projectionView = view->projectionViewMatrix(-1);
    m_viewRotation = view->viewRotMatrix();
}

void Object3dOpMarkCameraVM::bindCurrentCamera()
{
    // Unbinding first leaves m_camera invalid when there is no current object, which is how the
    // other methods see that there is nothing to show.
    m_camera.unbind();
    const QSharedPointer<BundleExtObject> current = ExtIfO3dMasterState(getExtObj()).currentObject();
    if (current)
        m_camera.bind(current.data(), 0);
}

bool Object3dOpMarkCameraVM::onViewChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    copyView();
    updateCameraMarks();
    return true;
}

bool Object3dOpMarkCameraVM::onCurrentChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    bindCurrentCamera();
    if (m_camera.isValid()) {
        m_context = CameraOpEnum::CameraOpCtxWaitting;
        // Cleared before the marks are updated, so that updateCameraMarks picks the plane afresh
        // for the new camera.
        m_operating = false;
        setMouseOverContext(CameraOpEnum::CameraOpCtxWaitting);
        // Equal limits mean the angle cannot change, so the side lines are fixed: a minimum and
        // maximum of 60 give false, 30 and 90 give true.
        setSideLineMovable(m_camera->horizontalAngleMin() != m_camera->horizontalAngleMax());
    } else {
        m_context = CameraOpEnum::CameraOpCtxOff;
        m_operating = false;
        m_handler.reset();
        setMouseOverContext(CameraOpEnum::CameraOpCtxOff);
        setSideLineMovable(false);
    }
    updateCameraMarks();
    return true;
}

bool Object3dOpMarkCameraVM::onTransferChanged(ExtPrBaseObj *, const SignalDataShared &data)
{
    if (data && m_camera.isValid() && m_camera.ownsObjectId(data->objectId()))
        updateCameraMarks();
    return true;
}

void Object3dOpMarkCameraVM::setMouseOverContext(int context)
{
    if (context == m_mouseOverContext)
        return;
    m_mouseOverContext = context;
    emit cameraOpMouseOverContextChanged();
}

void Object3dOpMarkCameraVM::setSideLineMovable(bool movable)
{
    if (movable == m_sideLineMovable)
        return;
    m_sideLineMovable = movable;
    emit sideLineMovableChanged();
}

void Object3dOpMarkCameraVM::updateCameraMarks()
{
    if (m_camera.isInvalid())
        return;
    // Plane, normal, distance and up axis are kept during a drag. A camera that turns while it is
    // dragged could otherwise switch planes midway under the handler that reads them. The marks
    // are still placed below.
    if (!m_operating) {
        const int face = m_camera.facingFace(m_viewRotation, m_planeNormal, m_planeDistance);
        m_plane = face == 6 ? CameraOpEnum::CameraOpPlaneOverview
                            : CameraOpEnum::CameraOpPlaneSideview;
        m_upAxis = m_camera.upAxis();
    }
    const bool fisheye = m_camera.isFisheye();
    if (fisheye != m_fisheye) {
        m_fisheye = fisheye;
        emit isFisheyeChanged();
    }
    const bool overview = m_plane == CameraOpEnum::CameraOpPlaneOverview;
    // The centre is the origin and the far side lies at x = 1, with half a unit to each side. The
    // third and fourth points spread in the plane that is seen: along y in the overview, (1, 0.5,
    // 0) and (1, -0.5, 0), along z in a side view. The last four are the far corners.
    const QVector3D local[CameraOpEnum::CameraOpMarkNumber] = {
        {0, 0, 0},
        {1, 0, 0},
        overview ? QVector3D(1, 0.5f, 0) : QVector3D(1, 0, 0.5f),
        overview ? QVector3D(1, -0.5f, 0) : QVector3D(1, 0, -0.5f),
        {1, 0.5f, 0.5f},
        {1, 0.5f, -0.5f},
        {1, -0.5f, 0.5f},
        {1, -0.5f, -0.5f},
    };
    const auto place = [this](Object3dOpMarkCamera *mark, const QVector3D &world) {
        const QVector3D ndc = m_projectionView.map(world);
        mark->setPosition(GeometryMath::ndcToScreenPoint(ndc, m_viewport), world);
    };
    const QMatrix4x4 field = m_camera.fieldOfViewMatrix();
    for (int i = 0; i < CameraOpEnum::CameraOpMarkNumber; ++i)
        place(m_marks.at(i), field.map(local[i]));
    // The list still holds the same objects; the signal makes QML read their places again, and
    // comes only after the last one is set.
    emit opMarkCameraListChanged();
    if (!m_fisheye)
        return;
    const QVector3D square[CameraOpEnum::CameraOpMarkHemisphereNumber]
        = {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}};
    const QMatrix4x4 hemisphere = m_camera.fisheyeMatrix();
    for (int i = 0; i < CameraOpEnum::CameraOpMarkHemisphereNumber; ++i)
        place(m_hemisphereMarks.at(i), hemisphere.map(square[i]));
    emit opMarkCameraHemisphereListChanged();
}

// Tests the small targets first: squares, then lines, then the area. The side lines start in the
// centre and bound the triangle, so in another order they would hide the centre mark, and the area
// would hide the lines.
int Object3dOpMarkCameraVM::hitTestCameraMark(const QPoint &point) const
{
    using namespace GeometryMath;
    if (m_camera.isInvalid() || m_plane == CameraOpEnum::CameraOpPlaneUndef)
        return CameraOpEnum::CameraOpCtxOff;
    const auto at = [this](int i) { return m_marks.at(i)->posOnView(); };
    const QPoint centre = at(CameraOpEnum::CameraOpMarkCenter);
    if (isPointInCenteredRect(centre, kMarkSquare, point))
        return CameraOpEnum::CameraOpCtxCenter;
    if (m_fisheye) {
        const auto h = [this](int i) { return m_hemisphereMarks.at(i)->posOnView(); };
        // The four points follow the rim of the square, so aa-ab and ba-bb are one pair of
        // opposite edges, ab-ba and bb-aa the other. The two triangles below share the diagonal
        // aa-ba and together fill the square.
        const QPoint aa = h(0), ab = h(1), ba = h(2), bb = h(3);
        if (isPointNearSegment(point, aa, ab, kLineWidth)
            || isPointNearSegment(point, ba, bb, kLineWidth))
            return CameraOpEnum::CameraOpCtxHemisphereLine_AAAB;
        if (isPointNearSegment(point, ab, ba, kLineWidth)
            || isPointNearSegment(point, bb, aa, kLineWidth))
            return CameraOpEnum::CameraOpCtxHemisphereLine_ABBA;
        if (isPointInTriangle(point, aa, ab, ba, kAreaWidth)
            || isPointInTriangle(point, ba, bb, aa, kAreaWidth))
            return CameraOpEnum::CameraOpCtxHemisphereField;
        // A fisheye camera ends here, so its look-at mark, view line and side lines are not hit.
        return CameraOpEnum::CameraOpCtxWaitting;
    }
    const QPoint a = at(CameraOpEnum::CameraOpMarkA);
    const QPoint b = at(CameraOpEnum::CameraOpMarkB);
    if (isPointInCenteredRect(at(CameraOpEnum::CameraOpMarkLookAt), kMarkSquare, point))
        return CameraOpEnum::CameraOpCtxLookAt;
    if (isPointNearSegment(point, a, b, kLineWidth))
        return CameraOpEnum::CameraOpCtxViewLine;
    if (isPointNearSegment(point, centre, a, kLineWidth))
        return CameraOpEnum::CameraOpCtxSideLineA;
    if (isPointNearSegment(point, centre, b, kLineWidth))
        return CameraOpEnum::CameraOpCtxSideLineB;
    if (isPointInTriangle(point, centre, a, b, kAreaWidth))
        return CameraOpEnum::CameraOpCtxViewField;
    return CameraOpEnum::CameraOpCtxWaitting;
}

bool Object3dOpMarkCameraVM::pressCameraMark(const QPoint &point)
{
    const int context = hitTestCameraMark(point);
    // Stored before the handler is made, since the handler gets this object and can ask it for
    // opContext().
    m_context = context;
    m_operating = context >= CameraOpEnum::CameraOpCtxCenter
                  && context <= CameraOpEnum::CameraOpCtxHemisphereField;
    m_handler.reset();
    // These contexts need no handler: the press is accepted, and a later drag answers true for the
    // centre and false for the other two.
    if (context == CameraOpEnum::CameraOpCtxWaitting || context == CameraOpEnum::CameraOpCtxCenter
        || context == CameraOpEnum::CameraOpCtxHemisphereField)
        return true;
    m_handler = createCameraOperating(static_cast<CameraOpEnum::CameraOpContext>(context), this);
    if (!m_handler)
        return false;
    return m_handler->press(point);
}

bool Object3dOpMarkCameraVM::dragCameraMark(const QPoint &point)
{
    if (m_camera.isInvalid())
        return false;
    if (m_context == CameraOpEnum::CameraOpCtxCenter)
        return true;
    // A step whose projection fails changes nothing; the handler keeps its press state, so
    // the next good step goes on from there.
    return m_handler && m_handler->drag(point);
}

void Object3dOpMarkCameraVM::releaseCameraMark()
{
    // Off stays Off, as a release does not make a camera available. The plane is not chosen anew
    // here but at the next update of the marks.
    if (m_context != CameraOpEnum::CameraOpCtxOff) {
        m_context = CameraOpEnum::CameraOpCtxWaitting;
        m_operating = false;
    }
    m_handler.reset();
}

int Object3dOpMarkCameraVM::updateMouseOverContext(const QPoint &point)
{
    // While a drag runs, the pressed handle is reported even if the mouse has left it.
    setMouseOverContext(m_operating ? m_context : hitTestCameraMark(point));
    return m_mouseOverContext;
}
