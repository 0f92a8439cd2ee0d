#pragma once

#include <QSharedPointer>
#include <QSize>

class Progress;
class QQuickWindow;
class TrunkExtObject;

// Draws a view without showing it, called in the order begin, paint, end. paint is called
// only when begin succeeded; it returns false when cancelled or when rendering failed.
class OffScreenPainter
{
public:
    virtual ~OffScreenPainter() = default;
    virtual bool begin() = 0;
    virtual bool paint(QQuickWindow *window, Progress *progress) = 0;
    virtual bool end() = 0;
};

// Output sizes are limited to 32768 pixels a side, keeping the aspect ratio.
constexpr int kMaxOffScreenEdge = 32768;
QSize clampOffScreenSize(const QSize &size);

// A private copy of a scene view, with its own viewport and its 2D positions rebuilt for it.
QSharedPointer<TrunkExtObject> cloneSceneViewForOffScreen(const TrunkExtObject &view);
