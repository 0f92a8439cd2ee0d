#include "MasterLayout.h"

#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/RelayedExtObject.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ModelComponents.h"

#include <QtTest>

using Obj = MasterLayout::Obj;

namespace {

enum Target : int { Master, Member, Relayed, PartOwner, EmptyLevel, NoObject };

// A camera-like object outside the layout that holds its parts in a bundle of its own.
Obj objectWithParts(MasterLayout &layout)
{
    const Obj owner = layout.makeObject("camera");
    owner->addComponent(ExtPrBundle3d::typeId());
    MasterLayout::ownComponent<ExtPrBundle3d>(owner.data())->addMember(layout.makeObject("body"));
    return owner;
}

} // namespace

class tst_ExtIfO3dMasterCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    void validity_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("valid");

        QTest::newRow("master") << int(Master) << int(SearchNormal) << true;
        QTest::newRow("master, own components") << int(Master) << int(SearchOwnOnly) << true;
        QTest::newRow("member, normal search") << int(Member) << int(SearchNormal) << true;
        QTest::newRow("member, own components") << int(Member) << int(SearchOwnOnly) << false;
        QTest::newRow("relayed object") << int(Relayed) << int(SearchNormal) << true;
        QTest::newRow("part bundle without state") << int(PartOwner) << int(SearchOwnOnly) << false;
        QTest::newRow("level without the components")
            << int(EmptyLevel) << int(SearchNormal) << false;
        QTest::newRow("no object") << int(NoObject) << int(SearchNormal) << false;
    }

    void validity()
    {
        QFETCH(int, target);
        QFETCH(int, mode);
        QFETCH(bool, valid);
        MasterLayout layout;
        const QSharedPointer<RelayedExtObject> relayed = ExtObjectBuilder::createRelayedExtObj(
            layout.master);
        const QSharedPointer<TrunkExtObject> emptyLevel = ExtObjectBuilder::createEmptyTrunkExtObj();
        const Obj partOwner = objectWithParts(layout);
        ExtObject *const objects[] = {layout.master.data(),
                                      layout[MasterLayout::A].data(),
                                      relayed.data(),
                                      partOwner.data(),
                                      emptyLevel.data(),
                                      nullptr};

        ExtIfO3dMasterCreator creator(layout.master.data());
        QVERIFY(creator.isValid());
        creator.bind(objects[target], mode);
        QCOMPARE(creator.isValid(), valid);
        QCOMPARE(creator.isNull(), !valid);
        if (mode == SearchNormal)
            QCOMPARE(ExtIfO3dMasterCreator(objects[target]).isValid(), valid);
    }

    // Neither half of the pair is touched while the other is missing.
    void unboundCreatorRefuses_data()
    {
        QTest::addColumn<bool>("boundToParts");
        QTest::newRow("unbound") << false;
        QTest::newRow("bound to a part bundle") << true;
    }

    void unboundCreatorRefuses()
    {
        QFETCH(bool, boundToParts);
        MasterLayout layout;
        const Obj camera = objectWithParts(layout);
        const auto parts = MasterLayout::ownComponent<ExtPrBundle3d>(camera.data());
        const QList<int> partIds = parts->memberIds();
        QSignalSpy partSignals(camera.data(), &SignalReceiver::relaySignalToParent);
        ExtIfO3dMasterCreator creator;
        if (boundToParts)
            creator.bind(camera.data(), SearchOwnOnly);

        QCOMPARE(creator.addObject(layout[MasterLayout::X]), 0);
        QVERIFY(!creator.removeObject(partIds.constFirst()));
        creator.removeAllObjects();

        QCOMPARE(parts->memberIds(), partIds);
        QCOMPARE(partSignals.count(), 0);
        QCOMPARE(layout.text(), QStringLiteral("a b c"));
        QCOMPARE(layout.takeSignals(), QString());
    }

    void addObject_data()
    {
        QTest::addColumn<int>("id"); // 0: no object
        QTest::addColumn<bool>("added");

        QTest::newRow("placed object") << 20001 << true;
        QTest::newRow("id 0") << 0 << false;
        QTest::newRow("negative id") << -5 << false;
        QTest::newRow("no object") << -1 << false;
    }

    void addObject()
    {
        QFETCH(int, id);
        QFETCH(bool, added);
        MasterLayout layout(MasterLayout::ActiveABCurrentA);
        const Obj object = id == -1 ? Obj() : ExtObjectBuilder::createBundleExtObj(id);
        const int stateBefore = object ? layout.state->stateOf(object) : 0;
        ExtIfO3dMasterCreator creator(layout.master.data());

        QCOMPARE(creator.addObject(object), added ? id : 0);
        QCOMPARE(layout.takeSignals(), added ? QStringLiteral("add %1").arg(id) : QString());
        QCOMPARE(layout.bundle->count(), added ? 4 : 3);
        if (object)
            QCOMPARE(int(layout.state->stateOf(object)), stateBefore);
    }

    void removeObject_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("signalsSent");
        QTest::addColumn<QString>("after");

        QTest::newRow("basic") << int(MasterLayout::Members) << int(MasterLayout::B) << true
                               << "remove b"
                               << "a c";
        QTest::newRow("current of the active set")
            << int(MasterLayout::ActiveABCurrentA) << int(MasterLayout::A) << true
            << "current, sets, remove a"
            << "b* c";
        QTest::newRow("chosen") << int(MasterLayout::ChosenAB) << int(MasterLayout::B) << true
                                << "sets, remove b"
                                << "a* c";
        QTest::newRow("hidden") << int(MasterLayout::HiddenC) << int(MasterLayout::C) << true
                                << "sets, remove c"
                                << "a b";
        QTest::newRow("unselectable")
            << int(MasterLayout::UnselectableC) << int(MasterLayout::C) << true << "remove c"
            << "a b";
        QTest::newRow("not a member")
            << int(MasterLayout::ActiveABCurrentA) << int(MasterLayout::X) << false << ""
            << "a^ b* c";
    }

    void removeObject()
    {
        QFETCH(int, setup);
        QFETCH(int, target);
        MasterLayout layout{MasterLayout::Setup(setup)};
        ExtIfO3dMasterCreator creator(layout.master.data());

        QTEST(creator.removeObject(layout[target]->id()), "removed");
        QTEST(layout.takeSignals(), "signalsSent");
        QTEST(layout.text(), "after");
    }

    void removeAllObjects()
    {
        MasterLayout layout(MasterLayout::HiddenC);
        layout.state->select(layout[MasterLayout::A]);
        layout.state->select(layout[MasterLayout::B]);
        layout.state->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateActive);
        layout.state->setCurrentIfActive(layout[MasterLayout::A]);
        const Obj floor = layout[MasterLayout::Y];
        layout.state->addUnselectable(floor);
        layout.bundle->addMember(floor);
        QCOMPARE(layout.text(), QStringLiteral("a^ b* c~ y"));
        layout.takeSignals();
        ExtIfO3dMasterCreator creator(layout.master.data());

        creator.removeAllObjects();

        const QStringList sent = layout.takeSignals().split(QStringLiteral(", "));
        QCOMPARE(sent.filter(QRegularExpression("^(add|remove|clear)")), QStringList{"clear"});
        QCOMPARE(sent.constLast(), QStringLiteral("clear"));
        QCOMPARE(layout.text(), QString());
        QVERIFY(layout.state->isSelectable(floor));
        QVERIFY(!layout.state->currentObject());
    }
};

QTEST_GUILESS_MAIN(tst_ExtIfO3dMasterCreator)

#include "tst_ExtIfO3dMasterCreator.moc"
