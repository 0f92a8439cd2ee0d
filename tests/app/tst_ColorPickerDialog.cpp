/*
 * Drives the real main window with synthetic mouse and key events and checks that a colour picked
 * in the dialog arrives in the model. The first slot loads the window, finds the dialog and places
 * one camera and one cube, and the later slots rely on the pointers and ids it stores. A test row
 * selects an object, opens the dialog through the panel's button, picks by click or arrow key, and
 * then reads the colour back from the model rather than from the dialog. Objects keep their colour
 * from row to row, so a row takes its starting colour from the model or sets it.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "render/CollectionContainer.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The order is that of the dialog's grid, three to a row: index 4 is the middle of the second row.
// Clicks and arrow key rows both depend on it. The names stay in lower case because they are
// compared as strings with QColor::name(), which returns lower case.
const QStringList kTips{"#f5c400",
                        "#4a8787",
                        "#90baba",
                        "#f166a7",
                        "#ca0034",
                        "#a06c56",
                        "#f97a31",
                        "#82c00b",
                        "#185f2d",
                        "#0dabd2",
                        "#116dc2",
                        "#003992"};

} // namespace

// The colour window opened from the property panel of the real main window: the chosen colour
// shows at once on the object, and everything chosen while it is open is one undo step.
class tst_ColorPickerDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        keepGlDriverMapped();
        m_master = masterLevel(m_window);
        QVERIFY(m_master);
        m_vm = m_window->findChild<QObject *>(QStringLiteral("itemPropertyVM"));
        QVERIFY(m_vm);
        // The panel's own picker; the wall colour of the settings has another.
        for (QWindow *window : QGuiApplication::allWindows()) {
            // The dialog is a window of its own, so a search through the main window's items would
            // not reach it. The object name alone matches more than one window; the transient
            // parent decides.
            if (window->objectName() == QLatin1String("colorPickerDialog")
                && window->transientParent() == m_window)
                m_dialog = qobject_cast<QQuickWindow *>(window);
        }
        QVERIFY(m_dialog);
        QVERIFY(!m_dialog->isVisible());

        ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        QVERIFY(catalogue.isValid());
        // The first camera in the catalogue is enough, whichever model it is. If placing it fails,
        // the loop still ends and the id stays 0, which the check after the cube catches.
        for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
            if (ExtIfBase<ExtPrLayoutable>(entry.data(), SearchOwnOnly)->layoutableType()
                == ExtPrLayoutable::TypeCamera) {
                m_camera = place(entry, QVector3D(2, 3, 0));
                break;
            }
        }
        m_object = place(catalogue->findByDesign(QStringLiteral("Object::BasicCube")),
                         QVector3D(-4, 1, 0));
        QVERIFY(m_camera > 0 && m_object > 0);
    }

    void cleanupTestCase()
    {
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    // The numbers are indexes into kTips, clicked in turn. Picking 7 twice must still leave a
    // single undo step, and the empty list must leave none.
    void coloursTriedWhileOpenAreOneUndoStep_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QList<int>>("tips");
        QTest::newRow("object, three colours") << false << QList<int>{0, 4, 11};
        QTest::newRow("camera, three colours") << true << QList<int>{0, 4, 11};
        QTest::newRow("object, the same colour twice") << false << QList<int>{7, 7};
        QTest::newRow("object, opened and closed") << false << QList<int>();
    }

    void coloursTriedWhileOpenAreOneUndoStep()
    {
        QFETCH(bool, camera);
        QFETCH(QList<int>, tips);
        const int id = camera ? m_camera : m_object;
        choose(id);
        const QString before = modelColour(id);
        QCOMPARE(m_vm->property("color").toString(), before);
        // Placing the objects and earlier rows have recorded steps. Without clearing them, undo
        // would still be enabled after the one step expected here.
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        openFromThePanel();
        QCOMPARE(m_dialog->property("currentColor").value<QColor>().name(), before);
        for (int tip : tips) {
            clickTip(tip);
            // Checked after each click while the dialog is still open, which shows that the colour
            // does not wait for closing.
            QTRY_COMPARE(modelColour(id), kTips.at(tip));
            QCOMPARE(item("colorSwatch")->property("color").value<QColor>().name(), kTips.at(tip));
        }
        if (!tips.isEmpty())
            QVERIFY(
                m_dialog->grabWindow().save(screenshotPath(QStringLiteral("color_dialog.png"))));
        // Escape closes the dialog but keeps the last colour; the undo below is what brings the
        // old one back.
        QTest::keyClick(m_dialog, Qt::Key_Escape);
        QTRY_VERIFY(!m_dialog->isVisible());
        QTRY_VERIFY(item("colorButton")->hasActiveFocus());
        if (tips.isEmpty()) {
            QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
            QCOMPARE(modelColour(id), before);
            return;
        }
        // One undo must skip the colours in between: after 0, 4 and 11 the object goes from
        // #003992 straight back to its colour before opening, not to #ca0034.
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QCOMPARE(modelColour(id), before);
        QTRY_COMPARE(m_vm->property("color").toString(), before);
        // Redo restores the last colour tried and leaves it on the object, so the third row starts
        // with the cube in #003992 from the first.
        QVERIFY(ExtPrHistoryRequest::redo());
        QCOMPARE(modelColour(id), kTips.at(tips.last()));
    }

    // The arrow keys walk the grid of three columns without wrapping; each colour passed is
    // written to the object at once. A colour that is none of the tips does not move.
    void arrowKeysMoveTheChoice_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("right") << kTips.at(0) << int(Qt::Key_Right) << kTips.at(1);
        QTest::newRow("left") << kTips.at(4) << int(Qt::Key_Left) << kTips.at(3);
        // Down adds 3 to the index and up subtracts 3: 1 becomes 4, and 10 becomes 7.
        QTest::newRow("down") << kTips.at(1) << int(Qt::Key_Down) << kTips.at(4);
        QTest::newRow("up") << kTips.at(10) << int(Qt::Key_Up) << kTips.at(7);
        // Index 3 starts the second row, so a plain step of minus one would land on 2, at the end
        // of the row above.
        QTest::newRow("left in the first column")
            << kTips.at(3) << int(Qt::Key_Left) << kTips.at(3);
        QTest::newRow("right in the last column")
            << kTips.at(2) << int(Qt::Key_Right) << kTips.at(2);
        QTest::newRow("up in the first row") << kTips.at(1) << int(Qt::Key_Up) << kTips.at(1);
        QTest::newRow("down in the last row") << kTips.at(9) << int(Qt::Key_Down) << kTips.at(9);
        QTest::newRow("none of the tips") << "#123456" << int(Qt::Key_Right) << "#123456";
    }

    void arrowKeysMoveTheChoice()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, expected);
        choose(m_object);
        // Setting the panel's property must reach the model without a wait, hence the plain
        // compare. It also gives the dialog its starting colour, even one outside the grid.
        QVERIFY(m_vm->setProperty("color", start));
        QCOMPARE(modelColour(m_object), start);
        openFromThePanel();
        QTest::keyClick(m_dialog, Qt::Key(key));
        QTRY_COMPARE(modelColour(m_object), expected);
        // Return closes the dialog as well, so that the next row can open it afresh.
        QTest::keyClick(m_dialog, Qt::Key_Return);
        QTRY_VERIFY(!m_dialog->isVisible());
    }

private:
    // Needs an object chosen beforehand, since the button has to be visible to be clicked. It
    // returns once the colour grid has the keyboard focus; a key sent earlier could miss the grid.
    void openFromThePanel()
    {
        QQuickItem *button = item("colorButton");
        QTRY_VERIFY(button->isVisible());
        const QPoint at
            = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QTRY_VERIFY(m_dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog));
        QTRY_VERIFY(dialogItem(QStringLiteral("colorArea"))->hasActiveFocus());
    }

    // Relies on the items being collected in the order of kTips. The click position is relative to
    // the dialog, not to the main window.
    void clickTip(int index)
    {
        QList<QQuickItem *> tips;
        collectItems(m_dialog->contentItem(), QStringLiteral("colorTip"), &tips);
        QVERIFY(index < tips.size());
        QQuickItem *tip = tips.at(index);
        const QPoint at = tip->mapToScene(QPointF(tip->width() / 2, tip->height() / 2)).toPoint();
        QTest::mouseClick(m_dialog, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Gives the colour as #rrggbb. The id must belong to an object in the master's bundle, because
    // the pointer is used without a null check.
    QString modelColour(int id)
    {
        BundleExtObject *object
            = ExtIfBase<ExtPrBundle3d>(m_master, SearchOwnOnly)->member(id).data();
        // A camera shows the chosen colour on its field of view, so its colour is read there and
        // not from the geometry.
        if (id == m_camera)
            return ExtIfCameraInfoOperator3d(object).fieldOfViewColor().name();
        return ExtIfBase<ExtPrGeometries3d>(object, SearchOwnOnly)->color().name();
    }

    // Clearing the old selection first leaves this object as the only one selected, active and
    // current. Pending events are then processed, so that the panel can catch up before the caller
    // reads it.
    void choose(int id)
    {
        ExtIfO3dMasterState state(m_master);
        state.setSelectedAndActiveToBasic();
        state.selectObject(id);
        state.activateSelected();
        state.setCurrentObject(id);
        QCoreApplication::processEvents();
    }

    // What the add tool does with a click on the floor.
    int place(const QSharedPointer<BundleExtObject> &entry, QVector3D position)
    {
        // A catalogue lookup without a match ends here. 0 stands for failure, and callers accept
        // only ids above it.
        if (!entry)
            return 0;
        auto *layoutable = ExtIfBase<ExtPrLayoutable>(entry.data(), SearchOwnOnly).component();
        const bool camera = layoutable->layoutableType() == ExtPrLayoutable::TypeCamera;
        ExtIfO3dMasterCreator creator(m_master);
        const QQuaternion rotation;
        const QSharedPointer<BundleExtObject> made
            = creator.makeObject(camera ? ExtPrCommon3d::TypeCamera : ExtPrCommon3d::TypeSolid,
                                 layoutable->design(),
                                 camera ? QStringLiteral("Camera") : QStringLiteral("Cube"),
                                 &position,
                                 &rotation);
        if (!made)
            return 0;
        // A camera also needs its catalogue id, its default resolution and matching part scales,
        // all taken from the catalogue entry. This happens before it is added, so it enters the
        // bundle complete.
        if (camera) {
            auto *spec = ExtIfBase<ExtPrCameraSpec>(entry.data(), SearchOwnOnly).component();
            ExtIfBase<ExtPrCameraInfo3d>(made.data(), SearchOwnOnly)->setCameraId(spec->cameraId());
            ExtIfCameraInfoOperator3d op(made.data());
            const int index = spec->defaultResolutionIndex();
            op.setResolutionIndex(index, entry.data());
            op.updatePartScales(entry.data());
        }
        applyCoefficientToScale(m_master, made);
        // The recording encloses only the adding, which makes the placement a history step of its
        // own.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.addObject(made);
        ExtPrHistoryRequest::recordEnd();
        return id;
    }

    // The two windows have separate item trees, so each lookup starts from its own window's
    // content item.
    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    QQuickItem *dialogItem(const QString &name) { return findItem(m_dialog->contentItem(), name); }

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QQuickWindow *m_dialog = nullptr;
    ExtObject *m_master = nullptr;
    QObject *m_vm = nullptr;
    // Ids of the placed objects; 0 until placing succeeds.
    int m_camera = 0;
    int m_object = 0;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_ColorPickerDialog)

#include "tst_ColorPickerDialog.moc"
