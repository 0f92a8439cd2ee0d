/*
 * Drives a placed camera's model from its settings. Binding locates the named nodes below the
 * camera object; each setter then stores a value in the camera component first, reads back what
 * was accepted, and writes it into the rotation or scale of the matching node, so the drawing
 * follows the stored value and not the request. Viewing angles have two levels: the apply methods
 * store one angle and resize the pyramids, while the set methods also fit the other angle to the
 * selected resolution's aspect. Choosing a resolution replaces the angle ranges, runs the same fit
 * and puts everything back if that fails.
 */
#include "model/ExtIfCameraInfoOperator3d.h"

#include "framework/BundleExtObject.h"
#include "framework/NullExtObject.h"
#include "model/CameraSpec.h"
#include "model/ComposeWorldTransfer.h"
#include "model/ExtIfCenterPos3d.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"

#include <QQuaternion>

#include <cmath>
#include <initializer_list>

namespace {

// In degrees, compared with the remainder left after a fit. Above 16 degrees neighbouring float
// values are about 1.9e-6 apart, so there only an exact match passes.
constexpr float kFitTolerance = 1e-6f;

// These six are compared with a node's objectType() as whole, case-sensitive strings; a model that
// spells a required one differently leaves the operator invalid.
const QString kBody = QStringLiteral("Body");
const QString kFisheye = QStringLiteral("Fisheye");
const QString kDepression = QStringLiteral("Depression");
const QString kHorizontalDirection = QStringLiteral("HorizontalDirection");
const QString kNormalFieldOfView = QStringLiteral("NormalFieldOfView");
const QString kFlatFieldOfView = QStringLiteral("FlatFieldOfView");

// 2·atan(tan(angle / 2) · factor): a viewing angle carried across an aspect ratio. The range
// ends and the fitted angles go through this one function, so that an angle fitted to a range
// end lands exactly on it.
double angleAcross(float angle, double factor)
{
    // A factor of 1 / aspect turns a horizontal angle into the vertical one, and the aspect itself
    // goes the other way. For 90 degrees at 16:9, tan(45) * 0.5625 = 0.5625, whose arc tangent is
    // about 29.36 degrees, giving about 58.7.
    const double half = double(angle) * 0.5 * double(GeometryMath::kDegreesToRadiansF);
    return 2.0 * std::atan(std::tan(half) * factor) * GeometryMath::kRadiansToDegrees;
}

bool isFinite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// The result is null when the object has no placement of its own; callers test for that and leave
// such a node alone.
QSharedPointer<ExtPrTransfer3d> transferOf(ExtObject *object)
{
    return ExtIfBase<ExtPrTransfer3d>(object, SearchOwnOnly).sharedComponent();
}

// The values index both the name table and the result array in findParts, so their order must
// match that table and kPartCount must match their number.
enum Part : int {
    Body,
    Fisheye,
    Depression,
    HorizontalDirection,
    NormalFieldOfView,
    FlatFieldOfView
};
constexpr int kPartCount = 6;

// The first part of each name in the order in which findPartByName looks, in one walk instead
// of one per name.
void findParts(ExtObject *object, BundleExtObject *(&found)[kPartCount], int &left)
{
    static const QString *const names[kPartCount] = {&kBody,
                                                     &kFisheye,
                                                     &kDepression,
                                                     &kHorizontalDirection,
                                                     &kNormalFieldOfView,
                                                     &kFlatFieldOfView};
    // Ends the recursion: an object without a bundle of its own has no members to visit. The
    // object passed in is not itself compared with the names, only what lies below it.
    const ExtIfBase<ExtPrBundle3d> bundle(object, SearchOwnOnly);
    if (!bundle.isValid())
        return;
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        const ExtIfBase<ExtPrGeometries3d> geometries(member.data(), SearchOwnOnly);
        if (!geometries.isValid())
            continue;
        const QString type = geometries->objectType();
        for (int i = 0; i < kPartCount; ++i) {
            // Only an empty slot is filled, so with duplicate names the first one met, parent
            // before children, wins. The slot test also keeps the countdown right, since a second
            // match must not lower it again.
            if (!found[i] && type == *names[i]) {
                found[i] = member.data();
                --left;
            }
        }
        // A matched node is still searched, because parts may be nested in one another. The
        // counter is shared by reference through the recursion, so once the last part is found at
        // any depth, each level above stops at the check below.
        if (left > 0)
            findParts(member.data(), found, left);
        if (left == 0)
            return;
    }
}

} // namespace

ExtIfCameraInfoOperator3d::ExtIfCameraInfoOperator3d(ExtObject *object)
{
    // A virtual call from a constructor runs this class's own bind, not an override in a derived
    // class.
    bind(object, SearchNormal);
}

ExtIfCameraInfoOperator3d::~ExtIfCameraInfoOperator3d() = default;

void ExtIfCameraInfoOperator3d::bind(ExtObject *object, int)
{
    // Cleared before anything else, so that each early return below leaves the operator invalid.
    // Such a return can leave some node pointers set, which is why methods test m_valid and not
    // just a pointer.
    m_valid = false;
    clearParts();
    ExtIfBase::bind(object, SearchNormal);
    if (!component())
        return;
    m_cameraObject = object;
    BundleExtObject *found[kPartCount] = {};
    int left = kPartCount;
    findParts(object, found, left);
    m_body = found[Body];
    if (!m_body)
        return;
    m_fisheye = found[Fisheye];
    // The null object marks a model that was searched and has no hemisphere, while a null pointer
    // means the search did not get this far or the operator is unbound. The other parts are
    // required, so a missing one ends the binding.
    if (!m_fisheye)
        m_fisheye = ExtObjectBuilder::getNullExtObj().data();
    m_depression = found[Depression];
    if (!m_depression)
        return;
    m_horizontalDirection = found[HorizontalDirection];
    if (!m_horizontalDirection)
        return;
    m_normalFieldOfView = found[NormalFieldOfView];
    if (!m_normalFieldOfView)
        return;
    m_flatFieldOfView = found[FlatFieldOfView];
    if (!m_flatFieldOfView)
        return;
    m_valid = true;
}

void ExtIfCameraInfoOperator3d::unbind()
{
    m_valid = false;
    ExtIfBase::unbind();
    clearParts();
}

// Leaves m_valid alone; both callers reset it themselves before coming here.
void ExtIfCameraInfoOperator3d::clearParts()
{
    m_cameraObject = nullptr;
    m_body = nullptr;
    // Dropped too, so that no pointer into an unbound camera is left behind.
    m_fisheye = nullptr;
    m_depression = nullptr;
    m_horizontalDirection = nullptr;
    m_normalFieldOfView = nullptr;
    m_flatFieldOfView = nullptr;
}

// Returns the first match with a parent tested before its children, or null. The pointer is
// borrowed from the bundle that holds the member. The object given as the starting point is never
// returned.
BundleExtObject *ExtIfCameraInfoOperator3d::findPartByName(const QString &name, ExtObject *object)
{
    const ExtIfBase<ExtPrBundle3d> bundle(object, SearchOwnOnly);
    if (!bundle.isValid())
        return nullptr;
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        const ExtIfBase<ExtPrGeometries3d> geometries(member.data(), SearchOwnOnly);
        if (!geometries.isValid())
            continue;
        if (geometries->objectType() == name)
            return member.data();
        if (BundleExtObject *found = findPartByName(name, member.data()))
            return found;
    }
    return nullptr;
}

bool ExtIfCameraInfoOperator3d::isFisheye() const
{
    // Looks at the pointer alone, not at m_valid, so it can be true on an operator whose binding
    // stopped at a later part. The comparison relies on getNullExtObj() giving the same object
    // here as it did in bind().
    return m_fisheye && m_fisheye != ExtObjectBuilder::getNullExtObj().data();
}

bool ExtIfCameraInfoOperator3d::ownsObjectId(int id) const
{
    if (!m_valid)
        return false;
    // The null object that stands in for a missing hemisphere has id 0 and is no part.
    ExtObject *fisheye = isFisheye() ? m_fisheye : nullptr;
    // Only the camera object and its named parts count; any other node inside the model gives
    // false.
    for (const ExtObject *object : {m_cameraObject,
                                    m_body,
                                    fisheye,
                                    m_depression,
                                    m_horizontalDirection,
                                    m_normalFieldOfView,
                                    m_flatFieldOfView}) {
        if (object && object->id() == id)
            return true;
    }
    return false;
}

QColor ExtIfCameraInfoOperator3d::fieldOfViewColor() const
{
    // Not tied to m_valid: the colour can still be read when only "FlatFieldOfView" was missing.
    // Without geometries the result is an invalid QColor, which callers can test for.
    const ExtIfBase<ExtPrGeometries3d> geometries(m_normalFieldOfView, SearchOwnOnly);
    return geometries.isValid() ? geometries->color() : QColor();
}

QMatrix4x4 ExtIfCameraInfoOperator3d::fieldOfViewMatrix() const
{
    if (!m_valid)
        return {};
    // Listed from the outermost node inwards: placement of the camera, then pan, then tilt, then
    // the pyramid's own scale. Another order would tilt about the wrong axis.
    return composedMatrix(
        {m_cameraObject, m_horizontalDirection, m_depression, m_normalFieldOfView});
}

QMatrix4x4 ExtIfCameraInfoOperator3d::fisheyeMatrix() const
{
    if (!m_valid)
        return {};
    // The hemisphere hangs below "Body", which neither pans nor tilts.
    return composedMatrix({m_cameraObject, m_horizontalDirection, m_fisheye});
}

// From the identity, through each node's own placement and relationship bits.
QMatrix4x4 ExtIfCameraInfoOperator3d::composedMatrix(std::initializer_list<ExtObject *> chain)
{
    // Each result becomes the parent frame of the next node, so the chain must start at the
    // outermost one. Starting from position 0, scale 1 and no rotation leaves the first node's
    // placement unaltered.
    Transfer3d world(QVector3D(0, 0, 0), QVector3D(1, 1, 1), QQuaternion());
    for (ExtObject *node : chain)
        world = composeWorldTransfer(dynamic_cast<BundleExtObject *>(node), world);
    return Transfer3d::modelMatrixOf(world);
}

int ExtIfCameraInfoOperator3d::facingFace(const QMatrix4x4 &viewMatrix,
                                          QVector3D &planeNormal,
                                          double &planeDistance) const
{
    if (!m_valid)
        return 8;
    return findFacingFacePlane(m_cameraObject, viewMatrix, planeNormal, planeDistance, true);
}

QVector3D ExtIfCameraInfoOperator3d::upAxis() const
{
    if (!m_valid)
        return QVector3D(0, 0, 0);
    const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(m_cameraObject);
    // Without a placement the rotation is the identity and the result (0, 0, 1). Turning the
    // camera by its installation direction does not change the axis either, as that rotation is
    // about z itself.
    const QQuaternion rotation = transfer ? transfer->rotation() : QQuaternion();
    return rotation.rotatedVector(QVector3D(0, 0, 1));
}

int ExtIfCameraInfoOperator3d::setPosition(const QVector3D &position)
{
    // Only the camera object is moved; the parts follow because their matrices are composed below
    // it. A result of 0 covers an invalid operator and a missing placement as well as no change.
    const QSharedPointer<ExtPrTransfer3d> transfer = m_valid ? transferOf(m_cameraObject)
                                                             : QSharedPointer<ExtPrTransfer3d>();
    return transfer ? transfer->setWorldCenter(position) : 0;
}

bool ExtIfCameraInfoOperator3d::setInstallationDirection(float &value)
{
    if (!m_valid)
        return false;
    // The component wraps the request into [-180, 180] before it gives back the remainder.
    const bool asAsked = component()->setInstallationDirection(value);
    // The rotation comes from the stored angle, not from the argument, which by now holds the
    // remainder. A request of 190 is stored as -170 and turns the node to -170. It replaces the
    // previous rotation and does not add to it.
    if (const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(m_cameraObject))
        transfer->setRotation(QQuaternion::fromAxisAndAngle(QVector3D(0, 0, 1),
                                                            component()->installationDirection()));
    return asAsked;
}

bool ExtIfCameraInfoOperator3d::setDepressionAngle(float &value)
{
    if (!m_valid)
        return false;
    const bool asAsked = component()->setDepressionAngle(value);
    // A positive turn about +y carries +x towards -z, so a positive depression dips the view: at
    // 30 degrees the axis (1, 0, 0) becomes about (0.87, 0, -0.5).
    if (const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(m_depression))
        transfer->setRotation(
            QQuaternion::fromAxisAndAngle(QVector3D(0, 1, 0), component()->depressionAngle()));
    return asAsked;
}

bool ExtIfCameraInfoOperator3d::applyHorizontalAngle(float &value)
{
    if (!m_valid)
        return false;
    // Stores this angle alone, without fitting the other one; the fit itself is built on this call
    // and its vertical twin. The pyramids are resized from the stored angle even if the request
    // was clamped.
    const bool asAsked = component()->setHorizontalAngle(value);
    rescaleFieldOfView();
    return asAsked;
}

bool ExtIfCameraInfoOperator3d::applyVerticalAngle(float &value)
{
    if (!m_valid)
        return false;
    const bool asAsked = component()->setVerticalAngle(value);
    rescaleFieldOfView();
    return asAsked;
}

bool ExtIfCameraInfoOperator3d::setCloseUpDistance(float &value)
{
    if (!m_valid)
        return false;
    const bool asAsked = component()->setCloseUpDistance(value);
    rescaleFieldOfView();
    scaleFisheye();
    return asAsked;
}

bool ExtIfCameraInfoOperator3d::setHorizontalAngle(float &value)
{
    if (!m_valid || !std::isfinite(value))
        return false;
    // An index of -1 means no resolution is selected, so there is no aspect to keep and the other
    // angle stays as it is.
    if (component()->resolutionIndex() == -1)
        return applyHorizontalAngle(value);
    float previous = component()->horizontalAngle();
    // A copy is passed because the call overwrites its argument with the remainder, while the full
    // request is still needed below.
    float request = value;
    applyHorizontalAngle(request);
    // A failed fit puts both angles back to what they were on its entry, which already includes
    // the new horizontal angle. Only that one therefore has to be undone here, and value still
    // holds the whole request.
    if (!fitAnglesToAspect(component()->resolutionAspect(), true)) {
        applyHorizontalAngle(previous);
        return false;
    }
    // Measured after the fit, which may have moved the angle further than its own range did. False
    // here can therefore come with both angles changed: a request of 120 that ends at 90 gives
    // back 30.
    value -= component()->horizontalAngle();
    return std::abs(value) < kFitTolerance;
}

bool ExtIfCameraInfoOperator3d::setVerticalAngle(float &value)
{
    if (!m_valid || !std::isfinite(value))
        return false;
    if (component()->resolutionIndex() == -1)
        return applyVerticalAngle(value);
    float previous = component()->verticalAngle();
    float request = value;
    applyVerticalAngle(request);
    // Mirrors setHorizontalAngle: the vertical angle leads and the horizontal one is derived from
    // it.
    if (!fitAnglesToAspect(component()->resolutionAspect(), false)) {
        applyVerticalAngle(previous);
        return false;
    }
    value -= component()->verticalAngle();
    return std::abs(value) < kFitTolerance;
}

bool ExtIfCameraInfoOperator3d::setHorizontalAngleRange(float min, float max)
{
    if (!m_valid)
        return false;
    // Read before the range changes, then applied again so that the new range acts on it: 90 under
    // a new maximum of 60 becomes 60. The result speaks of the range limits only, not of whether
    // the angle was kept, and the other angle is not fitted.
    float value = component()->horizontalAngle();
    const bool withinLimits = component()->setHorizontalAngleRange(min, max);
    applyHorizontalAngle(value);
    return withinLimits;
}

bool ExtIfCameraInfoOperator3d::setVerticalAngleRange(float min, float max)
{
    if (!m_valid)
        return false;
    float value = component()->verticalAngle();
    const bool withinLimits = component()->setVerticalAngleRange(min, max);
    applyVerticalAngle(value);
    return withinLimits;
}

bool ExtIfCameraInfoOperator3d::setDepressionAngleRange(float min, float max)
{
    if (!m_valid)
        return false;
    float value = component()->depressionAngle();
    const bool withinLimits = component()->setDepressionAngleRange(min, max);
    // Goes through the operator's setter and not the component's, so that the "Depression" node is
    // tilted to the clamped angle too.
    setDepressionAngle(value);
    return withinLimits;
}

// Two attempts: first the kept angle with the other derived from it; then, when one of them
// was clamped, the clamped one with the other derived from it. When neither works both angles
// go back to what they were.
bool ExtIfCameraInfoOperator3d::fitAnglesToAspect(float aspect, bool keepHorizontal)
{
    if (!std::isfinite(aspect) || !(aspect > 0.0f))
        return false;
    const float horizontalBefore = component()->horizontalAngle();
    const float verticalBefore = component()->verticalAngle();

    double horizontal = horizontalBefore;
    double vertical = verticalBefore;
    if (keepHorizontal)
        vertical = angleAcross(horizontalBefore, 1.0 / double(aspect));
    else
        horizontal = angleAcross(verticalBefore, double(aspect));
    // Nothing has been applied yet at this point, so there is nothing to undo.
    if (!isFinite(horizontal, vertical))
        return false;

    float verticalValue = float(vertical);
    float horizontalValue = float(horizontal);
    // The leading angle is applied again as well, since the caller may have replaced the ranges
    // without applying them. Both calls are made before either result is tested, so the second
    // attempt sees both clamped values.
    const bool verticalTaken = applyVerticalAngle(verticalValue);
    const bool horizontalTaken = applyHorizontalAngle(horizontalValue);
    if (verticalTaken && horizontalTaken)
        return true;

    // If both were clamped, the horizontal one leads. Example at 16:9: horizontal 120 asks for
    // vertical 88.5; if the vertical range ends at about 58.7, that is what gets stored, and the
    // horizontal angle derived from it is 90.
    if (!horizontalTaken) {
        horizontal = component()->horizontalAngle();
        vertical = angleAcross(component()->horizontalAngle(), 1.0 / double(aspect));
    } else {
        vertical = component()->verticalAngle();
        horizontal = angleAcross(component()->verticalAngle(), double(aspect));
    }
    if (isFinite(horizontal, vertical)) {
        horizontalValue = float(horizontal);
        verticalValue = float(vertical);
        const bool secondHorizontalTaken = applyHorizontalAngle(horizontalValue);
        const bool secondVerticalTaken = applyVerticalAngle(verticalValue);
        if (secondHorizontalTaken && secondVerticalTaken)
            return true;
    }

    // Copied because the apply calls write into their arguments. Ranges are not restored here; a
    // caller that changed them has to put them back and then apply the old angles again.
    horizontalValue = horizontalBefore;
    verticalValue = verticalBefore;
    applyHorizontalAngle(horizontalValue);
    applyVerticalAngle(verticalValue);
    return false;
}

bool ExtIfCameraInfoOperator3d::setResolutionIndex(int index, ExtObject *catalogueOwner)
{
    if (!m_valid)
        return false;
    // A given owner is searched from itself, while the camera, which is only a starting point, is
    // searched upwards.
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(catalogueOwner ? catalogueOwner
                                                                    : m_cameraObject,
                                                     catalogueOwner ? SearchNormal : SearchUpward);
    if (!catalogue.isValid())
        return false;
    const QSharedPointer<BundleExtObject> item = catalogue->findByCameraId(component()->cameraId());
    const ExtIfBase<ExtPrCameraSpec> spec(item.data(), SearchOwnOnly);
    if (!spec.isValid())
        return false;

    const CameraSpec::Resolution &record = spec->resolution(index);
    // Sizes below 1 are rejected before the division, which keeps the aspect positive and finite.
    if (record.description.isEmpty() || record.width < 1 || record.height < 1)
        return false;
    const float aspect = float(record.width) / float(record.height);
    // Exactly 4:1 and 1:4 still pass.
    if (aspect > 4.0f || aspect < 0.25f)
        return false;
    const float viewMin = float(record.viewAngleMin);
    const float viewMax = float(record.viewAngleMax);
    const float depressionMin = float(record.depressionAngleMin);
    const float depressionMax = float(record.depressionAngleMax);
    // A range end the component would refuse would leave the old range in place and still
    // report the choice as made.
    if (!isFinite(viewMin, viewMax) || !isFinite(depressionMin, depressionMax))
        return false;
    // The catalogue range is horizontal, so the vertical one is derived: 30 to 90 degrees at 16:9
    // becomes about 17.1 to 58.7.
    const double verticalMin = angleAcross(viewMin, 1.0 / double(aspect));
    const double verticalMax = angleAcross(viewMax, 1.0 / double(aspect));
    if (!isFinite(verticalMin, verticalMax))
        return false;

    // Everything above only reads; from here on the component changes, so the angles and both
    // ranges are saved first for the way back.
    float horizontal = component()->horizontalAngle();
    float vertical = component()->verticalAngle();
    const float horizontalRangeMin = component()->horizontalAngleMin();
    const float horizontalRangeMax = component()->horizontalAngleMax();
    const float verticalRangeMin = component()->verticalAngleMin();
    const float verticalRangeMax = component()->verticalAngleMax();

    // The fit applies both angles again, so the ranges are set without applying them here.
    component()->setHorizontalAngleRange(viewMin, viewMax);
    component()->setVerticalAngleRange(float(verticalMin), float(verticalMax));
    // The aspect is passed in because the component still holds the previous resolution at this
    // point.
    if (fitAnglesToAspect(aspect, m_fitKeepsHorizontal != 0)) {
        // Done only once the fit has succeeded, so the failure path has no depression range or
        // resolution to restore.
        setDepressionAngleRange(depressionMin, depressionMax);
        component()->setResolution(index, aspect);
        return true;
    }

    // The ranges must go back before the angles. With an old angle of 100 and a refused range
    // ending at 90, applying the angle first would clamp it to 90 and lose the original.
    component()->setHorizontalAngleRange(horizontalRangeMin, horizontalRangeMax);
    component()->setVerticalAngleRange(verticalRangeMin, verticalRangeMax);
    applyHorizontalAngle(horizontal);
    applyVerticalAngle(vertical);
    return false;
}

bool ExtIfCameraInfoOperator3d::setBodyScale(float factor)
{
    if (!m_valid || !std::isfinite(factor) || !(factor > 0.0f))
        return false;
    // Sets the scale outright, so repeated calls do not accumulate. The result is true even if
    // "Body" has no placement to scale.
    if (const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(m_body))
        transfer->setScale(QVector3D(factor, factor, factor));
    return true;
}

bool ExtIfCameraInfoOperator3d::updatePartScales(ExtObject *floorOwner)
{
    if (!m_valid)
        return false;
    const ExtIfBase<ExtPrFloor> floor(floorOwner ? floorOwner : m_cameraObject,
                                      floorOwner ? SearchNormal : SearchUpward);
    // The fisheye follows the close-up distance whatever the floor; without floor settings
    // the body keeps its size and the call reports that.
    scaleFisheye();
    if (!floor.isValid())
        return false;
    // 150 percent gives a factor of 1.5. A size that setBodyScale refuses leaves the body as it
    // was, and the call still returns true because floor settings were found.
    setBodyScale(floor->cameraSizePercent() / 100.0f);
    return true;
}

// The pyramids are unit pyramids with the far face at x = 1, so this puts the far face at
// the close-up distance with the full opening angles. The placement refuses a non-finite or
// zero scale, so a degenerate angle leaves the last good size.
void ExtIfCameraInfoOperator3d::rescaleFieldOfView()
{
    // Reads the component without a check, so callers must have tested m_valid. Distance 10 with
    // angles 90 and 58.7 gives a scale of about (10, 20, 11.25): the depth, then the full width
    // and height of the far face.
    const double distance = component()->closeUpDistance();
    const double halfHorizontal = double(component()->horizontalAngle() * 0.5f
                                         * GeometryMath::kDegreesToRadiansF);
    const double halfVertical = double(component()->verticalAngle() * 0.5f
                                       * GeometryMath::kDegreesToRadiansF);
    const QVector3D scale(float(distance),
                          float(distance * 2.0 * std::tan(halfHorizontal)),
                          float(distance * 2.0 * std::tan(halfVertical)));
    for (ExtObject *part : {m_normalFieldOfView, m_flatFieldOfView}) {
        if (const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(part))
            transfer->setScale(scale);
    }
}

void ExtIfCameraInfoOperator3d::scaleFisheye()
{
    // Keeps the shared null object from being scaled when the model has no hemisphere.
    if (!isFisheye())
        return;
    const float distance = component()->closeUpDistance();
    if (const QSharedPointer<ExtPrTransfer3d> transfer = transferOf(m_fisheye))
        transfer->setScale(QVector3D(distance, distance, distance));
}
