/*
 * Checks the camera mathematics and the signals of ExtPr3dView: projection matrices, tiles, the
 * dominant axis, flags, aspect and the refusal of unusable input. Each test makes a view object of
 * its own, changes it through the setters and compares matrices as rounded text. A QSignalSpy on
 * the object catches what the view reports upwards, and bitsOf() reduces that to a list of change
 * bits. For refused input, stateOf() is taken before and after, so that one comparison covers
 * every readable value.
 */
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/SignalData.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPr3dView.h"
#include "model/ModelComponents.h"
#include "model/SceneUtils.h"

#include <QDebug>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The returned pointer owns the view that viewOf() looks up, so a test has to hold it for as long
// as it uses the view.
QSharedPointer<TrunkExtObject> makeViewObject()
{
    return ExtObjectBuilder::createExtObjForNonOperatedScene3dView({});
}

// The result is a plain pointer without ownership, and null if the object has no such view. It
// stays usable because the object keeps its component after the temporary shared pointer is gone.
ExtPr3dView *viewOf(const QSharedPointer<TrunkExtObject> &object)
{
    return qSharedPointerDynamicCast<ExtPr3dView>(object->search(ExtPr3dView::typeId())).data();
}

// The change bits of every signal caught, -1 for one that is not a kind-0 view signal.
QList<int> bitsOf(const QSignalSpy &spy)
{
    // The bits seen in these tests are 1 for the matrices, 2 for the dominant axis and 4 for the
    // plan view state. A foreign signal becomes -1 rather than being left out, so it makes the
    // comparison fail.
    QList<int> bits;
    for (const QList<QVariant> &arguments : spy) {
        // The signal carries its data as the second argument. The spy can store it because
        // initTestCase() registers the framework's meta types first.
        const auto data = qvariant_cast<SignalDataShared>(arguments.at(1));
        const bool isView = data && data->componentTypeId() == 5 && data->kind() == 0;
        bits.append(isView ? data->bits() : -1);
    }
    return bits;
}

// Rounded to 1e-4 so that float noise does not count; rows as written by hand.
QString matrixText(const QMatrix4x4 &m)
{
    QStringList rows;
    for (int r = 0; r < 4; ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) {
            const double v = std::round(double(m(r, c)) * 1e4) / 1e4;
            // Rounding a small negative number such as -0.00003 gives -0.0, which would print as
            // "-0.0000" and differ from "0.0000". The comparison is true for both zeros, so both
            // become plain 0.0.
            cells.append(QString::number(v == 0.0 ? 0.0 : v, 'f', 4));
        }
        rows.append(cells.join(' '));
    }
    return rows.join(" | ");
}

QMatrix4x4 byRows(const QVector4D &r0, const QVector4D &r1, const QVector4D &r2, const QVector4D &r3)
{
    QMatrix4x4 m;
    m.setRow(0, r0);
    m.setRow(1, r1);
    m.setRow(2, r2);
    m.setRow(3, r3);
    return m;
}

// Every readable value, so that "nothing changed" is one comparison.
QString stateOf(const ExtPr3dView &view)
{
    // QDebug writes into the string and is finished at the end of the statement, so the text is
    // complete when it is returned. The matrices go through matrixText() to keep float noise out.
    // The tile grid is part of the text, which matters when two views are compared.
    QString text;
    QDebug(&text) << view.isPerspective() << view.viewport() << view.tileCount()
                  << view.tileColumns() << view.tileRows() << view.dominantAxis()
                  << view.viewFlags() << view.angleOfView() << view.aspect() << view.eye()
                  << view.center() << view.up() << view.nearPlane() << view.farPlane()
                  << view.is2dPlanView() << matrixText(view.projectionViewMatrix())
                  << matrixText(view.viewRotMatrix()) << matrixText(view.viewRotMatrixOnQml());
    return text;
}

// A 400 x 200 view (aspect 2) with a 90 degree angle, near 5 and far 15.
void setTestView(ExtPr3dView *view, bool perspective, const QVector3D &eye, const QVector3D &up)
{
    // QVERIFY leaves this helper only, not the test that called it; after a failure here the test
    // goes on with a half prepared view.
    QVERIFY(view->setViewportSize(QSize(400, 200)));
    QVERIFY(view->setPerspective(perspective));
    // The aspect of 1.0 has no effect: with the default flags 0x41 the view takes it from the
    // viewport, 400 / 200 = 2.
    QVERIFY(view->setAll(90.0, eye, QVector3D(), up, 1.0, 5.0, 15.0));
}

} // namespace

class tst_ExtPr3dView : public QObject
{
    Q_OBJECT

private slots:
    // Both registrations come before any view is made: the meta types for the spies, the
    // components for the builder.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    void defaults()
    {
        const auto object = makeViewObject();
        const ExtPr3dView *view = viewOf(object);
        QVERIFY(view);
        QCOMPARE(view->aspect(), 1.5);
        QCOMPARE(view->viewport(), QRect(0, 0, 300, 200));
        QCOMPARE(view->dominantAxis(), int(SceneUtils::S3dvCtxXY));
        // Plan view and projection are separate states: a new view is a plan view and perspective
        // at the same time.
        QVERIFY(view->is2dPlanView());
        QVERIFY(view->isPerspective());
        QCOMPARE(view->viewFlags(), 0x41);
        QCOMPARE(view->angleOfView(), 45.0);
        QCOMPARE(view->eye(), ExtPr3dView::defaultEye);
        QCOMPARE(view->up(), ExtPr3dView::defaultUp);
        QCOMPARE(view->center(), QVector3D());
        // Near and far give the depth row of the matrix below: -(1000 + 0.1) / (1000 - 0.1) =
        // -1.0002, and moving the eye up by one leaves 1.0002 - 0.20002 = 0.80018 in the last
        // column. The x factor is 2.4142136 / 1.5 = 1.6094757.
        QCOMPARE(view->nearPlane(), 0.1);
        QCOMPARE(view->farPlane(), 1000.0);
        QCOMPARE(view->tileCount(), 1);
        QCOMPARE(view->accessorCount(), 0);
        // cot(22.5 degrees) = 2.4142136; the eye one unit above the centre.
        QCOMPARE(matrixText(view->projectionViewMatrix()),
                 matrixText(byRows({1.6094757f, 0, 0, 0},
                                   {0, 2.4142136f, 0, 0},
                                   {0, 0, -1.0002f, 0.80018f},
                                   {0, 0, -1, 1})));
    }

    void viewMatrices_data()
    {
        QTest::addColumn<bool>("perspective");
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<QMatrix4x4>("projectionView");
        QTest::addColumn<QMatrix4x4>("rotation");
        // Seen from above this equals the plain rotation; seen along x its first two rows have the
        // opposite sign. Both cases are needed to notice a lost or an extra sign change.
        QTest::addColumn<QMatrix4x4>("rotationOnQml");

        // Shared by the perspective and the orthographic row, since the rotation matrix does not
        // depend on the projection. It has no translation, and x and y get the same factor 2
        // although the view is twice as wide as it is high.
        const QMatrix4x4 fromAbove
            = byRows({2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -0.2f, 0}, {0, 0, 0, 1});
        // cot(45) = 1 gives y the factor 1 and x 1 / 2 = 0.5. Depth: -(15 + 5) / (15 - 5) = -2,
        // and with the eye at 10 the last column is 20 - 15 = 5. The bottom row gives w = 10 - z,
        // the distance from the eye.
        QTest::newRow("perspective from above")
            << true << QVector3D(0, 0, 10) << QVector3D(0, 1, 0)
            << byRows({0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, 5}, {0, 0, -1, 10}) << fromAbove
            << fromAbove;
        // Half height d * tan(45) = 10 and half width 20 at the centre.
        QTest::newRow("orthographic from above")
            << false << QVector3D(0, 0, 10) << QVector3D(0, 1, 0)
            << byRows({0.05f, 0, 0, 0}, {0, 0.1f, 0, 0}, {0, 0, -0.2f, 0}, {0, 0, 0, 1})
            << fromAbove << fromAbove;
        // Looking along -x with z up: screen x is world y, screen y is world z.
        QTest::newRow("perspective along x")
            << true << QVector3D(10, 0, 0) << QVector3D(0, 0, 1)
            << byRows({0, 0.5f, 0, 0}, {0, 0, 1, 0}, {-2, 0, 0, 5}, {-1, 0, 0, 10})
            << byRows({0, 2, 0, 0}, {0, 0, 2, 0}, {-0.2f, 0, 0, 0}, {0, 0, 0, 1})
            << byRows({0, -2, 0, 0}, {0, 0, -2, 0}, {-0.2f, 0, 0, 0}, {0, 0, 0, 1});
    }

    void viewMatrices()
    {
        QFETCH(bool, perspective);
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, up);
        QFETCH(QMatrix4x4, projectionView);
        QFETCH(QMatrix4x4, rotation);
        QFETCH(QMatrix4x4, rotationOnQml);

        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        setTestView(view, perspective, eye, up);
        // Also catches a setTestView() that stopped early, because a fresh view has the aspect
        // 1.5.
        QCOMPARE(view->aspect(), 2.0);
        QCOMPARE(matrixText(view->projectionViewMatrix()), matrixText(projectionView));
        QCOMPARE(matrixText(view->viewRotMatrix()), matrixText(rotation));
        QCOMPARE(matrixText(view->viewRotMatrixOnQml()), matrixText(rotationOnQml));
    }

    void tiles_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("tile");
        // Takes the clip coordinates of the whole view to those of the tile. For the left of two
        // tiles x' = 2x + 1, which stretches the half from -1 to 0 over the full range from -1 to
        // 1.
        QTest::addColumn<QMatrix4x4>("toTile");
        // The origin is (0, 0) for each tile, not its place in the whole picture. Sizes are whole
        // pixels: 400 / 3 gives 133. The third of those tiles starts at pixel 266, so its offset
        // is 400 / 133 - 5 = -1.9925.
        QTest::addColumn<QRect>("tileViewport");

        const QMatrix4x4 identity;
        QTest::newRow("single tile") << 1 << 1 << 0 << identity << QRect(0, 0, 400, 200);
        // An index below zero stands for the whole view even when a grid is set. tiles() uses this
        // to get the matrix it starts from.
        QTest::newRow("negative index") << 2 << 1 << -1 << identity << QRect(0, 0, 400, 200);
        QTest::newRow("left of two")
            << 2 << 1 << 0 << byRows({2, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1})
            << QRect(0, 0, 200, 200);
        QTest::newRow("right of two")
            << 2 << 1 << 1 << byRows({2, 0, 0, -1}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1})
            << QRect(0, 0, 200, 200);
        // Tiles are numbered along a row first, and rows are counted from the bottom: in a 2x2
        // grid index 1 is column 1 of row 0. Its y' = 2y + 1 therefore enlarges the lower half.
        QTest::newRow("2x2 bottom right")
            << 2 << 2 << 1 << byRows({2, 0, 0, -1}, {0, 2, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1})
            << QRect(0, 0, 200, 100);
        QTest::newRow("2x2 top left")
            << 2 << 2 << 2 << byRows({2, 0, 0, 1}, {0, 2, 0, -1}, {0, 0, 1, 0}, {0, 0, 0, 1})
            << QRect(0, 0, 200, 100);
        // 400 / 133 = 3.0075: the last pixel column falls outside the three tiles.
        QTest::newRow("three of uneven width")
            << 3 << 1 << 2
            << byRows({3.0075188f, 0, 0, -1.9924812f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1})
            << QRect(0, 0, 133, 200);
    }

    void tiles()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, tile);
        QFETCH(QMatrix4x4, toTile);
        QFETCH(QRect, tileViewport);

        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        setTestView(view, false, QVector3D(0, 0, 10), QVector3D(0, 1, 0));
        QVERIFY(view->setTileGrid(columns, rows));
        QCOMPARE(view->tileCount(), columns * rows);
        // The tile matrix stands on the left because it works on coordinates that are already
        // projected. The other way round it would scale the world in front of the camera.
        QCOMPARE(matrixText(view->projectionViewMatrix(tile)),
                 matrixText(toTile * view->projectionViewMatrix(-1)));
        QCOMPARE(view->tileViewport(tile), tileViewport);
    }

    void tileRowZeroIsAtTheBottom()
    {
        // Orthographic 40 x 20 world units from above: (-10, -5) is the middle of the
        // bottom-left quarter, (10, 5) of the top-right one.
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        setTestView(view, false, QVector3D(0, 0, 10), QVector3D(0, 1, 0));
        QVERIFY(view->setTileGrid(2, 2));
        // The view's matrix takes (-10, -5) to (-0.5, -0.5), and tile 0 takes that to 2 * -0.5 + 1
        // = 0 on both axes, the middle of the tile. Were the rows counted from the top, y would
        // become -2.
        const QVector3D bottomLeft = view->projectionViewMatrix(0).map(QVector3D(-10, -5, 0));
        const QVector3D topRight = view->projectionViewMatrix(3).map(QVector3D(10, 5, 0));
        QCOMPARE(qRound(bottomLeft.x() * 1e4f), 0);
        // Scaled and rounded, since the relative comparison of QCOMPARE for floats is of little
        // use when the expected value is 0. Deviations below 0.00005 pass.
        QCOMPARE(qRound(bottomLeft.y() * 1e4f), 0);
        QCOMPARE(qRound(topRight.x() * 1e4f), 0);
        QCOMPARE(qRound(topRight.y() * 1e4f), 0);
    }

    void refusedTileGrid_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("no columns") << 0 << 1;
        QTest::newRow("negative rows") << 2 << -1;
        // Each number fits an int, but the product 4294967296 is above the limit of 2147483647,
        // and tileCount() has to return it as an int.
        QTest::newRow("count beyond int") << 65536 << 65536;
    }

    void refusedTileGrid()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        // A grid other than the initial 1x1 shows that a refused call keeps the last grid and does
        // not fall back to the default.
        QVERIFY(view->setTileGrid(2, 3));
        QVERIFY(!view->setTileGrid(columns, rows));
        QCOMPARE(view->tileColumns(), 2);
        QCOMPARE(view->tileRows(), 3);
        QCOMPARE(view->tileCount(), 6);
    }

    void dominantAxis_data()
    {
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<int>("axis");

        // The up vector for views from the side. Straight from above or below it would lie along
        // the line of sight, which setAll() refuses, so those rows use y.
        const QVector3D zUp(0, 0, 1);
        const double a30 = qDegreesToRadians(30.0);
        const double a60 = qDegreesToRadians(60.0);
        QTest::newRow("straight above")
            << QVector3D(0, 0, 5) << QVector3D(0, 1, 0) << int(SceneUtils::S3dvCtxXY);
        QTest::newRow("straight below")
            << QVector3D(0, 0, -5) << QVector3D(0, 1, 0) << int(SceneUtils::S3dvCtxXY);
        QTest::newRow("beside along -y")
            << QVector3D(0, -5, 0) << zUp << int(SceneUtils::S3dvCtxXZ);
        QTest::newRow("beside along +y") << QVector3D(0, 5, 0) << zUp << int(SceneUtils::S3dvCtxXZ);
        QTest::newRow("beside along x") << QVector3D(5, 0, 0) << zUp << int(SceneUtils::S3dvCtxYZ);
        QTest::newRow("beside along -x")
            << QVector3D(-5, 0, 0) << zUp << int(SceneUtils::S3dvCtxYZ);
        // The axis names the plane that the view faces most directly. At 30 degrees the direction
        // has 0.87 along y and 0.5 along z, so XZ wins; at 60 degrees the two shares swap and XY
        // wins.
        QTest::newRow("30 degrees above, along y")
            << QVector3D(0, -float(std::cos(a30)), float(std::sin(a30))) << zUp
            << int(SceneUtils::S3dvCtxXZ);
        QTest::newRow("60 degrees above, along y")
            << QVector3D(0, -float(std::cos(a60)), float(std::sin(a60))) << zUp
            << int(SceneUtils::S3dvCtxXY);
        // The same choice between the two vertical planes: 0.87 along x against 0.5 along y gives
        // YZ.
        QTest::newRow("horizontal, 30 degrees off x")
            << QVector3D(float(std::cos(a30)), float(std::sin(a30)), 0) << zUp
            << int(SceneUtils::S3dvCtxYZ);
    }

    void dominantAxis()
    {
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, up);
        QFETCH(int, axis);

        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        // Attached after the object was built, so that no signal from its construction is counted.
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
        // A centre off the origin makes sure that the axis is taken from the direction between eye
        // and centre and not from the position of the eye.
        const QVector3D center(1, 2, 3);
        QVERIFY(view->setAll(45.0, center + eye, center, up, 1.0, 0.1, 1000.0));
        QCOMPARE(view->dominantAxis(), axis);
        // The fresh view's axis is XY; a new axis follows the matrix signal.
        const QList<int> expected = axis == SceneUtils::S3dvCtxXY ? QList<int>{1}
                                                                  : QList<int>{1, 2};
        QCOMPARE(bitsOf(spy), expected);
    }

    void axisFollowsOnlyTheViewDirection()
    {
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        // Turns the axis to YZ before the spy exists. The move below then has a non-default axis
        // to keep, and its one expected signal is the one for the matrices.
        QVERIFY(
            view->setAll(45.0, QVector3D(5, 0, 0), QVector3D(), QVector3D(0, 0, 1), 1.0, 0.1, 1000.0));
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
        // Moving eye and centre together keeps the direction: no axis signal.
        QVERIFY(view->setAll(
            45.0, QVector3D(6, 1, 1), QVector3D(1, 1, 1), QVector3D(0, 0, 1), 1.0, 0.1, 1000.0));
        QCOMPARE(view->dominantAxis(), int(SceneUtils::S3dvCtxYZ));
        QCOMPARE(bitsOf(spy), QList<int>{1});
    }

    void setterSignals()
    {
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);

        // Equal values emit nothing.
        QVERIFY(view->setViewportSize(QSize(300, 200)));
        // These calls repeat the defaults that defaults() checks. If a default changes, this block
        // has to change with it, or the calls will start to send signals.
        QVERIFY(view->setPerspective(true));
        view->setIs2dPlanView(true);
        QVERIFY(view->setAll(
            45.0, ExtPr3dView::defaultEye, QVector3D(), ExtPr3dView::defaultUp, 1.5, 0.1, 1000.0));
        QCOMPARE(view->setViewFlags(0x41), 0x41);
        // Not an equal value: the grid goes from 1x1 to 2x2 and still nothing is sent. Whoever
        // depends on the tiles has to learn of a new grid in another way.
        QVERIFY(view->setTileGrid(2, 2));
        QCOMPARE(bitsOf(spy), QList<int>());

        // A new viewport size changes the aspect at once under the default flags, and with it the
        // matrices, without another setAll().
        QVERIFY(view->setViewportSize(QSize(400, 200)));
        QCOMPARE(view->aspect(), 2.0);
        QCOMPARE(bitsOf(spy), QList<int>{1});
        spy.clear();

        // The near plane is the one value that differs. The requested aspect of 1.5 does not
        // count, as the flags still take it from the 400 x 200 viewport.
        QVERIFY(view->setAll(
            45.0, ExtPr3dView::defaultEye, QVector3D(), ExtPr3dView::defaultUp, 1.5, 0.5, 1000.0));
        QCOMPARE(view->nearPlane(), 0.5);
        QCOMPARE(bitsOf(spy), QList<int>{1});
        spy.clear();

        QVERIFY(view->setPerspective(false));
        QCOMPARE(bitsOf(spy), QList<int>{1});
        spy.clear();

        view->setIs2dPlanView(false);
        QVERIFY(!view->is2dPlanView());
        // Bit 4 alone: leaving the plan view does not touch the matrices or the axis.
        QCOMPARE(bitsOf(spy), QList<int>{4});
    }

    void refusedViews_data()
    {
        // False for a row that is to be tried in perspective only, as with a near plane of 0,
        // where the perspective depth range collapses onto the eye.
        QTest::addColumn<bool>("orthographicToo");
        QTest::addColumn<int>("flags");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QVector3D>("eye");
        QTest::addColumn<QVector3D>("up");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<double>("nearPlane");
        QTest::addColumn<double>("farPlane");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // This eye and up vector are acceptable together, so in each row the refusal comes from
        // the value that the row's name mentions.
        const QVector3D eye(0, -5, 5);
        const QVector3D up(0, 0, 1);
        QTest::newRow("eye at the centre")
            << true << 0x41 << 45.0 << QVector3D() << up << 1.0 << 0.1 << 1000.0;
        // Not exactly equal, but too close to give a dependable direction. A comparison with zero
        // alone would let it through.
        QTest::newRow("eye a hair from the centre")
            << true << 0x41 << 45.0 << QVector3D(0, 0, 1e-6f) << up << 1.0 << 0.1 << 1000.0;
        // (0, -1, 1) is parallel to the eye vector (0, -5, 5). Their cross product is zero, so
        // there is no sideways direction to build the view from.
        QTest::newRow("up along the line of sight")
            << true << 0x41 << 45.0 << eye << QVector3D(0, -1, 1) << 1.0 << 0.1 << 1000.0;
        QTest::newRow("zero up") << true << 0x41 << 45.0 << eye << QVector3D() << 1.0 << 0.1
                                 << 1000.0;
        QTest::newRow("zero angle") << true << 0x41 << 0.0 << eye << up << 1.0 << 0.1 << 1000.0;
        QTest::newRow("negative angle")
            << true << 0x41 << -30.0 << eye << up << 1.0 << 0.1 << 1000.0;
        QTest::newRow("180 degrees") << true << 0x41 << 180.0 << eye << up << 1.0 << 0.1 << 1000.0;
        // Flag 0x02 makes the given angle the horizontal one. It has to be refused before it is
        // turned into a vertical angle, as the tangent of 90 degrees has no finite value.
        QTest::newRow("horizontal 180 degrees")
            << true << 0x42 << 180.0 << eye << up << 1.0 << 0.1 << 1000.0;
        // The depth terms divide by far - near, which would be 0.
        QTest::newRow("near equal to far")
            << true << 0x41 << 45.0 << eye << up << 1.0 << 10.0 << 10.0;
        QTest::newRow("near at the eye")
            << false << 0x41 << 45.0 << eye << up << 1.0 << 0.0 << 1000.0;
        QTest::newRow("infinite far") << true << 0x41 << 45.0 << eye << up << 1.0 << 0.1 << inf;
        // Each ordered comparison with NaN is false, so a check of the form angle <= 0 does not
        // catch it.
        QTest::newRow("NaN angle") << true << 0x41 << nan << eye << up << 1.0 << 0.1 << 1000.0;
        QTest::newRow("NaN eye") << true << 0x41 << 45.0 << QVector3D(float(nan), 0, 1) << up << 1.0
                                 << 0.1 << 1000.0;
        // Flags 0x11 make the requested aspect count. With 0x41 the same value would be ignored
        // and the call would succeed.
        QTest::newRow("zero requested aspect")
            << true << 0x11 << 45.0 << eye << up << 0.0 << 0.1 << 1000.0;
        QTest::newRow("zero requested reciprocal aspect")
            << true << 0x21 << 45.0 << eye << up << 0.0 << 0.1 << 1000.0;
        QTest::newRow("negative requested aspect")
            << true << 0x11 << 45.0 << eye << up << -1.0 << 0.1 << 1000.0;
    }

    void refusedViews()
    {
        QFETCH(bool, orthographicToo);
        QFETCH(int, flags);
        QFETCH(double, angle);
        QFETCH(QVector3D, eye);
        QFETCH(QVector3D, up);
        QFETCH(double, aspect);
        QFETCH(double, nearPlane);
        QFETCH(double, farPlane);

        for (bool perspective : {true, false}) {
            if (!perspective && !orthographicToo)
                continue;
            // A new object for each projection, so that the second pass does not depend on the
            // first.
            const auto object = makeViewObject();
            ExtPr3dView *view = viewOf(object);
            QVERIFY(view->setPerspective(perspective));
            // Set before the state is recorded and the spy attached, so that whatever changes
            // afterwards comes from setAll() alone.
            view->setViewFlags(flags);
            const QString before = stateOf(*view);
            QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
            // The name of the row does not tell which pass of the loop failed, so the message
            // does.
            QVERIFY2(!view->setAll(angle, eye, QVector3D(), up, aspect, nearPlane, farPlane),
                     perspective ? "perspective" : "orthographic");
            QCOMPARE(stateOf(*view), before);
            QCOMPARE(bitsOf(spy), QList<int>());
        }
    }

    void refusedViewportSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("zero width") << QSize(0, 200);
        // A height of 0 would make the aspect a division by zero.
        QTest::newRow("zero height") << QSize(300, 0);
        QTest::newRow("empty") << QSize(0, 0);
        QTest::newRow("negative") << QSize(-10, 200);
    }

    void refusedViewportSizes()
    {
        QFETCH(QSize, size);
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        const QString before = stateOf(*view);
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
        // A refused size leaves the old viewport and everything derived from it in place, and
        // sends nothing.
        QVERIFY(!view->setViewportSize(size));
        QCOMPARE(stateOf(*view), before);
        QCOMPARE(bitsOf(spy), QList<int>());
    }

    void viewFlags_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        // The flags form two groups, and a group with no bit set gets its default: 0x01 for the
        // angle, 0x40 for the aspect. So 0 becomes 0x41, 0x02 becomes 0x42 and 0x10 becomes 0x11,
        // while 0x22 has both and stays.
        QTest::newRow("none") << 0 << 0x41;
        QTest::newRow("usual") << 0x41 << 0x41;
        QTest::newRow("horizontal angle") << 0x02 << 0x42;
        QTest::newRow("width over height") << 0x10 << 0x11;
        QTest::newRow("height over width, horizontal") << 0x22 << 0x22;
    }

    void viewFlags()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        const QString matrices = matrixText(view->projectionViewMatrix());
        QSignalSpy spy(object.data(), &SignalReceiver::relaySignalToParent);
        // The return value is the completed set, which can differ from the argument. Matrices and
        // signals stay as they are: the flags say how later calls read their values.
        QCOMPARE(view->setViewFlags(given), stored);
        QCOMPARE(view->viewFlags(), stored);
        QCOMPARE(matrixText(view->projectionViewMatrix()), matrices);
        QCOMPARE(bitsOf(spy), QList<int>());
    }

    void requestedAspect_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("aspect");
        // For the first row the height of 200 asks for a width of 200 * 1 = 200. Half of the spare
        // 100 columns goes to the left, which moves that edge to 50.
        QTest::addColumn<QRect>("viewport");
        // The 300 x 200 viewport is letterboxed; right and bottom stay.
        QTest::newRow("narrower, width over height")
            << 0x11 << 1.0 << 1.0 << QRect(QPoint(50, 0), QPoint(299, 199));
        // Here the value is height over width, so 0.5 means an aspect of 2. A width of 300 then
        // needs 150 rows, and half of the 50 spare ones puts the top at 25.
        QTest::newRow("wider, height over width")
            << 0x21 << 0.5 << 2.0 << QRect(QPoint(0, 25), QPoint(299, 199));
        // The requested 3.0 is ignored, and the viewport is not cut.
        QTest::newRow("from the viewport") << 0x41 << 3.0 << 1.5 << QRect(0, 0, 300, 200);
    }

    void requestedAspect()
    {
        QFETCH(int, flags);
        QFETCH(double, requested);
        QFETCH(double, aspect);
        QFETCH(QRect, viewport);
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        // Has to come before setAll(), which decides by the flags whether and how the requested
        // aspect is used.
        view->setViewFlags(flags);
        QVERIFY(view->setAll(45.0,
                             ExtPr3dView::defaultEye,
                             QVector3D(),
                             ExtPr3dView::defaultUp,
                             requested,
                             0.1,
                             1000.0));
        QCOMPARE(view->aspect(), aspect);
        QCOMPARE(view->viewport(), viewport);
    }

    void horizontalAngleKeptAcrossViewportSizes()
    {
        const auto object = makeViewObject();
        ExtPr3dView *view = viewOf(object);
        QVERIFY(view->setViewportSize(QSize(400, 200)));
        // Set before setAll() so that its 90 degrees are read as horizontal. angleOfView() returns
        // the vertical angle in any case.
        view->setViewFlags(0x42);
        QVERIFY(view->setAll(
            90.0, QVector3D(0, 0, 10), QVector3D(), ExtPr3dView::defaultUp, 1.0, 0.1, 1000.0));
        // 2 atan(tan(45) / 2)
        QCOMPARE(float(view->angleOfView()), 53.130102f);
        // With an aspect of 1 both angles are equal, so the vertical one grows to 90. Had the view
        // kept the vertical angle instead, it would still be 53.13.
        QVERIFY(view->setViewportSize(QSize(200, 200)));
        QCOMPARE(float(view->angleOfView()), 90.0f);
        // Returning to the first size gives the first angle again, so the horizontal angle
        // survives a resize and no error builds up.
        QVERIFY(view->setViewportSize(QSize(400, 200)));
        QCOMPARE(float(view->angleOfView()), 53.130102f);
    }

    void copyKeepsTheTargetsTileGrid()
    {
        const auto sourceObject = makeViewObject();
        ExtPr3dView *source = viewOf(sourceObject);
        // Projection, viewport, direction and plan view state of the source all differ from a
        // fresh view, so a value left out of the copy shows in stateOf().
        setTestView(source, false, QVector3D(10, 0, 0), QVector3D(0, 0, 1));
        source->setIs2dPlanView(false);
        QVERIFY(source->setTileGrid(4, 4));

        const auto targetObject = makeViewObject();
        ExtPr3dView *target = viewOf(targetObject);
        QVERIFY(target->setTileGrid(2, 3));
        QSignalSpy spy(targetObject.data(), &SignalReceiver::relaySignalToParent);
        // The spy was attached after the target's grid was set, so it hears the copy and nothing
        // else.
        QVERIFY(target->copyFrom(sourceObject->search(ExtPr3dView::typeId())));

        // stateOf() includes the grid, so the source is given the target's 2x3 before the
        // comparison. If the copy had brought the source's 4x4 along, the texts would differ.
        QVERIFY(source->setTileGrid(2, 3));
        QCOMPARE(stateOf(*target), stateOf(*source));
        QCOMPARE(target->dominantAxis(), int(SceneUtils::S3dvCtxYZ));
        // Copying is silent even though matrices and axis have changed. Code that needs to tell
        // others about it has to do so itself.
        QCOMPARE(bitsOf(spy), QList<int>());
    }
};

// Views, matrices and signals work without a window, so the application object needs no GUI.
QTEST_GUILESS_MAIN(tst_ExtPr3dView)
#include "tst_ExtPr3dView.moc"
