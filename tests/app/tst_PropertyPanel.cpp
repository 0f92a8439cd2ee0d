/*
 * Plays the user at the panel: clicks and key presses go in at the window, and the results are
 * read from the view model, the model objects and the undo history. The start-up slot puts one
 * camera and one person on the floor and keeps their ids, which the later slots pass to choose()
 * before they look for a field. Edits start from a cleared history, so one undo must restore the
 * old value and leave nothing more to undo. All slots share one window, so an edit left in place
 * would reach the next slot.
 */
#include "../KeepGlDriverMapped.h"

#include "MainWindowLoader.h"

#include "app/RegisterQmlTypes.h"
#include "app/Translation.h"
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
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "render/CollectionContainer.h"
#include "views/OperationModeController.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// The ExtIfBase is a temporary and is gone when the caller uses the pointer. The object passed in
// must therefore stay alive for as long as the result is used.
template<class T>
T *own(BundleExtObject *object)
{
    return ExtIfBase<T>(object, SearchOwnOnly).component();
}

} // namespace

// The property panel of the real main window: the fields of a camera and of an object, edited
// by typing and Enter as the user edits them.
class tst_PropertyPanel : public QObject
{
    Q_OBJECT

private slots:
    // A failed QVERIFY here makes QtTest skip the test slots, so they use the window, the view
    // model and both ids without checking them again.
    void initTestCase()
    {
        // The warnings printed while the window starts and shows its first objects.
        const WarningRecorder recorder;
        m_window = loadMainWindow(&m_engine, this);
        QVERIFY(m_window);
        m_window->show();
        // Typed keys reach a field only through the active focus, and a Quick item has that only
        // while its window is active. Being visible is not enough.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        keepGlDriverMapped();
        QObject *trunks = m_window->findChild<QObject *>(QStringLiteral("trunks"));
        QVERIFY(trunks);
        auto *master = trunks->findChild<Trunk *>(QStringLiteral("o3dMasterTrunk"));
        QVERIFY(master && master->getExtObj());
        m_master = master->getExtObj().data();
        m_vm = m_window->findChild<QObject *>(QStringLiteral("itemPropertyVM"));
        QVERIFY(m_vm);

        ExtIfBase<ExtPrBundleLayoutable> catalogue(m_master, 0);
        QVERIFY(catalogue.isValid());
        QSharedPointer<BundleExtObject> cameraEntry;
        // The first camera in the catalogue's order is taken, so the test depends on no particular
        // camera model.
        for (const QSharedPointer<BundleExtObject> &entry : catalogue->members()) {
            if (own<ExtPrLayoutable>(entry.data())->layoutableType()
                == ExtPrLayoutable::TypeCamera) {
                cameraEntry = entry;
                break;
            }
        }
        QVERIFY(cameraEntry);
        m_camera = place(cameraEntry, QVector3D(2, 3, 0));
        m_object = place(catalogue->findByDesign(QStringLiteral("Object::HumanBasic")),
                         QVector3D(-4, 1, 0));
        // place() returns 0 when no object could be made, so 0 can't serve as an id here.
        QVERIFY(m_camera > 0 && m_object > 0);
        // Both kinds are shown once while the recorder still lives, so that warnings from the
        // camera fields and from the object fields are caught. The list is copied into a member
        // because the recorder ends with this function.
        choose(m_camera);
        choose(m_object);
        m_startWarnings = recorder.warnings();
    }

    void cleanupTestCase()
    {
        // The engine goes first, so whatever it owns is torn down while the CollectionContainer
        // instance still exists.
        delete m_engine;
        CollectionContainer::destroyInstance();
    }

    // A field whose range came from the view model re-entered its own bindings.
    void startsWithoutBindingLoops()
    {
        // The filter matches part of a line, so other start-up warnings don't fail the test. The
        // loops found become the failure message.
        const QStringList loops = m_startWarnings.filter(QStringLiteral("Binding loop"));
        QVERIFY2(loops.isEmpty(), qPrintable(loops.join(QLatin1Char('\n'))));
    }

    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once for
    // each row. The helper can fetch the columns itself because QFETCH reads the row that is
    // current.
    void editsOfTheCamera_data() { editRows(true); }
    void editsOfTheCamera() { editOnePropertyThroughItsField(m_camera); }

    void editsOfTheObject_data() { editRows(false); }
    void editsOfTheObject() { editOnePropertyThroughItsField(m_object); }

    // Typed letter by letter, the new name is one undo step.
    void cameraNameIsOneUndoStep()
    {
        choose(m_camera);
        QQuickItem *field = item("cameraNameField");
        const QString before = m_vm->property("cameraName").toString();
        // The history is cleared after the camera is chosen and before the field is clicked, so
        // the checks below count only what the typing recorded.
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        type(QStringLiteral("Gate"));
        QTest::keyClick(m_window, Qt::Key_Return);
        leaveField();
        // The exact match also shows that the typed letters replaced the old name instead of being
        // added to it.
        QCOMPARE(m_vm->property("cameraName").toString(), QStringLiteral("Gate"));
        QCOMPARE(own<ExtPrCommon3d>(member(m_camera))->name(), QStringLiteral("Gate"));
        QVERIFY(ExtPrHistoryRequest::undo());
        // With one undo done and none left, the four letters and the Return made exactly one step.
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        QCOMPARE(own<ExtPrCommon3d>(member(m_camera))->name(), before);
        // The model must be back at once, while the view model is given time to follow.
        QTRY_COMPARE(m_vm->property("cameraName").toString(), before);
    }

    void screenshotOfThePanel()
    {
        choose(m_camera);
        QTest::qWait(100);
        QQuickItem *panel = item("layoutedItemPropertyBaseView");
        QVERIFY(panel->isVisible());
        // The picture is taken only when a field that belongs to the camera is showing, so it
        // can't catch the panel before it has switched.
        QTRY_VERIFY(item("insHeightField")->isVisible());
        const QImage image = m_window->grabWindow();
        QCOMPARE(item("detailTitle")->property("text").toString(),
                 QStringLiteral("Camera Details :"));
        QVERIFY(image.save(screenshotPath(QStringLiteral("property_panel_camera.png"))));
        choose(m_object);
        QTRY_VERIFY(item("actualSizeXField")->isVisible());
        // The two kinds share the panel, so the camera's height field must be gone once an object
        // is chosen.
        QVERIFY(!item("insHeightField")->isVisible());
        QCOMPARE(item("detailTitle")->property("text").toString(),
                 QStringLiteral("Object Details :"));
        QVERIFY(m_window->grabWindow().save(
            screenshotPath(QStringLiteral("property_panel_object.png"))));
    }

private:
    // Each row: the property, its field, a valid entry with the value shown, and entries
    // that must change nothing.
    void editRows(bool camera)
    {
        // The values streamed into a row must follow the order and types of these columns. The
        // property name is also the stem of the item name: "insX" is edited in "insXField".
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("changes");
        if (camera) {
            QTest::newRow("installation height") << "insHeight"
                                                 << "4.25" << 4.25 << true;
            QTest::newRow("camera x") << "insX"
                                      << "-7.5" << -7.5 << true;
            QTest::newRow("camera y") << "insY"
                                      << "12" << 12.0 << true;
            QTest::newRow("depression angle") << "depAngle"
                                              << "35.5" << 35.5 << true;
            QTest::newRow("direction") << "rotation"
                                       << "-90" << -90.0 << true;
            // An empty entry asks for a value worked out from the field's own range, because that
            // range is known only at run time. The 0.0 here is replaced before it is compared.
            QTest::newRow("viewing angle") << "viewingAngle"
                                           << "" << 0.0 << true;
            // In the rows that change nothing the expected number is a filler: the check returns
            // before it would be compared.
            QTest::newRow("height unfinished") << "insHeight"
                                               << "-" << 0.0 << false;
            QTest::newRow("height not a number") << "insHeight"
                                                 << "abc" << 0.0 << false;
            QTest::newRow("direction not a number") << "rotation"
                                                    << "." << 0.0 << false;
        } else {
            QTest::newRow("x") << "otherPosX"
                               << "3.5" << 3.5 << true;
            QTest::newRow("y") << "otherPosY"
                               << "-2.25" << -2.25 << true;
            QTest::newRow("z") << "otherPosZ"
                               << "1" << 1.0 << true;
            QTest::newRow("width") << "actualSizeX"
                                   << "1.2" << 1.2 << true;
            QTest::newRow("depth") << "actualSizeY"
                                   << "0.8" << 0.8 << true;
            QTest::newRow("height") << "actualSizeZ"
                                    << "2.1" << 2.1 << true;
            QTest::newRow("width unfinished") << "actualSizeX"
                                              << "." << 0.0 << false;
            QTest::newRow("x not a number") << "otherPosX"
                                            << "x" << 0.0 << false;
        }
    }

    void editOnePropertyThroughItsField(int id)
    {
        QFETCH(QString, property);
        QFETCH(QString, typed);
        QFETCH(double, expected);
        QFETCH(bool, changes);
        choose(id);
        QQuickItem *field = item(property + QStringLiteral("Field"));
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible());
        // Read after choose(), when the view model already holds the values of the chosen item.
        const double before = m_vm->property(property.toLatin1()).toDouble();
        if (typed.isEmpty()) {
            // A value inside the range that differs from the present one.
            const double low = field->property("min").toDouble();
            const double high = field->property("max").toDouble();
            // The middle is rounded down to a whole number, so that the typed text and the
            // expected number are the same. With a range of 30 to 91 it is floor(60.5) = 60, and
            // if the field already holds 60, then 61 is typed, since an equal value would record
            // no change.
            expected = std::floor((low + high) / 2.0);
            if (qFuzzyCompare(expected, before))
                expected += 1.0;
            typed = QString::number(expected);
        }
        QVERIFY(ExtPrHistoryRequest::clearAllRecord(true));
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        type(typed);
        QTest::keyClick(m_window, Qt::Key_Return);
        // The edit is complete only when the field has lost the focus, so the value and the
        // history are read after this.
        leaveField();
        const double after = m_vm->property(property.toLatin1()).toDouble();
        if (!changes) {
            QCOMPARE(after, before);
            QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
            // A refused entry must also disappear from the field, which shows the old value with
            // two decimals again: 2.346 becomes 234.6, then 235, then 2.35.
            QCOMPARE(field->property("text").toString().toDouble(), std::round(before * 100) / 100);
            return;
        }
        QCOMPARE(after, expected);
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        QVERIFY(ExtPrHistoryRequest::undo());
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
        // The value may come back slightly off. The limit of 0.006 is just above half of the last
        // decimal shown.
        QTRY_VERIFY(std::abs(m_vm->property(property.toLatin1()).toDouble() - before) < 0.006);
    }

    // The focus goes to the floor plan's zoom field, which closes the field's record.
    void leaveField()
    {
        // Looked up without the warning, because the floor plan itself can take the focus instead.
        QQuickItem *zoom = item("zoomText", false);
        if (zoom) {
            zoom->forceActiveFocus();
        } else {
            QQuickItem *floor = item("floorPlan");
            floor->forceActiveFocus();
        }
        // Runs the event loop, so that work queued by the change of focus is finished before the
        // caller reads any values.
        QTest::qWait(20);
    }

    void type(const QString &text)
    {
        // The keys are sent to the window, which passes them to the item with the active focus.
        // Text must be Latin-1, since any other letter would turn into a zero character.
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }

    void click(QQuickItem *field)
    {
        // The middle of the field is converted to scene coordinates, which are what the window
        // expects of a mouse event.
        const QPointF centre = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QQuickItem *item(const QString &name, bool required = true)
    {
        // The flag decides only whether a missing item is reported. The result is null in both
        // cases.
        QQuickItem *found = findItem(m_window->contentItem(), name);
        if (required && !found)
            qWarning() << "no item" << name;
        return found;
    }

    BundleExtObject *member(int id)
    {
        // A plain pointer that keeps nothing alive: use it at once and don't hold it over a
        // removal.
        return ExtIfBase<ExtPrBundle3d>(m_master, SearchOwnOnly)->member(id).data();
    }

    void choose(int id)
    {
        ExtIfO3dMasterState state(m_master);
        {
            // The inner braces end the blocker before the events are processed. The four steps
            // from clearing the old selection to naming the current object thus count as one
            // change, and the panel has caught up when choose() returns.
            const auto blocker = ExtIfBase<ExtPrState>(m_master, 0)->createSignalBlocker();
            state.setSelectedAndActiveToBasic();
            state.selectObject(id);
            state.activateSelected();
            state.setCurrentObject(id);
        }
        QCoreApplication::processEvents();
    }

    // What the add tool does with a click on the floor.
    int place(const QSharedPointer<BundleExtObject> &entry, QVector3D position)
    {
        ExtPrLayoutable *layoutable = own<ExtPrLayoutable>(entry.data());
        // Only a camera is told apart. Every other catalogue entry is placed as a person.
        const bool camera = layoutable->layoutableType() == ExtPrLayoutable::TypeCamera;
        const int type = camera ? ExtPrCommon3d::TypeCamera : ExtPrCommon3d::TypePerson;
        ExtIfO3dMasterCreator creator(m_master);
        // A default quaternion is the identity, so the object stands unturned.
        const QQuaternion rotation;
        const QSharedPointer<BundleExtObject> made
            = creator.makeObject(type,
                                 layoutable->design(),
                                 camera ? QStringLiteral("Camera") : QStringLiteral("Person"),
                                 &position,
                                 &rotation);
        if (!made)
            return 0;
        // The camera is fitted out before it joins the floor. It takes its id from the catalogue
        // entry and starts at the largest viewing angle of the default resolution.
        if (camera) {
            ExtPrCameraSpec *spec = own<ExtPrCameraSpec>(entry.data());
            own<ExtPrCameraInfo3d>(made.data())->setCameraId(spec->cameraId());
            ExtIfCameraInfoOperator3d op(made.data());
            float depression = 20.0f;
            op.setDepressionAngle(depression);
            const int index = spec->defaultResolutionIndex();
            float angle = float(spec->resolution(index).viewAngleMax);
            op.setHorizontalAngle(angle);
            op.setResolutionIndex(index, entry.data());
            op.updatePartScales(entry.data());
        }
        applyCoefficientToScale(m_master, made);
        // The record opens only now, so it covers the joining alone and none of the set-up above.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.addObject(made);
        ExtPrHistoryRequest::recordEnd();
        return id;
    }

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QStringList m_startWarnings;
    // Belongs to the trunk in the window, as the view model belongs to the window. Neither is
    // deleted here.
    ExtObject *m_master = nullptr;
    QObject *m_vm = nullptr;
    int m_camera = 0;
    int m_object = 0;
};

NAX_MAIN_WINDOW_TEST_MAIN(tst_PropertyPanel)

#include "tst_PropertyPanel.moc"
