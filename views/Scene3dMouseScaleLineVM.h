#pragma once

#include "framework/ExtIfBase.h"
#include "framework/SignalObserver.h"
#include "model/ExtPr3dView.h"
#include "views/Scene3dMouseBaseVM.h"

#include <QPoint>
#include <QString>
#include <QVector3D>

// The tool of the scale screen: a left drag draws a line over a known distance of the floor
// plan, and updateWorldCoordinate sets the document's drawing scale so that the line measures
// the length the user typed, resizing the placed objects so that they keep their real sizes.
// The line is kept on the floor, so it follows slides and zooms of the view.
class Scene3dMouseScaleLineVM : public Scene3dMouseBaseVM, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)
    Q_PROPERTY(QPoint startPos READ startPos WRITE setStartPos NOTIFY startPosChanged)
    Q_PROPERTY(QPoint endPos READ endPos WRITE setEndPos NOTIFY endPosChanged)
    Q_PROPERTY(QString unitSystem READ unitSystem NOTIFY unitSystemChanged)
    Q_PROPERTY(
        double convertCoefficientPerMeter READ convertCoefficientPerMeter NOTIFY unitSystemChanged)

public:
    // Floor lengths below this, in scene units, are no line to measure.
    static constexpr double kMinimumLength = 1e-6;

    explicit Scene3dMouseScaleLineVM(QObject *parent = nullptr);
    ~Scene3dMouseScaleLineVM() override;

    int handledMouseEvents() const override;

    QPoint startPos() const { return m_startPos; }
    void setStartPos(const QPoint &pos);
    QPoint endPos() const { return m_endPos; }
    void setEndPos(const QPoint &pos);
    QString unitSystem() const { return m_unitSystem; }
    double convertCoefficientPerMeter() const { return m_convertCoefficientPerMeter; }
    bool isDragging() const { return m_dragging; }
    QVector3D worldStart() const { return m_worldStart; }
    QVector3D worldEnd() const { return m_worldEnd; }

    Q_INVOKABLE void initPos();
    // False, changing nothing, when the line has no length on the floor or the length gives
    // no usable scale.
    Q_INVOKABLE bool updateWorldCoordinate(double scale);
    Q_INVOKABLE void scaleSettingViewChanged();
    Q_INVOKABLE void setScaleTracerMode(int scaleTracerMode);

public slots:
    void mousePosChangedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDroppedAction(const QPoint &pos, int modifiers) override;

signals:
    void startPosChanged();
    void endPosChanged();
    void unitSystemChanged();
    void scaleLineChanged();

protected:
    void onInitialized() override;

private:
    bool onCoefficientChanged(ExtPrBaseObj *sender, const SignalDataShared &data);
    void refreshUnit();
    void moveEnd(const QPoint &pos, int modifiers);
    QVector3D floorPoint(const QPoint &pos) const;
    QPoint screenPoint(const QVector3D &world) const;

    int m_scaleTracerMode = 0;
    bool m_dragging = false;
    QPoint m_startPos;
    QPoint m_endPos;
    QVector3D m_worldStart;
    QVector3D m_worldEnd;
    ExtIfBase<ExtPr3dView> m_view;
    QString m_unitSystem;
    double m_convertCoefficientPerMeter = 1.0;
};
