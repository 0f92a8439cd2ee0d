/*
 * Connects the signals of a mouse tracer to the virtual handler slots of a tool, driven by one
 * table of routes. Giving the tool another tracer first ends any drag still running on the old
 * one, then takes the old connections away, stores the new tracer and connects it. The mask from
 * handledMouseEvents picks the routes both when connecting and when disconnecting. The handlers
 * here are empty, so a derived tool overrides the ones it needs.
 */
#include "views/Scene3dMouseBaseVM.h"

#include "model/ExtPrCommon3d.h"
#include "model/ExtPrLayoutable.h"
#include "views/Scene3dMouseControl.h"
#include "views/Scene3dMouseTracer.h"

#include <iterator>

namespace {

using TracerSignal = void (Scene3dMouseTracer::*)(const QPoint &, int);
using ToolSlot = void (Scene3dMouseBaseVM::*)(const QPoint &, int);

// One row of the table walked by both connectTracer and disconnectTracer, so a row added here is
// also removed correctly. The slots are pointers to virtual methods, so a signal reaches the
// override of the derived tool.
struct Route
{
    int bit;
    TracerSignal signal;
    ToolSlot slot;
};

using B = Scene3dMouseBaseVM;
using T = Scene3dMouseTracer;

// In the order of connection.
const Route kRoutes[] = {
    {B::PosChanged, &T::mousePosChanged, &B::mousePosChangedAction},
    {B::LeftPressed, &T::mouseLeftButtonPressed, &B::mouseLeftButtonPressedAction},
    {B::LeftReleased, &T::mouseLeftButtonReleased, &B::mouseLeftButtonReleasedAction},
    {B::LeftClicked, &T::mouseLeftButtonClicked, &B::mouseLeftButtonClickedAction},
    {B::LeftDoubleClicked, &T::mouseLeftButtonDoubleClicked, &B::mouseLeftButtonDoubleClickedAction},
    {B::LeftDragged, &T::mouseLeftButtonDragged, &B::mouseLeftButtonDragStartAction},
    {B::LeftDropped, &T::mouseLeftButtonDropped, &B::mouseLeftButtonDroppedAction},
    {B::RightPressed, &T::mouseRightButtonPressed, &B::mouseRightButtonPressedAction},
    {B::RightReleased, &T::mouseRightButtonReleased, &B::mouseRightButtonReleasedAction},
    {B::RightClicked, &T::mouseRightButtonClicked, &B::mouseRightButtonClickedAction},
    {B::RightDoubleClicked,
     &T::mouseRightButtonDoubleClicked,
     &B::mouseRightButtonDoubleClickedAction},
    {B::RightDragged, &T::mouseRightButtonDragged, &B::mouseRightButtonDragStartAction},
    {B::RightDropped, &T::mouseRightButtonDropped, &B::mouseRightButtonDroppedAction},
};

} // namespace

Scene3dMouseBaseVM::Scene3dMouseBaseVM(QObject *parent)
    : ViewModel(parent)
{}

Scene3dMouseBaseVM::~Scene3dMouseBaseVM() = default;

int Scene3dMouseBaseVM::handledMouseEvents() const
{
    // A tool that does not override this is connected to every route; events it has no handler for
    // end in the empty slots below.
    return AllMouseEvents;
}

void Scene3dMouseBaseVM::setMouseTracer(Scene3dMouseTracer *mouseTracer)
{
    // Connecting the same tracer twice would run each handler twice per event.
    if (mouseTracer == m_mouseTracer)
        return;
    // The QPointer is null once the tracer has been destroyed; Qt has then removed the connections
    // itself.
    if (Scene3dMouseTracer *previous = m_mouseTracer.data()) {
        // Runs before m_mouseTracer changes, because a drop handler may still ask mouseTracer()
        // for the old tracer.
        dropRunningDrags(previous);
        disconnectTracer(previous);
    }
    m_mouseTracer = mouseTracer;
    if (mouseTracer)
        connectTracer(mouseTracer);
    emit mouseTracerChanged();
}

void Scene3dMouseBaseVM::connectTracer(Scene3dMouseTracer *tracer)
{
    const int mask = handledMouseEvents();
    for (const Route &route : kRoutes) {
        if (mask & route.bit)
            connect(tracer, route.signal, this, route.slot);
    }
    // A tracer destroyed during a drag has already sent the drop; the property only follows.
    connect(tracer, &QObject::destroyed, this, [this] { emit mouseTracerChanged(); });
}

void Scene3dMouseBaseVM::disconnectTracer(Scene3dMouseTracer *tracer)
{
    const int mask = handledMouseEvents();
    for (const Route &route : kRoutes) {
        if (mask & route.bit)
            disconnect(tracer, route.signal, this, route.slot);
    }
    // The lambda cannot be named for disconnecting, so the null slot removes every connection from
    // destroyed to this tool.
    disconnect(tracer, &QObject::destroyed, this, nullptr);
}

// Calls the drop handlers directly instead of emitting a tracer signal, so other receivers of the
// tracer see no drop. A tool whose mask lacks the drop bit is not told.
void Scene3dMouseBaseVM::dropRunningDrags(Scene3dMouseTracer *tracer)
{
    const int mask = handledMouseEvents();
    // The drag goes on for the tool that gets the tracer next; only this tool leaves it.
    if ((mask & LeftDropped) && tracer->leftControl()->isDragging())
        mouseLeftButtonDroppedAction(tracer->leftControl()->currentPos(), 0);
    if ((mask & RightDropped) && tracer->rightControl()->isDragging())
        mouseRightButtonDroppedAction(tracer->rightControl()->currentPos(), 0);
}

QRect Scene3dMouseBaseVM::pickRect(const QPoint &point) const
{
    // With the 21 x 21 size, point (100, 50) gives left 100 - 10 = 90 and top 50 - 10 = 40,
    // covering 90 to 110 and 40 to 60.
    return QRect(point.x() - (m_pickSize.width() - 1) / 2,
                 point.y() - (m_pickSize.height() - 1) / 2,
                 m_pickSize.width(),
                 m_pickSize.height());
}

void Scene3dMouseBaseVM::mousePosChangedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonPressedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonReleasedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonClickedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonDoubleClickedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonDragStartAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseLeftButtonDroppedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonPressedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonReleasedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonClickedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonDoubleClickedAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonDragStartAction(const QPoint &, int) {}
void Scene3dMouseBaseVM::mouseRightButtonDroppedAction(const QPoint &, int) {}

int objectTypeForLayoutableType(int itemKind)
{
    switch (itemKind) {
    case ExtPrLayoutable::TypeCamera:
        return ExtPrCommon3d::TypeCamera;
    case ExtPrLayoutable::TypePeople:
        return ExtPrCommon3d::TypePerson;
    case ExtPrLayoutable::TypeVehiclesAndSolids:
        return ExtPrCommon3d::TypeSolid;
    // Item kinds without a counterpart are not an error; they give the unspecified type.
    default:
        return ExtPrCommon3d::TypeUnspecified;
    }
}
