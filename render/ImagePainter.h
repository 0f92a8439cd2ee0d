#pragma once

#include "render/OffScreenPainter.h"
#include "render/OffScreenTileRenderer.h"

#include <QPainter>

class QImage;

// Renders a view into an image owned by the caller. The image is filled white first, so that
// nothing of its uninitialised memory can reach a file or the clipboard.
class ImagePainter : public OffScreenPainter
{
public:
    ImagePainter(QImage *target, const QSharedPointer<TrunkExtObject> &view);
    ~ImagePainter() override;

    bool begin() override;
    bool paint(QQuickWindow *window, Progress *progress) override;
    bool end() override;

private:
    QImage *m_target; // not owned
    QSharedPointer<TrunkExtObject> m_view;
    QPainter m_painter;
    OffScreenTileRenderer m_tiles;
};
