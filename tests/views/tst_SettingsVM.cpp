/*
 * Exercises the switch between metres and feet and the information box of SettingsVM. A ViewChain
 * supplies the master to which the view models are bound, and the tests read the unit back from
 * the view model, the stored settings and the document's coefficient, which must agree. The undo
 * history is watched as well: a real change of unit clears it unless a record is open. That
 * history is reached through static calls and one instance, so it is state shared beyond the view
 * model.
 */
#include "ViewChain.h"

#include "views/ObjectPlacingSettingsVM.h"
#include "views/SettingsVM.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class tst_SettingsVM : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ViewChain::registerTypes(); }

    void switchingTheUnit_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<double>("coefficient");
        QTest::addColumn<bool>("historyCleared");

        // Unit 0 is the metre with coefficient 1, unit 1 the foot. Choosing the unit already in
        // use must emit nothing and keep the history.
        QTest::newRow("metre to feet") << 0 << 1 << 1 << ExtPrCoefficient::kFeetPerMetre << true;
        QTest::newRow("feet to metre") << 1 << 0 << 1 << 1.0 << true;
        QTest::newRow("metre again") << 0 << 0 << 0 << 1.0 << false;
        QTest::newRow("feet again") << 1 << 1 << 0 << ExtPrCoefficient::kFeetPerMetre << false;
    }

    void switchingTheUnit()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, emitted);
        QFETCH(double, coefficient);
        QFETCH(bool, historyCleared);

        ViewChain chain(from);
        SettingsVM vm;
        vm.initializeBy(&chain.master);
        // Placing a cube gives the history something to lose; with an empty one the last check
        // could not tell clearing from doing nothing.
        chain.place(chain.entry("Object::BasicCube"), QVector3D());
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
        QCOMPARE(vm.unitMeter(), from == 0);
        QCOMPARE(vm.unitFeet(), from == 1);

        // Created after binding, so signals from the initialisation are not counted.
        QSignalSpy changed(&vm, &SettingsVM::unitSyetemChanged);
        if (to == 0)
            vm.setUnitMeter();
        else
            vm.setUnitFeet();
        QCOMPARE(changed.count(), emitted);
        QCOMPARE(vm.unitMeter(), to == 0);
        QCOMPARE(vm.unitFeet(), to == 1);
        QCOMPARE(ViewChain::settings()->unitSystem(), to);
        QCOMPARE(chain.find<ExtPrCoefficient>()->unitIndex(), to);
        QCOMPARE(chain.find<ExtPrCoefficient>()->coefficient(), coefficient);
        QCOMPARE(ExtPrHistoryRequest::instance()->undoEnable(), !historyCleared);
    }

    // An open record keeps the history, but the unit changes all the same.
    void switchingWhileARecordIsOpen()
    {
        ViewChain chain;
        SettingsVM vm;
        vm.initializeBy(&chain.master);
        chain.place(chain.entry("Object::BasicCube"), QVector3D());
        // The record stays open across the switch, which is what keeps the cube's undo step from
        // being cleared.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Values);
        vm.setUnitFeet();
        ExtPrHistoryRequest::recordEnd();
        QVERIFY(vm.unitFeet());
        QCOMPARE(chain.find<ExtPrCoefficient>()->unitIndex(), 1);
        QVERIFY(ExtPrHistoryRequest::instance()->undoEnable());
    }

    void switchingConvertsThePlacingLengths()
    {
        ViewChain chain;
        ObjectPlacingSettingsVM placing;
        SettingsVM vm;
        placing.initializeBy(&chain.master);
        vm.initializeBy(&chain.master);
        // The height goes through the placing view model while the unit is still the metre; the
        // switch must then convert the view model, the floor and the settings alike.
        placing.setWallHeight(2.5f);
        vm.setUnitFeet();
        QCOMPARE(placing.wallHeight(), float(2.5 * ExtPrCoefficient::kFeetPerMetre));
        QCOMPARE(chain.find<ExtPrFloor>()->wallHeight(), placing.wallHeight());
        QCOMPARE(ViewChain::settings()->wallHeight(), placing.wallHeight());
        vm.setUnitMeter();
        // Multiplying and dividing in float may not restore 2.5 exactly, hence the tolerance.
        QVERIFY(qAbs(placing.wallHeight() - 2.5f) < 1e-5f);
    }

    void informationBox()
    {
        SettingsVM vm;
        QString title;
        QString text;
        // No icon has the value -1, so the comparison at the end fails if the timer's code never
        // ran.
        int icon = -1;
        // Queued before the box opens, because the call that shows it returns only once it is
        // closed. The timer fires in the box's own event loop, copies what is to be checked and
        // accepts the box.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            box->accept();
        });
        vm.showReflectedInfoMessageDialog(QStringLiteral("Saved."));
        QCOMPARE(title, ExtPrSettings::applicationTitle());
        QCOMPARE(text, QStringLiteral("Saved."));
        QCOMPARE(icon, int(QMessageBox::Information));
    }
};

// A message box is a widget and needs the QApplication this macro creates here.
QTEST_MAIN(tst_SettingsVM)
#include "tst_SettingsVM.moc"
