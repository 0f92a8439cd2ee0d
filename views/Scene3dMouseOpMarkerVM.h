#pragma once

#include "framework/ExtIfBase.h"
#include "model/ExtIfDetectObjBundle.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrState.h"
#include "views/Object3dOpMarkCameraVM.h"
#include "views/Object3dOpMarkOtherVM.h"
#include "views/Scene3dMouseBaseVM.h"

#include <QPointer>
#include <QRect>

// The mouse tool of operating items: a click selects the object under the pointer, a drag
// on empty floor draws a selection rectangle that chooses objects live, a drag on an active
// object moves the whole active set, and a drag on a handle of the current object or camera
// goes to the handle view models. Each drag is one undo step from its start to its drop; a
// drag that loses its tracer or its grab ends as a drop, and so does one whose tool goes.
// Modifier keys do not change what a click or a drag selects. GUI thread only.
class Scene3dMouseOpMarkerVM : public Scene3dMouseBaseVM
{
    Q_OBJECT
    Q_PROPERTY(Object3dOpMarkOtherVM *opMarkOther READ opMarkOther WRITE setOpMarkOther NOTIFY
                   opMarkOtherChanged)
    Q_PROPERTY(Object3dOpMarkCameraVM *opMarkCamera READ opMarkCamera WRITE setOpMarkCamera NOTIFY
                   opMarkCameraChanged)
    Q_PROPERTY(QRect selectArea READ selectArea WRITE setSelectArea NOTIFY selectAreaChanged)
    Q_PROPERTY(bool selectAreaVisible READ selectAreaVisible WRITE setSelectAreaVisible NOTIFY
                   selectAreaVisibleChanged)
    Q_PROPERTY(bool moveCursor READ moveCursor WRITE setMoveCursor NOTIFY moveCursorChanged)

public:
    enum DragMode { DragNone = 0, DragHandle = 1, DragMove = 2, DragSelectArea = 3 };

    explicit Scene3dMouseOpMarkerVM(QObject *parent = nullptr);
    ~Scene3dMouseOpMarkerVM() override;

    int handledMouseEvents() const override;

    Object3dOpMarkOtherVM *opMarkOther() const { return m_opMarkOther.data(); }
    void setOpMarkOther(Object3dOpMarkOtherVM *marks);
    Object3dOpMarkCameraVM *opMarkCamera() const { return m_opMarkCamera.data(); }
    void setOpMarkCamera(Object3dOpMarkCameraVM *marks);
    QRect selectArea() const { return m_selectArea; }
    void setSelectArea(const QRect &area);
    bool selectAreaVisible() const { return m_selectAreaVisible; }
    void setSelectAreaVisible(bool visible);
    bool moveCursor() const { return m_moveCursor; }
    void setMoveCursor(bool on);

    int dragMode() const { return m_dragMode; }

public slots:
    void mousePosChangedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonClickedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers) override;

signals:
    void opMarkOtherChanged();
    void opMarkCameraChanged();
    void selectAreaChanged();
    void selectAreaVisibleChanged();
    void moveCursorChanged();

protected:
    void onInitialized() override;

private:
    struct DragRecord
    {
        QPoint point;
        int objectId = 0;
        int handleId = -1;
    };

    bool isHandleHit(const QPoint &point);
    bool startHandleDrag(const QPoint &point);
    int currentObjectType() const;
    bool moveStep(const QPoint &from, const QPoint &to, int objectId);
    void handleStep(const QPoint &point);
    void selectAreaStep(const QPoint &point);
    bool hoverTest(const QPoint &point);
    void endDrag();

    QPointer<Object3dOpMarkOtherVM> m_opMarkOther;   // not owned
    QPointer<Object3dOpMarkCameraVM> m_opMarkCamera; // not owned
    DragRecord m_dragRecord;
    ExtIfBase<ExtPrState> m_state;
    ExtIfO3dMasterState m_masterState;
    ExtIfDetectObjBundle m_detector;
    QRect m_selectArea;
    bool m_selectAreaVisible = false;
    bool m_moveCursor = false;
    int m_dragMode = DragNone;
    // The drag's history record is open: it is closed exactly once.
    bool m_recordOpen = false;
};
