#pragma once

#include "framework/SignalObserver.h"
#include "views/Object3dOpMarkOther.h"
#include "views/ViewModel.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QQmlListProperty>
#include <QRect>

class ExtObject;

// The handles of the current object that is not a camera, on the side of its box turned to
// the viewer: where they lie, which one is under the mouse, and what a drag of one means.
// Bound to a scene view trunk, it copies the view's viewport and matrices on every view
// change. 22 handles exist; the last marks the pivot and is never listed. GUI thread only.
class Object3dOpMarkOtherVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(QQmlListProperty<Object3dOpMarkOther> opMarkOtherList READ opMarkOtherList NOTIFY
                   opMarkOtherListChanged)
    Q_PROPERTY(int hitMarkId READ hitMarkId NOTIFY hitMarkIdChanged)

public:
    enum OpMarkId {
        OpMarkIdNoOperated = -2,
        OpMarkIdNoMark = -1,
        OpMarkIdTrans = 0,
        OpMarkIdCenterScl1 = 1,
        OpMarkIdCenterScl2 = 2,
        OpMarkIdCenterScl3 = 3,
        OpMarkIdCenterScl4 = 4,
        OpMarkIdCenterRot1 = 5,
        OpMarkIdCenterRot2 = 6,
        OpMarkIdCenterRot3 = 7,
        OpMarkIdCenterRot4 = 8,
        OpMarkIdCenterSR1 = 9,
        OpMarkIdCenterSR2 = 10,
        OpMarkIdCenterSR3 = 11,
        OpMarkIdCenterSR4 = 12,
        OpMarkIdCornerScl1 = 13,
        OpMarkIdCornerScl2 = 14,
        OpMarkIdCornerScl3 = 15,
        OpMarkIdCornerScl4 = 16,
        OpMarkIdCornerRot1 = 17,
        OpMarkIdCornerRot2 = 18,
        OpMarkIdCornerRot3 = 19,
        OpMarkIdCornerRot4 = 20,
        OpMarkIdCount = 21,
    };
    Q_ENUM(OpMarkId)

    explicit Object3dOpMarkOtherVM(QObject *parent = nullptr);
    ~Object3dOpMarkOtherVM() override;

    QQmlListProperty<Object3dOpMarkOther> opMarkOtherList();
    int hitMarkId() const { return m_hitMarkId; }

    int updateHitMark(const QPoint &point);
    void setMousePosition(const QPoint &point);
    // Bit 256 of the result: nothing to apply.
    int computeDragDeformation(int markId,
                               QVector3D **translation,
                               QVector3D **scale,
                               QQuaternion **rotation,
                               const QPoint &from,
                               const QPoint &to);
    void holdMarkLayout() { m_holdLayout = true; }
    void resetMarkLayout();
    int hitTestMark(const QPoint &point);

    // Index 0 to 21, the last being the pivot.
    Object3dOpMarkOther *mark(int index) const;
    int facingSide() const { return m_facingSide; }
    QPointF grabOffset() const { return m_grabOffset; }

    static int anchorFaceBits(int side, int index);

signals:
    void opMarkOtherListChanged();
    void hitMarkIdChanged();

protected:
    void onInitialized() override;

private:
    void updateMarks();
    void findFacingSide();
    void assignMarkOperations(int side);
    void placeMarks(int side);
    void dropCrowdedMarks();
    void updateMarkAngles();
    float rotationMarkOffset(const QVector3D &a, const QVector3D &b, const QVector3D &scale) const;
    void switchOff(int index);
    ExtObject *currentObject() const;
    void copyView();
    void setHitMarkId(int id);

    bool onViewChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onCurrentChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    bool onTransferChanged(ExtPrBaseObj *sender, const SignalDataShared &data);

    QRect m_viewport;
    QMatrix4x4 m_projectionView;
    QMatrix4x4 m_viewRotation;
    int m_facingSide = 0;
    QVector3D m_planeNormal = QVector3D(0, 0, 1);
    double m_planeDistance = 0;
    QList<Object3dOpMarkOther *> m_marks;
    int m_currentId = 0;
    bool m_holdLayout = false;
    int m_hitMarkId = OpMarkIdNoOperated;
    QPoint m_lastMousePoint;
    QPointF m_grabOffset;
};
