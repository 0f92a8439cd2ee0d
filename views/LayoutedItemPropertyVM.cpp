/*
 * Feeds a property panel for the single active object and writes the panel's edits back to the
 * model. Two ids steer it: m_currentMiId names the object shown, m_viewCameraOriginCameraMiId the
 * camera whose view data is followed, and the second stays when a person or solid is selected.
 * Model signals lead to the update methods, whose store helpers signal only visible differences.
 * Edits run through the write helpers and then the setModel3dObject methods; when the model
 * signals back, the store helpers find the same text, unless the model altered the value, and the
 * round trip ends.
 */
#include "views/LayoutedItemPropertyVM.h"

#include "views/RoundedNumberText.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfCameraSubjectInfo3d.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"

#include <cmath>
#include <limits>

namespace {

// Lengths, angles and the pixel density are also compared at this many decimals, so raising one
// makes smaller changes count and signal.
constexpr int kLengthDecimals = 2;
constexpr int kAngleDecimals = 1;
constexpr int kRangeDecimals = 1;
constexpr int kPixelDensityDecimals = 2;
// Range ends move in hundredths; a move below a tenth of a degree is not shown.
constexpr qint64 kRangeEndStep = 10;

// The catalogue item of a placed camera's model, found from the panel's level.
QSharedPointer<BundleExtObject> catalogueItem(ExtObject *from, int cameraId)
{
    // Null when there is no catalogue; callers hand data() on to ExtIfBase and test isValid()
    // there. The shared pointer must stay in a variable meanwhile, since data() alone keeps
    // nothing alive.
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(from, SearchNormal);
    return catalogue.isValid() ? catalogue->findByCameraId(cameraId)
                               : QSharedPointer<BundleExtObject>();
}

double coefficientOf(ExtObject *from)
{
    // Factor from model lengths to shown lengths; without a coefficient component they are shown
    // unscaled. Writing back divides by the coefficient.
    const ExtIfBase<ExtPrCoefficient> scale(from, SearchNormal);
    return scale.isValid() ? scale->coefficient() : 1.0;
}

// floor(value × 100 + 0.5); false when that is no 32-bit number.
bool hundredths(double value, qint64 *result)
{
    // Halves go up, also below zero: 0.125 gives 12.5 + 0.5 = 13, while -0.125 gives -12.5 + 0.5 =
    // -12. NaN and infinity fail the test that follows, and result is then left untouched.
    const double v = std::floor(value * 100.0 + 0.5);
    if (!std::isfinite(v) || v < double(std::numeric_limits<qint32>::min())
        || v > double(std::numeric_limits<qint32>::max()))
        return false;
    *result = qint64(v);
    return true;
}

} // namespace

LayoutedItemPropertyVM::LayoutedItemPropertyVM(QObject *parent)
    : ViewModel(parent)
{}

LayoutedItemPropertyVM::~LayoutedItemPropertyVM() = default;

QString LayoutedItemPropertyVM::pixelDensityStr() const
{
    // m_pixelDensity is NaN while no density exists; storePixelDensity puts it there.
    return roundedNumberTextShort(m_pixelDensity, kPixelDensityDecimals);
}

QString LayoutedItemPropertyVM::viewAngRngMax() const
{
    return roundedNumberText(m_viewAngRngMax, kRangeDecimals);
}

QString LayoutedItemPropertyVM::viewAngRngMin() const
{
    return roundedNumberText(m_viewAngRngMin, kRangeDecimals);
}

QString LayoutedItemPropertyVM::depAngRngMax() const
{
    return roundedNumberText(m_depAngRngMax, kRangeDecimals);
}

QString LayoutedItemPropertyVM::depAngRngMin() const
{
    return roundedNumberText(m_depAngRngMin, kRangeDecimals);
}

void LayoutedItemPropertyVM::onInitialized()
{
    const int typeKind = SignalMatchType | SignalMatchKind;
    const int overlap = typeKind | SignalMatchBitsOverlap;
    const int equal = typeKind | SignalMatchBitsEqual;
    const int bundle = ComponentTypeId::ExtPrBundle3d;
    // The order matters: handlers that accept one signal run in this order.
    addSignalHandler(this,
                     typeKind,
                     ComponentTypeId::ExtPrTransfer3d,
                     0,
                     0,
                     &Self::onObjectPropertyChanged);
    // For camera signals this and the next entry come before onCameraInfoChanged below, so the
    // shown values are refreshed before the subject figures are fetched again.
    addSignalHandler(this,
                     overlap,
                     ComponentTypeId::ExtPrCameraInfo3d,
                     0,
                     ExtPrCameraInfo3d::ResolutionChanged,
                     &Self::onObjectPropertyChanged);
    addSignalHandler(this,
                     overlap,
                     ComponentTypeId::ExtPrCameraInfo3d,
                     0,
                     ExtPrCameraInfo3d::InstallationDirectionChanged
                         | ExtPrCameraInfo3d::HorizontalAngleChanged
                         | ExtPrCameraInfo3d::VerticalAngleChanged
                         | ExtPrCameraInfo3d::DepressionAngleChanged
                         | ExtPrCameraInfo3d::HorizontalDirectionChanged,
                     &Self::onObjectPropertyChanged);
    addSignalHandler(this,
                     overlap,
                     ComponentTypeId::ExtPrGeometries3d,
                     0,
                     ExtPrGeometries3d::ColorChanged,
                     &Self::onObjectPropertyChanged);
    addSignalHandler(this,
                     overlap,
                     ComponentTypeId::ExtPrCommon3d,
                     0,
                     ExtPrCommon3d::NameChanged,
                     &Self::onObjectPropertyChanged);
    addSignalHandler(this, typeKind, bundle, ExtPrBundle3d::KindRemove, 0, &Self::onMembersRemoved);
    addSignalHandler(this, typeKind, bundle, ExtPrBundle3d::KindClear, 0, &Self::onMembersRemoved);
    // A new coefficient rescales the lengths shown, so it goes the way of an object change; the
    // registration after it concerns only the unit texts.
    addSignalHandler(this,
                     equal,
                     ComponentTypeId::ExtPrCoefficient,
                     0,
                     ExtPrCoefficient::CoefficientChanged,
                     &Self::onObjectPropertyChanged);
    addSignalHandler(this,
                     equal,
                     ComponentTypeId::ExtPrCoefficient,
                     0,
                     ExtPrCoefficient::UnitChanged,
                     &Self::onUnitSystemChanged);
    addSignalHandler(this,
                     typeKind,
                     ComponentTypeId::ExtPrState,
                     ExtPrState::SetsChanged,
                     0,
                     &Self::onActiveObjectsChanged);
    // Every camera change, the close-up distance included: the figures depend on them all.
    addSignalHandler(this,
                     typeKind,
                     ComponentTypeId::ExtPrCameraInfo3d,
                     0,
                     ExtPrCameraInfo3d::CloseUpDistanceChanged,
                     &Self::onCameraInfoChanged);
    addSignalHandler(this,
                     overlap,
                     ComponentTypeId::ExtPrFloor,
                     0,
                     ExtPrFloor::OperatingLookAtChanged,
                     &Self::onLookAtOperationChanged);
    // Subscribing comes last, when the handler list is complete.
    subscribe(this);

    // The document's units are synchronised first and then read directly, so the unit texts are
    // filled even if no UnitChanged signal arrives.
    ExtIfSyncSettings(getExtObj()).syncUnitSystemToDocument();
    updateUnitSystem();
}

QSharedPointer<BundleExtObject> LayoutedItemPropertyVM::masterMember(miid_t id) const
{
    // The panel keeps ids and looks the object up for each use, as the object can be removed
    // between two signals. The result may be null, and callers must test it or the interface built
    // on it.
    const ExtIfBase<ExtPrBundle3d> master(getExtObj(), SearchNormal);
    return master.isValid() ? master->member(id) : QSharedPointer<BundleExtObject>();
}

bool LayoutedItemPropertyVM::onActiveObjectsChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPrState> state(getExtObj(), SearchNormal);
    if (!state.isValid())
        return true;
    const ExtPrState::IdMap &active = state->activeObjects();
    // The panel shows exactly one object: with none or several active it is hidden. m_currentMiId
    // keeps its value, which lets onMembersRemoved still recognise that object later and clear its
    // values.
    if (active.size() != 1) {
        setSelectItemsView(E_UnknownItemsView);
        return true;
    }
    const miid_t id = active.firstKey();
    m_currentMiId = id;
    const ExtIfBase<ExtPrCommon3d> common(active.first().data(), SearchOwnOnly);
    const int type = common.isValid() ? common->objectType() : ExtPrCommon3d::TypeUnspecified;
    if (type == ExtPrCommon3d::TypeCamera) {
        loadCameraProperties(id);
    } else if (type == ExtPrCommon3d::TypePerson || type == ExtPrCommon3d::TypeSolid) {
        // Assigned without the signal, which loadOtherProperties emits once the values are in
        // place.
        m_selectItemsView = E_OtherItemsView;
        loadOtherProperties(id);
    }
    return true;
}

void LayoutedItemPropertyVM::setSelectItemsView(int view)
{
    // Signals on each call, also when the view stays the same.
    m_selectItemsView = view;
    emit selectItemsViewChanged();
}

void LayoutedItemPropertyVM::loadCameraProperties(miid_t id)
{
    // Set before any value is loaded, since updatePlanePosition chooses between the camera and the
    // other position fields by it. The signal waits until the end, so whoever reacts to it finds
    // the new camera's values.
    m_selectItemsView = E_CameraItemsView;
    const QSharedPointer<BundleExtObject> camera = masterMember(id);
    const ExtIfBase<ExtPrCommon3d> common(camera.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(camera.data(), SearchOwnOnly);
    // When one of the three parts is missing, the earlier values stay, but the change of view is
    // still announced.
    if (!common.isValid() || !info.isValid() || !transfer.isValid()) {
        emit selectItemsViewChanged();
        return;
    }
    const QSharedPointer<BundleExtObject> item = catalogueItem(getExtObj(), info->cameraId());
    // Without a catalogue item the camera still loads: the model texts and the resolution list
    // become empty, and the resolution size is taken from a default CameraSpec::Resolution.
    const ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);

    m_currentMiId = id;
    m_viewCameraOriginCameraMiId = id;
    emit layoutItemPropertyViewCameraOriginCameraMiIdChanged();
    storeText(m_cameraName, common->name(), &Self::layoutItemPropertyCameraNameChanged);
    storeText(m_modelName,
              layoutable.isValid() ? layoutable->modelName() : QString(),
              &Self::layoutItemPropertyModelNameChanged);
    storeText(m_modelType,
              layoutable.isValid() ? layoutable->modelType() : QString(),
              &Self::layoutItemPropertyTypeChanged);
    // The list is rebuilt and signalled before the index into it, so a selector bound to both has
    // its entries when the index arrives.
    m_resList.clear();
    if (spec.isValid()) {
        for (const CameraSpec::Resolution &resolution : spec->resolutions())
            m_resList.append(resolution.description);
    }
    emit layoutItemPropertyResListChanged();
    storeInt(m_curResolutionIndex,
             info->resolutionIndex(),
             &Self::layoutItemPropertyCurResolutionIndexChanged);
    // The range ends come before their angle, so a control that limits its input to the range has
    // the new limits when the angle arrives. updateCameraView keeps the same order.
    storeRangeEnd(m_viewAngRngMin,
                  info->horizontalAngleMin(),
                  &Self::layoutItemPropertyViewAngRngMinChanged);
    storeRangeEnd(m_viewAngRngMax,
                  info->horizontalAngleMax(),
                  &Self::layoutItemPropertyViewAngRngMaxChanged);
    storeAngle(m_viewingAngle,
               info->horizontalAngle(),
               &Self::layoutItemPropertyViewingAngleChanged);
    storeRangeEnd(m_depAngRngMin,
                  info->depressionAngleMin(),
                  &Self::layoutItemPropertyDepAngRngMinChanged);
    storeRangeEnd(m_depAngRngMax,
                  info->depressionAngleMax(),
                  &Self::layoutItemPropertyDepAngRngMaxChanged);
    storeAngle(m_depAngle, info->depressionAngle(), &Self::layoutItemPropertyDepAngleChanged);
    const QVector3D position = transfer->worldCenter();
    storeLength(m_insHeight,
                double(position.z()) * coefficientOf(getExtObj()),
                &Self::layoutItemPropertyInsHeightChanged);
    storeAngle(m_rotation, info->installationDirection(), &Self::layoutItemPropertyRotationChanged);
    updatePlanePosition(id);
    m_viewCameraPosition = position;
    emit layoutItemPropertyViewCameraPositionChanged();
    const CameraSpec::Resolution resolution = spec.isValid()
                                                  ? spec->resolution(info->resolutionIndex())
                                                  : CameraSpec::Resolution();
    storeResolutionSize(QSize(resolution.width, resolution.height));
    const ExtIfCameraInfoOperator3d op(camera.data());
    // Passing the colour through name() drops its alpha, because name() gives only red, green and
    // blue; the colour stored is therefore opaque.
    storeColor(QColor(op.fieldOfViewColor().name()));
    storeBool(m_displayingCameraView, !op.isFisheye(), &Self::displayingCameraViewChanged);
    updateSubjectInfo(camera.data());
    emit selectItemsViewChanged();
}

void LayoutedItemPropertyVM::loadOtherProperties(miid_t id)
{
    const QSharedPointer<BundleExtObject> object = masterMember(id);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    // Without a transfer part there is no position to show; the view chosen by the caller is still
    // announced.
    if (!transfer.isValid()) {
        emit selectItemsViewChanged();
        return;
    }
    m_currentMiId = id;
    storeLength(m_otherPosZ,
                double(transfer->worldCenter().z()) * coefficientOf(getExtObj()),
                &Self::layoutItemPropertyOtherPosZChanged);
    updatePlanePosition(id);
    updateOtherSizes(object.data());
    const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
    if (geometries.isValid())
        storeColor(QColor(geometries->color().name()));
    emit selectItemsViewChanged();
}

void LayoutedItemPropertyVM::updateOtherSizes(BundleExtObject *object)
{
    const ExtIfBase<ExtPrTransfer3d> transfer(object, SearchOwnOnly);
    const ExtIfBase<ExtPrGeometries3d> geometries(object, SearchOwnOnly);
    if (!transfer.isValid() || !geometries.isValid())
        return;
    // Shown size is scale × unscaled box × coefficient on each axis: scale 2, box 1.5 and
    // coefficient 0.5 give 1.5. setModel3dObjectActualSize runs this backwards.
    const QVector3D scale = transfer->scale();
    const QVector3D box = geometries->cornerOnCube().size();
    const double k = coefficientOf(getExtObj());
    storeLength(m_actualSizeX,
                double(scale.x()) * double(box.x()) * k,
                &Self::layoutItemPropertyActualSizeXChanged);
    storeLength(m_actualSizeY,
                double(scale.y()) * double(box.y()) * k,
                &Self::layoutItemPropertyActualSizeYChanged);
    storeLength(m_actualSizeZ,
                double(scale.z()) * double(box.z()) * k,
                &Self::layoutItemPropertyActualSizeZChanged);
}

void LayoutedItemPropertyVM::updatePlanePosition(miid_t id)
{
    const QSharedPointer<BundleExtObject> object = masterMember(id);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), SearchNormal);
    if (!transfer.isValid() || !floor.isValid())
        return;
    const double k = coefficientOf(getExtObj());
    // The plane position counts from the floor's origin, not the world's: a centre at x = 12 with
    // the origin at 2 and coefficient 0.5 shows (12 - 2) × 0.5 = 5.
    const QVector3D offset = transfer->worldCenter() - floor->originPosition();
    const double x = double(offset.x()) * k;
    const double y = double(offset.y()) * k;
    // The pair of fields follows the view, so the caller must have set m_selectItemsView for the
    // object that id names.
    if (m_selectItemsView == E_CameraItemsView) {
        storeLength(m_insX, x, &Self::layoutItemPropertyInsXChanged);
        storeLength(m_insY, y, &Self::layoutItemPropertyInsYChanged);
    } else {
        storeLength(m_otherPosX, x, &Self::layoutItemPropertyOtherPosXChanged);
        storeLength(m_otherPosY, y, &Self::layoutItemPropertyOtherPosYChanged);
    }
}

void LayoutedItemPropertyVM::updateUnitSystem()
{
    const ExtIfBase<ExtPrCoefficient> scale(getExtObj(), SearchNormal);
    // Without a coefficient component the last units stay; the signal goes out in either case.
    if (scale.isValid()) {
        m_unitSystem = scale->unitName();
        m_convertCoefficientPerMeter = scale->unitFactor();
        m_unitPixelDensity = scale->pixelDensityUnitName();
    }
    emit layoutItemPropertyUnitSystemChanged();
}

void LayoutedItemPropertyVM::updateSubjectInfo(BundleExtObject *camera)
{
    // The distance and height are stored as the figures object returns them; no coefficient is
    // applied here.
    const ExtIfCameraSubjectInfo3d figures(camera);
    storeLength(m_subjectDistance, figures.subjectDistance(), &Self::subjectDistanceChanged);
    storeLength(m_subjectHeight, figures.subjectHeight(), &Self::subjectHeightChanged);
    storePixelDensity(figures.pixelDensity());
}

bool LayoutedItemPropertyVM::onCameraInfoChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    // 0 means that no camera is followed. An id whose camera can no longer be found is passed over
    // as well, and the last figures stay.
    if (m_viewCameraOriginCameraMiId == 0)
        return true;
    const QSharedPointer<BundleExtObject> camera = masterMember(m_viewCameraOriginCameraMiId);
    if (camera)
        updateSubjectInfo(camera.data());
    return true;
}

bool LayoutedItemPropertyVM::onObjectPropertyChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    // Both targets are refreshed on any accepted signal, whichever object sent it: sender and data
    // are not looked at, and the store helpers keep unchanged values quiet. When the shown object
    // is the followed camera, both parts run for it and complete each other.
    if (m_viewCameraOriginCameraMiId != 0) {
        const QSharedPointer<BundleExtObject> camera = masterMember(m_viewCameraOriginCameraMiId);
        if (camera)
            updateCameraView(camera.data());
    }
    // The view is tested too, because m_currentMiId stays set while the panel is hidden.
    if (m_selectItemsView != E_UnknownItemsView && m_currentMiId != 0) {
        const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
        if (object)
            updateShownObject(object.data());
    }
    return true;
}

void LayoutedItemPropertyVM::updateCameraView(BundleExtObject *camera)
{
    const ExtIfBase<ExtPrCommon3d> common(camera, SearchOwnOnly);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera, SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(camera, SearchOwnOnly);
    if (!common.isValid() || !info.isValid() || !transfer.isValid())
        return;
    // The position is passed on with a signal each time; it is not compared first as in the store
    // helpers.
    m_viewCameraPosition = transfer->worldCenter();
    emit layoutItemPropertyViewCameraPositionChanged();
    storeText(m_cameraName, common->name(), &Self::layoutItemPropertyCameraNameChanged);
    storeRangeEnd(m_viewAngRngMin,
                  info->horizontalAngleMin(),
                  &Self::layoutItemPropertyViewAngRngMinChanged);
    storeRangeEnd(m_viewAngRngMax,
                  info->horizontalAngleMax(),
                  &Self::layoutItemPropertyViewAngRngMaxChanged);
    storeAngle(m_viewingAngle,
               info->horizontalAngle(),
               &Self::layoutItemPropertyViewingAngleChanged);
    storeInt(m_curResolutionIndex,
             info->resolutionIndex(),
             &Self::layoutItemPropertyCurResolutionIndexChanged);
    const QSharedPointer<BundleExtObject> item = catalogueItem(getExtObj(), info->cameraId());
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    const CameraSpec::Resolution resolution = spec.isValid()
                                                  ? spec->resolution(info->resolutionIndex())
                                                  : CameraSpec::Resolution();
    storeResolutionSize(QSize(resolution.width, resolution.height));
    storeRangeEnd(m_depAngRngMin,
                  info->depressionAngleMin(),
                  &Self::layoutItemPropertyDepAngRngMinChanged);
    storeRangeEnd(m_depAngRngMax,
                  info->depressionAngleMax(),
                  &Self::layoutItemPropertyDepAngRngMaxChanged);
    storeAngle(m_depAngle, info->depressionAngle(), &Self::layoutItemPropertyDepAngleChanged);
    storeAngle(m_rotation, info->installationDirection(), &Self::layoutItemPropertyRotationChanged);
    updateSubjectInfo(camera);
}

void LayoutedItemPropertyVM::updateShownObject(BundleExtObject *object)
{
    const ExtIfBase<ExtPrTransfer3d> transfer(object, SearchOwnOnly);
    if (!transfer.isValid())
        return;
    const double z = double(transfer->worldCenter().z()) * coefficientOf(getExtObj());
    // Any view other than E_OtherItemsView is treated as the camera view further down; the caller
    // has already excluded E_UnknownItemsView.
    if (m_selectItemsView == E_OtherItemsView) {
        storeLength(m_otherPosZ, z, &Self::layoutItemPropertyOtherPosZChanged);
        updatePlanePosition(m_currentMiId);
        updateOtherSizes(object);
        const ExtIfBase<ExtPrGeometries3d> geometries(object, SearchOwnOnly);
        if (geometries.isValid())
            storeColor(QColor(geometries->color().name()));
        return;
    }
    storeLength(m_insHeight, z, &Self::layoutItemPropertyInsHeightChanged);
    updatePlanePosition(m_currentMiId);
    const ExtIfBase<ExtPrCameraInfo3d> info(object, SearchOwnOnly);
    if (info.isValid()) {
        const QSharedPointer<BundleExtObject> item = catalogueItem(getExtObj(), info->cameraId());
        const ExtIfBase<ExtPrLayoutable> layoutable(item.data(), SearchOwnOnly);
        // Only a found catalogue item changes the texts; unlike in loadCameraProperties, a missing
        // one leaves them as they are.
        if (layoutable.isValid()) {
            storeText(m_modelName,
                      layoutable->modelName(),
                      &Self::layoutItemPropertyModelNameChanged);
            storeText(m_modelType, layoutable->modelType(), &Self::layoutItemPropertyTypeChanged);
        }
    }
    const ExtIfCameraInfoOperator3d op(object);
    if (!op.isInvalid())
        storeColor(QColor(op.fieldOfViewColor().name()));
}

bool LayoutedItemPropertyVM::onMembersRemoved(ExtPrBaseObj *, const SignalDataShared &data)
{
    bool removedShown = false;
    // Tells whether the signal names this id, in either form: a single id in the payload itself or
    // a shared list of ids. Id 0 stands for nothing shown and must not match.
    const auto isRemoved = [&data](miid_t id) {
        if (id == 0)
            return false;
        if (data->payloadKind() == SignalData::PayloadRaw)
            return data->payloadId() == id;
        const QSharedPointer<QList<int>> ids = data->sharedPayload();
        return ids && ids->contains(id);
    };
    // Without a payload there are no ids to compare, and everything counts as removed.
    if (data->payloadKind() == SignalData::PayloadNone) {
        clearCameraViewProperties();
        removedShown = true;
    } else {
        // Evaluated before anything is cleared, since clearItemProperties sets the id to 0.
        removedShown = isRemoved(m_currentMiId);
        if (isRemoved(m_viewCameraOriginCameraMiId))
            clearCameraViewProperties();
    }
    // The selection usually lets go of a removed object first and hides the panel; its values
    // are cleared all the same, so that nothing of it stays behind.
    if (removedShown) {
        clearItemProperties();
        // A panel that is already hidden is not hidden again, so no second view signal goes out.
        if (m_selectItemsView == E_CameraItemsView || m_selectItemsView == E_OtherItemsView)
            setSelectItemsView(E_UnknownItemsView);
    }
    return true;
}

void LayoutedItemPropertyVM::clearCameraViewProperties()
{
    // The id goes first: with 0 in place, onCameraInfoChanged and onObjectPropertyChanged no
    // longer fill in camera view values while the signals below run.
    m_viewCameraOriginCameraMiId = 0;
    emit layoutItemPropertyViewCameraOriginCameraMiIdChanged();
    storeText(m_cameraName, QString(), &Self::layoutItemPropertyCameraNameChanged);
    storeText(m_modelName, QString(), &Self::layoutItemPropertyModelNameChanged);
    storeText(m_modelType, QString(), &Self::layoutItemPropertyTypeChanged);
    storeRangeEnd(m_viewAngRngMax, 0.0, &Self::layoutItemPropertyViewAngRngMaxChanged);
    storeRangeEnd(m_viewAngRngMin, 0.0, &Self::layoutItemPropertyViewAngRngMinChanged);
    storeAngle(m_viewingAngle, 0.0, &Self::layoutItemPropertyViewingAngleChanged);
    storeInt(m_curResolutionIndex, -1, &Self::layoutItemPropertyCurResolutionIndexChanged);
    storeBool(m_displayingCameraView, false, &Self::displayingCameraViewChanged);
}

void LayoutedItemPropertyVM::clearItemProperties()
{
    // With the id at 0, a setter such as setInsX that is called in answer to a signal below
    // changes only its own field and writes nothing to the model.
    m_currentMiId = 0;
    storeText(m_modelName, QString(), &Self::layoutItemPropertyModelNameChanged);
    storeText(m_modelType, QString(), &Self::layoutItemPropertyTypeChanged);
    storeLength(m_actualSizeX, 0.0, &Self::layoutItemPropertyActualSizeXChanged);
    storeLength(m_actualSizeY, 0.0, &Self::layoutItemPropertyActualSizeYChanged);
    storeLength(m_actualSizeZ, 0.0, &Self::layoutItemPropertyActualSizeZChanged);
    storeLength(m_otherPosX, 0.0, &Self::layoutItemPropertyOtherPosXChanged);
    storeLength(m_otherPosY, 0.0, &Self::layoutItemPropertyOtherPosYChanged);
    storeLength(m_otherPosZ, 0.0, &Self::layoutItemPropertyOtherPosZChanged);
    storeLength(m_insHeight, 0.0, &Self::layoutItemPropertyInsHeightChanged);
    storeAngle(m_depAngle, 0.0, &Self::layoutItemPropertyDepAngleChanged);
    storeAngle(m_rotation, 0.0, &Self::layoutItemPropertyRotationChanged);
    storeLength(m_insX, 0.0, &Self::layoutItemPropertyInsXChanged);
    storeLength(m_insY, 0.0, &Self::layoutItemPropertyInsYChanged);
    storeRangeEnd(m_viewAngRngMax, 0.0, &Self::layoutItemPropertyViewAngRngMaxChanged);
    storeRangeEnd(m_viewAngRngMin, 0.0, &Self::layoutItemPropertyViewAngRngMinChanged);
    storeAngle(m_viewingAngle, 0.0, &Self::layoutItemPropertyViewingAngleChanged);
    storeRangeEnd(m_depAngRngMax, 0.0, &Self::layoutItemPropertyDepAngRngMaxChanged);
    storeRangeEnd(m_depAngRngMin, 0.0, &Self::layoutItemPropertyDepAngRngMinChanged);
    storeInt(m_curResolutionIndex, 0, &Self::layoutItemPropertyCurResolutionIndexChanged);
    // An invalid QColor names itself as black, so the cleared colour is a valid black, not an
    // invalid colour.
    storeColor(QColor(QColor().name()));
}

bool LayoutedItemPropertyVM::onLookAtOperationChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    // Without a floor the last state stays.
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), SearchNormal);
    if (floor.isValid())
        storeBool(m_isOperatingLookAt, floor->isOperatingLookAt(), &Self::isOperatingLookAtChanged);
    return true;
}

bool LayoutedItemPropertyVM::onUnitSystemChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    updateUnitSystem();
    return true;
}

void LayoutedItemPropertyVM::storeLength(double &field, double value, Signal changed)
{
    // Compared as shown, with two decimals: a difference that does not reach the text neither
    // signals nor updates the field. That also ends the loop after a user's edit, when the model's
    // float value comes back slightly different.
    if (roundedNumberText(field, kLengthDecimals) == roundedNumberText(value, kLengthDecimals))
        return;
    field = value;
    // emit is an empty macro; the parentheses belong to the call through the member pointer, as
    // ->* binds more weakly than ().
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeAngle(double &field, double value, Signal changed)
{
    // Same rule as in storeLength, at one decimal.
    if (roundedNumberText(field, kAngleDecimals) == roundedNumberText(value, kAngleDecimals))
        return;
    field = value;
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeRangeEnd(double &field, double value, Signal changed)
{
    qint64 before = 0;
    qint64 after = 0;
    // A value that hundredths cannot express is dropped, and the old end stays.
    if (!hundredths(value, &after))
        return;
    // Measured from the stored end, so small moves add up: from 60.00, 60.06 is ignored, since 6
    // is below 10, but a following 60.12 differs by 12 and is stored. A stored end that cannot be
    // expressed gives way to the new one.
    if (hundredths(field, &before) && std::abs(before - after) < kRangeEndStep)
        return;
    // Keeps the end at two decimals: 60.126 becomes 6013 hundredths and is stored as 60.13.
    field = double(after) / 100.0;
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeText(QString &field, const QString &value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeInt(int &field, int value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeBool(bool &field, bool value, Signal changed)
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

void LayoutedItemPropertyVM::storeColor(const QColor &color)
{
    // QColor compares alpha and the colour model as well, not only the red, green and blue that
    // are seen.
    if (color == m_color)
        return;
    m_color = color;
    emit layoutItemPropertyColorChanged();
}

void LayoutedItemPropertyVM::storeResolutionSize(const QSize &size)
{
    if (size == m_resolutionSize)
        return;
    m_resolutionSize = size;
    emit layoutItemPropertyResolutionSizeChanged();
}

void LayoutedItemPropertyVM::storePixelDensity(double density)
{
    // The model answers 0 where no density exists; it shows as no text, not as 0.
    const double value = density > 0.0 ? density : std::numeric_limits<double>::quiet_NaN();
    // Texts are compared because NaN does not equal itself: two missing densities in a row would
    // otherwise signal each time.
    if (roundedNumberTextShort(m_pixelDensity, kPixelDensityDecimals)
        == roundedNumberTextShort(value, kPixelDensityDecimals))
        return;
    m_pixelDensity = value;
    emit pixelDensityChanged();
}

bool LayoutedItemPropertyVM::writeLength(double &field, double value, Signal changed)
{
    // A value without a text cannot be shown, so it cannot be what the user meant.
    if (roundedNumberText(value, kLengthDecimals).isEmpty()) {
        // The signal makes a bound input read the stored value again, which replaces the refused
        // entry.
        emit(this->*changed)();
        return false;
    }
    // The result is true only for a visible change, which is the callers' sign to write to the
    // model. An entry with the same text as the stored value does not reach the model.
    if (roundedNumberText(field, kLengthDecimals) == roundedNumberText(value, kLengthDecimals))
        return false;
    field = value;
    emit(this->*changed)();
    return true;
}

bool LayoutedItemPropertyVM::writeAngle(double &field, double value, Signal changed)
{
    // Works as writeLength does, at one decimal.
    if (roundedNumberText(value, kAngleDecimals).isEmpty()) {
        emit(this->*changed)();
        return false;
    }
    if (roundedNumberText(field, kAngleDecimals) == roundedNumberText(value, kAngleDecimals))
        return false;
    field = value;
    emit(this->*changed)();
    return true;
}

void LayoutedItemPropertyVM::setCameraName(const QString &cameraName)
{
    // Changes only the shown name; setModel3dObjectCameraName is the way to the model.
    storeText(m_cameraName, cameraName, &Self::layoutItemPropertyCameraNameChanged);
}

void LayoutedItemPropertyVM::setModelName(const QString &modelName)
{
    storeText(m_modelName, modelName, &Self::layoutItemPropertyModelNameChanged);
}

void LayoutedItemPropertyVM::setModelType(const QString &modelType)
{
    storeText(m_modelType, modelType, &Self::layoutItemPropertyTypeChanged);
}

void LayoutedItemPropertyVM::setResList(const QStringList &resList)
{
    // The list is not compared, so setting the same list signals again.
    m_resList = resList;
    emit layoutItemPropertyResListChanged();
}

void LayoutedItemPropertyVM::setCurResolutionIndex(int curResolutionIndex)
{
    // Moves only the shown index. The model gets its index through
    // setModel3dObjectCurResolutionIndex.
    storeInt(m_curResolutionIndex,
             curResolutionIndex,
             &Self::layoutItemPropertyCurResolutionIndexChanged);
}

void LayoutedItemPropertyVM::setActualSizeX(double actualSizeX)
{
    // The field and its signal come first and the model last, and setModel3dObjectActualSize reads
    // the two other axes from their fields. With no current object the entry stays in the field
    // alone.
    if (writeLength(m_actualSizeX, actualSizeX, &Self::layoutItemPropertyActualSizeXChanged)
        && m_currentMiId != 0)
        setModel3dObjectActualSizeX(m_actualSizeX);
}

void LayoutedItemPropertyVM::setActualSizeY(double actualSizeY)
{
    if (writeLength(m_actualSizeY, actualSizeY, &Self::layoutItemPropertyActualSizeYChanged)
        && m_currentMiId != 0)
        setModel3dObjectActualSizeY(m_actualSizeY);
}

void LayoutedItemPropertyVM::setActualSizeZ(double actualSizeZ)
{
    if (writeLength(m_actualSizeZ, actualSizeZ, &Self::layoutItemPropertyActualSizeZChanged)
        && m_currentMiId != 0)
        setModel3dObjectActualSizeZ(m_actualSizeZ);
}

void LayoutedItemPropertyVM::setOtherPosX(double otherPosX)
{
    if (writeLength(m_otherPosX, otherPosX, &Self::layoutItemPropertyOtherPosXChanged)
        && m_currentMiId != 0) {
        // A local copy, so the pointer does not lead to the field, which handlers of the model's
        // signals may rewrite.
        const double x = m_otherPosX;
        setModel3dObjectPosition(&x, nullptr, nullptr);
    }
}

void LayoutedItemPropertyVM::setOtherPosY(double otherPosY)
{
    if (writeLength(m_otherPosY, otherPosY, &Self::layoutItemPropertyOtherPosYChanged)
        && m_currentMiId != 0) {
        const double y = m_otherPosY;
        setModel3dObjectPosition(nullptr, &y, nullptr);
    }
}

void LayoutedItemPropertyVM::setOtherPosZ(double otherPosZ)
{
    if (writeLength(m_otherPosZ, otherPosZ, &Self::layoutItemPropertyOtherPosZChanged)
        && m_currentMiId != 0) {
        const double z = m_otherPosZ;
        setModel3dObjectPosition(nullptr, nullptr, &z);
    }
}

void LayoutedItemPropertyVM::setViewingAngle(double viewingAngle, bool applyToModel)
{
    if (writeAngle(m_viewingAngle, viewingAngle, &Self::layoutItemPropertyViewingAngleChanged)
        && m_viewCameraOriginCameraMiId != 0 && applyToModel)
        setModel3dObjectViewingAngle(m_viewingAngle);
}

void LayoutedItemPropertyVM::setInsHeight(double insHeight)
{
    if (writeLength(m_insHeight, insHeight, &Self::layoutItemPropertyInsHeightChanged)
        && m_currentMiId != 0)
        setModel3dObjectInsHeight(m_insHeight);
}

void LayoutedItemPropertyVM::setDepAngle(double depAngle, bool applyToModel)
{
    // With applyToModel false the field and its signal still change, but the model keeps its
    // angle; setRotation works the same way.
    if (writeAngle(m_depAngle, depAngle, &Self::layoutItemPropertyDepAngleChanged)
        && m_currentMiId != 0 && applyToModel)
        setModel3dObjectDepAngle(m_depAngle);
}

void LayoutedItemPropertyVM::setRotation(double rotation, bool applyToModel)
{
    if (writeAngle(m_rotation, rotation, &Self::layoutItemPropertyRotationChanged)
        && m_currentMiId != 0 && applyToModel)
        setModel3dObjectRotation(m_rotation);
}

void LayoutedItemPropertyVM::setInsX(double insX)
{
    if (writeLength(m_insX, insX, &Self::layoutItemPropertyInsXChanged) && m_currentMiId != 0)
        setModel3dObjectInsX(m_insX);
}

void LayoutedItemPropertyVM::setInsY(double insY)
{
    if (writeLength(m_insY, insY, &Self::layoutItemPropertyInsYChanged) && m_currentMiId != 0)
        setModel3dObjectInsY(m_insY);
}

void LayoutedItemPropertyVM::setViewCameraPosition(const QVector3D &viewCameraPosition)
{
    // Affects only the panel's value: the camera in the model does not move, and the next
    // updateCameraView replaces the position.
    m_viewCameraPosition = viewCameraPosition;
    emit layoutItemPropertyViewCameraPositionChanged();
}

void LayoutedItemPropertyVM::setResolutionSize(const QSize &resolutionSize)
{
    storeResolutionSize(resolutionSize);
}

void LayoutedItemPropertyVM::setViewCameraOriginCameraMiId(int viewCameraOriginCameraMiId)
{
    // Only redirects later updates: the new camera's values are not loaded here, and 0 stops the
    // following.
    m_viewCameraOriginCameraMiId = viewCameraOriginCameraMiId;
    emit layoutItemPropertyViewCameraOriginCameraMiIdChanged();
}

void LayoutedItemPropertyVM::setColor(const QString &colorName, bool applyToModel)
{
    QColor color;
    color.setNamedColor(colorName);
    // A name that gives no colour leaves the stored one alone and signals, so the input can show
    // it again.
    if (!color.isValid()) {
        emit layoutItemPropertyColorChanged();
        return;
    }
    if (color == m_color)
        return;
    // Stored before the model is written, so that storeColor finds an opaque colour unchanged when
    // the model signals back.
    m_color = color;
    if (applyToModel)
        setModel3dObjectColor(m_color.name());
    emit layoutItemPropertyColorChanged();
}

void LayoutedItemPropertyVM::setModel3dObjectCameraName(const QString &cameraName)
{
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    if (!common.isValid())
        return;
    // The model comes first, then the field; without such an object neither changes.
    common->setName(cameraName);
    storeText(m_cameraName, cameraName, &Self::layoutItemPropertyCameraNameChanged);
}

void LayoutedItemPropertyVM::setModel3dObjectActualSizeX(double x)
{
    setModel3dObjectActualSize(0, x);
}

void LayoutedItemPropertyVM::setModel3dObjectActualSizeY(double y)
{
    setModel3dObjectActualSize(1, y);
}

void LayoutedItemPropertyVM::setModel3dObjectActualSizeZ(double z)
{
    setModel3dObjectActualSize(2, z);
}

void LayoutedItemPropertyVM::setModel3dObjectActualSize(int axis, double size)
{
    // Indexed by axis, 0 to 2 for x, y and z; another value would read past the array.
    const Signal changed[3] = {&Self::layoutItemPropertyActualSizeXChanged,
                               &Self::layoutItemPropertyActualSizeYChanged,
                               &Self::layoutItemPropertyActualSizeZChanged};
    if (!std::isfinite(size)) {
        emit(this->*changed[axis])();
        return;
    }
    const ExtIfBase<ExtPrCoefficient> scale(getExtObj(), SearchNormal);
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    if (!scale.isValid() || !object)
        return;
    const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    if (!geometries.isValid() || !transfer.isValid())
        return;
    const QVector3D box = geometries->cornerOnCube().size();
    // setScale needs all three axes, so the two not edited come from the shown fields; these must
    // belong to the current object.
    QVector3D wanted{float(m_actualSizeX), float(m_actualSizeY), float(m_actualSizeZ)};
    wanted[axis] = float(size);
    const float k = float(scale->coefficient());
    // Inverse of updateOtherSizes: a wanted size of 3 with box 1.5 and coefficient 0.5 gives the
    // scale 3 / 1.5 / 0.5 = 4.
    transfer->setScale(
        QVector3D(wanted.x() / box.x() / k, wanted.y() / box.y() / k, wanted.z() / box.z() / k));
}

// One path for the viewing angle, depression angle and rotation: refused is the signal that makes
// the input read its stored value, set the operator's method that receives the angle.
void LayoutedItemPropertyVM::setModel3dObjectCameraAngle(
    double angle,
    void (LayoutedItemPropertyVM::*refused)(),
    bool (ExtIfCameraInfoOperator3d::*set)(float &))
{
    // A value the field cannot hold shows the stored one again.
    if (!std::isfinite(angle)) {
        emit(this->*refused)();
        return;
    }
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    if (!object)
        return;
    ExtIfCameraInfoOperator3d op(object.data());
    // set takes a float reference, so it needs a variable. What it may leave in value, and its
    // result, are not used; the field is refreshed by the update methods when the model signals
    // the change.
    float value = float(angle);
    (op.*set)(value);
}

void LayoutedItemPropertyVM::setModel3dObjectViewingAngle(double viewingAngle)
{
    setModel3dObjectCameraAngle(viewingAngle,
                                &LayoutedItemPropertyVM::layoutItemPropertyViewingAngleChanged,
                                &ExtIfCameraInfoOperator3d::setHorizontalAngle);
}

void LayoutedItemPropertyVM::setModel3dObjectInsHeight(double insHeight)
{
    // A height that is not finite would end up in the object's position, so it is refused and the
    // stored height shown again.
    if (!std::isfinite(insHeight)) {
        emit layoutItemPropertyInsHeightChanged();
        return;
    }
    // The null pointers leave the other two coordinates at their present values.
    setModel3dObjectPosition(nullptr, nullptr, &insHeight);
}

void LayoutedItemPropertyVM::setModel3dObjectDepAngle(double depAngle)
{
    setModel3dObjectCameraAngle(depAngle,
                                &LayoutedItemPropertyVM::layoutItemPropertyDepAngleChanged,
                                &ExtIfCameraInfoOperator3d::setDepressionAngle);
}

void LayoutedItemPropertyVM::setModel3dObjectCurResolutionIndex(int curResolutionIndex)
{
    // The index goes to the model only; m_curResolutionIndex is not touched here, and
    // updateCameraView reads it back for the followed camera.
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    if (!object)
        return;
    ExtIfCameraInfoOperator3d op(object.data());
    op.setResolutionIndex(curResolutionIndex, nullptr);
}

void LayoutedItemPropertyVM::setModel3dObjectRotation(double rotation)
{
    setModel3dObjectCameraAngle(rotation,
                                &LayoutedItemPropertyVM::layoutItemPropertyRotationChanged,
                                &ExtIfCameraInfoOperator3d::setInstallationDirection);
}

void LayoutedItemPropertyVM::setModel3dObjectInsX(double insX)
{
    if (!std::isfinite(insX)) {
        emit layoutItemPropertyInsXChanged();
        return;
    }
    setModel3dObjectPosition(&insX, nullptr, nullptr);
}

void LayoutedItemPropertyVM::setModel3dObjectInsY(double insY)
{
    if (!std::isfinite(insY)) {
        emit layoutItemPropertyInsYChanged();
        return;
    }
    setModel3dObjectPosition(nullptr, &insY, nullptr);
}

void LayoutedItemPropertyVM::setCurrentResolutionSize()
{
    if (m_currentMiId <= 0)
        return;
    const QSharedPointer<BundleExtObject> camera = masterMember(m_currentMiId);
    const ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    if (!info.isValid())
        return;
    // The search for the catalogue starts at the camera here, not at the panel's own object.
    const QSharedPointer<BundleExtObject> item = catalogueItem(camera.data(), info->cameraId());
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    if (!spec.isValid())
        return;
    // Uses the model's resolution index, not m_curResolutionIndex, which may hold a choice not yet
    // written to the model.
    const CameraSpec::Resolution &resolution = spec->resolution(info->resolutionIndex());
    storeResolutionSize(QSize(resolution.width, resolution.height));
}

void LayoutedItemPropertyVM::setModel3dObjectColor(const QString &colorName)
{
    QColor color;
    color.setNamedColor(colorName);
    // Repeats the check of setColor for names that arrive here directly.
    if (!color.isValid()) {
        emit layoutItemPropertyColorChanged();
        return;
    }
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
    if (geometries.isValid())
        geometries->setColor(color);
}

// A null pointer means that this coordinate stays as it is; the position is read, changed in part
// and written as a whole.
void LayoutedItemPropertyVM::setModel3dObjectPosition(const double *x,
                                                      const double *y,
                                                      const double *z)
{
    const ExtIfBase<ExtPrCoefficient> scale(getExtObj(), SearchNormal);
    const ExtIfBase<ExtPrFloor> floor(getExtObj(), SearchNormal);
    const QSharedPointer<BundleExtObject> object = masterMember(m_currentMiId);
    if (!scale.isValid() || !floor.isValid() || !object)
        return;
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    if (!transfer.isValid())
        return;
    // Inverse of updatePlanePosition: x = 5 with coefficient 0.5 and the floor's origin at 2 gives
    // 5 × 2 + 2 = 12.
    const double k = 1.0 / scale->coefficient();
    const QVector3D origin = floor->originPosition();
    QVector3D position = transfer->worldCenter();
    if (x)
        position.setX(float(*x * k + double(origin.x())));
    if (y)
        position.setY(float(*y * k + double(origin.y())));
    if (z)
        position.setZ(float(*z * k + double(origin.z())));
    // The camera operator comes first; an object it does not fit gets its centre set directly in
    // the transfer part.
    ExtIfCameraInfoOperator3d op(object.data());
    if (op.isValid())
        op.setPosition(position);
    else
        transfer->setWorldCenter(position);
}
