/*
 * Drives a window of QML controls with simulated mouse and keys and checks what they show, report
 * and record for undo. Each test gets a new window and an empty history from init(). Its helpers
 * click into a field, type key by key, and read back either the field's text or the window
 * property bound to its value. Keys go to the item with the focus, so a test focuses a field
 * before it types, and leaving the field ends an edit.
 */
#include "KeepLibrariesMapped.h"
#include "TestQmlTypes.h"

#include "framework/ExtPrHistoryRequest.h"
#include "model/ModelComponents.h"

#include <QQmlProperty>
#include <QtTest>

namespace {

const char *const kUrl = "qrc:/qml/test/FieldsWindow.qml";

QPoint centreOf(QQuickItem *item)
{
    // Scene coordinates are those of the window, which the simulated mouse events expect.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Qt 5 types whole texts into widgets only.
void typeText(QWindow *window, const QString &text)
{
    // One key click per character, so the texts must keep to Latin-1.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

class tst_CommonComponents : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestWindow> m_window;
    // Belongs to m_window and is valid from init() until cleanup() destroys that window.
    QQuickWindow *m_view = nullptr;

    QQuickItem *item(const char *name) const { return m_window->find<QQuickItem>(name); }

    // Clicks into the field, which then holds the focus with all its text selected.
    void focus(QQuickItem *field)
    {
        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        // With everything selected, the first key typed replaces the old content, so each text
        // starts from an empty field.
        QMetaObject::invokeMethod(field, "selectAll");
    }

    // Moves the focus to the key field.
    void leave() { focus(item("keysField")); }

    QString textOf(const char *name) const { return item(name)->property("text").toString(); }
    double windowValue(const char *name) const { return m_view->property(name).toDouble(); }

private slots:
    void initTestCase()
    {
        // The types must be registered before init() loads the first window.
        registerModelComponents();
        registerTestQmlTypes();
    }

    void init()
    {
        // The history is shared by the whole process, and the undo and redo buttons depend on it.
        ExtPrHistoryRequest::clearAllRecord(true);
        m_window = std::make_unique<TestWindow>(QString::fromLatin1(kUrl));
        m_view = m_window->window();
        QVERIFY(m_view);
        m_view->requestActivate();
        // Without an active window no item would get the active focus that focus() waits for.
        QVERIFY(QTest::qWaitForWindowActive(m_view));
    }

    void cleanupTestCase() { keepLibrariesMapped(); }

    void cleanup()
    {
        // The window goes first, so that its controls are no longer there to react when the
        // history is cleared.
        m_window.reset();
        ExtPrHistoryRequest::clearAllRecord(true);
    }

    void looks()
    {
        QVERIFY(item("plainField"));
        QCOMPARE(item("plainField")->width(), 72.0);
        QCOMPARE(item("plainField")->height(), 24.0);
        // End buttons of 14 do not fit twice into 20 pixels: each gets half.
        QObject *shortStyle = qvariant_cast<QObject *>(
            QQmlProperty::read(item("shortList"), QStringLiteral("__style")));
        // A missing "__style" property would give a null pointer here, so the check comes before
        // the first use.
        QVERIFY(shortStyle);
        QCOMPARE(shortStyle->property("buttonHeight").toInt(), 10);
        QObject *style = qvariant_cast<QObject *>(
            QQmlProperty::read(item("list"), QStringLiteral("__style")));
        // The longer list has room for both end buttons, which keep their full height.
        QCOMPARE(style->property("buttonHeight").toInt(), 14);
        // A table counts its height without the header.
        QObject *tableStyle = qvariant_cast<QObject *>(
            QQmlProperty::read(item("shortTable"), QStringLiteral("__style")));
        QVERIFY(tableStyle);
        QCOMPARE(tableStyle->property("buttonHeight").toInt(), 10);

        const QImage shot = m_view->grabWindow();
        // Saved before the colour is checked, so the picture is there to look at when that check
        // fails.
        QVERIFY(shot.save(TestWindow::screenshotPath(QStringLiteral("common_components.png"))));
        // A pixel near the corner shows the background, which proves that the window was drawn.
        QCOMPARE(shot.pixelColor(1, 1), QColor("#202020"));
    }

    void typing_data()
    {
        // "text" is what the field shows, "value" what the bound window property holds, and "key"
        // one more key pressed after the text, with 0 for none.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("key");

        // The last key would add a third decimal and is dropped, so both text and value stop at
        // 12.34.
        QTest::newRow("surplus decimals are cut") << "plainField"
                                                  << "12.345"
                                                  << "12.34" << 12.34 << 0;
        QTest::newRow("leading zeros go") << "plainField"
                                          << "0012"
                                          << "12" << 12.0 << 0;
        // The comma is not taken as a decimal point: 1,5 becomes 15, not 1.5.
        QTest::newRow("a comma goes") << "plainField"
                                      << "1,5"
                                      << "15" << 15.0 << 0;
        // The minus stays visible while the bound value keeps its initial 0.
        QTest::newRow("a minus alone reports nothing") << "plainField"
                                                       << "-"
                                                       << "-" << 0.0 << 0;
        QTest::newRow("the fifth digit exceeds the maximum") << "plainField"
                                                             << "99999"
                                                             << "9999" << 9999.0 << 0;
        QTest::newRow("up steps by one hundredth") << "plainField"
                                                   << "1.5"
                                                   << "1.51" << 1.51 << int(Qt::Key_Up);
        // One step of 0.01 further down would be -10000, below the minimum, so the key changes
        // nothing.
        QTest::newRow("down stops at the minimum") << "plainField"
                                                   << "-9999.99"
                                                   << "-9999.99" << -9999.99 << int(Qt::Key_Down);
        // A 5 may be the start of a valid number such as 50, so it stays in the field, while the
        // bound value keeps its initial 100.
        QTest::newRow("below a positive minimum reports nothing") << "limitedField"
                                                                  << "5"
                                                                  << "5" << 100.0 << 0;
        QTest::newRow("the minimum") << "limitedField"
                                     << "50"
                                     << "50" << 50.0 << 0;
        // 3, 30 and 300 are accepted in turn; the key that would make 3000 is refused, which
        // leaves 300 as text and value.
        QTest::newRow("past the maximum is refused") << "limitedField"
                                                     << "3000"
                                                     << "300" << 300.0 << 0;
    }

    void typing()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, key);
        const QByteArray name = field.toLatin1();
        // Each of the two fields is bound to a window property of its own.
        const char *bound = field == QLatin1String("plainField") ? "bound" : "boundLimited";
        focus(item(name));
        typeText(m_view, keys);
        if (key)
            QTest::keyClick(m_view, Qt::Key(key));
        // Checked while the field still has the focus, so an incomplete text has not yet been
        // replaced.
        QCOMPARE(textOf(name), text);
        QCOMPARE(windowValue(bound), value);
    }

    void leavingAnIncompleteTextShowsTheValue_data()
    {
        // The expected texts are the initial values of the bound properties, 0 and 100, since none
        // of these inputs is reported.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("minus") << "plainField"
                               << "-"
                               << "0";
        QTest::newRow("point") << "plainField"
                               << "."
                               << "0";
        QTest::newRow("below the minimum") << "limitedField"
                                           << "5"
                                           << "100";
    }

    void leavingAnIncompleteTextShowsTheValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        const QByteArray name = field.toLatin1();
        focus(item(name));
        typeText(m_view, keys);
        // Losing the focus is what replaces the incomplete text by the value.
        leave();
        QCOMPARE(textOf(name), text);
    }

    void boundValueOutsideTheLimitsIsReportedBack()
    {
        // The signal is declared in QML and has no C++ member to point to, hence the connection by
        // its text.
        QSignalSpy reports(item("limitedField"), SIGNAL(numberOrBindingObjectUpdate(double)));
        // 20 lies below the minimum of 50: the field shows 50 and reports it, and the window's
        // property follows.
        m_view->setProperty("boundLimited", 20.0);
        QCOMPARE(textOf("limitedField"), QStringLiteral("50"));
        QTRY_COMPARE(windowValue("boundLimited"), 50.0);
        // A single report shows that the corrected value, coming back through the binding, does
        // not set off another one.
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).at(0).toDouble(), 50.0);
        QCOMPARE(item("limitedField")->property("number").toDouble(), 50.0);
    }

    // Two edits in one focus period make one undo step; the buttons and the keys of the text
    // fields undo and redo it, Redo also with Ctrl+Y.
    void undoAndRedoAChangeOfTheScene()
    {
        QQuickItem *floorField = item("floorField");
        QQuickItem *undoButton = item("undoButton");
        QQuickItem *redoButton = item("redoButton");
        QObject *floorMap = m_window->find<QObject>("floorMapVM");
        QVERIFY(!undoButton->isEnabled());
        QVERIFY(!redoButton->isEnabled());

        focus(floorField);
        typeText(m_view, "1");
        // The typed 1 sets the state to 1 and the Up key raises it to 2, both within one focus
        // period.
        QTest::keyClick(m_view, Qt::Key_Up);
        QCOMPARE(floorMap->property("floorState").toInt(), 2);
        // The undo step is not available until the field is left, although the floor has already
        // changed.
        QVERIFY(!undoButton->isEnabled());
        leave();
        QVERIFY(undoButton->isEnabled());
        QVERIFY(!redoButton->isEnabled());

        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(undoButton));
        // One undo leads from 2 straight to 0, without stopping at the 1 between, and the field
        // follows the model.
        QCOMPARE(floorMap->property("floorState").toInt(), 0);
        QCOMPARE(textOf("floorField"), QStringLiteral("0"));
        QVERIFY(!undoButton->isEnabled());
        QVERIFY(redoButton->isEnabled());

        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(redoButton));
        QCOMPARE(floorMap->property("floorState").toInt(), 2);
        QVERIFY(undoButton->isEnabled());
        QVERIFY(!redoButton->isEnabled());

        // The keys of a text field go to the main view, which undoes and redoes the scene.
        focus(item("keysField"));
        typeText(m_view, "abc");
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z leaves the typed text alone and undoes the floor state instead.
        QCOMPARE(textOf("keysField"), QStringLiteral("abc"));
        QCOMPARE(floorMap->property("floorState").toInt(), 0);
        QTest::keyClick(m_view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(floorMap->property("floorState").toInt(), 2);
        focus(floorField);
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(floorMap->property("floorState").toInt(), 0);
        // Ctrl+Shift+Z is the other key for Redo.
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(floorMap->property("floorState").toInt(), 2);
        QTest::keyClick(m_view, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(m_view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(floorMap->property("floorState").toInt(), 2);
        // Ctrl+Z was pressed three times; Ctrl+Y twice and Ctrl+Shift+Z once make three redos. The
        // clicks on the buttons are not counted here.
        QCOMPARE(m_view->property("undoRequests").toInt(), 3);
        QCOMPARE(m_view->property("redoRequests").toInt(), 3);
    }

    void editsWithoutHistoryRecordNothingOfTheirOwn()
    {
        focus(item("plainField"));
        typeText(m_view, "12");
        leave();
        // A whole focus period with edits has passed, yet there is nothing to undo.
        QVERIFY(!ExtPrHistoryRequest::instance()->undoEnable());
    }

    void escapeGoesToTheMainView()
    {
        focus(item("plainField"));
        QTest::keyClick(m_view, Qt::Key_Escape);
        QCOMPARE(m_view->property("escapeRequests").toInt(), 1);
        focus(item("keysField"));
        QTest::keyClick(m_view, Qt::Key_Escape);
        // The count stays at 1: Escape reaches the main view from the number field but not from
        // the key field.
        QCOMPARE(m_view->property("escapeRequests").toInt(), 1);
    }

    void longPressRepeats()
    {
        QQuickItem *button = item("longPressButton");
        QObject *delay = m_window->find<QObject>("repeatDelay");
        QObject *repeat = m_window->find<QObject>("repeatTimer");
        QVERIFY(delay && repeat);
        QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(button));
        // A short click acts once, and its release stops the delay before any repeat.
        QCOMPARE(m_view->property("pressActions").toInt(), 1);
        QVERIFY(!delay->property("running").toBool());

        QTest::mousePress(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(button));
        // The press itself acts at once, before the delay has run out.
        QCOMPARE(m_view->property("pressActions").toInt(), 2);
        // Going from 2 to 5 takes at least three repeats while the button is held. Only a lower
        // limit is checked, because the number of repeats depends on timing.
        QTRY_VERIFY(m_view->property("pressActions").toInt() >= 5);
        QVERIFY(repeat->property("running").toBool());
        QTest::mouseRelease(m_view, Qt::LeftButton, Qt::NoModifier, centreOf(button));
        // The release has to stop both timers, or the action would go on repeating.
        QVERIFY(!delay->property("running").toBool());
        QVERIFY(!repeat->property("running").toBool());
    }
};

// The test shows a real window and so needs a GUI application.
QTEST_MAIN(tst_CommonComponents)
#include "tst_CommonComponents.moc"
