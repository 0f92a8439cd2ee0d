/*
 * Runs the edits of a 3D placement through one path: setters, text accessors and relative moves
 * hand an operation to change, which tries it on a copy, has isStorable judge the result, stores
 * it within recordChange and then sends the change bits. Given the two captures of a record,
 * differs works out the relative step between them in each direction. Undo and redo pass one of
 * these steps to applyRecorded, which returns through applyRelative to change. copyValues is the
 * exception and assigns past all of this.
 */
#include "model/ExtPrTransfer3d.h"

#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrValueUtils.h"
#include "render/mesh/GeometryMath.h"

#include <QtGlobal>

#include <iterator>

namespace {

using GeometryMath::hasZeroComponent;
using GeometryMath::isFinite;
using GeometryMath::isZeroLength;

// Scale and rotation must stay invertible: the history divides by the one and inverts the
// other to get the change between two states.
bool isStorable(const Transfer3dCenter &value)
{
    // The whole result is tested, not the argument, since finite inputs can still overflow: a
    // scale of 1e30 multiplied by 1e30 exceeds the float range and becomes infinite. One zero
    // component is enough to refuse a scale.
    return isFinite(value.translateRef()) && isFinite(value.scaleRef())
           && isFinite(value.rotationRef()) && isFinite(value.center())
           && isFinite(value.worldCenterRef()) && !hasZeroComponent(value.scaleRef())
           && !isZeroLength(value.rotationRef());
}

const ExtPrTransfer3d *asTransfer3d(const ExtPrBaseObj *component)
{
    return dynamic_cast<const ExtPrTransfer3d *>(component);
}

// The text is emptied first, so after a failure it holds no old value; the text pointer itself
// must not be null. The other getters work alike.
bool getCenter(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrTransfer3d *transfer = asTransfer3d(component);
    if (!transfer)
        return false;
    *text = ExtPrValueUtils::vector3dToText(transfer->center());
    return true;
}

bool getWorldCenter(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrTransfer3d *transfer = asTransfer3d(component);
    if (!transfer)
        return false;
    *text = ExtPrValueUtils::vector3dToText(transfer->worldCenter());
    return true;
}

bool getScale(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrTransfer3d *transfer = asTransfer3d(component);
    if (!transfer)
        return false;
    *text = ExtPrValueUtils::vector3dToText(transfer->scale());
    return true;
}

bool getRotation(const ExtPrBaseObj *component, QString *text)
{
    text->clear();
    const ExtPrTransfer3d *transfer = asTransfer3d(component);
    if (!transfer)
        return false;
    *text = ExtPrValueUtils::quaternionToText(transfer->rotation());
    return true;
}

// value is written only once the text has parsed and the result is finite, so a failure leaves the
// caller's vector alone.
bool parseVector(const QString &text, QVector3D &value)
{
    QVector3D parsed(0, 0, 0);
    if (!ExtPrValueUtils::textToVector3d(text, parsed) || !isFinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Success does not mean usable: a zero rotation passes unnormalised and is left for change to
// refuse, while (2, 0, 0, 0) comes out as (1, 0, 0, 0).
bool parseQuaternion(const QString &text, QQuaternion &value)
{
    QQuaternion parsed;
    if (!ExtPrValueUtils::textToQuaternion(text, parsed) || !isFinite(parsed))
        return false;
    // A document may hold a rotation that is not of unit length; the model matrix and the
    // cached pivot only agree for unit rotations. A near-unit rotation is kept as it is.
    value = isZeroLength(parsed) ? parsed : parsed.normalized();
    return true;
}

} // namespace

ExtPrTransfer3dHistory::ExtPrTransfer3dHistory()
    : absolute(nullptr, nullptr, nullptr, QVector3D(0, 0, 0))
    , relative(nullptr, nullptr, nullptr, QVector3D(0, 0, 0))
{}

ExtPrTransfer3dHistory::ExtPrTransfer3dHistory(const Transfer3dCenter &value)
    : absolute(value)
    , relative(nullptr, nullptr, nullptr, QVector3D(0, 0, 0))
{}

ExtPrTransfer3dHistory::~ExtPrTransfer3dHistory() = default;

ExtPrTransfer3d::ExtPrTransfer3d(ExtObject *owner)
    : ExtPrBase<ExtPrTransfer3d>(owner)
    , Transfer3dCenter(nullptr, nullptr, nullptr, QVector3D(0, 0, 0))
{}

ExtPrTransfer3d::~ExtPrTransfer3d() = default;

// accepted tells apart the two meanings of a returned 0: it is true when the value is already the
// one asked for and false when the result was refused. The operation must edit its argument and
// not this object, or a refused result would already be in place.
template<typename Operation>
int ExtPrTransfer3d::change(Operation operation, bool *accepted, bool send)
{
    Transfer3dCenter next(*this);
    const int bits = operation(next);
    const bool storable = isStorable(next);
    if (accepted)
        *accepted = storable;
    if (bits == 0 || !storable)
        return 0;

    recordChange([this] { return ExtPrTransfer3dHistory(*this); },
                 [&] { Transfer3dCenter::operator=(next); },
                 [](const ExtPrTransfer3dHistory &after, const ExtPrTransfer3dHistory &before) {
                     return !(after.absolute != before.absolute);
                 });
    // Sent after the store, so that receivers read the new value.
    if (send)
        sendChange(bits);
    return bits;
}

void ExtPrTransfer3d::sendChange(int bits) const
{
    if (bits != 0)
        signalSender().send(typeId(), 0, bits);
}

int ExtPrTransfer3d::setCenter(const QVector3D &center)
{
    return change([&](Transfer3dCenter &t) { return t.setCenter(center); });
}

int ExtPrTransfer3d::setWorldCenter(const QVector3D &position)
{
    return change([&](Transfer3dCenter &t) { return t.setWorldCenter(position); });
}

int ExtPrTransfer3d::setScale(const QVector3D &scale)
{
    return change([&](Transfer3dCenter &t) { return t.setScale(scale); });
}

int ExtPrTransfer3d::setRotation(const QQuaternion &rotation)
{
    return change([&](Transfer3dCenter &t) { return t.setRotation(rotation); });
}

// All parts go through one call of change, so they are accepted or refused together and give one
// signal instead of three.
int ExtPrTransfer3d::setWorldCenterScaleRotation(const QVector3D *position,
                                                 const QVector3D *scale,
                                                 const QQuaternion *rotation)
{
    return change([&](Transfer3dCenter &t) {
        return t.setWorldCenterScaleRotation(position, scale, rotation);
    });
}

int ExtPrTransfer3d::setTransform(const QVector3D *position,
                                  const QVector3D *scale,
                                  const QQuaternion *rotation,
                                  const QVector3D *pivotOffset)
{
    return change([&](Transfer3dCenter &t) {
        return t.setTransform(position, scale, rotation, pivotOffset);
    });
}

int ExtPrTransfer3d::applyRelative(const QVector3D *translationDelta,
                                   const QVector3D *scaleFactor,
                                   const QQuaternion *rotationDelta,
                                   const QVector3D *pivotOffset)
{
    return change([&](Transfer3dCenter &t) {
        return t.applyRelative(translationDelta, scaleFactor, rotationDelta, pivotOffset, false);
    });
}

int ExtPrTransfer3d::applyRelativeUnsent(const QVector3D *translationDelta,
                                         const QVector3D *scaleFactor,
                                         const QQuaternion *rotationDelta,
                                         const QVector3D *pivotOffset)
{
    return change(
        [&](Transfer3dCenter &t) {
            return t.applyRelative(translationDelta, scaleFactor, rotationDelta, pivotOffset, false);
        },
        nullptr,
        false);
}

// Assigns only the placement part, without a record or a signal; a null source changes nothing.
void ExtPrTransfer3d::copyValues(const QSharedPointer<ExtPrTransfer3d> &other)
{
    if (other)
        Transfer3dCenter::operator=(*other);
}

ExtPrAccessorTable ExtPrTransfer3d::accessorTable() const
{
    // The index in this table is the Accessor value. The assertion checks only the number of
    // entries, so the order has to be kept by hand; being static, the table stays valid after the
    // return.
    static const ExtPrAccessor kTable[] = {
        {ExtPrValueUtils::Vector3D, &getCenter, &ExtPrTransfer3d::setCenterText},
        {ExtPrValueUtils::Vector3D, &getWorldCenter, &ExtPrTransfer3d::setWorldCenterText},
        {ExtPrValueUtils::Vector3D, &getScale, &ExtPrTransfer3d::setScaleText},
        {ExtPrValueUtils::Quaternion, &getRotation, &ExtPrTransfer3d::setRotationText},
    };
    static_assert(std::size(kTable) == AccessorCount, "one entry per accessor");
    return {kTable, AccessorCount};
}

// True means the value was accepted, not that it changed: a text that gives the present centre
// returns true and sends nothing.
bool ExtPrTransfer3d::setCenterText(ExtPrBaseObj *component, const QString &text)
{
    auto *transfer = dynamic_cast<ExtPrTransfer3d *>(component);
    QVector3D value;
    if (!transfer || !parseVector(text, value))
        return false;
    bool accepted = false;
    transfer->change([&](Transfer3dCenter &t) { return t.setCenter(value); }, &accepted);
    return accepted;
}

bool ExtPrTransfer3d::setWorldCenterText(ExtPrBaseObj *component, const QString &text)
{
    auto *transfer = dynamic_cast<ExtPrTransfer3d *>(component);
    QVector3D value;
    if (!transfer || !parseVector(text, value))
        return false;
    bool accepted = false;
    transfer->change([&](Transfer3dCenter &t) { return t.setWorldCenter(value); }, &accepted);
    return accepted;
}

bool ExtPrTransfer3d::setScaleText(ExtPrBaseObj *component, const QString &text)
{
    auto *transfer = dynamic_cast<ExtPrTransfer3d *>(component);
    QVector3D value;
    if (!transfer || !parseVector(text, value))
        return false;
    bool accepted = false;
    transfer->change([&](Transfer3dCenter &t) { return t.setScale(value); }, &accepted);
    return accepted;
}

bool ExtPrTransfer3d::setRotationText(ExtPrBaseObj *component, const QString &text)
{
    auto *transfer = dynamic_cast<ExtPrTransfer3d *>(component);
    QQuaternion value;
    if (!transfer || !parseQuaternion(text, value))
        return false;
    bool accepted = false;
    transfer->change([&](Transfer3dCenter &t) { return t.setRotation(value); }, &accepted);
    return accepted;
}

// Fills in relative on both sides and returns whether both steps can be stored; it does not
// compare the states. With scale 2 before and 6 after, before gets the factor 2 / 6 = 1/3 and
// after gets 6 / 2 = 3.
bool ExtPrTransfer3d::differs(ExtPrTransfer3dHistory &before, ExtPrTransfer3dHistory &after)
{
    if (!isStorable(before.absolute) || !isStorable(after.absolute))
        return false;

    // The change from the other side's state, taken about this side's own centre, so that
    // undoing a change of the centre brings the pivot back to where it was.
    const QVector3D afterWorld = after.absolute.worldCenter();
    const QVector3D afterScale = after.absolute.scale();
    const QQuaternion afterRotation = after.absolute.rotation();
    before.relative = before.absolute;
    before.relative.applyRelativeInverse(&afterWorld, &afterScale, &afterRotation, nullptr);

    const QVector3D beforeWorld = before.absolute.worldCenter();
    const QVector3D beforeScale = before.absolute.scale();
    const QQuaternion beforeRotation = before.absolute.rotation();
    after.relative = after.absolute;
    after.relative.applyRelativeInverse(&beforeWorld, &beforeScale, &beforeRotation, nullptr);

    // The quotients can fail even when both states are storable: as floats, 1e30 / 1e-30 overflows
    // to infinity and 1e-30 / 1e30 underflows to zero.
    return isStorable(before.relative) && isStorable(after.relative);
}

// Passes through change like any edit, so a step whose result cannot be stored leaves the
// placement as it is. The null stands for the pivot offset, which is not taken from the record.
int ExtPrTransfer3d::applyRecorded(const Transfer3dCenter &relative)
{
    const QVector3D delta = relative.worldCenter();
    const QVector3D factor = relative.scale();
    const QQuaternion rotationDelta = relative.rotation();
    return applyRelative(&delta, &factor, &rotationDelta, nullptr);
}

// Works on the present value rather than setting the old one: with the factor 1/3, a present scale
// of 6 becomes 2, and one changed to 12 in the meantime becomes 4.
void ExtPrTransfer3d::restoreForUndo(const ExtPrTransfer3dHistory &before,
                                     const ExtPrTransfer3dHistory &)
{
    applyRecorded(before.relative);
}

// Uses the opposite step: the factor 3 takes a scale of 2 back to 6.
void ExtPrTransfer3d::restoreForRedo(const ExtPrTransfer3dHistory &,
                                     const ExtPrTransfer3dHistory &after)
{
    applyRecorded(after.relative);
}
