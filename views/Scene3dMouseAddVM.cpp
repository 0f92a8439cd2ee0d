/*
 * Places the chosen catalogue item where a left click meets the floor.
 * mouseLeftButtonClickedAction takes the item's id from OperationModeController, projects the
 * click onto the plane z = 0 and has the creator make an object there. placementIsFinite may then
 * reject it; setUpCamera gives a camera its start values and applyCoefficientToScale follows. The
 * finished object is added to the document under history recording, then selected and made
 * current.
 */
#include "views/Scene3dMouseAddVM.h"

#include "views/OperationModeController.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"

#include <QQuaternion>
#include <QVector3D>

#include <cmath>

namespace {

bool isFinite(const QVector3D &v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// The new camera takes the entry's model, hangs at the document's installation height and
// starts with a subject 5 units away, looking down at asin(0.3), at the widest angle of the
// model's default resolution.
void setUpCamera(ExtObject *document,
                 ExtObject *entry,
                 const QSharedPointer<BundleExtObject> &camera)
{
    const ExtIfBase<ExtPrCameraSpec> spec(entry, SearchOwnOnly);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    ExtIfCameraInfoOperator3d op(camera.data());
    if (spec.isValid() && info.isValid())
        info->setCameraId(spec->cameraId());

    const ExtIfBase<ExtPrFloor> floor(document, SearchNormal);
    const ExtIfBase<ExtPrCoefficient> scale(document, SearchNormal);
    const ExtIfBase<ExtPrTransfer3d> transfer(camera.data(), SearchOwnOnly);
    if (floor.isValid() && scale.isValid() && transfer.isValid()) {
        QVector3D centre = transfer->worldCenter();
        // The floor holds the height in display units; dividing by the coefficient gives scene
        // units. With 2.5 and a coefficient of 0.5 the camera hangs at z = 5. x and y keep the
        // clicked point.
        centre.setZ(float(double(floor->cameraHeight()) / scale->coefficient()));
        transfer->setWorldCenter(centre);
    }

    float distance = 5.0f;
    op.setCloseUpDistance(distance);
    // The factor turns radians into degrees: asin(0.3) is about 0.3047, which gives 17.46.
    float depression = float(std::asin(double(0.3f)) * 57.29577951308232);
    op.setDepressionAngle(depression);
    if (spec.isValid() && !spec->resolutions().isEmpty()) {
        const int index = spec->defaultResolutionIndex();
        float angle = float(spec->resolution(index).viewAngleMax);
        op.setHorizontalAngle(angle);
        op.setResolutionIndex(index, entry);
    }
    op.updatePartScales(entry);
}

// Whether the camera height and the size that the drawing scale gives the new object are
// finite. The components refuse infinite values and would keep the design's, so the object
// would stand at the wrong height or size; a scale coefficient from a bad document can cause
// this.
bool placementIsFinite(ExtObject *document, const QSharedPointer<BundleExtObject> &object)
{
    const ExtIfBase<ExtPrCoefficient> scale(document, SearchNormal);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    if (!scale.isValid() || !transfer.isValid() || !common.isValid())
        return true;
    const int type = common->objectType();
    if (type == ExtPrCommon3d::TypeCamera) {
        const ExtIfBase<ExtPrFloor> floor(document, SearchNormal);
        // Repeats the height formula of setUpCamera and must change with it. The cast to float
        // belongs to the test: a positive height over a coefficient of 0 gives infinity, but so
        // can a tiny coefficient whose quotient fits a double and not a float.
        if (floor.isValid()
            && !std::isfinite(float(double(floor->cameraHeight()) / scale->coefficient()))) {
            return false;
        }
    }
    if (type != ExtPrCommon3d::TypeCamera && type != ExtPrCommon3d::TypePerson
        && type != ExtPrCommon3d::TypeSolid) {
        return true;
    }
    // A size of 1.8 with a unit factor of 1 and a coefficient of 0.5 comes to 3.6; one axis that
    // is not finite is enough to refuse the object.
    const double ratio = scale->unitFactor() / scale->coefficient();
    const QVector3D size = transfer->scale();
    return isFinite(QVector3D(float(double(size.x()) * ratio),
                              float(double(size.y()) * ratio),
                              float(double(size.z()) * ratio)));
}

} // namespace

Scene3dMouseAddVM::Scene3dMouseAddVM(QObject *parent)
    : Scene3dMouseBaseVM(parent)
{}

Scene3dMouseAddVM::~Scene3dMouseAddVM() = default;

int Scene3dMouseAddVM::handledMouseEvents() const
{
    return LeftClicked;
}

void Scene3dMouseAddVM::mouseLeftButtonClickedAction(const QPoint &pos, int modifiers)
{
    Q_UNUSED(modifiers)
    ExtObject *bound = getExtObj();
    ExtIfO3dMasterCreator creator(bound);
    const ExtIfBase<ExtPr3dView> view(bound, SearchNormal);
    const ExtIfBase<ExtPrState> state(bound, SearchNormal);
    ExtIfO3dMasterState masterState(bound);

    QSharedPointer<BundleExtObject> entry;
    {
        const ExtIfBase<ExtPrBundleLayoutable> catalogue(bound, SearchNormal);
        const miid_t entryId = OperationModeController::instance()->addingLayoutableMiId();
        // Id 0 means that no item is chosen; the entry then stays null.
        if (catalogue.isValid() && entryId > 0)
            entry = catalogue->member(int(entryId));
    }
    const ExtIfBase<ExtPrLayoutable> layoutable(entry.data(), SearchOwnOnly);
    // Checked together before anything is made, so leaving here adds nothing to the document.
    if (!creator.isValid() || !view.isValid() || !layoutable.isValid() || !state.isValid()
        || !masterState.isValid()) {
        return;
    }

    const int kind = layoutable->layoutableType();
    QString name;
    if (kind == ExtPrLayoutable::TypeCamera)
        name = QStringLiteral("Camera");
    else if (kind == ExtPrLayoutable::TypePeople || kind == ExtPrLayoutable::TypeVehiclesAndSolids)
        name = QStringLiteral("Object");

    QVector3D position;
    // Normal (0, 0, 1) and distance 0 describe the floor plane. A click for which no point on it
    // is found places nothing.
    if (!GeometryMath::screenPointToPlane(pos,
                                          view->viewport(),
                                          view->projectionViewMatrix(-1),
                                          QVector3D(0, 0, 1),
                                          0.0,
                                          position)) {
        return;
    }
    // Puts the point exactly on the floor, without a rounding remainder from the projection.
    position.setZ(0.0f);
    const QQuaternion rotation;
    const QSharedPointer<BundleExtObject> made = creator.makeObject(objectTypeForLayoutableType(
                                                                        kind),
                                                                    layoutable->design(),
                                                                    name,
                                                                    &position,
                                                                    &rotation);
    if (!made)
        return;
    // Must come before applyCoefficientToScale: the test multiplies the design's size by the ratio
    // itself and would count it twice on a scaled object. The object is not yet in the document,
    // so returning just drops it.
    if (!placementIsFinite(bound, made))
        return;
    const ExtIfBase<ExtPrCommon3d> common(made.data(), SearchOwnOnly);
    if (common.isValid() && common->objectType() == ExtPrCommon3d::TypeCamera)
        setUpCamera(bound, entry.data(), made);
    applyCoefficientToScale(bound, made);

    // Recording spans the addition alone; the camera values and the size are set by now. It ends
    // before the id is looked at, so a refused object does not leave it open.
    ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
    const int id = creator.addObject(made);
    ExtPrHistoryRequest::recordEnd();
    if (id <= 0)
        return;
    {
        // The blocker lives until the end of this block, so it is gone when add3dObjectCompleted
        // is emitted. The order counts: the old selection is cleared first, and activateSelected
        // works on what selectObject has just selected.
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = state->createSignalBlocker();
        masterState.setSelectedAndActiveToBasic();
        masterState.selectObject(id);
        masterState.activateSelected();
        masterState.setCurrentObject(id);
    }
    emit add3dObjectCompleted();
}
