/*
 * Checks the camera distances that the zoom calculator derives from the plan size, the view size,
 * an opening angle of 45 degrees and a zoom percentage. Rows of zoom_data name a plate, and
 * ZoomFixture builds a document around it before the calculator's two results are compared. The
 * expected values follow one rule: the plan is fitted to the view, the distance is rounded to one
 * decimal, divided by the percentage and kept between 1 and 150. Without a plan or a usable view
 * the reset distance is 0 and the percentage works from 66.6.
 */
#include "SceneViewChain.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "views/SceneViewZoomCalculatorVM.h"

#include <QtTest>

// A master with a camera first and then, when the size is not empty, a floor plate of that
// size in metres.
struct ZoomFixture
{
    explicit ZoomFixture(const QSizeF &plate)
    {
        // Binding comes first because the creator below works on the calculator's own object; the
        // camera and plate therefore arrive after binding.
        calculator.initializeBy(&chain.master);
        ExtIfO3dMasterCreator creator(calculator.getExtObj());
        creator.createObject(0, QStringLiteral("Camera::Dome"), QStringLiteral("Camera"));
        // A default QSizeF has sides of -1 and counts as empty, which leaves a master with a
        // camera but no plan.
        if (plate.isEmpty())
            return;
        const QSharedPointer<BundleExtObject> floor
            = creator.makeObject(1, QStringLiteral("Object::BasicPlate"), QStringLiteral("Floor"));
        // Scaled before it is added, so the plate enters the document at its final size.
        ExtIfBase<ExtPrTransfer3d>(floor.data(), SearchOwnOnly)
            ->setScale(QVector3D(float(plate.width()), float(plate.height()), 1.0f));
        creator.addObject(floor);
    }

    SceneViewChain chain;
    SceneViewZoomCalculatorVM calculator;
};

class tst_SceneViewZoomCalculatorVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void zoom_data()
    {
        QTest::addColumn<QSizeF>("plate");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("reset");
        QTest::addColumn<double>("distance");

        // 20 x 10 in a 4:3 view fits by its width: height 15, (15 / 2) / tan(22.5°) = 18.1.
        QTest::newRow("fit") << QSizeF(20, 10) << QSize(400, 300) << 100 << 18.1 << 18.1;
        // Half of the rounded 18.1, not of the exact 18.107, which would give 9.054.
        QTest::newRow("200 %") << QSizeF(20, 10) << QSize(400, 300) << 200 << 18.1 << 9.05;
        QTest::newRow("50 %") << QSizeF(20, 10) << QSize(400, 300) << 50 << 18.1 << 36.2;
        // Height 20 decides here: (20 / 2) / tan(22.5°) = 24.14, rounded to 24.1.
        QTest::newRow("fits by its height")
            << QSizeF(10, 20) << QSize(400, 300) << 100 << 24.1 << 24.1;
        QTest::newRow("no plan: 100 %") << QSizeF() << QSize(400, 300) << 100 << 0.0 << 66.6;
        QTest::newRow("no plan: 50 %") << QSizeF() << QSize(400, 300) << 50 << 0.0 << 133.2;
        // 500 / tan(22.5°) is about 1207, cut to the greatest distance.
        QTest::newRow("huge plan")
            << QSizeF(1000, 1000) << QSize(400, 400) << 100 << 150.0 << 150.0;
        // 0.25 / tan(22.5°) is about 0.6, raised to the least distance.
        QTest::newRow("tiny plan") << QSizeF(0.5, 0.5) << QSize(400, 400) << 100 << 1.0 << 1.0;
        QTest::newRow("200 % stays above the least distance")
            << QSizeF(0.5, 0.5) << QSize(400, 400) << 200 << 1.0 << 1.0;
        // Zero percent has no finite quotient, so the greatest distance is expected.
        QTest::newRow("0 %") << QSizeF(20, 10) << QSize(400, 300) << 0 << 18.1 << 150.0;
        QTest::newRow("view without width")
            << QSizeF(20, 10) << QSize(0, 300) << 100 << 0.0 << 66.6;
        QTest::newRow("view without height")
            << QSizeF(20, 10) << QSize(400, -1) << 100 << 0.0 << 66.6;
    }

    void zoom()
    {
        QFETCH(QSizeF, plate);
        QFETCH(QSize, view);
        QFETCH(int, percent);
        QFETCH(double, reset);
        QFETCH(double, distance);
        ZoomFixture f(plate);
        // QCOMPARE allows doubles only a tiny relative difference, so an unrounded 18.107 would
        // fail against 18.1.
        QCOMPARE(f.calculator.zoomReset(view.width(), view.height(), 45.0), reset);
        QCOMPARE(f.calculator.zoomPercent(view.width(), view.height(), 45.0, percent), distance);
    }

    void unboundCalculatorUsesTheDefaultDistance()
    {
        SceneViewZoomCalculatorVM calculator;
        QCOMPARE(calculator.zoomReset(400, 300, 45.0), 0.0);
        QCOMPARE(calculator.zoomPercent(400, 300, 45.0, 100), 66.6);
    }
};

QTEST_GUILESS_MAIN(tst_SceneViewZoomCalculatorVM)
#include "tst_SceneViewZoomCalculatorVM.moc"
