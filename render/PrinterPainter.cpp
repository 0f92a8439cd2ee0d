/*
 * Fits a view to a printed page and paints it there through the tile renderer. setupPage gives the
 * view the viewport size that paint later reads, so it has to come before paint to have an effect.
 * paint then maps view pixels onto a centred part of the page, and tiles and labels share that
 * mapping.
 */
#include "render/PrinterPainter.h"

#include "framework/ExtIfBase.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"

#include <QPageLayout>
#include <QPrinter>

PrinterPainter::PrinterPainter(QPrinter *target,
                               const QSharedPointer<TrunkExtObject> &view,
                               bool autoOrientation)
    : m_target(target)
    , m_view(view)
    , m_autoOrientation(autoOrientation)
{}

PrinterPainter::~PrinterPainter()
{
    m_tiles.setView({});
}

void PrinterPainter::setupPage(const QSize &pageSize)
{
    const ExtIfBase<ExtPr3dView> view(m_view.data(), SearchOwnOnly);
    if (!view.isValid() || pageSize.isEmpty())
        return;
    const QSize viewSize = view->viewport().size();
    if (viewSize.isEmpty())
        return;
    QSize target = pageSize;
    if (m_autoOrientation) {
        const bool pageWide = target.width() > target.height();
        const bool pageTall = target.width() < target.height();
        const bool viewWide = viewSize.width() > viewSize.height();
        const bool viewTall = viewSize.width() < viewSize.height();
        // Only a clear mismatch turns the page; a square page or view leaves it as it is. For a
        // view of 1600 x 900, a page of 2480 x 3508 becomes 3508 x 2480 and the fitted size 3508 x
        // 1973.
        if ((pageWide && viewTall) || (pageTall && viewWide))
            target.transpose();
    }
    const QSize fitted = clampOffScreenSize(viewSize.scaled(target, Qt::KeepAspectRatio));
    view->setViewportSize(fitted);
    if (m_autoOrientation && m_target && fitted.width() > fitted.height())
        m_target->setPageOrientation(QPageLayout::Landscape);
}

bool PrinterPainter::begin()
{
    if (!m_target || !m_view)
        return false;
    return m_painter.begin(m_target);
}

bool PrinterPainter::paint(QQuickWindow *window, Progress *progress)
{
    const ExtIfBase<ExtPr3dView> view(m_view.data(), SearchOwnOnly);
    if (!view.isValid())
        return false;
    const QSize viewSize = view->viewport().size();
    if (viewSize.isEmpty())
        return false;
    const int resolution = m_target->resolution();
    if (m_autoOrientation && viewSize.width() > viewSize.height())
        m_target->setPageOrientation(QPageLayout::Landscape);

    const QRect area = m_painter.viewport();
    const QSize fitted = viewSize.scaled(area.size(), Qt::KeepAspectRatio);
    if (fitted.isEmpty())
        return false;
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    // Centres the picture and keeps its proportions: a square view on an area of 3000 x 2000 takes
    // 2000 x 2000, with 500 free on either side.
    m_painter.setViewport(area.left() + (area.width() - fitted.width()) / 2,
                          area.top() + (area.height() - fitted.height()) / 2,
                          fitted.width(),
                          fitted.height());
    // From here on the painter works in view pixels, as the tiles and label positions require.
    m_painter.setWindow(0, 0, viewSize.width(), viewSize.height());

    m_tiles.setView(m_view);
    const bool result = m_tiles.render(window, &m_painter, view->is2dPlanView(), progress);
    if (result && ExtIfBase<ExtAPrBundle2d>(m_view.data(), SearchOwnOnly).isValid()) {
        // Converts the printer's resolution to view pixels per inch: 600 dpi with a view 2000 wide
        // on 4000 device pixels gives 300.
        const int scale = int(double(resolution) * viewSize.width() / fitted.width());
        m_tiles.drawCameraLabels(&m_painter, scale, tr("Segoe"), 8);
    }
    return result;
}

bool PrinterPainter::end()
{
    return m_painter.end();
}
