#pragma once

#include "framework/MiId.h"
#include "framework/SignalObserver.h"
#include "render/Scene3dRenderSource.h"
#include "views/ViewModelBase.h"

#include <QQuickFramebufferObject>

class QTimer;
class Trunk;

// The Qt Quick item that shows one 3D view (the floor view, the scale-setting view, the view of
// the selected camera) through its renderer, Scene3dRenderer. The item decides when a repaint
// is due: change signals of the scene and its own settings set a request, and a 33 ms timer
// turns at most one request per tick into update(), so the view repaints at most 30 times a
// second however many changes arrive. It also carries the per-view settings the renderer
// copies: hidden objects, flat fields of view, no fading.
//
// Lives on the GUI thread with its timer and handlers; the renderer reads it only in the
// synchronisation step, while the GUI thread is blocked.
class Scene3dVM : public QQuickFramebufferObject,
                  public ViewModelBase,
                  public SignalObserver,
                  public Scene3dRenderSource
{
    Q_OBJECT
    Q_INTERFACES(ViewModelBase SignalObserver)
    Q_PROPERTY(MiIdList hiddenObjList READ hiddenObjList WRITE setHiddenObjList NOTIFY
                   hiddenObjListChanged)
    Q_PROPERTY(bool is2dPlanView READ is2dPlanView WRITE setIs2dPlanView NOTIFY is2dPlanViewChanged)
    Q_PROPERTY(bool isFlatFieldOfView READ isFlatFieldOfView WRITE setIsFlatFieldOfView NOTIFY
                   isFlatFieldOfViewChanged)
    Q_PROPERTY(bool insensitiveView READ insensitiveView WRITE setInsensitiveView NOTIFY
                   insensitiveViewChanged)

public:
    explicit Scene3dVM(QQuickItem *parent = nullptr);
    ~Scene3dVM() override;

    Q_INVOKABLE void initializeBy(Trunk *childTrunk);

    MiIdList hiddenObjList() const { return m_hiddenObjList; }
    void setHiddenObjList(const MiIdList &ids);
    bool is2dPlanView() const { return m_is2dPlanView; }
    void setIs2dPlanView(bool planView);
    bool isFlatFieldOfView() const { return m_isFlatFieldOfView; }
    void setIsFlatFieldOfView(bool flat);
    bool insensitiveView() const { return m_insensitiveView; }
    void setInsensitiveView(bool insensitive);

    bool isUpdateStarted() const { return m_updateStarted; }
    bool isUpdateRequested() const { return m_updateRequested; }
    unsigned updateFps() const { return m_updateFps; }

    Renderer *createRenderer() const override;
    Settings renderSettings() const override;

public slots:
    void updateStartNow();
    void updateExecutor();
    void getUpdateRequest();

signals:
    void hiddenObjListChanged();
    void is2dPlanViewChanged();
    void isFlatFieldOfViewChanged();
    void insensitiveViewChanged();

protected:
    void onInitialized() override;

private:
    bool redrawFilter(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool requestRepaint(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool readPlanView(ExtPrBaseObj *sender, const SignalDataShared &data);

    bool m_updateStarted = false;
    MiIdList m_hiddenObjList;
    bool m_is2dPlanView = true;
    bool m_isFlatFieldOfView = false;
    bool m_insensitiveView = false;
    QTimer *m_updateTimer;
    unsigned m_updateFps = 30;
    bool m_updateRequested = true;
    bool m_choicePending = false;
};
