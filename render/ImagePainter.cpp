/*
 * Fills the caller's image with white and paints the view's tiles onto it without scaling, one
 * view pixel to one image pixel, so the picture fills the image only when both have the same size.
 */
#include "render/ImagePainter.h"

#include "framework/TrunkExtObject.h"

#include <QImage>

ImagePainter::ImagePainter(QImage *target, const QSharedPointer<TrunkExtObject> &view)
    : m_target(target)
    , m_view(view)
{}

ImagePainter::~ImagePainter()
{
    m_tiles.setView({});
}

bool ImagePainter::begin()
{
    if (!m_target || m_target->isNull() || !m_view)
        return false;
    m_target->fill(Qt::white);
    return m_painter.begin(m_target);
}

bool ImagePainter::paint(QQuickWindow *window, Progress *progress)
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_tiles.setView(m_view);
    return m_tiles.render(window, &m_painter, false, progress);
}

bool ImagePainter::end()
{
    return m_painter.end();
}
