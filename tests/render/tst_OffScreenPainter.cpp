/*
 * Exports a small layout to images and to a PDF through off-screen tiles and checks the pixels
 * that come out. initTestCase() shows a window, whose OpenGL context the exports share, and builds
 * the layout once. viewOfSize() then gives each test its own copy of the scene view, which a
 * painter takes through begin(), paint() and end() while CountingProgress records the tiles. The
 * images are judged by colour: white is unpainted paper, magenta is what the buffer held before,
 * and red is the cube.
 */
#include "render/ImagePainter.h"
#include "render/NullProgressDialog.h"
#include "render/OffScreenPainter.h"
#include "render/PrinterPainter.h"
#include "render/RenderingOn3dView.h"

#include "../app/LayoutScene.h"
#include "KeepGlDriverLoaded.h"
#include "Screenshot.h"

#include "framework/MetaTypes.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"
#include "model/ModelComponents.h"
#include "render/CollectionContainer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Counts the steps and cancels once the given number is reached.
class CountingProgress : public Progress
{
public:
    // A negative number never cancels.
    explicit CountingProgress(int cancelAfter = -1)
        : m_cancelAfter(cancelAfter)
    {}
    void setRange(int minimum, int maximum) override
    {
        // The parameters hide the members of the same name, hence this->.
        this->minimum = minimum;
        this->maximum = maximum;
    }
    // Becomes true with the given step and stays true: with 2, it is false after one step and true
    // from the second on.
    bool wasCanceled() override { return m_cancelAfter >= 0 && steps >= m_cancelAfter; }
    void step() override { ++steps; }
    void finish() override { ++finishes; }

    // Stays at -1 until setRange() is called, which tells a range never set from one that starts
    // at 0.
    int minimum = -1;
    int maximum = -1;
    int steps = 0;
    int finishes = 0;

private:
    int m_cancelAfter;
};

// The share of pixels whose channels differ by more than the tolerance.
double differingShare(const QImage &a, const QImage &b, int tolerance)
{
    // In this format each pixel is one QRgb, so the lines can be read as arrays below. Both images
    // must have the same size, since the loops run over the size of the first for both.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        const QRgb *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const QRgb *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            // A pixel counts once, however many of its channels are off, and a difference equal to
            // the tolerance still passes.
            if (qAbs(qRed(l[x]) - qRed(r[x])) > tolerance
                || qAbs(qGreen(l[x]) - qGreen(r[x])) > tolerance
                || qAbs(qBlue(l[x]) - qBlue(r[x])) > tolerance)
                ++differing;
        }
    }
    // Converted to double before multiplying, so that the pixel count of a large image cannot
    // overflow an int.
    return double(differing) / (double(left.width()) * left.height());
}

// A little below full white still counts, so slight rounding does not turn paper into paint.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

// What the buffer held before the export.
bool isGarbage(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

} // namespace

class tst_OffScreenPainter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clampsSizes_data();
    void clampsSizes();
    void copyHasItsOwnViewport();
    void imageWithoutStripMatchesOneTile_data();
    void imageWithoutStripMatchesOneTile();
    void abortStopsCleanly();
    void failsWithoutContext();
    void refusesNullImage();
    void pdfPageOfLayout();

private:
    // A layout seen from above: a wide grey plate under the whole view, a red cube and a
    // named camera with its catalogue model.
    void buildLayout();
    // A copy of the scene view with the given viewport and a fixed projection, so that the views
    // of different tests differ only in size.
    QSharedPointer<TrunkExtObject> viewOfSize(const QSize &size) const;

    std::unique_ptr<LayoutScene> m_layout;
    QSharedPointer<TrunkExtObject> m_sceneView;
    std::unique_ptr<QQuickWindow> m_window;
};

void tst_OffScreenPainter::initTestCase()
{
    // Types and components are registered before the layout is built from them.
    registerFrameworkMetaTypes();
    registerModelComponents();
    CollectionContainer::instance();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(200, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The context can appear some time after the window is exposed, so this polls for it instead
    // of checking once.
    QTRY_VERIFY(m_window->openglContext());
    keepGlDriverLoaded();
    buildLayout();
}

void tst_OffScreenPainter::cleanupTestCase()
{
    // The view goes before the layout it was built from, and the window last, since the exports
    // shared its context.
    m_sceneView.reset();
    m_layout.reset();
    m_window.reset();
}

void tst_OffScreenPainter::buildLayout()
{
    m_layout = std::make_unique<LayoutScene>();
    // The catalogue entry with number 7 is added before the camera that is placed with that
    // number.
    m_layout->addCatalogueCamera(LayoutScene::spec(7, QStringLiteral("NX-200"), 1));
    const LayoutScene::Obj plate = m_layout->place(3,
                                                   QStringLiteral("Object::BasicPlate"),
                                                   QStringLiteral("Floor"),
                                                   {0, 0, 0});
    QVERIFY(plate);
    // Stretched to 40 x 40 so that the plate lies behind the whole picture; the image test relies
    // on this when it expects paint in the top row and the last columns.
    ExtIfBase<ExtPrTransfer3d>(plate.data(), SearchOwnOnly)->setScale({40, 40, 1});
    const LayoutScene::Obj cube
        = m_layout->place(3, QStringLiteral("Object::BasicCube"), QStringLiteral("Box"), {2, 1, 0});
    QVERIFY(cube);
    // The PDF test looks for this colour on the finished page.
    LayoutScene::own<ExtPrGeometries3d>(cube.data())->setColor(Qt::red);
    const LayoutScene::Obj camera
        = m_layout->placeCamera(QStringLiteral("Camera::Basic"), 7, 0, {-2, -1, 2}, 30, 20);
    QVERIFY(camera);
    LayoutScene::own<ExtPrCommon3d>(camera.data())->setName(QStringLiteral("Entrance"));
    m_sceneView = ExtObjectBuilder::createExtObjForScene3dView(m_layout->master);
}

QSharedPointer<TrunkExtObject> tst_OffScreenPainter::viewOfSize(const QSize &size) const
{
    // Cloned, so that setting the size below does not change the live view.
    const QSharedPointer<TrunkExtObject> view = cloneSceneViewForOffScreen(*m_sceneView);
    const ExtIfBase<ExtPr3dView> projection(view.data(), SearchOwnOnly);
    projection->setViewportSize(size);
    projection->setAll(45.0, {0, -6, 12}, {0, 0, 0}, {0, 1, 0}, 1.0, 0.1, 100.0);
    return view;
}

void tst_OffScreenPainter::clampsSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("small") << QSize(1280, 720) << QSize(1280, 720);
    QTest::newRow("at limit") << QSize(32768, 32768) << QSize(32768, 32768);
    // Both sides shrink by the same factor, which brings the longer one to 32768: 32768 / 40000 is
    // 0.8192, and 20000 x 0.8192 is 16384.
    QTest::newRow("wide") << QSize(40000, 20000) << QSize(32768, 16384);
    QTest::newRow("tall") << QSize(1000, 65536) << QSize(500, 32768);
}

void tst_OffScreenPainter::clampsSizes()
{
    QFETCH(QSize, size);
    QFETCH(QSize, expected);
    QCOMPARE(clampOffScreenSize(size), expected);
}

void tst_OffScreenPainter::copyHasItsOwnViewport()
{
    const ExtIfBase<ExtPr3dView> live(m_sceneView.data(), SearchOwnOnly);
    // A copy of the rectangle taken before the clone is resized, to compare with afterwards.
    const QRect before = live->viewport();
    const QSharedPointer<TrunkExtObject> copy = viewOfSize(QSize(640, 480));
    QCOMPARE(live->viewport(), before);
    QCOMPARE(ExtIfBase<ExtPr3dView>(copy.data(), SearchOwnOnly)->viewport().size(), QSize(640, 480));
    // The clone must carry its 2D bundle component too, not just the projection.
    QVERIFY(ExtIfBase<ExtAPrBundle2d>(copy.data(), SearchOwnOnly).isValid());
}

void tst_OffScreenPainter::imageWithoutStripMatchesOneTile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("steps");
    QTest::newRow("one tile") << QSize(999, 701) << 1;
    // Each side gives size / 1000 + 1 tiles in whole numbers: 999 gives 1, 1000 already gives 2,
    // and 2502 x 1201 gives 3 x 2.
    QTest::newRow("exact 1000 gives four") << QSize(1000, 1000) << 4;
    QTest::newRow("3 x 2 with remainders") << QSize(2502, 1201) << 6;
}

void tst_OffScreenPainter::imageWithoutStripMatchesOneTile()
{
    QFETCH(QSize, size);
    QFETCH(int, steps);
    const QSharedPointer<TrunkExtObject> view = viewOfSize(size);

    // Garbage in the buffer must not survive anywhere.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A colour found nowhere in the layout, so a spot that no tile and no clearing reached can be
    // recognised.
    image.fill(Qt::magenta);
    CountingProgress progress;
    {
        // The painter lives in its own block, so it is finished with the image before the pixels
        // are read.
        ImagePainter painter(&image, view);
        QVERIFY(painter.begin());
        QVERIFY(painter.paint(m_window.get(), &progress));
        QVERIFY(painter.end());
    }
    QCOMPARE(progress.maximum, steps);
    QCOMPARE(progress.steps, steps);
    QCOMPARE(progress.finishes, 1);
    // The export must not leave the context of the window current on this thread.
    QVERIFY(QOpenGLContext::currentContext() == nullptr
            || QOpenGLContext::currentContext() != m_window->openglContext());
    saveScreenshot(image, QStringLiteral("offscreen_%1x%2").arg(size.width()).arg(size.height()));

    // The plate fills the view: the last column and the top row are painted.
    for (int y = 0; y < size.height(); ++y) {
        // The last columns belong to the remainder tiles at the right edge, where a tile count or
        // width that is too small would leave a strip.
        for (int x : {size.width() - 2, size.width() - 1}) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(!isWhite(pixel) && !isGarbage(pixel), qPrintable(QString::number(y)));
        }
    }
    for (int x = 0; x < size.width(); ++x) {
        const QRgb pixel = image.pixel(x, 0);
        QVERIFY2(!isWhite(pixel) && !isGarbage(pixel), qPrintable(QString::number(x)));
    }

    // The same view drawn as one tile into one framebuffer.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    // Sharing has to be set before create() to take effect; it lets this context use the buffers
    // and textures of the window's group.
    context.setShareContext(m_window->openglContext());
    QVERIFY(context.create());
    QVERIFY(context.makeCurrent(&surface));
    // Taken while the new context is current and given back before doneCurrent(), so both calls
    // have a context to work in.
    CollectionContainer::instance()->acquire();
    QImage reference;
    {
        QOpenGLFramebufferObjectFormat format;
        // A framebuffer object has no depth buffer by default; without one, nearer objects would
        // not hide those behind them.
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setSamples(4);
        QOpenGLFramebufferObject framebuffer(size, format);
        QVERIFY(framebuffer.bind());
        RenderingOn3dView oneTile;
        QVERIFY(oneTile.setShaderProgramByName(QStringLiteral("Basic")));
        oneTile.setNoFade(true);
        QVERIFY(oneTile.render(view.data(), 0));
        // Resolves the samples and turns the picture the right way up. The image is a copy, so it
        // outlives the framebuffer, which is destroyed at the end of the block while its context
        // is still current.
        reference = framebuffer.toImage();
    }
    CollectionContainer::instance()->release();
    context.doneCurrent();
    saveScreenshot(reference, QStringLiteral("onetile_%1x%2").arg(size.width()).arg(size.height()));
    const double share = differingShare(image, reference, 48);
    // Tiles and single picture may differ slightly along smoothed edges. For 999 x 701, with
    // 700299 pixels, up to 7002 may be off by more than 48.
    QVERIFY2(share < 0.01, qPrintable(QString::number(share)));
}

void tst_OffScreenPainter::abortStopsCleanly()
{
    const QSharedPointer<TrunkExtObject> view = viewOfSize(QSize(2100, 2100));
    QImage image(view.isNull() ? QSize() : QSize(2100, 2100), QImage::Format_ARGB32_Premultiplied);
    // Cancels at the second of nine steps: 2100 / 1000 + 1 gives 3 tiles a side.
    CountingProgress progress(2);
    {
        ImagePainter painter(&image, view);
        QVERIFY(painter.begin());
        QVERIFY(!painter.paint(m_window.get(), &progress));
        // An aborted export is still ended properly, although paint() returned false.
        QVERIFY(painter.end());
    }
    QCOMPARE(progress.maximum, 9);
    QCOMPARE(progress.steps, 2);
    QCOMPARE(progress.finishes, 1);
    // One tile was drawn; the rest stays white, nothing uninitialised.
    QVERIFY(!isWhite(image.pixel(100, 2050)));
    // The upper right corner belongs to a tile that was not reached, while the lower left one
    // above was painted.
    QVERIFY(isWhite(image.pixel(2050, 100)));

    // The window still renders, and a new export works.
    QSignalSpy swapped(m_window.get(), &QQuickWindow::frameSwapped);
    m_window->update();
    QVERIFY(swapped.wait());
    NullProgressDialog none;
    ImagePainter again(&image, view);
    QVERIFY(again.begin());
    QVERIFY(again.paint(m_window.get(), &none));
    QVERIFY(again.end());
    // The corner that stayed white after the abort is painted now, so nothing of the abort carries
    // over.
    QVERIFY(!isWhite(image.pixel(2050, 100)));
}

void tst_OffScreenPainter::failsWithoutContext()
{
    const QSharedPointer<TrunkExtObject> view = viewOfSize(QSize(64, 64));
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    CountingProgress progress;
    ImagePainter painter(&image, view);
    QVERIFY(painter.begin());
    // Without a window there is no context to share: paint() fails before the first step, and
    // begin() and end() still succeed.
    QVERIFY(!painter.paint(nullptr, &progress));
    // A window that was never shown has no context to share.
    QQuickWindow hidden;
    QVERIFY(!hidden.openglContext());
    QVERIFY(!painter.paint(&hidden, &progress));
    QVERIFY(painter.end());
    QCOMPARE(progress.steps, 0);
    // The image was created without a fill, so the white comes from the painter even though no
    // tile was drawn.
    QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
}

void tst_OffScreenPainter::refusesNullImage()
{
    QImage none;
    ImagePainter painter(&none, viewOfSize(QSize(64, 64)));
    QVERIFY(!painter.begin());
    // With neither image nor view, begin() must return false too, without using the missing view.
    ImagePainter withoutView(&none, {});
    QVERIFY(!withoutView.begin());
}

void tst_OffScreenPainter::pdfPageOfLayout()
{
    // The page is checked with these two programs, so without them the test is skipped and does
    // not fail.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("layout.pdf"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setResolution(600);
    printer.setOutputFileName(path);
    // Read after page size and resolution are set, since it is the printable area of that paper in
    // dots at 600 per inch.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QSize pageSize(int(page.width()), int(page.height()));

    // A wide view on a portrait page turns the page.
    const QSharedPointer<TrunkExtObject> view = viewOfSize(QSize(1200, 800));
    CountingProgress progress;
    {
        PrinterPainter painter(&printer, view, true);
        // Called before begin(), so that the page is already turned when printing starts.
        painter.setupPage(pageSize);
        const QSize sized = ExtIfBase<ExtPr3dView>(view.data(), SearchOwnOnly)->viewport().size();
        QCOMPARE(sized.width(), pageSize.height());
        // The view is 3 to 2, so on the turned page its height is two thirds of its width: 9000
        // dots wide would give 6000 high. One dot is allowed for rounding.
        QVERIFY(qAbs(sized.height() - pageSize.height() * 2 / 3) <= 1);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(painter.begin());
        QVERIFY(painter.paint(m_window.get(), &progress));
        QVERIFY(painter.end());
    }
    // The page is far larger than one tile. The painter is gone by now, so the file is complete
    // before it is read below.
    QVERIFY(progress.steps > 1);

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // The line break after the 1 keeps 10 or more pages from matching.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))), qPrintable(text));
    // A3 is 420 x 297 mm, which at 72 points an inch is 1191 x 842; the longer side comes first
    // because the page is turned.
    QVERIFY2(text.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+1191 x 842 pts \\(A3\\)"))),
             qPrintable(text));

    QProcess render;
    // 40 dots an inch keep the picture small, about 660 x 470 pixels. With -singlefile no page
    // number is added to the name, so the result is page.png.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"),
                  QStringLiteral("40"),
                  QStringLiteral("-png"),
                  QStringLiteral("-singlefile"),
                  path,
                  folder.filePath(QStringLiteral("page"))});
    // A minute instead of the default 30 seconds, because the page holds large images.
    QVERIFY(render.waitForFinished(60000));
    QImage pageImage(folder.filePath(QStringLiteral("page.png")));
    QVERIFY(!pageImage.isNull());
    saveScreenshot(pageImage, QStringLiteral("pdf_page_a3"));
    QVERIFY(pageImage.width() > pageImage.height());

    // The red cube is on the page where the layout shows it.
    bool red = false;
    // Both loops stop at the first red pixel. The limits leave room for shading and for the
    // blending at low resolution.
    for (int y = 0; y < pageImage.height() && !red; ++y) {
        for (int x = 0; x < pageImage.width() && !red; ++x) {
            const QColor c = pageImage.pixelColor(x, y);
            red = c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    }
    QVERIFY(red);
}

QTEST_MAIN(tst_OffScreenPainter)
#include "tst_OffScreenPainter.moc"
