#pragma once

#include "views/Scene3dMouseBaseVM.h"
#include "views/WallLine.h"

#include <QList>
#include <QPoint>
#include <QQmlListProperty>

// The wall tool: clicks on the floor draw a polyline of segments with a candidate segment
// that follows the mouse; a double click, or a click on the starting point after two or more
// segments, builds one box per segment with the document's wall height, thickness and colour,
// each box one undo step. Shift keeps a segment on the nearest 45-degree direction. The scene
// view draws the segments and the close mark from the properties.
class Scene3dMouseWallVM : public Scene3dMouseBaseVM
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<WallLine> wallLineList READ wallLineList NOTIFY wallLineListChanged)
    Q_PROPERTY(WallLine *candidateWallLine READ candidateWallLine NOTIFY candidateWallLineChanged)
    Q_PROPERTY(bool isDrawing READ isDrawing NOTIFY isDrawingChanged)
    Q_PROPERTY(bool visibleCloseMark READ visibleCloseMark)
    Q_PROPERTY(QPoint closeMarkCenterPoint READ closeMarkCenterPoint)
    Q_PROPERTY(int closeMarkRADIUS READ closeMarkRadius CONSTANT)

public:
    static constexpr int kCloseMarkRadius = 10;

    explicit Scene3dMouseWallVM(QObject *parent = nullptr);
    ~Scene3dMouseWallVM() override;

    int handledMouseEvents() const override;

    QQmlListProperty<WallLine> wallLineList();
    WallLine *candidateWallLine() { return &m_candidateLine; }
    bool isDrawing() const { return m_isDrawing; }
    bool visibleCloseMark() const { return m_visibleCloseMark; }
    QPoint closeMarkCenterPoint() const;
    int closeMarkRadius() const { return kCloseMarkRadius; }
    const QList<WallLine *> &wallLines() const { return m_wallLines; }

    Q_INVOKABLE void commit();
    Q_INVOKABLE void notifyViewChanged();
    Q_INVOKABLE void resetWallLine();

public slots:
    void mousePosChangedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonClickedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDoubleClickedAction(const QPoint &pos, int modifiers) override;
    void mouseLeftButtonDragStartAction(const QPoint &pos, int modifiers) override;

signals:
    void wallLineListChanged();
    void candidateWallLineChanged();
    void isDrawingChanged();

protected:
    void onInitialized() override;

private:
    static int lineCount(QQmlListProperty<WallLine> *list);
    static WallLine *lineAt(QQmlListProperty<WallLine> *list, int index);

    bool viewDragRunning() const;
    bool nearStart(const QPoint &pos) const;
    void addSegment(const QPoint &end);
    void buildWalls();

    QList<WallLine *> m_wallLines; // owned
    WallLine m_candidateLine;
    bool m_isDrawing = false;
    bool m_visibleCloseMark = false;
};
