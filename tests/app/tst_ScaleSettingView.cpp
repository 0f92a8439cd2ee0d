/*
 * Takes one floor plan through its whole life in the real window: loading, measuring on the scale
 * screen, saving and reopening. The slots run in the order they are declared and build on each
 * other: the load rows leave a plate that still needs a scale, the cancel tests must keep it so,
 * the OK test sets the scale, and the last slot saves that result. Keys and mouse events drive the
 * window, while floor state, coefficient and object scales are read straight from the model. A
 * replaced prompt answers the dialogs, so nothing blocks.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/DocumentPrompt.h"
#include "app/MenuBarFileOpVM.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "framework/WorkingFolderPath.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrTransfer3d.h"
#include "render/CollectionContainer.h"
#include "render/mesh/GeometryMath.h"
#include "views/HistoryRecordRequest.h"
#include "views/Scene3dMouseScaleLineVM.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Equal to float precision: positions and scales are kept in floats.
bool nearlyEqual(double a, double b)
{
    // The tolerance grows with the larger value: 12 and 12.0001 are equal, since 0.0001 is below
    // 0.00012, but 12 and 12.0002 are not. Zero equals only zero.
    return std::abs(a - b) <= 1e-5 * std::max(std::abs(a), std::abs(b));
}

// Answers the floor-plan dialog with a fixed path and records the messages.
class PlanPrompt : public DocumentPrompt
{
public:
    // The kind is put before the text, so one comparison checks both the wording and the type of
    // box.
    void critical(const QString &text) override { shown << QStringLiteral("critical: ") + text; }
    void warning(const QString &text) override { shown << QStringLiteral("warning: ") + text; }
    int askYesNo(const QString &text) override
    {
        // A question is recorded although it is answered, so one that nobody expected still shows
        // up in the list.
        shown << QStringLiteral("ask: ") + text;
        return QMessageBox::No;
    }
    QString getOpenDocumentFileName(const QString &) override { return openName; }
    QString getSaveAsFileName(const QString &) override { return saveName; }
    // An empty name is what a cancelled dialog gives.
    QString getFloorPlanFileName(const QString &) override { return planName; }
    void showWait() override {}
    void hideWait() override {}

    QStringList shown;
    QString planName;
    QString openName;
    QString saveName;
};

// A plan of 800 x 400 pixels: a grid every 50 pixels and a frame, so that its aspect and
// position show in a screenshot.
QImage planImage()
{
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(QColor(245, 240, 225));
    QPainter p(&image);
    p.setPen(QPen(QColor(150, 170, 200), 1));
    // The last line, at 800, falls just outside the image, whose pixels end at 799. The frame
    // below closes that edge.
    for (int x = 0; x <= 800; x += 50)
        p.drawLine(x, 0, x, 400);
    for (int y = 0; y <= 400; y += 50)
        p.drawLine(0, y, 800, y);
    p.setPen(QPen(QColor(40, 40, 40), 8));
    // The pen is 8 wide and centred on the rectangle, so an inset of 4 puts the frame exactly
    // along the image's border.
    p.drawRect(QRect(4, 4, 792, 392));
    // The only red in the plan. hasPlanRed() looks for it to tell whether the plate really shows
    // the picture.
    p.fillRect(QRect(100, 100, 200, 100), QColor(200, 60, 60));
    return image;
}

} // namespace

// Loading a floor plan through File > Load Plan and setting its scale on the scale screen, in
// the program's own main window, with the mouse and the keys.
class tst_ScaleSettingView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_working.isValid() && m_files.isValid());
        // The folder and the prompt are set before the window is loaded, so that the program never
        // starts with the user's folder or with real dialogs.
        setWorkingFolderPath(m_working.path());
        DocumentPrompt::setInstance(&m_prompt);
        QVERIFY(planImage().save(m_files.filePath(QStringLiteral("plan.png"))));
        // Turned by 90 degrees the plan is 400 x 800, which tests the case where the height is the
        // longer side.
        QVERIFY(planImage()
                    .transformed(QTransform().rotate(90))
                    .save(m_files.filePath(QStringLiteral("tall.jpg")), "JPG"));
        QFile broken(m_files.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not an image") > 0);
        // Closed before the program reads it, so that the text is on the disk and not in a buffer.
        broken.close();

        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        activate();
        keepGlDriverMapped();
        m_mainView = m_window->findChild<QQuickItem *>(QStringLiteral("mainView"));
        m_scaleView = m_window->findChild<QQuickItem *>(QStringLiteral("scaleSettingView"));
        m_area = m_window->findChild<QQuickItem *>(QStringLiteral("scaleSettingViewArea"));
        m_tool = m_window->findChild<Scene3dMouseScaleLineVM *>(QStringLiteral("mouseScaleLineVM"));
        m_field = m_window->findChild<QQuickItem *>(QStringLiteral("scaleField"));
        m_ok = m_window->findChild<QQuickItem *>(QStringLiteral("scaleSettingViewOKButton"));
        m_cancel = m_window->findChild<QQuickItem *>(
            QStringLiteral("scaleSettingViewCancelButton"));
        m_menuVM = m_window->findChild<MenuBarFileOpVM *>(QStringLiteral("menuBarFileOpVM"));
        auto *master = m_window->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
        // Checked once here, so that the tests can use these pointers freely.
        QVERIFY(m_mainView && m_scaleView && m_area && m_tool && m_field && m_ok && m_cancel
                && m_menuVM && master);
        m_level = master->getExtObj().data();
        QVERIFY(!m_scaleView->isVisible());
    }

    void cleanupTestCase()
    {
        // The prompt and the folder stay in place until the engine is gone. The prompt is a member
        // of this object, so the program must not keep its address afterwards.
        delete m_engine;
        CollectionContainer::destroyInstance();
        DocumentPrompt::setInstance(nullptr);
        setWorkingFolderPath(QString());
    }

    // Runs before each slot and before each data row, so the list holds only what the current row
    // caused.
    void init() { m_prompt.shown.clear(); }

    // Without a plan the scale screen cannot be opened.
    void scaleScreenNeedsAPlan()
    {
        // Holds only because this slot comes before the one that loads a plan.
        QCOMPARE(floor()->floorState(), 0);
        QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
        // That something does not happen can't be polled for, so the shortcut is given a fixed
        // time to act.
        QTest::qWait(100);
        QVERIFY(!m_scaleView->isVisible());
    }

    void loadPlanCommand_data()
    {
        // The order of the rows matters. The two failures need a floor without a plate, "jpeg"
        // makes the plate and "png" takes it over, leaving the 50 x 25 plate that the later slots
        // expect. The longer side becomes 50 and the other follows: 800 x 400 pixels give 50 x 25,
        // and 400 x 800 give 25 x 50.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("floorState");
        QTest::addColumn<QVector3D>("plateScale");
        QTest::addColumn<QString>("copy");
        QTest::newRow("dialog cancelled")
            << QString() << QString() << 0 << QVector3D() << QString();
        QTest::newRow("not an image")
            << "broken.png"
            << "critical: Failed to read image file. The file may be broken or unsupported." << 0
            << QVector3D() << QString();
        // A plan standing upright: 25 wide and 50 deep.
        QTest::newRow("jpeg") << "tall.jpg"
                              << "warning: Set the scale." << 1 << QVector3D(25, 50, 1)
                              << "floorMapImage.jpg";
        // A second plan reuses the plate.
        QTest::newRow("png") << "plan.png"
                             << "warning: Set the scale." << 1 << QVector3D(50, 25, 1)
                             << "floorMapImage.png";
    }

    void loadPlanCommand()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, floorState);
        QFETCH(QVector3D, plateScale);
        QFETCH(QString, copy);
        // An empty name must stay empty. Joined to the folder it would become a path and no longer
        // mean a cancelled dialog.
        m_prompt.planName = file.isEmpty() ? QString() : m_files.filePath(file);
        // A step in the history, which a successful load clears.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        floor()->setOriginPosition(QVector3D(0.25f, 0, 0));
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        // Compared with itself later, because a refused load must leave this flag as it was,
        // whatever it was.
        const bool unchangedBefore = m_menuVM->isDocumentUnchanged();
        const int plateBefore = floorPlate();

        activate();
        QTest::keyClick(m_window, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(m_prompt.shown.join('|'), message);
        QCOMPARE(floor()->floorState(), floorState);
        const int plate = floorPlate();
        // Nothing was loaded: there is no plate, the history still has its step and the document's
        // state is the same. The undo takes the moved origin back, so the next row starts from the
        // same floor.
        if (floorState == 0) {
            QCOMPARE(plate, 0);
            QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
            QCOMPARE(m_menuVM->isDocumentUnchanged(), unchangedBefore);
            QVERIFY(ExtPrHistoryRequest::undo());
            return;
        }
        // The plan lies on a plate named "Floor", 50 along its longer side, with its corner as
        // the origin.
        QVERIFY(plate != 0);
        // Applies from the second successful load on, when the old plate must be used again and
        // keep its id.
        if (plateBefore != 0)
            QCOMPARE(plate, plateBefore);
        QCOMPARE(common(plate)->name(), QStringLiteral("Floor"));
        QCOMPARE(transfer(plate)->scale(), plateScale);
        // The plate is centred on zero, so its corner lies half a side away in both directions: a
        // 25 x 50 plate gives (-12.5, -25, 0).
        QCOMPARE(floor()->originPosition(), QVector3D(-plateScale.x() / 2, -plateScale.y() / 2, 0));
        // The working folder's copy keeps the extension of the chosen file.
        QVERIFY(QFileInfo::exists(m_working.filePath(copy)));
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QVERIFY(!m_menuVM->isDocumentUnchanged());
        QObject *scaleMenu = m_window->findChild<QObject *>(QStringLiteral("scaleSettingMenu"));
        QVERIFY(scaleMenu && scaleMenu->property("enabled").toBool());

        // Gives the window time to draw the new plate before the picture is taken.
        QTest::qWait(200);
        const QImage shot = m_window->grabWindow();
        if (file == "plan.png")
            QVERIFY(shot.save(screenshotPath(QStringLiteral("floor_plan_loaded.png"))));
        // The plate shows the plan: its red block is somewhere in the floor view.
        QVERIFY(hasPlanRed(shot));
    }

    // Cancel and Escape leave the scale and the objects as they were.
    void leavingWithoutOkChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("cancel button") << "click";
        QTest::newRow("escape key") << "escape";
        QTest::newRow("return on cancel") << "return";
    }

    void leavingWithoutOkChangesNothing()
    {
        QFETCH(QString, way);
        const int person = placePerson();
        const double coefficient = this->coefficient()->coefficient();
        openScaleScreen();
        // A real line and a valid length are entered first, so that there is something to throw
        // away. OK must be enabled, or leaving would prove nothing.
        const QPoint from = areaPoint(0.3, 0.5);
        drag(from, from + QPoint(200, 0), Qt::NoModifier);
        type("12.5");
        QTRY_VERIFY(m_ok->isEnabled());
        if (way == "escape") {
            QTest::keyClick(m_window, Qt::Key_Escape);
        } else if (way == "return") {
            // With the focus on Cancel, Return cancels although OK is enabled.
            m_cancel->forceActiveFocus();
            QTest::keyClick(m_window, Qt::Key_Return);
        } else {
            click(m_cancel);
        }
        QTRY_VERIFY(!m_scaleView->isVisible());
        QVERIFY(m_mainView->isVisible());
        QCOMPARE(this->coefficient()->coefficient(), coefficient);
        // A new person has scale 1 in each direction. OK would have changed this together with the
        // coefficient.
        QCOMPARE(transfer(person)->scale(), QVector3D(1, 1, 1));
        // State 1 means that a plan is loaded but has no scale yet; 0 is no plan and 2 a plan with
        // its scale set.
        QCOMPARE(floor()->floorState(), 1);
        // The design screen's shortcuts work again.
        QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(m_scaleView->isVisible());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!m_scaleView->isVisible());
        // Removing the person also clears the history, so the next row begins without either.
        removeObject(person);
    }

    // A click draws no line: with a length typed, OK stays disabled and Return applies nothing.
    void lineWithoutLengthIsRefused()
    {
        const double coefficient = this->coefficient()->coefficient();
        openScaleScreen();
        const QPoint at = areaPoint(0.5, 0.5);
        QTest::mouseMove(m_window, at);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(80);
        // Equal ends are how the tool says that there is no line.
        QCOMPARE(m_tool->startPos(), m_tool->endPos());
        m_field->forceActiveFocus();
        type("10");
        // Waits until the field has taken the number. OK is then disabled because of the missing
        // line and not because of the length.
        QTRY_COMPARE(m_field->property("number").toDouble(), 10.0);
        QVERIFY(!m_ok->isEnabled());
        QTest::keyClick(m_window, Qt::Key_Return);
        QTest::qWait(80);
        QVERIFY(m_scaleView->isVisible());
        QCOMPARE(this->coefficient()->coefficient(), coefficient);
        QCOMPARE(floor()->floorState(), 1);
        // An unfinished length keeps OK disabled even with a line.
        const QPoint from = areaPoint(0.3, 0.5);
        // The 10 typed before is still in the field, so the line alone is enough to enable OK.
        drag(from, from + QPoint(150, 0), Qt::NoModifier);
        QTRY_VERIFY(m_ok->isEnabled());
        m_field->forceActiveFocus();
        // Selects the whole text, so that the full stop replaces it. A full stop alone is not a
        // number.
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Period);
        QTRY_VERIFY(!m_ok->isEnabled());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!m_scaleView->isVisible());
        QCOMPARE(this->coefficient()->coefficient(), coefficient);
    }

    // A line of 240 pixels typed as 10 m sets the scale from what those pixels measure on the
    // floor; the objects keep their real sizes, and the history is gone, also a record that
    // an edit had left open.
    void okAppliesTheScaleAndClearsTheHistory_data()
    {
        // The second row starts from the scale that the first one set. Its length differs because
        // the same line with the same 10 would give the same coefficient again, and the check for
        // a changed value would fail.
        QTest::addColumn<bool>("returnKey");
        QTest::addColumn<QString>("length");
        QTest::newRow("ok button") << false << "10";
        QTest::newRow("return key") << true << "25";
    }

    void okAppliesTheScaleAndClearsTheHistory()
    {
        QFETCH(bool, returnKey);
        QFETCH(QString, length);
        const int person = placePerson();
        const int camera = placeCamera(QVector3D(2, 3, 12));
        // The placed objects have left steps in the history, so the emptiness checked at the end
        // is the work of OK.
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        const double before = coefficient()->coefficient();
        const QVector3D personScale = transfer(person)->scale();
        openScaleScreen();
        const QPoint from = areaPoint(0.25, 0.4);
        const QPoint to = from + QPoint(240, 0);
        // Shift keeps the line level although the mouse drifts.
        drag(from, to + QPoint(0, 9), Qt::ShiftModifier);
        QCOMPARE(m_tool->endPos().y(), m_tool->startPos().y());
        // Measured through the view's matrices and not asked from the tool, so the expected scale
        // doesn't rest on the code under test.
        const double measured = floorDistance(m_tool->startPos(), m_tool->endPos());
        // Rules out a distance near zero, which would make the quotient below meaningless.
        QVERIFY(measured > 1.0);
        type(length.toLatin1().constData());
        QTRY_VERIFY(m_ok->isEnabled());
        if (!returnKey)
            saveScreenshots();

        // An edit's record still open when the scale changes.
        HistoryRecordRequest openEdit;
        // Stays open on purpose until after OK. A mode of 0 or more means that a record is open,
        // and -1 that none is.
        openEdit.start();
        QVERIFY(ExtPrHistoryRequest::openRecordMode() >= 0);
        if (returnKey)
            QTest::keyClick(m_window, Qt::Key_Return);
        else
            click(m_ok);
        QTRY_VERIFY(!m_scaleView->isVisible());
        const double k = coefficient()->coefficient();
        // The coefficient is metres for each floor unit. If the line measures 20 units and is
        // typed as 10 m, it becomes 0.5.
        QVERIFY(nearlyEqual(k, length.toDouble() / measured));
        QVERIFY(k != before);
        QCOMPARE(floor()->floorState(), 2);
        // Position times coefficient is the real height and must not change. With a coefficient
        // going from 1 to 0.5, the camera's z goes from 12 to 24, and 24 x 0.5 is 12 again. The
        // person's scale follows the same rule.
        QVERIFY(nearlyEqual(double(transfer(camera)->worldCenter().z()) * k, 12.0 * before));
        QVERIFY(nearlyEqual(double(transfer(person)->scale().x()) * k,
                            double(personScale.x()) * before));
        // The plate is the exception: it keeps its 50 x 25 units, and only what a unit stands for
        // changes.
        QCOMPARE(transfer(floorPlate())->scale(), QVector3D(50, 25, 1));
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QVERIFY(!ExtPrHistoryRequest::undo());
        // The edit ends after its record was discarded. That must neither open a record nor add a
        // step that could undo the new scale.
        openEdit.end();
        QCOMPARE(ExtPrHistoryRequest::openRecordMode(), -1);
        QVERIFY(!ExtPrHistoryRequest::undo());
        QCOMPARE(coefficient()->coefficient(), k);
    }

    // In the hand mode a left drag slides the view and draws nothing; in the scale mode a
    // Ctrl + right drag slides it, and the line stays on its floor points.
    void viewSlidesUnderTheLine()
    {
        openScaleScreen();
        auto *slide = m_window->findChild<Scene3dMouseSlideAndRotateVM *>(
            QStringLiteral("scaleSlideAndRotateVM"));
        QQuickItem *hand = m_window->findChild<QQuickItem *>(QStringLiteral("scaleHandButton"));
        QQuickItem *scale = m_window->findChild<QQuickItem *>(QStringLiteral("scaleModeButton"));
        QVERIFY(slide && hand && scale);
        const QPoint centre = areaPoint(0.5, 0.5);
        // The pointer goes one pixel aside first, so that the second call is a real move wherever
        // the pointer was before.
        QTest::mouseMove(m_window, centre + QPoint(1, 1));
        QTest::mouseMove(m_window, centre);
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_scalemode_n"));
        click(hand);
        QVERIFY(hand->property("checked").toBool());
        QVERIFY(!scale->property("checked").toBool());
        QTest::mouseMove(m_window, centre);
        QTRY_VERIFY(sameCursorImage(QGuiApplication::overrideCursor(), "cursor_handmode_n"));
        const QVector3D lookAt = slide->lookAtCenter();
        drag(centre, centre + QPoint(80, 40), Qt::NoModifier);
        // The view has moved while the ends of the line are still equal, so the hand's drag was
        // not also taken as drawing.
        QVERIFY(slide->lookAtCenter() != lookAt);
        QCOMPARE(m_tool->startPos(), m_tool->endPos());

        click(scale);
        QVERIFY(scale->property("checked").toBool());
        drag(centre, centre + QPoint(100, 0), Qt::NoModifier);
        // The end is kept twice, on the screen and on the floor. Sliding must change the first and
        // leave the second alone.
        const QPoint end = m_tool->endPos();
        const QVector3D worldEnd = m_tool->worldEnd();
        QVERIFY(end != m_tool->startPos());
        drag(centre, centre + QPoint(-30, 20), Qt::ControlModifier, Qt::RightButton);
        // The end must follow the drag of (-30, 20). Two pixels are allowed because it is
        // projected from the floor and rounded.
        QVERIFY((m_tool->endPos() - end - QPoint(-30, 20)).manhattanLength() <= 2);
        QCOMPARE(m_tool->worldEnd(), worldEnd);
        // A wheel notch zooms in: the line grows on the screen and stays on the floor.
        QObject *zoom = m_window->findChild<QObject *>(QStringLiteral("scaleZoomText"));
        QVERIFY(zoom);
        const int percent = zoom->property("number").toInt();
        const int length = (m_tool->endPos() - m_tool->startPos()).manhattanLength();
        // An angle of 120 is one notch of a common wheel.
        QWheelEvent wheel(centre,
                          m_window->mapToGlobal(centre),
                          QPoint(),
                          QPoint(0, 120),
                          Qt::NoButton,
                          Qt::NoModifier,
                          Qt::NoScrollPhase,
                          false);
        QGuiApplication::sendEvent(m_window, &wheel);
        // One notch raises the zoom by 5 percent and rounds up to the next ten: 100 becomes 105,
        // then 10.5, then 11, then 110.
        QTRY_COMPARE(zoom->property("number").toInt(), int(std::ceil(percent * 1.05 / 10) * 10));
        QVERIFY((m_tool->endPos() - m_tool->startPos()).manhattanLength() > length);
        QCOMPARE(m_tool->worldEnd(), worldEnd);
        // The menus and their shortcuts are off on this screen: Ctrl+T does not reopen it.
        QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
        QTest::qWait(80);
        // Opening the screen starts it with no line, so an unchanged end shows that the key did
        // nothing.
        QCOMPARE(m_tool->worldEnd(), worldEnd);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!m_scaleView->isVisible());
    }

    // In feet the length goes up to 9999.99 m in feet; closing the window on the scale
    // screen returns to the design screen.
    void feetAndClosingTheWindow()
    {
        QVERIFY(coefficient()->setUnitSystem(ExtPrCoefficient::Feet));
        openScaleScreen();
        QObject *maxText = m_window->findChild<QObject *>(QStringLiteral("scaleMaxText"));
        QObject *unitText = m_window->findChild<QObject *>(QStringLiteral("scaleUnitText"));
        QVERIFY(maxText && unitText);
        // 9999.99 / 0.3048 is 32808.366, shown with two decimals.
        QCOMPARE(maxText->property("text").toString(), QStringLiteral("32808.37"));
        QCOMPARE(unitText->property("text").toString(), QStringLiteral("ft"));
        // close() returns false when the window refuses to close. Here the request only leaves the
        // scale screen.
        QVERIFY(m_window->close() == false);
        QTRY_VERIFY(!m_scaleView->isVisible());
        QVERIFY(m_window->isVisible() && m_mainView->isVisible());
        // The unit belongs to the shared model, so it is set back for the slots that follow.
        QVERIFY(coefficient()->setUnitSystem(ExtPrCoefficient::Metre));
    }

    // The plan and its scale go into the document and come back with it.
    void savedPlanReopens()
    {
        // The test's cameras have no catalogue model, which a document needs.
        for (const QSharedPointer<BundleExtObject> &member : bundle()->members())
            if (common(member->id())->objectType() == ExtPrCommon3d::TypeCamera)
                removeObject(member->id());
        // The floor plate is a member too and is not counted.
        const int people = bundle()->count() - 1;
        const double k = coefficient()->coefficient();
        QCOMPARE(floor()->floorState(), 2);
        m_prompt.saveName = m_files.filePath(QStringLiteral("plan.nax"));
        m_prompt.openName = m_prompt.saveName;
        activate();
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The title changes when saving is done. Waiting for it keeps the next command from
        // meeting an unsaved document.
        QTRY_COMPARE(m_window->title(), QStringLiteral("plan.nax - Nordaxis"));
        QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(m_window->title(), QStringLiteral("untitled - Nordaxis"));
        // The floor must be empty in between, or the checks after opening could be reading the old
        // plate.
        QCOMPARE(floorPlate(), 0);
        QCOMPARE(floor()->floorState(), 0);
        QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(m_window->title(), QStringLiteral("plan.nax - Nordaxis"));
        // Neither a message nor a question came up in saving, starting anew and opening.
        QCOMPARE(m_prompt.shown, QStringList());
        QCOMPARE(floor()->floorState(), 2);
        QCOMPARE(coefficient()->coefficient(), k);
        QVERIFY(floorPlate() != 0);
        QCOMPARE(transfer(floorPlate())->scale(), QVector3D(50, 25, 1));
        QCOMPARE(bundle()->count() - 1, people);
        QTest::qWait(200);
        const QImage shot = m_window->grabWindow();
        QVERIFY(shot.save(screenshotPath(QStringLiteral("floor_plan_reopened.png"))));
        QVERIFY(hasPlanRed(shot));
    }

private:
    static bool hasPlanRed(const QImage &shot)
    {
        // Every second pixel in both directions is enough for a block this large. The limits let
        // the plan's (200, 60, 60) through with some change in shade, while the paper fails on
        // green and the frame on red.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 170 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    }

    // The scale screen with its line, and its bottom bar twice as large.
    void saveScreenshots()
    {
        QTest::qWait(150);
        const QImage shot = m_window->grabWindow();
        QVERIFY(shot.save(screenshotPath(QStringLiteral("scale_setting.png"))));
        // The blue line over its white edge lies where it was dragged.
        const qreal ratio = m_window->devicePixelRatio();
        // The tool's points are relative to the view area and must be mapped to the scene first.
        const QPoint middle = (m_tool->startPos() + m_tool->endPos()) / 2;
        const QColor onLine = shot.pixelColor(m_area->mapToScene(middle).toPoint() * ratio);
        QVERIFY2(onLine.blue() > 200 && onLine.red() < 60, qPrintable(onLine.name()));
        auto *bar = m_window->findChild<QQuickItem *>(QStringLiteral("scaleToolBarBottom"));
        QVERIFY(bar);
        const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        QVERIFY(shot.copy(QTransform::fromScale(ratio, ratio).mapRect(barRect).toRect())
                    .scaled(int(bar->width()) * 2, int(bar->height()) * 2)
                    .save(screenshotPath(QStringLiteral("scale_setting_bar.png"))));
    }

    void activate()
    {
        // Shortcuts and typed text need an active window. A failed check marks the test as failed
        // but returns only to the caller, which goes on.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    // The component is looked up anew at each call and not kept, so no slot holds an old pointer.
    ExtPrFloor *floor() const { return ExtIfBase<ExtPrFloor>(m_level, 0).component(); }
    ExtPrCoefficient *coefficient() const
    {
        return ExtIfBase<ExtPrCoefficient>(m_level, 0).component();
    }
    ExtPrBundle3d *bundle() const { return ExtIfBase<ExtPrBundle3d>(m_level, 0).component(); }
    ExtPrTransfer3d *transfer(int id) const
    {
        // The id must belong to a present member. SearchOwnOnly keeps the search to that object
        // itself.
        return ExtIfBase<ExtPrTransfer3d>(bundle()->member(id).data(), SearchOwnOnly).component();
    }
    ExtPrCommon3d *common(int id) const
    {
        return ExtIfBase<ExtPrCommon3d>(bundle()->member(id).data(), SearchOwnOnly).component();
    }
    int floorPlate() const
    {
        // The first plate found is the answer, and 0 stands for a floor without a plan.
        for (const QSharedPointer<BundleExtObject> &member : bundle()->members())
            if (common(member->id())->objectType() == ExtPrCommon3d::TypeFloorPlate)
                return member->id();
        return 0;
    }
    int place(int kind, const QString &design, const QVector3D &at)
    {
        ExtIfO3dMasterCreator creator(m_level);
        // The record around the creation makes the placing one step that can be undone.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.createObject(kind, design, QStringLiteral("Placed"), &at);
        ExtPrHistoryRequest::recordEnd();
        return id;
    }
    int placePerson() { return place(ExtPrCommon3d::TypePerson, "Object::HumanBasic", {1, 1, 0}); }
    int placeCamera(const QVector3D &at)
    {
        return place(ExtPrCommon3d::TypeCamera, "Camera::Dome", at);
    }
    void removeObject(int id)
    {
        ExtIfO3dMasterCreator(m_level).removeObject(id);
        // Clears the steps of placing and removing, so that no later undo brings the object back.
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    void openScaleScreen()
    {
        // Needs a loaded plan, since the shortcut does nothing without one.
        activate();
        QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
        QTRY_VERIFY(m_scaleView->isVisible());
        QVERIFY(!m_mainView->isVisible());
        // Opened with no line and the length field ready for typing.
        QCOMPARE(m_tool->startPos(), m_tool->endPos());
        QVERIFY(!m_ok->isEnabled());
        QTRY_VERIFY(m_field->hasActiveFocus());
        QTest::qWait(50);
    }

    // A point of the scale screen's view, as fractions of its size.
    QPoint areaPoint(double fx, double fy) const
    {
        // The result is in window coordinates, ready for the mouse functions. The tool's own
        // points are not and can't be compared with it directly.
        return m_area->mapToScene(QPointF(m_area->width() * fx, m_area->height() * fy)).toPoint();
    }

    // The floor distance between two view points, straight from the view of the scale screen.
    double floorDistance(const QPoint &a, const QPoint &b) const
    {
        // Both points are in view coordinates. Each is followed to the plane through zero with its
        // normal along z, which is the floor, and the distance is taken in x and y: 3 across and 4
        // along give 5.
        auto *trunk = m_window->findChild<Trunk *>(QStringLiteral("scaleSettingViewTrunk"));
        const ExtIfBase<ExtPr3dView> view(trunk->getExtObj().data(), 0);
        QVector3D wa;
        QVector3D wb;
        GeometryMath::screenPointToPlane(a,
                                         view->viewport(),
                                         view->projectionViewMatrix(-1),
                                         QVector3D(0, 0, 1),
                                         0.0,
                                         wa);
        GeometryMath::screenPointToPlane(b,
                                         view->viewport(),
                                         view->projectionViewMatrix(-1),
                                         QVector3D(0, 0, 1),
                                         0.0,
                                         wb);
        return std::hypot(double(wb.x() - wa.x()), double(wb.y() - wa.y()));
    }

    void type(const char *text)
    {
        // Ends at the zero character, so the text must be terminated. The keys go to whatever item
        // has the focus.
        for (const char *c = text; *c; ++c)
            QTest::keyClick(m_window, *c);
    }

    void click(QQuickItem *item)
    {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // The pointer moves first, as a real one would, so that the item has seen it before the
        // press.
        QTest::mouseMove(m_window, at);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(80);
    }

    void drag(QPoint from,
              QPoint to,
              Qt::KeyboardModifiers modifiers,
              Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(m_window, from);
        // Ten steps in between, so that the tool sees a movement and not a jump from press to
        // release.
        dragInSteps(m_window, from, to, button, modifiers, 10);
    }

    // Both folders are deleted with this object, and the plans, the copies and the saved document
    // go with them.
    QTemporaryDir m_working;
    QTemporaryDir m_files;
    PlanPrompt m_prompt;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    // This item and the pointers below belong to the loaded window and are not deleted here.
    QQuickItem *m_mainView = nullptr;
    QQuickItem *m_scaleView = nullptr;
    QQuickItem *m_area = nullptr;
    QQuickItem *m_field = nullptr;
    QQuickItem *m_ok = nullptr;
    QQuickItem *m_cancel = nullptr;
    Scene3dMouseScaleLineVM *m_tool = nullptr;
    MenuBarFileOpVM *m_menuVM = nullptr;
    // Stays the same object through New and Open, as the last slot reads it after both.
    ExtObject *m_level = nullptr;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_ScaleSettingView)

#include "tst_ScaleSettingView.moc"
