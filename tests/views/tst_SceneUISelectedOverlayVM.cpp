/*
 * Paints the selection overlay into an image in memory and looks at single pixels to tell which of
 * three cubes carry a mark. Each row of the table names a selection state and an item width; the
 * test brings the scene into that state, paints once and compares the three cubes with the
 * expected flags. The places to look at come from the view's own 2D objects, so the test needs no
 * fixed screen positions. The overlay must sit in a window and be bound to the view to draw marks,
 * and two rows leave out one of these each.
 */
#include "HandleScene.h"

#include "model/ExtAPrBundle2d.h"
#include "model/ExtPrCenter2d.h"
#include "views/SceneUISelectedOverlayVM.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Compared exactly, so a sampled pixel blended with its neighbours would not count as marked.
const QColor kPurple(180, 12, 192);

} // namespace

// The marks of the selection overlay, painted into an image: which objects get one and
// where it lies.
class tst_SceneUISelectedOverlayVM : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        Fixture()
        {
            scene.look(0, 20);
            // Three cubes in a row across the middle of the view.
            for (float x : {-5.0f, 0.0f, 5.0f})
                cubes.append(
                    scene.chain.place(scene.chain.entry("Object::BasicCube"), QVector3D(x, 0, 0)));
            // The same size as the image in paint, so a mark is cut off just where a row makes the
            // item narrower.
            overlay.setSize(QSizeF(800, 600));
        }
        QImage paint()
        {
            QImage image(800, 600, QImage::Format_ARGB32);
            // Black is neither of the mark's colours, so an untouched centre can be told from a
            // painted one.
            image.fill(Qt::black);
            QPainter painter(&image);
            overlay.paint(&painter);
            return image;
        }
        ExtPrState *state() const { return scene.chain.find<ExtPrState>(); }
        QPoint centreOf(int id) const
        {
            const ExtIfBase<ExtAPrBundle2d> items(scene.viewObject(), 0);
            return ExtIfBase<ExtPrCenter2d>(items->member(id).data(), SearchOwnOnly)->point();
        }
        // Declared before the overlay, so the overlay is destroyed first, while the view it is
        // bound to still exists.
        HandleScene scene;
        QList<int> cubes;
        SceneUISelectedOverlayVM overlay;
    };

    // The mark around a centre: white outside, purple inside, nothing at the centre.
    static bool marked(const QImage &image, const QPoint &c)
    {
        // The offsets differ by one because a pixel covers the span to its right: pixel -9 spans
        // -9 to -8 and pixel 8 spans 8 to 9, equally far from the centre.
        return image.pixelColor(c + QPoint(-9, 0)) == kPurple
               && image.pixelColor(c + QPoint(8, 0)) == kPurple
               && image.pixelColor(c + QPoint(0, -9)) == kPurple
               && image.pixelColor(c + QPoint(0, 8)) == kPurple
               && image.pixelColor(c + QPoint(-11, 0)) == Qt::white
               && image.pixelColor(c) == Qt::black;
    }

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void marks_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("itemWidth");
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("nothing") << "none" << 800 << QList<bool>{false, false, false};
        // The current object, the middle cube, gets no mark of this kind while the other two
        // active ones do.
        QTest::newRow("active set with a current object")
            << "active, current" << 800 << QList<bool>{true, false, true};
        QTest::newRow("active set without a current object")
            << "active" << 800 << QList<bool>{true, true, true};
        QTest::newRow("chosen, not active") << "chosen" << 800 << QList<bool>{true, true, false};
        QTest::newRow("chosen, one hidden") << "hidden" << 800 << QList<bool>{true, false, false};
        QTest::newRow("centre beyond the item")
            << "active" << 500 << QList<bool>{true, true, false};
        QTest::newRow("no window") << "no window" << 800 << QList<bool>{false, false, false};
        QTest::newRow("not bound") << "not bound" << 800 << QList<bool>{false, false, false};
    }

    void marks()
    {
        QFETCH(QString, selection);
        QFETCH(int, itemWidth);
        QFETCH(QList<bool>, expected);
        Fixture f;
        QQuickWindow window;
        // Gives the overlay a window without handing over ownership; the fixture still owns it.
        if (selection != "no window")
            f.overlay.setParentItem(window.contentItem());
        f.overlay.setWidth(itemWidth);
        if (selection != "not bound")
            f.overlay.initializeBy(&f.scene.view);
        ExtIfO3dMasterState state(f.scene.chain.object());
        // The rows without a window or binding select all three cubes too, so missing marks there
        // cannot come from an empty selection.
        if (selection.startsWith("active") || selection == "no window" || selection == "not bound") {
            f.scene.chain.choose(f.cubes);
            if (selection.contains("current"))
                QVERIFY(state.setCurrentObject(f.cubes.at(1)));
        } else if (selection != "none") {
            QVERIFY(state.selectObject(f.cubes.at(1)));
            if (selection == "hidden") {
                QVERIFY(f.state()->convertState(Object3dUtils::O3DStateChoice,
                                                Object3dUtils::O3DStateHidden));
                // Hidden objects cannot be chosen again.
                QVERIFY(state.selectObject(f.cubes.at(1)));
            }
            // Chosen last, after the middle cube may have been hidden, so that it stays chosen and
            // the hidden row has one mark left to show.
            QVERIFY(state.selectObject(f.cubes.at(0)));
        }
        const QImage image = f.paint();
        // Makes sure that the row with a width of 500 really has a centre beyond the item's edge.
        QVERIFY(f.centreOf(f.cubes.at(2)).x() > 500);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(marked(image, f.centreOf(f.cubes.at(i))) == expected.at(i),
                     qPrintable(QString::number(i)));
    }
};

QTEST_MAIN(tst_SceneUISelectedOverlayVM)
#include "tst_SceneUISelectedOverlayVM.moc"
