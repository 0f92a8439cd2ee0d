/*
 * Checks how ExtIfO3dMasterState changes the choice, the active set and the current object of a
 * layout, through a table of steps. steps_data() pairs a start layout with a Step; steps() builds
 * the layout, hands both to run() and compares the returned bool, the text of the layout and the
 * text of the signals sent. The table covers refusals as well as changes, and a row that leaves
 * the layout as it was expects an empty signal text. binding() stands apart and covers which
 * objects the interface can be bound to.
 */
#include "MasterLayout.h"

#include "framework/MetaTypes.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ModelComponents.h"

#include <QtTest>

using Setup = MasterLayout::Setup;

namespace {

// Stands for a call in the table, because the call itself needs object ids that exist only once
// run() has a layout.
enum Step : int {
    SelectA,
    SelectC,
    SelectX,
    SelectAC,
    SelectCX,
    SelectNone,
    CurrentA,
    CurrentB,
    CurrentX,
    Activate,
    ActivateThenCurrentA,
    ChosenToBasic,
    ChosenAndActiveToBasic,
};

// Carries out one step through an interface bound just for it, so whatever steps() compares
// afterwards has to be stored in the layout.
bool run(MasterLayout &layout, Step step)
{
    ExtIfO3dMasterState masterState(layout.master.data());
    const auto id = [&layout](int name) { return layout[name]->id(); };
    switch (step) {
    case SelectA:
        return masterState.selectObject(id(MasterLayout::A));
    case SelectC:
        return masterState.selectObject(id(MasterLayout::C));
    case SelectX:
        return masterState.selectObject(id(MasterLayout::X));
    case SelectAC:
        return masterState.selectObjects({id(MasterLayout::A), id(MasterLayout::C)});
    case SelectCX:
        return masterState.selectObjects({id(MasterLayout::C), id(MasterLayout::X)});
    case SelectNone:
        return masterState.selectObjects({});
    case CurrentA:
        return masterState.setCurrentObject(id(MasterLayout::A));
    case CurrentB:
        return masterState.setCurrentObject(id(MasterLayout::B));
    case CurrentX:
        return masterState.setCurrentObject(id(MasterLayout::X));
    case Activate:
        return masterState.activateSelected();
    case ActivateThenCurrentA:
        // A refused activation ends the step here, so true means that both calls succeeded. The
        // order matters: while a and b are merely chosen, CurrentA alone is refused.
        return masterState.activateSelected() && masterState.setCurrentObject(id(MasterLayout::A));
    case ChosenToBasic:
        return masterState.setSelectedToBasic();
    case ChosenAndActiveToBasic:
        return masterState.setSelectedAndActiveToBasic();
    }
    return false;
}

} // namespace

// QTest::addColumn and QFETCH carry values in QVariant, so both enums must be declared as
// metatypes before the table uses them.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Step)

class tst_ExtIfO3dMasterState : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test, so the types are registered before any layout
    // is built.
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    void binding()
    {
        MasterLayout layout;
        const auto view = ExtObjectBuilder::createExtObjForScene3dView(layout.master);
        QVERIFY(ExtIfO3dMasterState(layout.master.data()).isValid());
        QVERIFY(ExtIfO3dMasterState(view.data()).isValid());

        ExtIfO3dMasterState unbound;
        QVERIFY(unbound.isNull());
        QVERIFY(!unbound.selectObject(layout[MasterLayout::A]->id()));
        QVERIFY(!unbound.activateSelected());
        // The search is limited to the view's own components and finds no master state there. The
        // default search of the next bind looks further and reaches the one that knows the
        // layout's members.
        unbound.bind(view.data(), SearchOwnOnly);
        QVERIFY(unbound.isNull());
        unbound.bind(view.data());
        QVERIFY(unbound.isValid());
        QVERIFY(unbound.contains(layout[MasterLayout::C]->id()));
        QVERIFY(!unbound.contains(layout[MasterLayout::X]->id()));
    }

    // In the expected text * marks a chosen or an active object, ^ the current one and ~ a hidden
    // one. "a^ b* c" is thus an active set of a and b with a as the current object.
    void steps_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signalText");

        QTest::newRow("select one") << Setup::Members << SelectA << true << "a* b c"
                                    << "sets";
        QTest::newRow("select a non-member") << Setup::Members << SelectX << false << "a b c"
                                             << "";
        // True does not mean that the choice changed: the hidden member gives true without a
        // signal, while the non-member above gives false.
        QTest::newRow("select the hidden one") << Setup::HiddenC << SelectC << true << "a b c~"
                                               << "";
        QTest::newRow("select the unselectable one")
            << Setup::UnselectableC << SelectC << true << "a b c"
            << "";
        // Choosing c dissolves the active set, and the current object is given up first, hence
        // "current" before "sets".
        QTest::newRow("select while an active set exists")
            << Setup::ActiveABCurrentA << SelectC << true << "a b c*"
            << "current, sets";
        // Two chosen ids send two signals, whereas taking a and b back to basic further down sends
        // one.
        QTest::newRow("select several") << Setup::Members << SelectAC << true << "a* b c*"
                                        << "sets, sets";
        // One foreign id refuses the whole list: c is not chosen although it comes first, and the
        // earlier choice of a and b stays.
        QTest::newRow("select several with a non-member")
            << Setup::ChosenAB << SelectCX << false << "a* b* c"
            << "";
        QTest::newRow("select an empty list") << Setup::ChosenAB << SelectNone << true << "a* b* c"
                                              << "";
        QTest::newRow("make a chosen one current")
            << Setup::ChosenAB << CurrentA << false << "a* b* c"
            << "";
        QTest::newRow("make another active one current")
            << Setup::ActiveABCurrentA << CurrentB << true << "a* b^ c"
            << "current";
        QTest::newRow("make a non-member current")
            << Setup::ActiveABCurrentA << CurrentX << false << "a^ b* c"
            << "";
        QTest::newRow("activate, then make current")
            << Setup::ChosenAB << ActivateThenCurrentA << true << "a^ b* c"
            << "sets, current";
        // Activating nothing counts as success, unlike ChosenAndActiveToBasic, which gives false
        // when there is nothing to take back.
        QTest::newRow("activate with nothing chosen")
            << Setup::Members << Activate << true << "a b c"
            << "";
        QTest::newRow("chosen to basic") << Setup::ChosenAB << ChosenToBasic << true << "a b c"
                                         << "sets";
        QTest::newRow("chosen to basic leaves an active set")
            << Setup::ActiveABCurrentA << ChosenToBasic << true << "a^ b* c"
            << "";
        QTest::newRow("chosen and active to basic, from a choice")
            << Setup::ChosenAB << ChosenAndActiveToBasic << true << "a b c"
            << "sets";
        QTest::newRow("chosen and active to basic, from an active set")
            << Setup::ActiveABCurrentA << ChosenAndActiveToBasic << true << "a b c"
            << "current, sets";
        QTest::newRow("chosen and active to basic with nothing chosen")
            << Setup::Members << ChosenAndActiveToBasic << false << "a b c"
            << "";
        QTest::newRow("chosen and active to basic leaves the hidden")
            << Setup::HiddenC << ChosenAndActiveToBasic << false << "a b c~"
            << "";
        QTest::newRow("chosen and active to basic on an empty layout")
            << Setup::Empty << ChosenAndActiveToBasic << false << ""
            << "";
    }

    void steps()
    {
        QFETCH(Setup, setup);
        QFETCH(Step, step);
        QFETCH(bool, result);
        QFETCH(QString, text);
        QFETCH(QString, signalText);

        // The setup's own signals do not show up in takeSignals(): rows that start from ChosenAB
        // and change nothing expect an empty text.
        MasterLayout layout(setup);
        QCOMPARE(run(layout, step), result);
        QCOMPARE(layout.text(), text);
        QCOMPARE(layout.takeSignals(), signalText);
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfO3dMasterState)
#include "tst_ExtIfO3dMasterState.moc"
