/*
 * Collects clicks into a chain of segments and turns the finished chain into cube objects. The
 * first click starts the candidate line; each later one appends a copy of it and restarts it at
 * the new corner. A double click, a click near the start, or commit() then runs buildWalls()
 * followed by resetWallLine(). That order matters, because building reads the segments that the
 * reset deletes. Mouse input is ignored while a right drag mode is set.
 */
#include "views/Scene3dMouseWallVM.h"

#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/GeometryMath.h"
#include "views/MembershipRecord.h"
#include "views/OperationModeController.h"

#include <QQuaternion>

#include <cmath>

Scene3dMouseWallVM::Scene3dMouseWallVM(QObject *parent)
    : Scene3dMouseBaseVM(parent)
{}

Scene3dMouseWallVM::~Scene3dMouseWallVM()
{
    qDeleteAll(m_wallLines);
}

int Scene3dMouseWallVM::handledMouseEvents() const
{
    return PosChanged | LeftClicked | LeftDoubleClicked | LeftDragged;
}

QQmlListProperty<WallLine> Scene3dMouseWallVM::wallLineList()
{
    // With just a count and an at function, QML can read the list but cannot append to it or clear
    // it.
    return QQmlListProperty<WallLine>(this, nullptr, &lineCount, &lineAt);
}

int Scene3dMouseWallVM::lineCount(QQmlListProperty<WallLine> *list)
{
    return static_cast<Scene3dMouseWallVM *>(list->object)->m_wallLines.size();
}

WallLine *Scene3dMouseWallVM::lineAt(QQmlListProperty<WallLine> *list, int index)
{
    const auto &lines = static_cast<Scene3dMouseWallVM *>(list->object)->m_wallLines;
    return index >= 0 && index < lines.size() ? lines.at(index) : nullptr;
}

QPoint Scene3dMouseWallVM::closeMarkCenterPoint() const
{
    // Closing needs two placed segments, so that the closing one makes at least a triangle. Before
    // that the result is the null point, which nearStart() never compares against.
    return m_wallLines.size() >= 2 ? m_wallLines.constFirst()->startPoint() : QPoint();
}

void Scene3dMouseWallVM::onInitialized()
{
    m_candidateLine.bindView(getExtObj());
}

bool Scene3dMouseWallVM::viewDragRunning() const
{
    return OperationModeController::instance()->rightDragMode() != 0;
}

bool Scene3dMouseWallVM::nearStart(const QPoint &pos) const
{
    // With the first corner at (100, 100), a click at (103, 104) is 5 pixels away and closes the
    // outline; one at (112, 100) is 12 away and does not.
    return m_wallLines.size() >= 2
           && GeometryMath::isPointInCircle(closeMarkCenterPoint(), kCloseMarkRadius, pos);
}

void Scene3dMouseWallVM::commit()
{
    buildWalls();
    resetWallLine();
}

void Scene3dMouseWallVM::notifyViewChanged()
{
    if (!m_isDrawing)
        return;
    for (WallLine *line : qAsConst(m_wallLines))
        line->updateScreenPoints();
    m_candidateLine.updateScreenPoints();
    emit wallLineListChanged();
}

void Scene3dMouseWallVM::resetWallLine()
{
    qDeleteAll(m_wallLines);
    // The list is emptied before any signal goes out, so a view that reads it again in response
    // cannot receive a deleted line.
    m_wallLines.clear();
    m_candidateLine.start(QPoint());
    m_isDrawing = false;
    emit wallLineListChanged();
    emit isDrawingChanged();
}

void Scene3dMouseWallVM::mousePosChangedAction(const QPoint &pos, int modifiers)
{
    if (viewDragRunning() || !m_isDrawing)
        return;
    m_visibleCloseMark = nearStart(pos);
    QPoint end = pos;
    // The click handler tests Shift before nearness, so a Shift click does not close the outline
    // and the close mark stays off here too.
    if (modifiers & Qt::ShiftModifier) {
        end = m_candidateLine.snapTo45Degrees(pos);
        m_visibleCloseMark = false;
    }
    // Several mouse positions can snap to the same end; those repeats emit nothing.
    if (end == m_candidateLine.endPoint())
        return;
    m_candidateLine.setEnd(end);
    emit candidateWallLineChanged();
}

void Scene3dMouseWallVM::mouseLeftButtonClickedAction(const QPoint &pos, int modifiers)
{
    if (viewDragRunning())
        return;
    if (!m_isDrawing) {
        m_isDrawing = true;
        m_candidateLine.start(pos);
        m_visibleCloseMark = false;
        emit candidateWallLineChanged();
        emit isDrawingChanged();
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        addSegment(m_candidateLine.snapTo45Degrees(pos));
    } else if (nearStart(pos)) {
        // The closing segment ends on the exact first corner, not on the clicked pixel, so the
        // outline has no gap. The chain is then finished through the double-click path.
        const QPoint start = closeMarkCenterPoint();
        addSegment(start);
        mouseLeftButtonDoubleClickedAction(start, modifiers);
    } else {
        addSegment(pos);
    }
}

void Scene3dMouseWallVM::mouseLeftButtonDoubleClickedAction(const QPoint &, int)
{
    // Just the appended segments are built. The candidate that still follows the mouse is
    // discarded by the reset.
    if (viewDragRunning() || !m_isDrawing)
        return;
    m_isDrawing = false;
    emit isDrawingChanged();
    buildWalls();
    resetWallLine();
}

void Scene3dMouseWallVM::mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers)
{
    // A press that turns into a drag still sets a corner, at the point where the drag started.
    mouseLeftButtonClickedAction(pos, modifiers);
}

void Scene3dMouseWallVM::addSegment(const QPoint &end)
{
    m_candidateLine.setEnd(end);
    // A click on the candidate's start would give a wall without length: an invisible box
    // that can still be picked and selected.
    if (m_candidateLine.worldEnd() == m_candidateLine.worldStart()) {
        emit candidateWallLineChanged();
        return;
    }
    auto *line = new WallLine;
    line->bindView(getExtObj());
    // The copy is taken before start() moves the candidate, so the new segment keeps both its ends
    // and the next one begins where it stopped.
    line->copyFrom(m_candidateLine);
    m_wallLines.append(line);
    m_candidateLine.start(end);
    emit wallLineListChanged();
}

void Scene3dMouseWallVM::buildWalls()
{
    if (m_wallLines.isEmpty())
        return;
    ExtObject *object = getExtObj();
    ExtIfO3dMasterCreator creator(object);
    const ExtIfBase<ExtPrFloor> floor(object, SearchNormal);
    const ExtIfBase<ExtPrCoefficient> coefficient(object, SearchNormal);
    if (!creator.isValid() || !floor.isValid())
        return;
    // The document's sizes are divided by the coefficient: a thickness of 200 with a coefficient
    // of 100 becomes 2. Without a coefficient they are used unchanged.
    const double k = coefficient.isValid() ? coefficient->coefficient() : 1.0;
    const float thickness = float(floor->wallThickness() / k);
    const float height = float(floor->wallHeight() / k);
    const QQuaternion identity;

    for (const WallLine *line : qAsConst(m_wallLines)) {
        const QVector3D start = line->worldStart();
        const QVector3D end = line->worldEnd();
        const float dx = end.x() - start.x();
        const float dy = end.y() - start.y();
        const float length = std::sqrt(dx * dx + dy * dy);
        // Without a length in the floor plane there is no direction to rotate the box to.
        if (length == 0.0f)
            continue;
        const QPoint middle(qRound((line->startPoint().x() + line->endPoint().x()) * 0.5),
                            qRound((line->startPoint().y() + line->endPoint().y()) * 0.5));
        const QVector3D position = line->floorPoint(middle);
        const QSharedPointer<BundleExtObject> box
            = creator.makeObject(objectTypeForLayoutableType(ExtPrLayoutable::TypeVehiclesAndSolids),
                                 QStringLiteral("Object::BasicCube"),
                                 QStringLiteral("Object"),
                                 &position,
                                 &identity);
        if (!box)
            return;
        applyCoefficientToScale(object, box);
        int id = 0;
        {
            // The inner block destroys the record right after the object is added, before the next
            // segment opens its own.
            const MembershipRecord record;
            if (!record.isOpen())
                return;
            id = creator.addObject(box);
        }
        // A failure ends the whole loop: boxes already added stay, and the remaining segments are
        // not built.
        if (id == 0)
            return;

        const ExtIfBase<ExtPrTransfer3d> transfer(box.data(), SearchOwnOnly);
        const ExtIfBase<ExtPrGeometries3d> geometries(box.data(), SearchOwnOnly);
        if (transfer.isValid()) {
            // With a thickness of 2, a segment of length 10 gives a box 11 long, while one of
            // length 1 stays 1 long.
            transfer->setScale(
                QVector3D(length > thickness ? length + thickness / 2 : length, thickness, height));
            float angle = GeometryMath::angleBetweenVectors3d(QVector3D(1, 0, 0),
                                                              QVector3D(dx, dy, 0.0f))
                          * 57.29578f;
            // Segments heading towards negative y turn the other way: dx = 1, dy = -1 lies 45
            // degrees off the x axis and is applied as -45.
            if (dx != 0.0f && dy < 0.0f)
                angle = -angle;
            transfer->setRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, angle));
        }
        if (geometries.isValid())
            geometries->setColor(floor->wallColor());
    }
}
