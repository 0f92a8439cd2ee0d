#pragma once

#include <QSharedPointer>
#include <QString>

class Progress;
class QPainter;
class QQuickWindow;
class TrunkExtObject;

// Renders a view off screen in tiles of at most 1000 pixels a side, through an OpenGL context
// of its own that shares the window's resources, and composes the tiles onto a painter; also
// writes the camera labels of printed pages. GUI thread, between the window's frames.
//
// Every step of the context set-up is checked: a failure ends the render with false before
// any GL call is made without a current context.
class OffScreenTileRenderer
{
public:
    static constexpr int kMaxTileEdge = 1000;

    void setView(const QSharedPointer<TrunkExtObject> &view) { m_view = view; }
    const QSharedPointer<TrunkExtObject> &view() const { return m_view; }

    // False when cancelled or when the context, surface or a framebuffer cannot be made.
    bool render(QQuickWindow *window, QPainter *target, bool flatViewFields, Progress *progress);
    void drawCameraLabels(QPainter *target, int scale, const QString &fontFamily, int pointSize);

private:
    QSharedPointer<TrunkExtObject> m_view;
    int m_maxTileEdge = kMaxTileEdge;
};
