/*
 * Checks how ExtIfDetectObjBundle finds, ranks and selects the objects whose projected centres
 * fall inside a rectangle of the view. Small scenes put three named objects at known pixels and
 * compare ids, states and signals with written answers. One large random scene is then answered
 * twice, by the detector and by a plain loop over the objects, and the two must agree in content
 * and order. The detector is given the view alone; it reaches the objects and their states through
 * the master that the view was created under.
 */
#include "MasterLayout.h"

#include "framework/MetaTypes.h"
#include "model/ExtIfDetectObjBundle.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include <QRandomGenerator>
#include <QtTest>

using Setup = MasterLayout::Setup;
using Obj = MasterLayout::Obj;

namespace {

// At z = 0, 20 units from the eye, a unit covers about 12 pixels: 100.5 / (20 tan 22.5°). Four
// units to the left is 48 pixels left of the middle, near x = 102.
const QVector3D kLeft(-4, 0, 0);
const QVector3D kMiddle(0, 0, 0);
const QVector3D kRight(4, 0, 0);
// On the line of sight, behind the eye at z = 20: projecting it would mirror it to the middle.
const QVector3D kBehindEye(0, 0, 30);

// The view: 301 x 201 pixels, so that the line of sight meets the pixel (150, 100); objects
// at kLeft and kRight lie near x = 102 and x = 198.
const QRect kMiddleArea(QPoint(140, 90), QPoint(160, 110));
// Built from two corner points, both of which belong to the area, so this one covers x 80 to 125
// and holds the left object only.
const QRect kLeftArea(QPoint(80, 80), QPoint(125, 120));
const QRect kRightArea(QPoint(175, 80), QPoint(220, 120));
// Reaches to x = 160 and so takes in the middle object as well as the left one.
const QRect kLeftTwoArea(QPoint(80, 80), QPoint(160, 120));
const QRect kRightTwoArea(QPoint(140, 80), QPoint(220, 120));
// Built from position and size, unlike the areas above: x runs from 0 to 300 and y from 0 to 200.
const QRect kWholeView(0, 0, 301, 201);
const QRect kNowhere(QPoint(0, 0), QPoint(10, 10));

// Fetches a component of the object itself. The result is used unchecked, so the component has to
// be there.
template<class T>
QSharedPointer<T> own(ExtObject *object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

// The eye stands at z = 20 and looks at the origin, so a larger z means nearer, up to 20; anything
// beyond that is behind the eye.
QSharedPointer<TrunkExtObject> makeView(const QSharedPointer<TrunkExtObject> &master)
{
    const auto view = ExtObjectBuilder::createExtObjForScene3dView(master);
    const auto view3d = own<ExtPr3dView>(view.data());
    view3d->setViewportSize(QSize(301, 201));
    view3d->setAll(45.0, QVector3D(0, 0, 20), QVector3D(), QVector3D(0, 1, 0), 1.0, 1.0, 100.0);
    return view;
}

void place(const Obj &object, const QVector3D &position)
{
    // Must come first, as the next line uses the component straight away.
    object->addComponent(ExtPrTransfer3d::typeId());
    own<ExtPrTransfer3d>(object.data())->setWorldCenter(position);
}

// The master layout of the state tests with a, b and c placed as given (x and y elsewhere)
// and a scene view below it; the layout's spy starts empty.
struct Scene
{
    Scene(Setup setup, const QVector3D &a, const QVector3D &b, const QVector3D &c)
        : layout(setup)
    {
        // The last two positions, for x and y, lie on the line of sight and nearer to the eye than
        // any test puts a, b or c in front of it. If the detector took x or y for a candidate,
        // they would turn up in the middle area and win as frontmost.
        const QVector3D positions[] = {a, b, c, {0, 0, 10}, {0, 0, 11}};
        for (int i = 0; i < 5; ++i)
            place(layout[i], positions[i]);
        view = makeView(layout.master);
        // Throws away what the set-up has signalled, so that a test sees only the signals of its
        // own call.
        layout.takeSignals();
    }

    // Keeps the order of the ids, so comparing the text checks the order too; no ids give an empty
    // string.
    QString names(const MiIdList &ids) const
    {
        QStringList words;
        for (int id : ids)
            words.append(layout.nameOfId(id));
        return words.join(QLatin1Char(' '));
    }

    // Declared before view: the view is made from the layout's master and is destroyed before it.
    MasterLayout layout;
    QSharedPointer<TrunkExtObject> view;
};

} // namespace

// Lets Setup be used as a column type in the data tables; it has to stand at global scope, ahead
// of that use.
Q_DECLARE_METATYPE(Setup)

class tst_ExtIfDetectObjBundle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    // Without a view the answers are an empty list, 0 and false. Binding to null must lead back to
    // that state, even after the detector has worked with a real view.
    void unbound()
    {
        ExtIfDetectObjBundle detector;
        QCOMPARE(detector.objectIdsInArea(kWholeView, 31), MiIdList());
        QCOMPARE(detector.frontmostObjectInArea(kWholeView, 31), 0);
        QVERIFY(!detector.selectObjectsInArea(kWholeView, 0));

        Scene scene(Setup::Members, kLeft, kMiddle, kRight);
        detector.bind(scene.view.data());
        QCOMPARE(scene.names(detector.objectIdsInArea(kWholeView, 31)), QStringLiteral("a b c"));
        // scene is declared after detector and is destroyed first, so the detector lets go of the
        // view while it still exists.
        detector.bind(nullptr);
        QCOMPARE(detector.frontmostObjectInArea(kWholeView, 31), 0);
    }

    // The mask picks states by bit: 1 basic, 2 chosen, 4 active, 16 hidden, and 31 takes all five
    // bits. 8192 is no state but asks for objects that can be selected. The ids in the area are
    // expected in ascending order, whatever their depth.
    void frontmost_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVector3D>("a");
        QTest::addColumn<QVector3D>("b");
        QTest::addColumn<QVector3D>("c");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("inArea");
        QTest::addColumn<QString>("front");

        // All on the line of sight like kMiddle, but 15 and 18 units from the eye instead of 20.
        const QVector3D near(0, 0, 5);
        const QVector3D halfNear(0, 0, 2);
        // These two keep b and c off the corner areas: they project near x = 198 and x = 102,
        // outside both rectangles.
        const QVector3D upRight(4, 1, 0);
        const QVector3D downLeft(-4, -1, 0);

        QTest::newRow("the nearest in the area")
            << Setup::Members << kLeft << kMiddle << near << kMiddleArea << 31 << "b c"
            << "c";
        QTest::newRow("a tie goes to the smaller id")
            << Setup::Members << halfNear << halfNear << kRight << kMiddleArea << 31 << "a b"
            << "a";
        // Object a projects to (150, 100), the last pixel of this area and the first of the next
        // one. Both must count as inside.
        QTest::newRow("point on the bottom-right corner")
            << Setup::Members << kMiddle << upRight << downLeft
            << QRect(QPoint(120, 70), QPoint(150, 100)) << 31 << "a"
            << "a";
        QTest::newRow("point on the top-left corner")
            << Setup::Members << kMiddle << upRight << downLeft
            << QRect(QPoint(150, 100), QPoint(180, 130)) << 31 << "a"
            << "a";
        QTest::newRow("one pixel short of the point")
            << Setup::Members << kMiddle << upRight << downLeft
            << QRect(QPoint(120, 70), QPoint(149, 99)) << 31 << ""
            << "none";
        // Its mirrored projection would fall on (150, 100), within this area, so only a check of
        // the side of the eye keeps it out.
        QTest::newRow("behind the eye is never picked")
            << Setup::Members << kBehindEye << kLeft << kRight << kMiddleArea << 31 << ""
            << "none";
        // b and c are equally deep, so the smaller id decides.
        QTest::newRow("behind the eye, whole view")
            << Setup::Members << kBehindEye << kLeft << kRight << kWholeView << 31 << "b c"
            << "b";
        // c is the nearest but not active, so the mask must be applied before the depths are
        // compared.
        QTest::newRow("active ones only")
            << Setup::ActiveABCurrentA << halfNear << kMiddle << near << kMiddleArea << 4 << "a b"
            << "a";
        QTest::newRow("selectable ones skip the hidden")
            << Setup::HiddenC << halfNear << kMiddle << near << kMiddleArea << 8192 << "a b"
            << "a";
        QTest::newRow("selectable ones skip the unselectable")
            << Setup::UnselectableC << halfNear << kMiddle << near << kMiddleArea << 8192 << "a b"
            << "a";
        // a and b are chosen and no longer basic, which leaves c.
        QTest::newRow("basic ones")
            << Setup::ChosenAB << halfNear << kMiddle << near << kMiddleArea << 1 << "c"
            << "c";
        QTest::newRow("an empty area")
            << Setup::Members << kLeft << kMiddle << kRight << kNowhere << 31 << ""
            << "none";
    }

    void frontmost()
    {
        QFETCH(Setup, setup);
        QFETCH(QVector3D, a);
        QFETCH(QVector3D, b);
        QFETCH(QVector3D, c);
        QFETCH(QRect, rect);
        QFETCH(int, mask);
        QFETCH(QString, inArea);
        QFETCH(QString, front);

        Scene scene(setup, a, b, c);
        const ExtIfDetectObjBundle detector(scene.view.data());
        QCOMPARE(scene.names(detector.objectIdsInArea(rect, mask)), inArea);
        const int id = detector.frontmostObjectInArea(rect, mask);
        // 0 is the answer for "no object" and has no name to look up.
        QCOMPARE(id == 0 ? QStringLiteral("none") : scene.layout.nameOfId(id), front);
    }

    // In the state text * marks a chosen object and ~ a hidden one. a and b stay at the left and
    // in the middle; only c moves.
    void selectInArea_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QVector3D>("c");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signalText");

        QTest::newRow("two objects")
            << Setup::Members << kRight << kLeftTwoArea << 0 << true << "a* b* c"
            << "sets";
        // Without a flag the earlier choice is kept and the new objects join it.
        QTest::newRow("added to the choice")
            << Setup::ChosenAB << kRight << kRightArea << 0 << true << "a* b* c*"
            << "sets";
        QTest::newRow("flag 2 replaces the choice")
            << Setup::ChosenAB << kRight << kRightArea << 2 << true << "a b c*"
            << "sets";
        QTest::newRow("flag 1 returns the choice to basic")
            << Setup::ChosenAB << kRight << kRightArea << 1 << true << "a b c*"
            << "sets";
        // Resetting also ends the active set. The current object goes with it, which adds a signal
        // that the rows without an active set do not have.
        QTest::newRow("flag 2 with an active set")
            << Setup::ActiveABCurrentA << kRight << kRightArea << 2 << true << "a b c*"
            << "current, sets";
        QTest::newRow("flag 1 with an active set")
            << Setup::ActiveABCurrentA << kRight << kRightArea << 1 << true << "a b c*"
            << "current, sets";
        // The result tells whether something was selected, not whether something changed: it is
        // false here although the reset has cleared a and b and sent its signal.
        QTest::newRow("an empty area keeps the reset")
            << Setup::ChosenAB << kRight << kNowhere << 2 << false << "a b c"
            << "sets";
        // Nothing can be selected and no reset is asked for, so neither state nor signals may
        // change.
        QTest::newRow("only an unselectable object")
            << Setup::UnselectableC << kRight << kRightArea << 0 << false << "a b c"
            << "";
        // The unselectable object is passed over and does not stop its neighbour from being
        // chosen.
        QTest::newRow("an unselectable beside a selectable")
            << Setup::UnselectableC << kRight << kRightTwoArea << 0 << true << "a b* c"
            << "sets";
        QTest::newRow("only a hidden object")
            << Setup::HiddenC << kRight << kRightArea << 0 << false << "a b c~"
            << "";
        QTest::newRow("behind the eye is never selected")
            << Setup::Members << kBehindEye << kWholeView << 0 << true << "a* b* c"
            << "sets";
        // c would mirror into this area; only b, which is really there, may be chosen.
        QTest::newRow("only behind the eye")
            << Setup::Members << kBehindEye << kMiddleArea << 2 << true << "a b* c"
            << "sets";
    }

    void selectInArea()
    {
        QFETCH(Setup, setup);
        QFETCH(QVector3D, c);
        QFETCH(QRect, rect);
        QFETCH(int, flags);
        QFETCH(bool, result);
        QFETCH(QString, text);
        QFETCH(QString, signalText);

        Scene scene(setup, kLeft, kMiddle, c);
        ExtIfDetectObjBundle detector(scene.view.data());
        // The state and the signals are read after this call, and the signals are only those it
        // caused.
        QCOMPARE(detector.selectObjectsInArea(rect, flags), result);
        QCOMPARE(scene.layout.text(), text);
        QCOMPARE(scene.layout.takeSignals(), signalText);
    }

    // A few thousand objects, some behind the eye and some sharing a position, in every
    // state; the parallel answers must be the sequential ones.
    void matchesSequentialReference_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QRect>("rect");

        QTest::newRow("all states, middle") << 31 << QRect(QPoint(60, 40), QPoint(240, 160));
        QTest::newRow("selectable, whole view") << 8192 << kWholeView;
        QTest::newRow("basic, left half") << 1 << QRect(QPoint(0, 0), QPoint(150, 200));
        QTest::newRow("chosen, whole view") << 2 << kWholeView;
        QTest::newRow("hidden, middle") << 16 << QRect(QPoint(60, 40), QPoint(240, 160));
        // 15 is 31 without the hidden bit. The area also takes in centres far outside the
        // viewport, but still none behind the eye.
        QTest::newRow("not hidden, far beyond the view")
            << 15 << QRect(QPoint(-100000, -100000), QPoint(100000, 100000));
    }

    void matchesSequentialReference()
    {
        QFETCH(int, mask);
        QFETCH(QRect, rect);

        constexpr int kCount = 3000;
        constexpr int kFirstId = 50001;
        const auto master = ExtObjectBuilder::createExtObjForObject3dMaster({});
        const auto state = own<ExtPrState>(master.data());
        const auto bundle3d = own<ExtPrBundle3d>(master.data());
        // A fixed seed, so each run and each row gets the same scene and a failure can be
        // repeated.
        QRandomGenerator random(20240611);
        QList<Obj> objects;
        // Declared outside the loop so that an object can inherit the position of the one before
        // it.
        QVector3D position;
        for (int i = 0; i < kCount; ++i) {
            // Objects 1, 98, 195 and so on keep the previous position, which gives exact ties in
            // depth. Object 0 always gets a position of its own.
            if (i % 97 != 1)
                position = QVector3D(float(random.bounded(30.0) - 15.0),
                                     float(random.bounded(20.0) - 10.0),
                                     float(random.bounded(50.0) - 20.0));
            const Obj object = ExtObjectBuilder::createBundleExtObj(kFirstId + i);
            place(object, position);
            objects.append(object);
        }
        // The objects join the master before their states are set.
        bundle3d->addMembers(objects);
        // Every eleventh object is chosen and the whole choice is then turned into hidden. The
        // next selection must come after that conversion, or it would be hidden too.
        for (int i = 0; i < kCount; i += 11)
            state->select(objects.at(i));
        state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateHidden);
        for (int i = 0; i < kCount; i += 5)
            state->select(objects.at(i));
        // Overlaps with the steps above, so some objects get more than one call: 65 is both
        // selected and marked unselectable.
        for (int i = 0; i < kCount; i += 13)
            state->addUnselectable(objects.at(i));
        const auto view = makeView(master);
        const auto view3d = own<ExtPr3dView>(view.data());

        MiIdList expected;
        MiIdList chosenAfterwards;
        int expectedFront = 0;
        double frontDepth = 0.0;
        // Runs in creation order, which is ascending id, the order the detector has to return.
        for (const Obj &object : objects) {
            // A centre of its own, without an owner, computed afresh for each object so that
            // nothing carries over from the last one.
            ExtPrCenter2d center(nullptr);
            center.update(view3d->projectionViewMatrix(),
                          view3d->viewport(),
                          own<ExtPrTransfer3d>(object.data())->worldCenter());
            // An object behind the eye has no position on the screen and is dropped before its
            // place is compared with the area.
            if (!center.hasPosition() || !center.contains(rect))
                continue;
            const int id = object->id();
            const int objectState = state->stateOfId(id);
            const bool hidden = objectState == Object3dUtils::O3DStateHidden;
            // Noted before the mask is applied, because selectObjectsInArea takes no mask: it
            // chooses whatever is visible and selectable in the area.
            if (!hidden && state->isSelectable(object))
                chosenAfterwards.append(id);
            // 8192 is not a state bit and needs its own test; the other masks are compared bit by
            // bit. With mask 15 a chosen object (2) passes and a hidden one (16) does not.
            const bool inState = mask == 31
                                 || (mask == 8192 && !hidden && state->isSelectable(object))
                                 || (mask != 8192 && (objectState & mask) != 0);
            if (!inState)
                continue;
            expected.append(id);
            // Strictly less, so the first of several equal depths stays. Objects 0 and 1 share a
            // position, and 0 wins as the smaller id. frontDepth is read only once a first object
            // has been found.
            if (expectedFront == 0 || center.depth() < frontDepth) {
                expectedFront = id;
                frontDepth = center.depth();
            }
        }
        // Guards against a scene so thin that two empty lists would agree.
        QVERIFY(expected.size() > 20);

        ExtIfDetectObjBundle detector(view.data());
        // Both queries come before the selection below, which changes the states that the expected
        // answers were taken from.
        QCOMPARE(detector.objectIdsInArea(rect, mask), expected);
        QCOMPARE(detector.frontmostObjectInArea(rect, mask), expectedFront);

        // The reset matters for the comparison: objects chosen earlier but outside the area must
        // lose their choice, as the expected list holds only those inside.
        QVERIFY(detector.selectObjectsInArea(rect, ExtIfDetectObjBundle::ResetSelected));
        QCOMPARE(state->idsInState({}, Object3dUtils::O3DStateChoice), chosenAfterwards);
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfDetectObjBundle)
#include "tst_ExtIfDetectObjBundle.moc"
