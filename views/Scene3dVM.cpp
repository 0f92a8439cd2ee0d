/*
 * Connects the scene's change signals to the repainting of a framebuffer item. Signal handlers and
 * two of the setting signals merely raise m_updateRequested; the timer tick in updateExecutor() is
 * what calls update(), so a burst of changes costs one repaint. redrawFilter() decides which
 * signals count, and it remembers between calls whether a selection was in progress.
 * renderSettings() packs the current state for the renderer.
 */
#include "views/Scene3dVM.h"

#include "framework/ExtIfBase.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalReceiver.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "render/Scene3dRenderer.h"

#include <QTimer>

namespace {

constexpr int kMatchTypeAndKind = 3;

} // namespace

Scene3dVM::Scene3dVM(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
    , m_updateTimer(new QTimer(this))
{
    // GL content is upside down in the item's texture; this must be set before the first frame.
    setMirrorVertically(true);
    // A coarse timer may fire a little early, which would let more than 30 repaints a second
    // through.
    m_updateTimer->setTimerType(Qt::PreciseTimer);
    connect(m_updateTimer, &QTimer::timeout, this, &Scene3dVM::updateExecutor);
    connect(this, &Scene3dVM::hiddenObjListChanged, this, &Scene3dVM::getUpdateRequest);
    connect(this, &Scene3dVM::isFlatFieldOfViewChanged, this, &Scene3dVM::getUpdateRequest);
    m_updateTimer->start(int(1000 / m_updateFps));
}

Scene3dVM::~Scene3dVM()
{
    // A renderer may still hold the relay for a moment; it must not call back into this item.
    if (const QSharedPointer<SignalReceiver> receiver = signalReceiver())
        receiver->removeHandler(this);
}

void Scene3dVM::initializeBy(Trunk *childTrunk)
{
    ViewModelBase::initializeBy(childTrunk);
}

void Scene3dVM::setHiddenObjList(const MiIdList &ids)
{
    // Assigning an equal list emits no signal and so causes no repaint.
    if (m_hiddenObjList == ids)
        return;
    m_hiddenObjList = ids;
    emit hiddenObjListChanged();
}

void Scene3dVM::setIs2dPlanView(bool planView)
{
    if (m_is2dPlanView == planView)
        return;
    m_is2dPlanView = planView;
    emit is2dPlanViewChanged();
}

void Scene3dVM::setIsFlatFieldOfView(bool flat)
{
    if (m_isFlatFieldOfView == flat)
        return;
    m_isFlatFieldOfView = flat;
    emit isFlatFieldOfViewChanged();
}

void Scene3dVM::setInsensitiveView(bool insensitive)
{
    if (m_insensitiveView == insensitive)
        return;
    m_insensitiveView = insensitive;
    emit insensitiveViewChanged();
}

QQuickFramebufferObject::Renderer *Scene3dVM::createRenderer() const
{
    // Qt takes ownership of the returned renderer, so the item keeps no pointer to it.
    return new Scene3dRenderer;
}

Scene3dRenderSource::Settings Scene3dVM::renderSettings() const
{
    Settings settings;
    settings.updateStarted = m_updateStarted;
    // The scene stays null when there is no receiver or when it is not an ExtObject.
    if (const QSharedPointer<SignalReceiver> receiver = signalReceiver())
        settings.scene = qSharedPointerDynamicCast<ExtObject>(receiver);
    settings.hiddenObjects = m_hiddenObjList;
    settings.flatFieldOfView = m_isFlatFieldOfView;
    settings.noFade = m_insensitiveView;
    return settings;
}

void Scene3dVM::updateStartNow()
{
    // Once this is set, the timer repaints even while the item is not visible.
    m_updateStarted = true;
}

void Scene3dVM::updateExecutor()
{
    // A request made while the item is hidden and not started is kept, and served on the first
    // tick after that changes. It is cleared before update(), so a later change raises a new one.
    if ((m_updateStarted || isVisible()) && m_updateRequested) {
        m_updateRequested = false;
        update();
    }
}

void Scene3dVM::getUpdateRequest()
{
    m_updateRequested = true;
}

void Scene3dVM::onInitialized()
{
    auto *repaint = new SignalHandlerImpl<Scene3dVM>(this);
    repaint->addDataFilter(&Scene3dVM::redrawFilter, true);
    repaint->setCallback(&Scene3dVM::requestRepaint);
    addHandler(repaint);

    addSignalHandler(this, kMatchTypeAndKind, ExtPr3dView::typeId(), 0, 0, &Scene3dVM::readPlanView);

    // Both handlers are registered before the subscription starts.
    subscribe(this);
    m_updateStarted = true;
}

bool Scene3dVM::redrawFilter(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    if (!data)
        return false;
    const int type = data->componentTypeId();
    if (type == ExtPr3dView::typeId())
        return data->kind() == 0 && data->bits() == ExtPr3dView::MatricesChanged;
    if (type == ExtPrState::typeId()) {
        const auto *state = dynamic_cast<const ExtPrState *>(sender);
        // A rubber band in progress changes nothing on screen; what it leaves active does.
        if (state && state->haveSelected()) {
            // While something is selected, state signals are swallowed and only remembered. The
            // first one after the selection ends repaints if it leaves an active object; a band
            // that caught nothing repaints nothing. With no selection before it, a state signal
            // always repaints.
            m_choicePending = true;
            return false;
        }
        if (m_choicePending) {
            m_choicePending = false;
            return state && state->haveActive();
        }
        return true;
    }
    // For these components any change repaints, whatever its kind or bits.
    return type == ExtPrTransfer3d::typeId() || type == ExtPrGeometries3d::typeId()
           || type == ExtPrBundle3d::typeId();
}

bool Scene3dVM::requestRepaint(ExtPrBaseObj *, const SignalDataShared &)
{
    m_updateRequested = true;
    return true;
}

bool Scene3dVM::readPlanView(ExtPrBaseObj *, const SignalDataShared &)
{
    const ExtIfBase<ExtPr3dView> view(getExtObj(), SearchNormal);
    // Without a view component the last known value stays. The setter emits only on a real change.
    if (view.isValid())
        setIs2dPlanView(view->is2dPlanView());
    return true;
}
