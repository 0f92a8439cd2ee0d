/*
 * Exercises the component that tracks which objects of a 3D level are chosen, active, hidden or
 * current, through its return values, the states it reports and the signals it sends. Most tests
 * build a Scene, bring it to a starting point with apply(), make one call, then compare the
 * result, takeKinds() and statesOfFirstFour(). In the signal lists, 0 stands for a change of the
 * sets and 1 for a change of the current object. invariantFault() cross-checks the component's
 * queries against each other, and StepScript plays short text scripts for nested signal blocks.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ModelComponents.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using Obj = QSharedPointer<BundleExtObject>;
using Kinds = QList<int>;

namespace {

// Positions in Scene::objects, so the object at position i has id 10001 + i. None gives a null
// pointer through Scene's index operator.
enum Object : int { A = 0, B = 1, C = 2, F = 3, None = -1 };

// Starting points that Scene::apply() builds through the component's own public calls. Objects a
// name does not mention are left unselected.
enum Setup : int {
    Empty,
    ChoiceAB,
    ActiveABCurrentA,
    ActiveBCurrentA, // A was current and then deselected
    HiddenC,
    HiddenCChoiceAB,
    HiddenCActiveABCurrentA,
};

// The enumerators as plain int, because stateOf() results and the data columns are int and
// QCOMPARE wants the same type on both sides.
constexpr int kBasic = Object3dUtils::O3DStateBasic;
constexpr int kChoice = Object3dUtils::O3DStateChoice;
constexpr int kActive = Object3dUtils::O3DStateActive;
constexpr int kInactive = Object3dUtils::O3DStateInactive;
constexpr int kHidden = Object3dUtils::O3DStateHidden;
// Reported for the current object only while it is also in the active set; once deselected it
// reads as inactive, or as basic when no active set is left.
constexpr int kCurrent = Object3dUtils::O3DStateOperatedActive;

// The 3D master level with its state component and a few placed objects: A, B, C and the
// floor plate F, which is unselectable. The spy sees every signal that reaches the level.
class Scene
{
public:
    // The count must be at least 4: F sits at index 3, and statesOfFirstFour() reads the first
    // four objects without a check.
    explicit Scene(int count = 4)
        : master(ExtObjectBuilder::createExtObjForObject3dMaster({}))
        , state(qSharedPointerDynamicCast<ExtPrState>(master->search(ExtPrState::typeId())))
        , spy(master.data(), &SignalReceiver::relaySignalToParent)
    {
        for (int i = 0; i < count; ++i)
            objects.append(ExtObjectBuilder::createBundleExtObj(10001 + i));
        // The test keeps its own record of unselectable ids for invariantFault() to check against.
        // Whoever marks another object in the component has to add its id here too.
        unselectable.insert(objects.at(F)->id());
        state->addUnselectable(objects.at(F));
    }

    // None becomes a null object, which lets a data row pass "no object" through the same column
    // as a real one.
    Obj operator[](int index) const { return index == None ? Obj() : objects.at(index); }

    MiIdList ids() const
    {
        MiIdList result;
        for (const Obj &object : objects)
            result.append(object->id());
        return result;
    }

    // The order is A, B, C, F, which is how the expected lists in the data rows have to be read.
    QList<int> statesOfFirstFour() const
    {
        QList<int> result;
        for (int i = 0; i < 4; ++i)
            result.append(state->stateOf(objects.at(i)));
        return result;
    }

    // The kinds sent since the last call; every signal must be a plain one of this component.
    Kinds takeKinds()
    {
        Kinds kinds;
        // The second argument of the relayed signal carries the data. A signal from another
        // component, or one with bits set, is recorded as -1, a value no expected list contains,
        // so it fails the comparison.
        for (const QList<QVariant> &arguments : qAsConst(spy)) {
            const auto data = arguments.at(1).value<SignalDataShared>();
            if (data->componentTypeId() != ExtPrState::typeId() || data->bits() != 0)
                kinds.append(-1);
            else
                kinds.append(data->kind());
        }
        // Emptying the spy makes each call report only what was sent since the one before.
        spy.clear();
        return kinds;
    }

    void apply(Setup setup)
    {
        const Obj a = objects.at(A), b = objects.at(B), c = objects.at(C);
        // Hiding has to come first. convertState() moves the whole choice, so if A and B were
        // already chosen they would be hidden together with C.
        if (setup == HiddenC || setup == HiddenCChoiceAB || setup == HiddenCActiveABCurrentA) {
            state->select(c);
            state->convertState(kChoice, kHidden);
        }
        if (setup != Empty && setup != HiddenC) {
            state->select(a);
            state->select(b);
        }
        // setCurrentIfActive() refuses an object outside the active set, so the choice is made
        // active before A becomes current.
        if (setup == ActiveABCurrentA || setup == ActiveBCurrentA
            || setup == HiddenCActiveABCurrentA) {
            state->convertState(kChoice, kActive);
            state->setCurrentIfActive(a);
        }
        // Deselecting does not clear the current object, which leaves A current while only B is
        // active.
        if (setup == ActiveBCurrentA)
            state->deselect(a);
        // Drops the signals of the setup itself, so a test counts only those of the call it
        // examines.
        spy.clear();
    }

    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<ExtPrState> state;
    QList<Obj> objects;
    QSet<int> unselectable;
    QSignalSpy spy;
};

// Empty when the component's views of itself agree and its invariants hold.
QString invariantFault(const Scene &scene)
{
    // Returns text naming the first disagreement, so a failed comparison with an empty QString
    // prints the reason.
    const ExtPrState &state = *scene.state;
    const MiIdList ids = scene.ids();
    const MiIdList chosen = state.idsInState({}, kChoice);
    const MiIdList active = state.idsInState({}, kActive);
    const MiIdList hiddenIds = state.idsInState({}, kHidden);
    const QSet<int> hidden(hiddenIds.cbegin(), hiddenIds.cend());
    // There is one selection, which is either chosen or active as a whole, so the two lists can
    // never both hold ids.
    if (!chosen.isEmpty() && !active.isEmpty())
        return "chosen and active ids at once";
    if (state.haveSelected() != !chosen.isEmpty() || state.haveActive() != !active.isEmpty())
        return "haveSelected or haveActive disagrees with the id sets";
    // Lists are compared here, so the order of the ids has to agree as well as their content.
    if (state.activeObjects().keys() != active)
        return "activeObjects differs from the active ids";
    // A cleared plain-selection flag over an empty selection would find no basic object.
    if (chosen.isEmpty() && active.isEmpty() && !state.anyInState(kBasic, hidden.size() + 1))
        return "active mode without an active set";
    // 0 stands for no current object. It cannot match by accident, since the scene's ids start at
    // 10001.
    const int currentId = state.currentObject() ? state.currentObject()->id() : 0;
    for (int id : ids) {
        const int s = state.stateOfId(id);
        const bool inSelection = chosen.contains(id) || active.contains(id);
        // Hidden takes precedence over the other states, and a hidden object may not stay in the
        // selection.
        if (hidden.contains(id) && (s != kHidden || inSelection))
            return QString("hidden id %1 reports %2 or is selected").arg(id).arg(s);
        if (chosen.contains(id) && s != kChoice)
            return QString("chosen id %1 reports %2").arg(id).arg(s);
        // Being current shows only on active members. A current object that was deselected is
        // handled by the next check like any unselected one.
        if (active.contains(id) && s != (id == currentId ? kCurrent : kActive))
            return QString("active id %1 reports %2").arg(id).arg(s);
        // An unselected object depends on the others: it is inactive as soon as anything is active
        // and basic otherwise.
        if (!hidden.contains(id) && !inSelection && s != (active.isEmpty() ? kBasic : kInactive))
            return QString("unchosen id %1 reports %2").arg(id).arg(s);
        if (inSelection && scene.unselectable.contains(id))
            return QString("unselectable id %1 is selected").arg(id);
    }
    return {};
}

// Owns the signal blockers a script opens, so blocks can stay open after run() returns and the
// test can look at the signals before and after they end.
class StepScript
{
public:
    // A script of steps on the objects A, B, C: "sA" select, "dA" deselect, "cA" make current
    // if active, "x" clear current, "a" choice to active, "p" active to choice, "[" open a
    // signal block, "]" close the innermost one.
    void run(Scene &scene, const QString &script)
    {
        for (const QString &step : script.split(' ', Qt::SkipEmptyParts)) {
            // The second letter counts from 'A', so "sB" addresses index 1. Steps of one letter
            // get a null object and do not use it.
            const Obj target = step.size() > 1 ? scene[step.at(1).toLatin1() - 'A'] : Obj();
            switch (step.at(0).toLatin1()) {
            case 's':
                scene.state->select(target);
                break;
            case 'd':
                scene.state->deselect(target);
                break;
            case 'c':
                scene.state->setCurrentIfActive(target);
                break;
            case 'x':
                scene.state->clearCurrent();
                break;
            case 'a':
                scene.state->convertState(kChoice, kActive);
                break;
            case 'p':
                scene.state->convertState(kActive, kChoice);
                break;
            case '[':
                // The block lasts as long as this blocker lives.
                m_open.push_back(scene.state->createSignalBlocker());
                break;
            case ']':
                // Destroying the newest blocker ends the innermost block. A script must not
                // contain more "]" than "[", because pop_back() on an empty vector is undefined.
                m_open.pop_back();
                break;
            default:
                // QFAIL leaves run() only; the calling test continues, marked as failed.
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }

    void closeAll()
    {
        // Popping from the back closes inner blocks before outer ones, whereas clear() does not
        // promise an order.
        while (!m_open.empty())
            m_open.pop_back();
    }

private:
    std::vector<std::unique_ptr<ExtPrStateSignalBlocker>> m_open;
};

} // namespace

class tst_ExtPrState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy can only store argument types the meta-type system knows, and takeKinds()
        // reads its data back from them.
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Follows one scene from plain through chosen and active back to plain. The steps build on
    // each other, and each takeKinds() covers only the signals since the last one, so inserting a
    // call in between shifts the later expectations.
    void stateMachineWalk()
    {
        Scene scene;
        QVERIFY(scene.state);
        const QList<int> allBasic{kBasic, kBasic, kBasic, kBasic};
        QCOMPARE(scene.statesOfFirstFour(), allBasic);
        QCOMPARE(scene.state->stateOf(Obj()), int(Object3dUtils::O3DStateUndef));
        QCOMPARE(invariantFault(scene), QString());

        QVERIFY(scene.state->select(scene[A]));
        QVERIFY(scene.state->select(scene[B]));
        // Each accepted select() sends its own signal when no block is open.
        QCOMPARE(scene.takeKinds(), Kinds({0, 0}));
        QCOMPARE(scene.statesOfFirstFour(), QList<int>({kChoice, kChoice, kBasic, kBasic}));
        QCOMPARE(invariantFault(scene), QString());

        // Selecting a chosen object again is accepted and changes nothing.
        QVERIFY(scene.state->select(scene[A]));
        QCOMPARE(scene.takeKinds(), Kinds());
        // A is chosen but not active, which is not enough to become current.
        QVERIFY(!scene.state->setCurrentIfActive(scene[A]));
        QCOMPARE(scene.takeKinds(), Kinds());

        QVERIFY(scene.state->convertState(kChoice, kActive));
        // Converting sends one signal for the whole set, not one per object.
        QCOMPARE(scene.takeKinds(), Kinds({0}));
        // C and F were not touched, yet they turn from basic to inactive because an active set now
        // exists.
        QCOMPARE(scene.statesOfFirstFour(), QList<int>({kActive, kActive, kInactive, kInactive}));
        QCOMPARE(invariantFault(scene), QString());

        QVERIFY(!scene.state->setCurrentIfActive(scene[C]));
        QVERIFY(scene.state->setCurrentIfActive(scene[A]));
        // A is current already, so the call reports false and sends nothing.
        QVERIFY(!scene.state->setCurrentIfActive(scene[A]));
        QCOMPARE(scene.takeKinds(), Kinds({1}));
        QCOMPARE(scene.statesOfFirstFour(), QList<int>({kCurrent, kActive, kInactive, kInactive}));
        QVERIFY(scene.state->isCurrentSelected());
        QCOMPARE(invariantFault(scene), QString());

        // Deselecting the current object keeps it current.
        QVERIFY(scene.state->deselect(scene[A]));
        QCOMPARE(scene.takeKinds(), Kinds({0}));
        QCOMPARE(scene.state->currentObject(), scene[A]);
        QVERIFY(!scene.state->isCurrentSelected());
        // A is still current but no longer selected, so it reads like the other inactive objects.
        QCOMPARE(scene.statesOfFirstFour(), QList<int>({kInactive, kActive, kInactive, kInactive}));
        QCOMPARE(invariantFault(scene), QString());

        // Deselecting the last member returns to the plain mode.
        QVERIFY(scene.state->deselect(scene[B]));
        // Only the set change is sent: A remains current although nothing is active, which is why
        // clearCurrent() below still has something to clear.
        QCOMPARE(scene.takeKinds(), Kinds({0}));
        QCOMPARE(scene.statesOfFirstFour(), allBasic);
        QCOMPARE(invariantFault(scene), QString());

        QVERIFY(scene.state->clearCurrent());
        QVERIFY(!scene.state->clearCurrent());
        QCOMPARE(scene.takeKinds(), Kinds({1}));

        // Nothing to change sends nothing.
        QVERIFY(!scene.state->deselect(scene[C]));
        QVERIFY(!scene.state->deselect(Obj()));
        QVERIFY(!scene.state->unhide(scene[C]));
        QVERIFY(!scene.state->unhide(Obj()));
        QVERIFY(!scene.state->setCurrent(Obj()));
        QCOMPARE(scene.takeKinds(), Kinds());
        QCOMPARE(invariantFault(scene), QString());
    }

    void select_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("result");
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("currentKept");

        QTest::newRow("null") << int(ChoiceAB) << int(None) << false << Kinds()
                              << QList<int>{kChoice, kChoice, kBasic, kBasic} << true;
        QTest::newRow("hidden") << int(HiddenCActiveABCurrentA) << int(C) << false << Kinds()
                                << QList<int>{kCurrent, kActive, kHidden, kInactive} << true;
        // The old set and its current object are dropped in favour of C alone, and the change of
        // current is sent before that of the sets.
        QTest::newRow("another object replaces an active set")
            << int(ActiveABCurrentA) << int(C) << true << Kinds{1, 0}
            << QList<int>{kBasic, kBasic, kChoice, kBasic} << false;
        // Selecting B does not keep B active: the active set is dissolved and a new choice with
        // only B begins.
        QTest::newRow("a member of the active set replaces it")
            << int(ActiveABCurrentA) << int(B) << true << Kinds{1, 0}
            << QList<int>{kBasic, kChoice, kBasic, kBasic} << false;
        // The call returns true although F is not added. With nothing dissolved there is no signal
        // either.
        QTest::newRow("unselectable, nothing chosen")
            << int(Empty) << int(F) << true << Kinds() << QList<int>{kBasic, kBasic, kBasic, kBasic}
            << true;
        // The active set is gone, so lists and panels must hear of it.
        QTest::newRow("unselectable dissolves an active set")
            << int(ActiveABCurrentA) << int(F) << true << Kinds{1, 0}
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << false;
    }

    void select()
    {
        QFETCH(int, setup);
        QFETCH(int, target);
        Scene scene;
        scene.apply(Setup(setup));
        const Obj currentBefore = scene.state->currentObject();

        QTEST(scene.state->select(scene[target]), "result");
        QTEST(scene.takeKinds(), "kinds");
        QTEST(scene.statesOfFirstFour(), "states");
        QFETCH(bool, currentKept);
        // Two null pointers also compare equal, so rows that start without a current object expect
        // true here.
        QCOMPARE(scene.state->currentObject() == currentBefore, currentKept);
        QCOMPARE(invariantFault(scene), QString());
    }

    void selectObjects()
    {
        Scene scene;
        QVERIFY(!scene.state->selectObjects({}));
        // One null entry makes the whole list refused, so A, which stands before it, is not
        // selected either.
        QVERIFY(!scene.state->selectObjects({scene[A], Obj()}));
        QCOMPARE(scene.takeKinds(), Kinds());
        QCOMPARE(scene.state->haveSelected(), false);

        QVERIFY(scene.state->selectObjects({scene[A], scene[F], scene[B]}));
        // Two signals for three objects: F is skipped without making the call fail.
        QCOMPARE(scene.takeKinds(), Kinds({0, 0}));
        QCOMPARE(scene.statesOfFirstFour(), QList<int>({kChoice, kChoice, kBasic, kBasic}));
        QCOMPARE(invariantFault(scene), QString());

        scene.state->convertState(kChoice, kHidden);
        scene.takeKinds();
        // A and B are both hidden now, so nothing can be selected and the call returns false.
        QVERIFY(!scene.state->selectObjects({scene[A], scene[B]}));
        QCOMPARE(scene.takeKinds(), Kinds());
        QCOMPARE(invariantFault(scene), QString());
    }

    // Each row names the set to move, its goal and what has to follow. The state list shows all
    // four objects because moving one set can change how the untouched ones read.
    void convertState_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("result");
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("current");

        QTest::newRow("choice to basic") << int(ChoiceAB) << kChoice << kBasic << true << Kinds{0}
                                         << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        QTest::newRow("choice to active")
            << int(ChoiceAB) << kChoice << kActive << true << Kinds{0}
            << QList<int>{kActive, kActive, kInactive, kInactive} << int(None);
        QTest::newRow("choice to hidden")
            << int(ChoiceAB) << kChoice << kHidden << true << Kinds{0}
            << QList<int>{kHidden, kHidden, kBasic, kBasic} << int(None);
        // The current object goes together with the active set, and that signal comes first.
        QTest::newRow("active to basic")
            << int(ActiveABCurrentA) << kActive << kBasic << true << Kinds{1, 0}
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        QTest::newRow("active to choice")
            << int(ActiveABCurrentA) << kActive << kChoice << true << Kinds{1, 0}
            << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("active to hidden")
            << int(ActiveABCurrentA) << kActive << kHidden << true << Kinds{1, 0}
            << QList<int>{kHidden, kHidden, kBasic, kBasic} << int(None);
        QTest::newRow("hidden to basic") << int(HiddenC) << kHidden << kBasic << true << Kinds{0}
                                         << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        // Asking for inactive merely unhides C. It reads as basic afterwards, because A and B are
        // chosen and not active.
        QTest::newRow("hidden to inactive")
            << int(HiddenCChoiceAB) << kHidden << kInactive << true << Kinds{0}
            << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("hidden to choice joins a choice")
            << int(HiddenCChoiceAB) << kHidden << kChoice << true << Kinds{0}
            << QList<int>{kChoice, kChoice, kChoice, kBasic} << int(None);
        // C cannot join an active set as a chosen object, so A and B are dropped first. The lost
        // current object is sent as 1, followed by two set signals.
        QTest::newRow("hidden to choice replaces an active set")
            << int(HiddenCActiveABCurrentA) << kHidden << kChoice << true << Kinds{1, 0, 0}
            << QList<int>{kBasic, kBasic, kChoice, kBasic} << int(None);
        // The choice of A and B is given up, not carried into the active set. They read as
        // inactive because C is now active.
        QTest::newRow("hidden to active replaces a choice")
            << int(HiddenCChoiceAB) << kHidden << kActive << true << Kinds{0, 0}
            << QList<int>{kInactive, kInactive, kActive, kInactive} << int(None);
        // The selection is active already, so C is added and A stays current; one set signal is
        // enough.
        QTest::newRow("hidden to active joins an active set")
            << int(HiddenCActiveABCurrentA) << kHidden << kActive << true << Kinds{0}
            << QList<int>{kCurrent, kActive, kActive, kInactive} << int(A);
        // With nothing hidden, the active mode must not be entered over an empty selection.
        QTest::newRow("hidden to active, both sets empty")
            << int(Empty) << kHidden << kActive << false << Kinds()
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        // The choice is dropped even though nothing arrives from the hidden set. That counts as a
        // change, so the result is true, and with no active members the objects read as basic.
        QTest::newRow("hidden to active, nothing hidden, a choice")
            << int(ChoiceAB) << kHidden << kActive << true << Kinds{0}
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        // Here the existing choice is of the wanted kind and survives, so an empty hidden set
        // changes nothing.
        QTest::newRow("hidden to choice, nothing hidden")
            << int(ChoiceAB) << kHidden << kChoice << false << Kinds()
            << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("choice to active without a choice")
            << int(ActiveABCurrentA) << kChoice << kActive << false << Kinds()
            << QList<int>{kCurrent, kActive, kInactive, kInactive} << int(A);
        QTest::newRow("active to basic without an active set")
            << int(ChoiceAB) << kActive << kBasic << false << Kinds()
            << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("equal states") << int(ChoiceAB) << kChoice << kChoice << false << Kinds()
                                      << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("unlisted pair") << int(ChoiceAB) << kChoice << kInactive << false << Kinds()
                                       << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        QTest::newRow("from basic") << int(ChoiceAB) << kBasic << kChoice << false << Kinds()
                                    << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
    }

    void convertState()
    {
        QFETCH(int, setup);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, current);
        Scene scene;
        scene.apply(Setup(setup));

        QTEST(scene.state->convertState(from, to), "result");
        QTEST(scene.takeKinds(), "kinds");
        QTEST(scene.statesOfFirstFour(), "states");
        // For None the index operator gives a null pointer, so such rows check that no object is
        // current.
        QCOMPARE(scene.state->currentObject(), scene[current]);
        QCOMPARE(invariantFault(scene), QString());
    }

    void forget_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("result");
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("current");

        QTest::newRow("hidden object") << int(HiddenCChoiceAB) << int(C) << true << Kinds{0}
                                       << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        // B is still active afterwards, so the forgotten A reads as inactive and not as basic.
        QTest::newRow("current object")
            << int(ActiveABCurrentA) << int(A) << true << Kinds{1, 0}
            << QList<int>{kInactive, kActive, kInactive, kInactive} << int(None);
        // A removed object must not stay current once it has left the selection.
        QTest::newRow("deselected current object")
            << int(ActiveBCurrentA) << int(A) << true << Kinds{1}
            << QList<int>{kInactive, kActive, kInactive, kInactive} << int(None);
        // The current object is A, so forgetting B sends only the set change.
        QTest::newRow("active member that is not current")
            << int(ActiveABCurrentA) << int(B) << true << Kinds{0}
            << QList<int>{kCurrent, kInactive, kInactive, kInactive} << int(A);
        // The result is false although the call does have an effect: F loses its unselectable
        // mark, which forget() checks further down.
        QTest::newRow("only unselectable")
            << int(Empty) << int(F) << false << Kinds()
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        QTest::newRow("in no set") << int(ChoiceAB) << int(C) << false << Kinds()
                                   << QList<int>{kChoice, kChoice, kBasic, kBasic} << int(None);
        // None passes a null object, which means forgetting everything. The signal for the current
        // object falls between two set signals here, unlike in the other rows.
        QTest::newRow("all") << int(HiddenCActiveABCurrentA) << int(None) << true << Kinds{0, 1, 0}
                             << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
        // Forgetting everything returns true even when no set changes, while forgetting F alone
        // returns false.
        QTest::newRow("all, only unselectable")
            << int(Empty) << int(None) << true << Kinds()
            << QList<int>{kBasic, kBasic, kBasic, kBasic} << int(None);
    }

    void forget()
    {
        QFETCH(int, setup);
        QFETCH(int, target);
        QFETCH(int, current);
        Scene scene;
        scene.apply(Setup(setup));

        QTEST(scene.state->forget(scene[target]), "result");
        QTEST(scene.takeKinds(), "kinds");
        QTEST(scene.statesOfFirstFour(), "states");
        QCOMPARE(scene.state->currentObject(), scene[current]);
        // Both targets remove the mark on F, so the test's own record must be emptied before
        // invariantFault() uses it.
        if (target == F || target == None) {
            scene.unselectable.clear();
            QVERIFY(scene.state->isSelectable(scene[F]));
        }
        QCOMPARE(invariantFault(scene), QString());
    }

    void signalBlock_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("script");
        QTest::addColumn<Kinds>("kindsAfterScript");
        QTest::addColumn<Kinds>("kindsAfterClosingRest");

        // A enters and leaves within the block. The sets end as they began, so no signal is due.
        QTest::newRow("select and deselect") << int(Empty) << "[ sA dA ]" << Kinds() << Kinds();
        QTest::newRow("many changes, one signal")
            << int(Empty) << "[ sA sB sC dB ]" << Kinds{0} << Kinds();
        // The sets changed before the current object did, but on closing the signals come in fixed
        // order, current first.
        QTest::newRow("current before sets")
            << int(Empty) << "[ sA sB a cA ]" << Kinds{1, 0} << Kinds();
        // Current goes from A to none to B, which counts as one change between start and end.
        QTest::newRow("current only") << int(ActiveABCurrentA) << "[ x cB ]" << Kinds{1} << Kinds();
        QTest::newRow("same current again")
            << int(ActiveABCurrentA) << "[ x cA ]" << Kinds() << Kinds();
        // The ids of A and B never move; only chosen turns to active and back, so nothing differs
        // at the end.
        QTest::newRow("flag changed back") << int(ChoiceAB) << "[ a p ]" << Kinds() << Kinds();
        // No "]" here: the signal is held back until closeAll(). The members are the same as
        // before, so the switch to active alone has to count as a change.
        QTest::newRow("flag only") << int(ChoiceAB) << "[ a" << Kinds() << Kinds{0};
        // "cB" is refused because B is only chosen, so no 1 appears. The inner "]" stays silent
        // and the outer block sends one signal for all three selections.
        QTest::newRow("nested, inner end sends nothing")
            << int(Empty) << "[ sA [ sB cB ] sC" << Kinds() << Kinds{0};
        // The two inner blocks each change something different, and the outer end reports both.
        QTest::newRow("nested, current and sets")
            << int(ChoiceAB) << "[ [ a ] [ cA ]" << Kinds() << Kinds{1, 0};
        // The first block is closed before the second opens, so they are not merged and each sends
        // its own signal.
        QTest::newRow("sequential blocks")
            << int(Empty) << "[ sA ] [ sB ]" << Kinds{0, 0} << Kinds();
    }

    void signalBlock()
    {
        QFETCH(int, setup);
        QFETCH(QString, script);
        Scene scene;
        scene.apply(Setup(setup));
        // Declared after the scene and therefore destroyed before it, so blockers left by a
        // stopped test end while the component still exists.
        StepScript steps;

        steps.run(scene, script);
        QTEST(scene.takeKinds(), "kindsAfterScript");
        QCOMPARE(invariantFault(scene), QString());
        steps.closeAll();
        QTEST(scene.takeKinds(), "kindsAfterClosingRest");

        // A block that is over leaves the component sending again.
        scene.state->forget(Obj());
        // Forgetting everything may itself send signals, which must not be counted for the
        // select() below.
        scene.takeKinds();
        QVERIFY(scene.state->select(scene[C]));
        QCOMPARE(scene.takeKinds(), Kinds({0}));
    }

    // The component does not hold unselected objects as a set, so the caller supplies the number
    // of objects, and whether a basic or inactive one exists is worked out from that.
    void anyInState_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("expected");

        QTest::newRow("basic, plain choice") << int(ChoiceAB) << kBasic << 4 << true;
        // C is hidden and A and B are chosen, which accounts for all 3 objects claimed, so none is
        // left to be basic. F exists in the scene but is not in the count.
        QTest::newRow("basic, all chosen or hidden")
            << int(HiddenCChoiceAB) << kBasic << 3 << false;
        QTest::newRow("basic, active set") << int(ActiveABCurrentA) << kBasic << 4 << false;
        QTest::newRow("inactive, active set") << int(ActiveABCurrentA) << kInactive << 4 << true;
        QTest::newRow("inactive, plain choice") << int(ChoiceAB) << kInactive << 4 << false;
        QTest::newRow("choice") << int(ChoiceAB) << kChoice << 4 << true;
        QTest::newRow("choice, active set") << int(ActiveABCurrentA) << kChoice << 4 << false;
        // Several states can be joined in the mask; one match is enough, here the active set.
        QTest::newRow("choice or active")
            << int(ActiveABCurrentA) << (kChoice | kActive) << 4 << true;
        QTest::newRow("current, selected")
            << int(ActiveABCurrentA) << int(Object3dUtils::O3DStateOpOperate) << 4 << true;
        // A is still current but was deselected, and only a current object that is also selected
        // counts.
        QTest::newRow("current, deselected")
            << int(ActiveBCurrentA) << int(Object3dUtils::O3DStateOpOperate) << 4 << false;
        QTest::newRow("hidden") << int(HiddenC) << kHidden << 4 << true;
        QTest::newRow("hidden, none") << int(ChoiceAB) << kHidden << 4 << false;
    }

    void anyInState()
    {
        QFETCH(int, setup);
        QFETCH(int, mask);
        QFETCH(int, count);
        Scene scene;
        scene.apply(Setup(setup));
        QTEST(scene.state->anyInState(mask, count), "expected");
        // Asking must not send anything.
        QCOMPARE(scene.takeKinds(), Kinds());
    }

    void idsOfSets_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("state");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("choice, no ids given")
            << int(HiddenCChoiceAB) << kChoice << QList<int>{10001, 10002};
        QTest::newRow("active, while a choice") << int(ChoiceAB) << kActive << QList<int>();
        QTest::newRow("active") << int(ActiveABCurrentA) << kActive << QList<int>{10001, 10002};
        QTest::newRow("hidden") << int(HiddenCChoiceAB) << kHidden << QList<int>{10003};
        // A mask covering all states is not resolved from the sets: without given ids the answer
        // is empty.
        QTest::newRow("all states")
            << int(ChoiceAB) << int(Object3dUtils::O3DStateMaskAll) << QList<int>();
        // A is current here and stateOf() would report this very state, yet the id query does not
        // list it.
        QTest::newRow("operated active") << int(ActiveABCurrentA) << kCurrent << QList<int>();
    }

    void idsOfSets()
    {
        QFETCH(int, setup);
        QFETCH(int, state);
        Scene scene;
        scene.apply(Setup(setup));
        QTEST(scene.state->idsInState({}, state), "expected");
        // Given ids do not matter for these states.
        QTEST(scene.state->idsInState({10004, 10003, 10002, 10001}, state), "expected");
    }

    void parallelQueriesMatchSequential_data()
    {
        QTest::addColumn<bool>("activeSet");
        QTest::newRow("plain choice") << false;
        QTest::newRow("active set") << true;
    }

    void parallelQueriesMatchSequential()
    {
        QFETCH(bool, activeSet);
        constexpr int kCount = 4000;
        Scene scene(kCount);
        // Hides the multiples of 7. This comes before the other selections because convertState()
        // hides the whole choice.
        for (int i = 0; i < kCount; i += 7)
            scene.state->select(scene[i]);
        scene.state->convertState(kChoice, kHidden);
        // Marks 5, 16, 27 and so on. Some of them are hidden as well, such as 49, so the two
        // exclusions overlap in the query for selectable ids.
        for (int i = 5; i < kCount; i += 11) {
            scene.state->addUnselectable(scene[i]);
            scene.unselectable.insert(scene[i]->id());
        }
        // Takes the multiples of 3, but hidden ones such as 21 are refused and unselectable ones
        // such as 27 are not added.
        for (int i = 0; i < kCount; i += 3)
            scene.state->select(scene[i]);
        if (activeSet) {
            QVERIFY(scene.state->convertState(kChoice, kActive));
            // Picks the highest multiple of 3, here 3999. It is neither a multiple of 7 nor of the
            // form 5 + 11k, so it really is active; another kCount needs the same check.
            QVERIFY(scene.state->setCurrentIfActive(scene[kCount - 1 - (kCount - 1) % 3]));
        }
        QCOMPARE(invariantFault(scene), QString());
        scene.takeKinds();

        MiIdList ids = scene.ids();
        // The fixed seed makes a failure repeatable.
        std::mt19937 random(20240613u);
        std::shuffle(ids.begin(), ids.end(), random);
        ids.append(ids.mid(0, 50)); // repeated ids stay where they are given

        const ExtPrState &state = *scene.state;
        const QSet<int> unselectable = scene.unselectable;
        // Filters one id after another through stateOfId(), keeping order and repeats. The bulk
        // queries must give the identical list, so results from parallel work have to be joined in
        // input order.
        const auto reference = [&](auto keep) {
            MiIdList result;
            std::copy_if(ids.cbegin(), ids.cend(), std::back_inserter(result), keep);
            return result;
        };
        const MiIdList basic = reference([&](int id) { return state.stateOfId(id) == kBasic; });
        const MiIdList inactive = reference(
            [&](int id) { return state.stateOfId(id) == kInactive; });
        const MiIdList visible = reference([&](int id) { return state.stateOfId(id) != kHidden; });
        const MiIdList selectable = reference(
            [&](int id) { return state.stateOfId(id) != kHidden && !unselectable.contains(id); });
        // Makes sure the comparisons below are not between two empty lists: exactly one of basic
        // and inactive has members, depending on the mode.
        QVERIFY(activeSet ? basic.isEmpty() && !inactive.isEmpty()
                          : !basic.isEmpty() && inactive.isEmpty());
        // Shows that some ids are hidden and that further ones are visible but unselectable, so
        // each filter has something to remove.
        QVERIFY(visible.size() < ids.size() && selectable.size() < visible.size());

        QCOMPARE(state.idsInState(ids, kBasic), basic);
        QCOMPARE(state.idsInState(ids, kInactive), inactive);
        QCOMPARE(state.idsInState(ids, Object3dUtils::O3DStateMaskWoHidden), visible);
        QCOMPARE(state.idsInState(ids, Object3dUtils::O3DStateOpSelectable), selectable);
        // Basic ids can only be picked out of given ones, so an empty input gives an empty result,
        // unlike for the chosen, active and hidden sets.
        QCOMPARE(state.idsInState({}, kBasic), MiIdList());
        QCOMPARE(scene.takeKinds(), Kinds());
    }

    void stateEnumIsKnownToTheMetaSystem()
    {
        const QMetaEnum states = QMetaEnum::fromType<Object3dUtils::Object3dState>();
        QCOMPARE(states.keyToValue("O3DStateHidden"), 16);
        // 61440 is 4096 + 8192 + 16384 + 32768, the upper four bits of a 16-bit value. A key the
        // meta system does not know would give -1.
        QCOMPARE(states.keyToValue("O3DStateOpMask"), 61440);
        QCOMPARE(QByteArray(QMetaType::typeName(qMetaTypeId<Object3dUtils::Object3dState>())),
                 QByteArray("Object3dUtils::Object3dState"));
    }

    void copyingLeavesStateAlone()
    {
        Scene source;
        source.apply(ActiveABCurrentA);
        Scene target;
        // Returns true although neither the active set nor the current object is taken over, so
        // the target still reads as untouched.
        QVERIFY(target.state->copyFrom(source.state));
        QCOMPARE(target.state->haveActive(), false);
        QCOMPARE(target.state->currentObject(), Obj());
        QCOMPARE(target.state->accessorCount(), 0);
        QCOMPARE(target.takeKinds(), Kinds());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrState)
#include "tst_ExtPrState.moc"
