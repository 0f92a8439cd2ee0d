/*
 * Renders a view tile by tile into framebuffers of a private context and draws each tile at its
 * place on a painter. render takes the full size from the view's viewport, so the painter's
 * coordinates have to be view pixels; drawCameraLabels relies on the same coordinates and is a
 * separate step for after the tiles. Both work on the view given to setView and do nothing without
 * one. The private context, the renderer and each framebuffer live only as long as one call of
 * render.
 */
#include "render/OffScreenTileRenderer.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrLayoutable.h"
#include "render/CollectionContainer.h"
#include "render/Progress.h"
#include "render/RenderingOn3dView.h"

#include <QFontMetrics>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QQuickWindow>

namespace {

constexpr int kSamples = 4;

// Holds the render resources and the off-screen context for one render; whatever it set up
// is undone on every path out.
class OffScreenContext
{
public:
    ~OffScreenContext()
    {
        // Releasing needs this context current, and m_acquired ensures that a failed create
        // releases nothing it did not acquire.
        if (m_acquired && makeCurrent()) {
            CollectionContainer::instance()->release();
        }
        if (m_context.isValid())
            m_context.doneCurrent();
    }

    bool create(QOpenGLContext *windowContext)
    {
        m_context.setFormat(windowContext->format());
        m_context.setShareContext(windowContext);
        // Sharing is checked explicitly, because a context can be created without the sharing that
        // was asked for, and the window's textures and programs would then be missing in it.
        if (!m_context.create() || m_context.shareContext() != windowContext
            || !QOpenGLContext::areSharing(&m_context, windowContext))
            return false;
        m_surface.setFormat(m_context.format());
        m_surface.create();
        if (!m_surface.isValid() || !makeCurrent())
            return false;
        // A window whose renderers let the resources go would leave no program to draw with.
        CollectionContainer::instance()->acquire();
        m_acquired = true;
        return true;
    }

    bool makeCurrent()
    {
        // Also called again between tiles, since other code may have made its own context current
        // in the meantime.
        return m_context.makeCurrent(&m_surface) && QOpenGLContext::currentContext() == &m_context;
    }

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    bool m_acquired = false;
};

// The tile's image with its alpha dropped, as a page or PNG shows it.
QImage opaqueTile(const QImage &framebufferImage, const QSize &size)
{
    QImage tile(size, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(0, 0, framebufferImage.convertToFormat(QImage::Format_ARGB32));
    painter.end();
    return tile.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool OffScreenTileRenderer::render(QQuickWindow *window,
                                   QPainter *target,
                                   bool flatViewFields,
                                   Progress *progress)
{
    if (!window || !target || !progress || !m_view)
        return false;
    const ExtIfBase<ExtPr3dView> view(m_view.data(), SearchOwnOnly);
    if (!view.isValid())
        return false;
    const int width = view->viewport().width();
    const int height = view->viewport().height();
    if (width <= 0 || height <= 0)
        return false;

    QOpenGLContext *windowContext = window->openglContext();
    if (!windowContext)
        return false;
    // The window's context may be current on its render thread; only ours can be released.
    if (QOpenGLContext::currentContext() == windowContext)
        windowContext->doneCurrent();

    // Declared before the renderer and the framebuffers, so that it is destroyed after them and
    // their GL resources still have a context.
    OffScreenContext context;
    if (!context.create(windowContext))
        return false;

    // The added 1 keeps a tile below the limit and the count above 0: a width of 999 gives 1
    // column, 1000 gives 2 of 500, and 2500 gives 3 of 833.
    const int columns = width / m_maxTileEdge + 1;
    const int rows = height / m_maxTileEdge + 1;
    const QSize tileSize(width / columns, height / rows);
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(kSamples);

    RenderingOn3dView renderer;
    renderer.setTileGrid(columns, rows);
    if (!renderer.setShaderProgramByName(QStringLiteral("Basic")))
        return false;
    progress->setRange(0, columns * rows);
    renderer.setNoFade(true);
    renderer.setFlatFieldOfView(flatViewFields);

    // A break leaves only the inner loop; this flag ends the outer one, and progress->finish() is
    // still reached after a failure or a cancel.
    bool ok = true;
    for (int row = 0; row < rows && ok; ++row) {
        // Each tile goes into its own share of the target, so that a size that is not a
        // multiple of the tile count leaves no strip at the right or the top.
        const int bottom = height - int(qint64(row) * height / rows);
        // Row 0 is the lowest one, while the painter's y grows downwards. With a height of 2500
        // and 3 rows, row 0 covers 1667 to 2500 and row 2 covers 0 to 834.
        const int top = height - int(qint64(row + 1) * height / rows);
        for (int column = 0; column < columns; ++column) {
            progress->step();
            // The progress dialog processes events: a frame of the window may have run.
            if (progress->wasCanceled() || !context.makeCurrent()) {
                ok = false;
                break;
            }
            // Made anew for each tile and destroyed at the end of the pass, while the context is
            // still current.
            QOpenGLFramebufferObject framebuffer(tileSize, format);
            if (!framebuffer.isValid() || !framebuffer.bind()) {
                ok = false;
                break;
            }
            // Tiles are numbered row by row from the bottom left: with 3 columns, row 1 and column
            // 2 give tile 5.
            const bool drawn = renderer.render(m_view.data(), row * columns + column);
            QOpenGLFramebufferObject::bindDefault();
            if (!drawn) {
                ok = false;
                break;
            }
            const int left = int(qint64(column) * width / columns);
            // The next tile's left edge is computed by the same formula, so neighbours meet
            // without a gap. At a width of 2500 the last of 3 columns runs from 1666 to 2500, and
            // its 833 pixel tile is stretched to 834.
            const int right = int(qint64(column + 1) * width / columns);
            const QImage tile = opaqueTile(framebuffer.toImage(), tileSize);
            target->drawImage(QRect(left, top, right - left, bottom - top), tile);
        }
    }
    progress->finish();
    return ok;
}

// Draws a framed label at the 2D position of each object of type 0 that lies within the painter's
// window. Positions come from the view's own 2D items, names and camera data from the 3D object
// with the same id. The floor settings choose name, model or both; scale is the number of painter
// units per inch.
void OffScreenTileRenderer::drawCameraLabels(QPainter *target,
                                             int scale,
                                             const QString &fontFamily,
                                             int pointSize)
{
    if (!target || !m_view)
        return;
    const ExtIfBase<ExtPrFloor> floor(m_view.data(), SearchNormal);
    if (!floor.isValid())
        return;
    const bool showName = floor->exportCameraName();
    const bool showModel = floor->exportModelName();
    if (!showName && !showModel)
        return;
    const ExtIfBase<ExtAPrBundle2d> items(m_view.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrBundle3d> bundle(m_view.data(), SearchNormal);
    const ExtIfBase<ExtPrBundleLayoutable> catalogue(m_view.data(), SearchNormal);
    if (!items.isValid() || !bundle.isValid())
        return;

    // A point is 1/72 inch, so 8 points at a scale of 300 give 33 units. The result is cut to a
    // whole number, and a size of 0 could not be set on the font.
    const int pixelSize = int(double(pointSize) / 72.0 * scale);
    if (pixelSize <= 0)
        return;
    QFont font(fontFamily);
    font.setPixelSize(pixelSize);
    // The early returns all lie above this line, so the save is matched by the restore at the end.
    target->save();
    target->setFont(font);
    target->setBrush(Qt::transparent);
    target->setPen(Qt::black);
    const QColor fill(255, 255, 255, qRound(0.7 * 255));
    const QFontMetrics metrics(font, target->device());
    const int width = target->window().width();
    const int height = target->window().height();

    for (const QSharedPointer<BundleExtObject> &item : items->members()) {
        const QSharedPointer<BundleExtObject> object = bundle->member(item->id());
        // A 2D item whose id has no 3D object gets no label.
        if (!object)
            continue;
        const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
        if (!common.isValid() || common->objectType() != 0)
            continue;
        const ExtIfBase<ExtPrCenter2d> center(item.data(), SearchOwnOnly);
        if (!center.isValid() || !center->hasPosition())
            continue;
        const QPoint position = center->point();
        if (position.x() < 0 || position.x() > width || position.y() < 0 || position.y() > height)
            continue;

        QString name = common->name();
        QString model;
        const ExtIfBase<ExtPrCameraInfo3d> info(object.data(), SearchOwnOnly);
        if (info.isValid() && catalogue.isValid()) {
            // The model name is found through the catalogue entry for the camera's id; without an
            // entry the model stays empty.
            const QSharedPointer<BundleExtObject> entry = catalogue->findByCameraId(
                info->cameraId());
            const ExtIfBase<ExtPrLayoutable> layoutable(entry.data(), SearchOwnOnly);
            if (layoutable.isValid())
                model = layoutable->modelName();
        }
        // A space stands in for an empty text, so that a two-line label keeps both of its lines.
        if (name.isEmpty())
            name = QStringLiteral(" ");
        if (model.isEmpty())
            model = QStringLiteral(" ");

        const QRect nameBox = metrics.boundingRect(name);
        const QRect modelBox = metrics.boundingRect(model);
        QString text;
        QRect box;
        if (showName && showModel) {
            text = name + QLatin1Char('\n') + model;
            // The name's box is raised by the height of the model's box. A name of 60 x 20 above a
            // model of 80 x 20, with equal left and top edges, gives 80 x 40.
            box = modelBox.united(nameBox.translated(0, -modelBox.height()));
        } else if (showName) {
            text = name;
            box = nameBox;
        } else {
            text = model;
            box = modelBox;
        }
        // Text boxes are relative to the baseline, so the box is first centred on the origin and
        // then moved to the object's position.
        box.translate(-box.left() - box.width() / 2, -box.top() - box.height() / 2);
        box.translate(position);
        QRect frame = box.adjusted(-pixelSize / 2, 0, pixelSize / 2, 0);
        // Pushes a label that crosses an edge back inside: a left edge at -12 shifts it by 12. A
        // frame wider than the window is aligned to the left, since that edge is tested first.
        // Frame and text box take the same shift to stay together.
        QPoint shift;
        if (frame.left() < 0)
            shift.rx() = -frame.left();
        else if (frame.right() > width)
            shift.rx() = width - frame.right();
        if (frame.top() < 0)
            shift.ry() = -frame.top();
        else if (frame.bottom() > height)
            shift.ry() = height - frame.bottom();
        frame.translate(shift);
        box.translate(shift);
        target->fillRect(frame, fill);
        target->drawRect(frame);
        target->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    target->restore();
}
