/*
 * Checks the tool that sets the scale of a plan by drawing a line and saying how long it really
 * is. ScaleFixture binds a view tool and the scale tool to the same view; a test drags a line in
 * screen pixels, the scale tool keeps its ends on the floor as well, and updateWorldCoordinate
 * turns the given length into the document's coefficient and rescales the objects. A line has to
 * be drawn before a length can be applied. Expected pixels are computed with the view's own
 * matrix, so they hold for the view of the moment.
 */
#include "SceneViewChain.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/MetaTypes.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/mesh/GeometryMath.h"
#include "views/ScaleTracerMode.h"
#include "views/Scene3dMouseScaleLineVM.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Equal to float precision: positions and scales are kept in floats.
bool nearlyEqual(double a, double b)
{
    // The tolerance is relative to the larger value: about 0.0001 for values near 10. Compared
    // with zero, just an exact zero passes, and a NaN on either side gives false.
    return std::abs(a - b) <= 1e-5 * std::max(std::abs(a), std::abs(b));
}

} // namespace

// A plan view looking straight down, 400 by 300 pixels, with a camera 12 units high, a person
// and a floor plate, and the scale tool on it.
struct ScaleFixture
{
    ScaleFixture()
    {
        // Clearing the shared history first keeps steps of an earlier test from being undone in
        // the test that expects nothing to undo.
        ExtPrHistoryRequest::clearAllRecord(true);
        slide.initializeBy(&chain.view);
        slide.setIs2dPlanView(true);
        slide.setViewMode(false);
        slide.setViewDevicePixel(400, 300);
        slide.setDistanceEyeFromCenter(66.6);
        tool.initializeBy(&chain.view);
        ExtIfO3dMasterCreator creator(object());
        const QVector3D cameraAt(3, 4, 12);
        camera = creator.createObject(ExtPrCommon3d::TypeCamera,
                                      QStringLiteral("Camera::Dome"),
                                      QStringLiteral("Cam"),
                                      &cameraAt);
        const QVector3D personAt(-5, 2, 0);
        person = creator.createObject(ExtPrCommon3d::TypePerson,
                                      QStringLiteral("Object::HumanBasic"),
                                      QStringLiteral("Person"),
                                      &personAt);
        plate = creator.createObject(ExtPrCommon3d::TypeFloorPlate,
                                     QStringLiteral("Object::BasicPlate"),
                                     QStringLiteral("Floor"));
        // A scale other than 1 in x and y makes it visible if a measurement rescales the plate by
        // mistake.
        transfer(plate)->setScale(QVector3D(50, 25, 1));
        // Starts the floor in state 1, so that the change to 2 after a successful measurement can
        // be seen.
        floor()->setFloorState(1);
    }

    ExtObject *object() const { return chain.view.getExtObj().data(); }
    ExtPrFloor *floor() const { return ExtIfBase<ExtPrFloor>(object(), SearchNormal).component(); }
    ExtPrCoefficient *coefficient() const
    {
        return ExtIfBase<ExtPrCoefficient>(object(), SearchNormal).component();
    }
    ExtPrTransfer3d *transfer(int id) const
    {
        const ExtIfBase<ExtPrBundle3d> bundle(object(), SearchNormal);
        return ExtIfBase<ExtPrTransfer3d>(bundle->member(id).data(), SearchOwnOnly).component();
    }
    // Maps a world point to the pixel it has in the current view. The result is a whole pixel, so
    // a line drawn through it starts and ends slightly off the world points asked for.
    QPoint screenOf(const QVector3D &world) const
    {
        const ExtIfBase<ExtPr3dView> view(object(), 0);
        return GeometryMath::ndcToScreenPoint(view->projectionViewMatrix(-1).map(world),
                                              view->viewport());
    }
    // The line dragged with the mouse, from one floor point to another.
    void drawLine(const QVector3D &from, const QVector3D &to)
    {
        // Start, move and drop are sent straight to the tool, without a tracer, in the order of a
        // real drag.
        tool.mouseLeftButtonDragStartAction(screenOf(from), 0);
        tool.mousePosChangedAction(screenOf((from + to) / 2), 0);
        tool.mouseLeftButtonDroppedAction(screenOf(to), 0);
    }
    // Everything a scale change touches.
    QString sceneText() const
    {
        // Put into one text so that a single comparison before and after shows whether anything
        // moved. Numbers are written with six significant digits, so smaller differences do not
        // show.
        const QVector3D c = transfer(camera)->worldCenter();
        const QVector3D p = transfer(person)->scale();
        const QVector3D f = transfer(plate)->scale();
        return QStringLiteral("k=%1 state=%2 camera=%3,%4,%5 person=%6 plate=%7,%8")
            .arg(coefficient()->coefficient())
            .arg(floor()->floorState())
            .arg(double(c.x()))
            .arg(double(c.y()))
            .arg(double(c.z()))
            .arg(double(p.x()))
            .arg(double(f.x()))
            .arg(double(f.y()));
    }

    // Declared first and so destroyed last: both tools are bound to the chain's view and go before
    // it.
    SceneViewChain chain;
    Scene3dMouseSlideAndRotateVM slide;
    Scene3dMouseScaleLineVM tool;
    int camera = 0;
    int person = 0;
    int plate = 0;
};

class tst_Scene3dMouseScaleLineVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The types and designs have to be registered before the first fixture, whose constructor
        // creates objects by design name.
        registerFrameworkMetaTypes();
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
    }

    void leftDragDrawsTheLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<QPoint>("expectedEnd");
        QTest::newRow("plain") << int(ScaleTracerMode::ScaleMode) << 0 << QPoint(260, 190)
                               << QPoint(260, 190);
        // Shift keeps the end on the nearest 45-degree ray from the start on the screen.
        QTest::newRow("shift near horizontal")
            << int(ScaleTracerMode::ScaleMode) << int(Qt::ShiftModifier) << QPoint(260, 112)
            << QPoint(260, 100);
        // The offset from the start (100, 100) is (100, 90). On the diagonal both parts become
        // their mean, 95, which puts the end at (195, 195).
        QTest::newRow("shift near diagonal")
            << int(ScaleTracerMode::ScaleMode) << int(Qt::ShiftModifier) << QPoint(200, 190)
            << QPoint(195, 195);
        QTest::newRow("slide mode draws nothing")
            << int(ScaleTracerMode::SlideMode) << 0 << QPoint(260, 190) << QPoint(0, 0);
    }

    void leftDragDrawsTheLine()
    {
        QFETCH(int, mode);
        QFETCH(int, modifiers);
        QFETCH(QPoint, drop);
        QFETCH(QPoint, expectedEnd);
        ScaleFixture f;
        f.tool.setScaleTracerMode(mode);
        QSignalSpy ends(&f.tool, &Scene3dMouseScaleLineVM::endPosChanged);
        const QPoint start(100, 100);
        f.tool.mouseLeftButtonDragStartAction(start, modifiers);
        // The halfway move gives the line an end of its own before the drop, in the plain row
        // (180, 145) and then (260, 190). This is why at least two changes of the end are expected
        // below.
        f.tool.mousePosChangedAction((start + drop) / 2, modifiers);
        f.tool.mouseLeftButtonDroppedAction(drop, modifiers);
        QVERIFY(!f.tool.isDragging());
        QCOMPARE(f.tool.endPos(), expectedEnd);
        if (mode == ScaleTracerMode::SlideMode) {
            // No line was begun, so both ends still have their default value, the point (0, 0),
            // and the rest of the checks do not apply.
            QCOMPARE(f.tool.startPos(), QPoint());
            QCOMPARE(ends.count(), 0);
            return;
        }
        QCOMPARE(f.tool.startPos(), start);
        QVERIFY(ends.count() >= 2);
        // The ends are kept on the floor, under the screen points.
        QCOMPARE(f.screenOf(f.tool.worldStart()), start);
        // With Shift the floor point belongs to the corrected end, not to the pixel where the
        // mouse was let go.
        QCOMPARE(f.screenOf(f.tool.worldEnd()), expectedEnd);
        QCOMPARE(f.tool.worldEnd().z(), 0.0f);
        // Moves after the drop are not the line's any more.
        f.tool.mousePosChangedAction(QPoint(10, 10), 0);
        QCOMPARE(f.tool.endPos(), expectedEnd);
    }

    // 40 units measured as 10 m: a quarter metre per unit. The camera keeps its height in
    // metres, the person its size, the plate stays as it is.
    void measuredLineSetsTheScaleAndRescales()
    {
        ScaleFixture f;
        f.drawLine(QVector3D(-20, -5, 0), QVector3D(20, -5, 0));
        const double measured = double((f.tool.worldEnd() - f.tool.worldStart()).length());
        // Not exactly 40, because the ends were rounded to pixels. The checks below therefore use
        // the measured length wherever precision matters.
        QVERIFY(std::abs(measured - 40.0) < 0.5);
        QVERIFY(f.tool.updateWorldCoordinate(10.0));
        const double k = f.coefficient()->coefficient();
        // With a line of 40 units this is 10 / 40 = 0.25 metres per unit.
        QVERIFY(nearlyEqual(k, 10.0 / measured));
        const QVector3D camera = f.transfer(f.camera)->worldCenter();
        QCOMPARE(camera.x(), 3.0f);
        QCOMPARE(camera.y(), 4.0f);
        // Height in units times the coefficient stays 12 metres: 12 / 0.25 = 48 units, while x and
        // y stay where they were.
        QVERIFY(nearlyEqual(double(camera.z()) * k, 12.0));
        // The tolerance follows from the one on the line: the height is 1.2 times the measured
        // length, so an error of 0.5 in the length gives 0.6 here.
        QVERIFY(std::abs(camera.z() - 48.0f) < 0.6f);
        const QVector3D person = f.transfer(f.person)->scale();
        // The person grows to about 4 units of scale, since 4 * 0.25 = 1, equally in all three
        // directions and without moving.
        QVERIFY(nearlyEqual(double(person.x()) * k, 1.0));
        QVERIFY(qFuzzyCompare(person.y(), person.x()));
        QVERIFY(qFuzzyCompare(person.z(), person.x()));
        QCOMPARE(f.transfer(f.person)->worldCenter().x(), -5.0f);
        QCOMPARE(f.transfer(f.plate)->scale(), QVector3D(50, 25, 1));
        QCOMPARE(f.floor()->floorState(), 2);
        // Nothing was recorded: the screen clears the history before.
        QVERIFY(!ExtPrHistoryRequest::undo());
    }

    // Lengths that give no usable scale change nothing, whatever the screen let through.
    void unusableLengthsChangeNothing_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("length");
        QTest::newRow("no line") << 0 << 66.6 << 10.0;
        QTest::newRow("zero") << 20 << 66.6 << 0.0;
        QTest::newRow("negative") << 20 << 66.6 << -3.0;
        QTest::newRow("not a number") << 20 << 66.6 << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << 20 << 66.6 << std::numeric_limits<double>::infinity();
        // Finite on its own, but the coefficient overflows.
        QTest::newRow("overflowing") << 20 << 0.01 << 1e308;
        // A coefficient a double holds, but objects would grow beyond what a float holds.
        QTest::newRow("vanishing") << 20 << 66.6 << 1e-300;
        // Two pixels apart on the screen, but closer than anything measurable on the floor.
        QTest::newRow("below the smallest length") << 2 << 1e-4 << 10.0;
    }

    void unusableLengthsChangeNothing()
    {
        QFETCH(int, pixels);
        QFETCH(double, distance);
        QFETCH(double, length);
        ScaleFixture f;
        f.slide.setDistanceEyeFromCenter(distance);
        // The line is laid around the middle of the 400 pixel wide view: 20 pixels run from 190 to
        // 210, and 0 pixels start and end at 200.
        const QPoint from(200 - pixels / 2, 150);
        f.tool.mouseLeftButtonDragStartAction(from, 0);
        f.tool.mouseLeftButtonDroppedAction(from + QPoint(pixels, 0), 0);
        // Proves that the line was drawn as the row asks, so that the refusal below comes from the
        // lengths and not from a drag that failed.
        QCOMPARE(f.tool.endPos() - f.tool.startPos(), QPoint(pixels, 0));
        const QString before = f.sceneText();
        // Both the return value and the scene are checked, since a refusal must come before the
        // first object is changed.
        QVERIFY(!f.tool.updateWorldCoordinate(length));
        QCOMPARE(f.sceneText(), before);
    }

    void theLineFollowsTheViewUntilCleared()
    {
        ScaleFixture f;
        f.drawLine(QVector3D(-10, 0, 0), QVector3D(10, 5, 0));
        const QPoint end = f.tool.endPos();
        QSignalSpy repaint(&f.tool, &Scene3dMouseScaleLineVM::scaleLineChanged);
        // Halving the eye distance brings the view closer. The floor points of the line stay, so
        // its pixels have to be worked out again.
        f.slide.setDistanceEyeFromCenter(33.3);
        f.tool.scaleSettingViewChanged();
        // One signal in total for the new distance and the call together.
        QCOMPARE(repaint.count(), 1);
        QVERIFY(f.tool.endPos() != end);
        QCOMPARE(f.tool.endPos(), f.screenOf(f.tool.worldEnd()));
        QCOMPARE(f.tool.startPos(), f.screenOf(f.tool.worldStart()));

        // Clearing resets the floor points along with the pixels. If they stayed, the old line
        // could still be measured, which the last check rules out.
        f.tool.initPos();
        QCOMPARE(repaint.count(), 2);
        QCOMPARE(f.tool.startPos(), QPoint());
        QCOMPARE(f.tool.endPos(), QPoint());
        QCOMPARE(f.tool.worldEnd(), QVector3D());
        QVERIFY(!f.tool.updateWorldCoordinate(10.0));
    }

    void unitFollowsTheDocument()
    {
        ScaleFixture f;
        QCOMPARE(f.tool.unitSystem(), QStringLiteral("m"));
        QCOMPARE(f.tool.convertCoefficientPerMeter(), 1.0);
        QSignalSpy unit(&f.tool, &Scene3dMouseScaleLineVM::unitSystemChanged);
        QVERIFY(f.coefficient()->setUnitSystem(ExtPrCoefficient::Feet));
        QCOMPARE(unit.count(), 1);
        QCOMPARE(f.tool.unitSystem(), QStringLiteral("ft"));
        // Feet in one metre, 1 / 0.3048.
        QCOMPARE(f.tool.convertCoefficientPerMeter(), 3.280839895013123);
        // A new coefficient alone is no unit change.
        QVERIFY(f.coefficient()->setCoefficient(2.0));
        QCOMPARE(unit.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Scene3dMouseScaleLineVM)

#include "tst_Scene3dMouseScaleLineVM.moc"
