/*
 * Turns a left drag into a line between two floor points and rescales the document from the length
 * given for it. A drag start fixes the first end, moves and the drop set the second, and
 * updateWorldCoordinate then derives the new coefficient. Each end is kept twice, as a screen
 * pixel and as a world point, so that scaleSettingViewChanged can place the pixels again after the
 * view has changed. onInitialized has to run first, as it binds the view that both conversions
 * use.
 */
#include "views/Scene3dMouseScaleLineVM.h"

#include "views/ViewFloorPoints.h"

#include "framework/BundleExtObject.h"
#include "framework/Searcher.h"
#include "framework/SignalData.h"
#include "framework/SignalHandlerImpl.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"
#include "views/ScaleTracerMode.h"

#include <QtMath>

Scene3dMouseScaleLineVM::Scene3dMouseScaleLineVM(QObject *parent)
    : Scene3dMouseBaseVM(parent)
{}

Scene3dMouseScaleLineVM::~Scene3dMouseScaleLineVM() = default;

int Scene3dMouseScaleLineVM::handledMouseEvents() const
{
    return PosChanged | LeftDragged | LeftDropped;
}

// Moves the screen end alone; m_worldStart is left to the caller, because scaleSettingViewChanged
// must be able to shift the pixel without altering it.
void Scene3dMouseScaleLineVM::setStartPos(const QPoint &pos)
{
    if (m_startPos == pos)
        return;
    m_startPos = pos;
    emit startPosChanged();
}

void Scene3dMouseScaleLineVM::setEndPos(const QPoint &pos)
{
    if (m_endPos == pos)
        return;
    m_endPos = pos;
    emit endPosChanged();
}

void Scene3dMouseScaleLineVM::onInitialized()
{
    m_view.bind(getExtObj(), 0);
    addSignalHandler(this,
                     SignalMatchType | SignalMatchKind | SignalMatchBitsEqual,
                     ExtPrCoefficient::typeId(),
                     0,
                     ExtPrCoefficient::UnitChanged,
                     &Scene3dMouseScaleLineVM::onCoefficientChanged);
    subscribe(this);
    // The handler reports later changes only, so the first unit is fetched here.
    refreshUnit();
}

bool Scene3dMouseScaleLineVM::onCoefficientChanged(ExtPrBaseObj *, const SignalDataShared &)
{
    refreshUnit();
    return true;
}

void Scene3dMouseScaleLineVM::refreshUnit()
{
    const ExtIfBase<ExtPrCoefficient> coefficient(getExtObj(), 0);
    // Without a coefficient the last unit and factor stay in force and no signal goes out.
    if (!coefficient.isValid())
        return;
    m_unitSystem = coefficient->unitName();
    m_convertCoefficientPerMeter = coefficient->unitFactor();
    emit unitSystemChanged();
}

void Scene3dMouseScaleLineVM::initPos()
{
    m_worldStart = m_worldEnd = QVector3D();
    setStartPos(QPoint());
    setEndPos(QPoint());
    emit scaleLineChanged();
}

bool Scene3dMouseScaleLineVM::updateWorldCoordinate(double scale)
{
    ExtObject *object = getExtObj();
    const ExtIfBase<ExtPrCoefficient> coefficient(object, 0);
    const ExtIfBase<ExtPrBundle3d> bundle(object, 0);
    const ExtIfBase<ExtPrFloor> floor(object, 0);
    if (!coefficient.isValid() || !bundle.isValid() || !floor.isValid())
        return false;
    // Two screen points that differ can still meet on the floor (a view edge-on to it, or
    // points beyond its horizon): such a line measures nothing and gives no scale.
    const double length = double((floorPoint(m_endPos) - floorPoint(m_startPos)).length());
    if (!qIsFinite(length) || length <= kMinimumLength)
        return false;
    const double newCoefficient = scale / length;
    const double oldCoefficient = coefficient->coefficient();
    const double factor = oldCoefficient / newCoefficient;
    // Scales are kept in floats: the factor has to be one too.
    const float scaleFactor = float(factor);
    // These tests come before the first write, so a refusal leaves the document as it was. A zero
    // or negative scale fails on the coefficient; a factor such as 1e-50 becomes 0 as a float and
    // fails on the last test.
    if (!qIsFinite(newCoefficient) || newCoefficient <= 0.0 || !qIsFinite(scaleFactor)
        || scaleFactor <= 0.0f)
        return false;
    if (!coefficient->setCoefficient(newCoefficient))
        return false;

    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        const ExtIfBase<ExtPrCommon3d> common(member.data(), SearchOwnOnly);
        const ExtIfBase<ExtPrTransfer3d> transfer(member.data(), SearchOwnOnly);
        if (!common.isValid() || !transfer.isValid())
            continue;
        switch (common->objectType()) {
        case ExtPrCommon3d::TypeCamera: {
            // The camera keeps its height in display units; it stays where it is on the floor.
            QVector3D centre = transfer->worldCenter();
            centre.setZ(float(factor * centre.z()));
            transfer->setWorldCenter(centre);
            break;
        }
        case ExtPrCommon3d::TypePerson:
        case ExtPrCommon3d::TypeSolid:
            transfer->setScale(transfer->scale() * scaleFactor);
            break;
        default:
            // The floor plate defines the world.
            break;
        }
    }
    floor->setFloorState(2);
    return true;
}

// Pixels are whole numbers, so they are computed anew from the stored world points each time and
// rounding does not add up over many zooms.
void Scene3dMouseScaleLineVM::scaleSettingViewChanged()
{
    setStartPos(screenPoint(m_worldStart));
    setEndPos(screenPoint(m_worldEnd));
    emit scaleLineChanged();
}

void Scene3dMouseScaleLineVM::setScaleTracerMode(int scaleTracerMode)
{
    m_scaleTracerMode = scaleTracerMode;
}

void Scene3dMouseScaleLineVM::mouseLeftButtonDragStartAction(const QPoint &pos, int)
{
    // The mode is asked only here: changing it during a drag does not stop that drag.
    if (m_scaleTracerMode != ScaleTracerMode::ScaleMode)
        return;
    m_dragging = true;
    setStartPos(pos);
    m_worldStart = floorPoint(pos);
    setEndPos(pos);
}

void Scene3dMouseScaleLineVM::mousePosChangedAction(const QPoint &pos, int modifiers)
{
    if (m_dragging)
        moveEnd(pos, modifiers);
}

void Scene3dMouseScaleLineVM::mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers)
{
    if (!m_dragging)
        return;
    // Cleared before the final move, so listeners to endPosChanged already see isDragging as
    // false.
    m_dragging = false;
    moveEnd(pos, modifiers);
}

// The world end is taken from the snapped pixel, so the drawn line and the stored one agree while
// Shift is held.
void Scene3dMouseScaleLineVM::moveEnd(const QPoint &pos, int modifiers)
{
    const QPoint end = (modifiers & Qt::ShiftModifier)
                           ? GeometryMath::snapPointTo45Degrees(m_startPos, pos)
                           : pos;
    setEndPos(end);
    m_worldEnd = floorPoint(end);
}

QVector3D Scene3dMouseScaleLineVM::floorPoint(const QPoint &pos) const
{
    return floorPointUnder(m_view.isValid() ? m_view.component() : nullptr, pos);
}

QPoint Scene3dMouseScaleLineVM::screenPoint(const QVector3D &world) const
{
    return screenPointOf(m_view.isValid() ? m_view.component() : nullptr, world);
}
