/*
 * Drives the wall tool with clicks, double clicks and moves in screen pixels and checks the walls
 * that end up in the floor's bundle. Clicks first gather wall lines inside the tool; a double
 * click, a click near the start or a commit turns them into objects, one per segment. Each test
 * builds its own WallFixture, which sets up a plan view and gives the floor the height, thickness
 * and colour that the walls take over. The undo history and the operation mode are reached through
 * static calls and outlive a fixture, so it clears the one at its start and resets the other at
 * its end.
 */
#include "SceneViewChain.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/MetaTypes.h"
#include "framework/Searcher.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/mesh/GeometryMath.h"
#include "views/OperationModeController.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dMouseWallVM.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// A plan view looking straight down, 400 by 300 pixels, close enough for centimetres, with the wall tool on it.
struct WallFixture
{
    WallFixture()
    {
        // Without this, undo steps of an earlier test would remain and the undo counts below would
        // not start from nothing.
        ExtPrHistoryRequest::clearAllRecord(true);
        slide.initializeBy(&chain.view);
        slide.setIs2dPlanView(true);
        slide.setViewDevicePixel(400, 300);
        slide.setDistanceEyeFromCenter(6.0);
        tool.initializeBy(&chain.view);
        floor()->setWallHeight(2.5f);
        floor()->setWallThickness(0.2f);
        floor()->setWallColor(QColor(10, 120, 200));
    }
    // Runs even when a failed check leaves a test early, so a drag mode set there cannot make the
    // tool ignore clicks in the next test.
    ~WallFixture() { OperationModeController::instance()->setRightDragMode(0); }

    ExtObject *object() const { return chain.view.getExtObj().data(); }
    ExtPrFloor *floor() const { return ExtIfBase<ExtPrFloor>(object(), SearchNormal).component(); }
    ExtPrBundle3d *bundle() const
    {
        return ExtIfBase<ExtPrBundle3d>(object(), SearchNormal).component();
    }
    QList<QSharedPointer<BundleExtObject>> walls() const { return bundle()->members(); }
    // Projects through the tool's candidate line, which is there even before the first click, so
    // tests can state wall ends in world units and click on the matching pixels.
    QPoint screenOf(const QVector3D &world) { return tool.candidateWallLine()->screenPoint(world); }

    // The chain is declared first and so destroyed last, after the two view models that are bound
    // to its view.
    SceneViewChain chain;
    Scene3dMouseSlideAndRotateVM slide;
    Scene3dMouseWallVM tool;
};

class tst_Scene3dMouseWallVM : public QObject
{
    Q_OBJECT

private:
    static ExtPrTransfer3d *transferOf(const QSharedPointer<BundleExtObject> &object)
    {
        return ExtIfBase<ExtPrTransfer3d>(object.data(), SearchOwnOnly).component();
    }

private slots:
    void initTestCase()
    {
        // Runs once before the tests, since the fixtures look up components and the tool builds
        // objects from the registered designs.
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void clicksAndDoubleClickBuildOneWallPerSegment()
    {
        WallFixture f;
        QSignalSpy drawing(&f.tool, &Scene3dMouseWallVM::isDrawingChanged);
        f.tool.mouseLeftButtonClickedAction(QPoint(100, 100), 0);
        QVERIFY(f.tool.isDrawing());
        f.tool.mouseLeftButtonClickedAction(QPoint(200, 100), 0);
        f.tool.mouseLeftButtonClickedAction(QPoint(200, 200), 0);
        // Four clicks make three segments, and nothing is built yet. This last point lies 100
        // pixels from the start, too far to close the outline.
        f.tool.mouseLeftButtonClickedAction(QPoint(100, 200), 0);
        QCOMPARE(f.tool.wallLines().size(), 3);
        QVERIFY(f.walls().isEmpty());
        // The double click lands on the last point, so it ends the drawing without adding a fourth
        // segment of no length.
        f.tool.mouseLeftButtonDoubleClickedAction(QPoint(100, 200), 0);
        QVERIFY(!f.tool.isDrawing());
        QVERIFY(f.tool.wallLines().isEmpty());
        QCOMPARE(f.walls().size(), 3);
        QVERIFY(drawing.count() >= 2);

        for (const auto &wall : f.walls()) {
            // A wall is a unit shape stretched by its scale: x is the length, y the thickness and
            // z the height, the last two as set on the floor by the fixture.
            const QVector3D scale = transferOf(wall)->scale();
            QVERIFY(scale.x() > 0.2f);
            QCOMPARE(scale.y(), 0.2f);
            QCOMPARE(scale.z(), 2.5f);
            QCOMPARE(ExtIfBase<ExtPrGeometries3d>(wall.data(), SearchOwnOnly)->color(),
                     QColor(10, 120, 200));
        }
        // Each wall is an undo step of its own.
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(f.walls().size(), 2);
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(f.walls().size(), 0);
        // Redo has to bring back the size of the wall as well as the object, hence the look at its
        // height.
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(f.walls().size(), 1);
        QCOMPARE(transferOf(f.walls().first())->scale().z(), 2.5f);
    }

    void clickNearStartClosesAfterTwoSegments()
    {
        WallFixture f;
        f.tool.mouseLeftButtonClickedAction(QPoint(100, 100), 0);
        // This point is 8 and 6 pixels off, 10 in a straight line. It would count as near the
        // start, but closing needs two segments, so it becomes an ordinary corner.
        f.tool.mouseLeftButtonClickedAction(QPoint(108, 106), 0); // near, but one segment only
        QVERIFY(f.tool.isDrawing());
        QCOMPARE(f.tool.wallLines().size(), 1);
        f.tool.mouseLeftButtonClickedAction(QPoint(200, 200), 0);
        f.tool.mousePosChangedAction(QPoint(105, 105), 0);
        QVERIFY(f.tool.visibleCloseMark());
        QCOMPARE(f.tool.closeMarkCenterPoint(), QPoint(100, 100));
        // The closing click adds the segment back to the start and builds at once: two drawn
        // segments and the closing one give three walls.
        f.tool.mouseLeftButtonClickedAction(QPoint(105, 105), 0);
        QVERIFY(!f.tool.isDrawing());
        QCOMPARE(f.walls().size(), 3);
    }

    void shiftSnapsTo45Degrees()
    {
        WallFixture f;
        f.tool.mouseLeftButtonClickedAction(QPoint(100, 150), 0);
        // 40 degrees on the screen (y down): ends on the 45-degree ray.
        const QPoint target(100 + 100, 150 - qRound(100 * std::tan(40 * M_PI / 180)));
        f.tool.mousePosChangedAction(target, Qt::ShiftModifier);
        const WallLine *candidate = f.tool.candidateWallLine();
        const QVector3D d = candidate->worldEnd() - candidate->worldStart();
        QVERIFY(std::abs(std::abs(d.x()) - std::abs(d.y())) < 0.02f * d.length());
        QVERIFY(!f.tool.visibleCloseMark());
        // The click must snap in the same way as the preview did, or the wall would not lie where
        // the candidate line showed it.
        f.tool.mouseLeftButtonClickedAction(target, Qt::ShiftModifier);
        const QVector3D s = f.tool.wallLines().first()->worldEnd()
                            - f.tool.wallLines().first()->worldStart();
        QVERIFY(std::abs(std::abs(s.x()) - std::abs(s.y())) < 0.02f * s.length());
    }

    void zeroLengthSegmentIsNotBuilt()
    {
        WallFixture f;
        f.tool.mouseLeftButtonClickedAction(QPoint(120, 120), 0);
        // A second click on the same pixel adds no line but leaves the start in place, so the next
        // click at 220,120 draws from 120,120.
        f.tool.mouseLeftButtonClickedAction(QPoint(120, 120), 0);
        QCOMPARE(f.tool.wallLines().size(), 0);
        f.tool.mouseLeftButtonClickedAction(QPoint(220, 120), 0);
        f.tool.mouseLeftButtonClickedAction(QPoint(220, 120), 0);
        f.tool.mouseLeftButtonDoubleClickedAction(QPoint(220, 120), 0);
        QCOMPARE(f.walls().size(), 1);
        QVERIFY(transferOf(f.walls().first())->scale().x() > 0.0f);
    }

    void scaleAndRotationFollowTheSegment_data()
    {
        QTest::addColumn<QVector3D>("from");
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<float>("length");
        QTest::addColumn<float>("angle");
        // With a thickness of 0.2 the expected length is the distance plus half a thickness: 2
        // becomes 2.1.
        QTest::newRow("along x") << QVector3D(-1, 0, 0) << QVector3D(1, 0, 0) << 2.1f << 0.0f;
        // A segment shorter than the thickness gets no such addition and keeps its 0.15.
        QTest::newRow("shorter than thick")
            << QVector3D(0, 0, 0) << QVector3D(0.15f, 0, 0) << 0.15f << 0.0f;
        QTest::newRow("down and right")
            << QVector3D(0, 0, 0) << QVector3D(1, -1, 0) << float(std::sqrt(2.0) + 0.1) << -45.0f;
        // The expected angle is 90 rather than -90 degrees; a wall turned by half a turn covers
        // the same ground.
        QTest::newRow("straight down")
            << QVector3D(0, 1, 0) << QVector3D(0, -1, 0) << 2.1f << 90.0f;
    }

    void scaleAndRotationFollowTheSegment()
    {
        QFETCH(QVector3D, from);
        QFETCH(QVector3D, to);
        QFETCH(float, length);
        QFETCH(float, angle);
        WallFixture f;
        f.tool.mouseLeftButtonClickedAction(f.screenOf(from), 0);
        f.tool.mouseLeftButtonClickedAction(f.screenOf(to), 0);
        // Ends the drawing without a further click, so the one segment is built exactly as
        // clicked.
        f.tool.commit();
        QCOMPARE(f.walls().size(), 1);
        ExtPrTransfer3d *transfer = transferOf(f.walls().first());
        // Screen rounding moves the ends by less than a pixel.
        QVERIFY2(std::abs(transfer->scale().x() - length) < 0.05f,
                 qPrintable(QString::number(transfer->scale().x())));
        float x, y, z, a;
        GeometryMath::quaternionToAxisAndAngle(transfer->rotation(), x, y, z, a);
        // The same turn can be given around an axis pointing up or down. An angle of 45 around
        // negative z is -45 around positive z, so the sign is moved into the angle before
        // comparing.
        const float signedAngle = z < 0 ? -a : a;
        QVERIFY2(std::abs(signedAngle - angle) < 2.0f, qPrintable(QString::number(signedAngle)));
    }

    void viewDragAndSameEndEmitNothing()
    {
        WallFixture f;
        f.tool.mouseLeftButtonClickedAction(QPoint(100, 100), 0);
        f.tool.mousePosChangedAction(QPoint(150, 100), 0);
        // The spy starts after the first move, whose change of the candidate line is expected and
        // must not be counted.
        QSignalSpy candidate(&f.tool, &Scene3dMouseWallVM::candidateWallLineChanged);
        f.tool.mousePosChangedAction(QPoint(150, 100), 0);
        QCOMPARE(candidate.count(), 0);
        // While a right-drag mode is set, the tool ignores both clicks and moves. Otherwise the
        // click at 200,100 would add a line from 100,100.
        OperationModeController::instance()->setRightDragMode(1);
        f.tool.mouseLeftButtonClickedAction(QPoint(200, 100), 0);
        f.tool.mousePosChangedAction(QPoint(210, 100), 0);
        QCOMPARE(candidate.count(), 0);
        QCOMPARE(f.tool.wallLines().size(), 0);
        OperationModeController::instance()->setRightDragMode(0);
        f.tool.resetWallLine();
        QVERIFY(!f.tool.isDrawing());
        // After a reset there are no lines left, so a commit builds nothing.
        f.tool.commit();
        QVERIFY(f.walls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Scene3dMouseWallVM)
#include "tst_Scene3dMouseWallVM.moc"
