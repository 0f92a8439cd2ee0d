/*
 * Sends mouse and key events to a QML window and checks that walls drawn on the plan become wall
 * objects, that the table lists them, and that selection, renaming and sorting work between the
 * two. init() opens a new window for each test and looks up the items the tests use; cleanup()
 * destroys it again. Scene data is read through components found from master(), the table through
 * its QML properties. Within a test the steps build on each other, so their order matters.
 */
#include "KeepLibrariesMapped.h"
#include "TestQmlTypes.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/Searcher.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/CollectionContainer.h"
#include "views/LayoutedItemList.h"
#include "views/LayoutedItemSortFilter.h"
#include "views/LayoutedItemsVM.h"
#include "views/Scene3dMouseWallVM.h"
#include "views/Scene3dVM.h"
#include "views/WallLine.h"

#include <QtTest>

// Walls drawn with the mouse on a plan view and the placed-objects list beside it.
class tst_LayoutedItemsView : public QObject
{
    Q_OBJECT

private:
    // Owns the window. The raw pointers below are found through it in init() and must not be used
    // once cleanup() has reset it.
    std::unique_ptr<TestWindow> m_window;
    QQuickWindow *m_view = nullptr;
    Scene3dMouseWallVM *m_tool = nullptr;
    QQuickItem *m_table = nullptr;

    ExtObject *master() const
    {
        return m_window->find<Object3dMasterTrunk>("o3dMasterTrunk")->getExtObj().data();
    }
    // The members of the bundle found from the master. The tests place nothing but walls, so the
    // size is the number of walls, and an index here is also the row number while the list is
    // unsorted.
    QList<QSharedPointer<BundleExtObject>> walls() const
    {
        return ExtIfBase<ExtPrBundle3d>(master(), SearchNormal)->members();
    }
    ExtPrState *state() const { return ExtIfBase<ExtPrState>(master(), SearchNormal).component(); }
    void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Far apart in time, so that no two clicks make a double click.
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseClick(m_view, Qt::LeftButton, modifiers, at);
    }
    // The centre of a cell of the table, in window coordinates.
    QPoint cell(int row, int column) const
    {
        const QPointF topLeft = m_table->mapToScene(QPointF(0, 0));
        const int x = column == 0 ? 40 : 160;
        // Down from the table's top: 24 px of header, a gap of 2, 21 for each row above, then 10
        // to reach the middle. Row 3 of column 0 lies at (40, 99) from the corner, as 26 + 63 + 10
        // = 99. This holds for a table that is not scrolled.
        return QPoint(int(topLeft.x()) + x, int(topLeft.y()) + 24 + 2 + 21 * row + 10);
    }
    QString name(const QSharedPointer<BundleExtObject> &object) const
    {
        return ExtIfBase<ExtPrCommon3d>(object.data(), SearchOwnOnly)->name();
    }

private slots:
    void initTestCase()
    {
        registerModelComponents();
        QVERIFY(registerObject3dDesigns(Object3dFactory::instance()));
        registerTestQmlTypes();
        CollectionContainer::instance();
        // A QML document that uses these types loads only after they are registered, so this has
        // to come before the first init().
        qmlRegisterType<Scene3dVM>("Arvok", 1, 0, "Scene3dVM");
        qmlRegisterType<Scene3dMouseWallVM>("Arvok", 1, 0, "Scene3dMouseWallVM");
        qmlRegisterType<WallLine>("Arvok", 1, 0, "WallLine");
        qmlRegisterType<LayoutedItemsVM>("Arvok", 1, 0, "LayoutedItemsVM");
        qmlRegisterType<LayoutedItemList>("Arvok", 1, 0, "LayoutedItemList");
        qmlRegisterType<LayoutedItemSortFilter>("Arvok", 1, 0, "LayoutedItemSortFilter");
    }

    void init()
    {
        ExtPrHistoryRequest::clearAllRecord(true);
        m_window = std::make_unique<TestWindow>(QStringLiteral("qrc:/qml/test/WallWindow.qml"));
        m_view = m_window->window();
        // A failed check in init() makes Qt Test skip the test function, so the tests use these
        // pointers without checking them again.
        QVERIFY(m_view);
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
        m_tool = m_window->find<Scene3dMouseWallVM>("wallTool");
        m_table = m_window->find<QQuickItem>("itemsListTableView");
        QVERIFY(m_tool && m_table);
        // Set before any wall is drawn, because the wall test expects this height, thickness and
        // colour on every wall that is built.
        ExtPrFloor *floor = ExtIfBase<ExtPrFloor>(master(), SearchNormal).component();
        floor->setWallHeight(2.5f);
        floor->setWallThickness(0.2f);
        floor->setWallColor(QColor(40, 160, 220));
    }

    void cleanup()
    {
        m_window.reset();
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    void cleanupTestCase()
    {
        keepLibrariesMapped();
        CollectionContainer::destroyInstance();
    }

    void wallsDrawnWithClicksAreListed()
    {
        click(QPoint(100, 60));
        click(QPoint(300, 60));
        // Shift keeps the slanted click on the diagonal.
        click(QPoint(300, 240));
        click(QPoint(180, 115), Qt::ShiftModifier);
        // Four clicks set four corners and so three segments; the first click only fixes a start.
        QCOMPARE(m_tool->wallLines().size(), 3);
        const WallLine *last = m_tool->wallLines().last();
        const QVector3D d = last->worldEnd() - last->worldStart();
        QVERIFY(std::abs(std::abs(d.x()) - std::abs(d.y())) < 0.05f * d.length());
        // A click on the candidate's start adds nothing.
        click(last->endPoint());
        QCOMPARE(m_tool->wallLines().size(), 3);
        // Close near the start: a fourth segment, and the walls are built.
        click(QPoint(104, 64));
        // The last click is 4 px right of and 4 px below the first corner at (100, 60), which
        // closes the outline and ends the drawing.
        QVERIFY(!m_tool->isDrawing());
        QCOMPARE(walls().size(), 4);
        for (const auto &wall : walls()) {
            QCOMPARE(ExtIfBase<ExtPrTransfer3d>(wall.data(), SearchOwnOnly)->scale().z(), 2.5f);
            QCOMPARE(ExtIfBase<ExtPrTransfer3d>(wall.data(), SearchOwnOnly)->scale().y(), 0.2f);
            QCOMPARE(ExtIfBase<ExtPrGeometries3d>(wall.data(), SearchOwnOnly)->color(),
                     QColor(40, 160, 220));
        }

        // The object list shows them.
        auto *objectButton = m_window->find<QQuickItem>("objectFilterButton");
        QVERIFY(objectButton);
        QTest::mouseClick(m_view,
                          Qt::LeftButton,
                          Qt::NoModifier,
                          objectButton->mapToScene(QPointF(10, 10)).toPoint());
        // The table may fill only after the click has returned, so the count is polled instead of
        // compared once.
        QTRY_COMPARE(m_table->property("rowCount").toInt(), 4);

        // List to scene.
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, cell(1, 0));
        QTRY_VERIFY(state()->stateOfId(walls().at(1)->id()) & Object3dUtils::O3DStateActive);
        QVERIFY(!(state()->stateOfId(walls().at(0)->id()) & Object3dUtils::O3DStateActive));

        // Scene to list.
        {
            // The braces end the blocker's life before the table is checked. Inside them, the wall
            // activated by the click on row 1 is reset first; if it stayed active beside wall 3,
            // the selection count of 1 expected below would not hold.
            ExtIfO3dMasterState masterState(master());
            const auto blocker = state()->createSignalBlocker();
            masterState.setSelectedAndActiveToBasic();
            masterState.selectObject(walls().at(3)->id());
            masterState.activateSelected();
        }
        QObject *selection = m_table->property("selection").value<QObject *>();
        QVERIFY(selection);
        QTRY_COMPARE(selection->property("count").toInt(), 1);
        QTRY_COMPARE(m_table->property("currentRow").toInt(), 3);

        // Rename by a double click on the name; markup stays text.
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseDClick(m_view, Qt::LeftButton, Qt::NoModifier, cell(3, 0));
        QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
        // The characters are sent as text with Key_unknown, so angle brackets and the slash need
        // no key codes or Shift.
        for (const QChar c : QStringLiteral("<b>North</b>"))
            QTest::sendKeyEvent(QTest::Click, m_view, Qt::Key_unknown, c.toLatin1(), Qt::NoModifier);
        QTest::keyClick(m_view, Qt::Key_Return);
        QTRY_COMPARE(name(walls().at(3)), QStringLiteral("<b>North</b>"));
        // A single undo must take back the whole rename, not one character. The redo restores the
        // new name for the screenshot.
        QVERIFY(ExtPrHistoryRequest::undo());
        QCOMPARE(name(walls().at(3)), QStringLiteral("Object"));
        QVERIFY(ExtPrHistoryRequest::redo());

        QTest::qWait(200);
        const QImage shot = m_view->grabWindow();
        const QString path = TestWindow::screenshotPath(QStringLiteral("walls_and_list.png"));
        QVERIFY(shot.save(path));
        qInfo("screenshot %s", qPrintable(path));
    }

    void headerSortsInThreeStepsAndFilterButtonsStay()
    {
        // Calls the tool directly instead of sending mouse events. Three corners give two
        // segments, and the double click on the last corner ends the drawing without adding a
        // third.
        m_tool->mouseLeftButtonClickedAction(QPoint(100, 100), 0);
        m_tool->mouseLeftButtonClickedAction(QPoint(200, 100), 0);
        m_tool->mouseLeftButtonClickedAction(QPoint(200, 200), 0);
        m_tool->mouseLeftButtonDoubleClickedAction(QPoint(200, 200), 0);
        QCOMPARE(walls().size(), 2);
        auto *cameraButton = m_window->find<QQuickItem>("cameraFilterButton");
        auto *objectButton = m_window->find<QQuickItem>("objectFilterButton");
        // Takes a point in the item's own coordinates. The clock moves on by a second, so repeated
        // presses on a header stay single clicks.
        const auto press = [this](QQuickItem *item, const QPointF &at) {
            QTest::lastMouseTimestamp += 1000;
            QTest::mouseClick(m_view,
                              Qt::LeftButton,
                              Qt::NoModifier,
                              item->mapToScene(at).toPoint());
        };
        // The checked camera button stays checked.
        press(cameraButton, QPointF(10, 10));
        QVERIFY(cameraButton->property("checked").toBool());
        QCOMPARE(m_table->property("rowCount").toInt(), 0);
        press(objectButton, QPointF(10, 10));
        QVERIFY(!cameraButton->property("checked").toBool());
        QTRY_COMPARE(m_table->property("rowCount").toInt(), 2);

        // A row selected while adding switches to operating items.
        OperationModeController::instance()->setOperationMode(OperationModeController::AddItems);
        QTest::lastMouseTimestamp += 1000;
        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, cell(0, 0));
        QCOMPARE(OperationModeController::instance()->operationMode(),
                 int(OperationModeController::OperateItems));

        // Both points include the 26 px of header and gap that the presses below subtract again,
        // so the clicks land at y = 38 - 26 = 12, the middle of the 24 px header.
        const QPointF nameHeader(40, 24 + 2 + 12);
        const QPointF modelHeader(160, 24 + 2 + 12);
        // Presses on the same column step the mode through 1 and 2 back to 0, where the sort
        // indicator disappears.
        press(m_table, nameHeader - QPointF(0, 24 + 2));
        QCOMPARE(m_table->property("sortMode").toInt(), 1);
        press(m_table, nameHeader - QPointF(0, 24 + 2));
        QCOMPARE(m_table->property("sortMode").toInt(), 2);
        press(m_table, nameHeader - QPointF(0, 24 + 2));
        QCOMPARE(m_table->property("sortMode").toInt(), 0);
        QVERIFY(!m_table->property("sortIndicatorVisible").toBool());
        press(m_table, modelHeader - QPointF(0, 24 + 2));
        QCOMPARE(m_table->property("sortMode").toInt(), 1);
        QCOMPARE(m_table->property("sortRole").toString(), QStringLiteral("modelName"));
    }
};

QTEST_MAIN(tst_LayoutedItemsView)
#include "tst_LayoutedItemsView.moc"
