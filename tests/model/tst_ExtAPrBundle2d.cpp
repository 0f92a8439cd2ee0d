/*
 * Checks that the screen-position bundle of a view level mirrors the members of the master's 3D
 * bundle and keeps their projected pivots up to date. Scene links the two: edits to the master's
 * bundle, to a placement or to the view send signals, and the bundle answers by adding, dropping
 * or recalculating items. itemsText turns the outcome into a short string, and BundleSignals
 * records what the bundle announces. makeStale spoils the positions and has to run before the
 * edit, so that a recalculated item can be told from an untouched one.
 */
#include "framework/BundleExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/MetaTypes.h"
#include "framework/TrunkExtObject.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"

#include <QtConcurrent>
#include <QtTest>

#include <functional>

namespace {

using Obj = QSharedPointer<BundleExtObject>;

constexpr int kFirstId = 10001;
// Indexed by id - kFirstId, so 10001 is a and 10004 is x. nameOf repeats the length 5 in its range
// check, so a new name needs a change there too.
const char *const kNames[] = {"a", "b", "c", "x", "y"};

// SearchOwnOnly limits the search to the object itself, so a component of a linked object is not
// returned instead. The result is null when the object has no T.
template<class T>
QSharedPointer<T> own(const Obj &object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

template<class T>
QSharedPointer<T> own(const QSharedPointer<TrunkExtObject> &object)
{
    return qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, SearchOwnOnly));
}

QString nameOf(int id)
{
    // An id outside the five is shown as digits, so an unexpected item appears in the compared
    // text instead of reading past the array.
    const int index = id - kFirstId;
    return index >= 0 && index < 5 ? QString::fromLatin1(kNames[index]) : QString::number(id);
}

// Gives texts such as "remove(2) b a": the kind, the bits in brackets, then the names in the order
// the signal carries them. With no names the space after the bracket remains, which is why the
// expected text for an empty removal is "remove(0) ".
QString bundleSignalText(const SignalData &data)
{
    if (data.kind() == 2)
        return QStringLiteral("clear");
    QStringList names;
    // The ids arrive in one of two forms, a single raw id or a shared list, and the list pointer
    // may be null.
    if (data.payloadKind() == SignalData::PayloadRaw)
        names.append(nameOf(data.payloadId()));
    else if (data.sharedPayload())
        for (int id : *data.sharedPayload())
            names.append(nameOf(id));
    return QStringLiteral("%1(%2) %3")
        .arg(data.kind() == 0 ? "add" : "remove")
        .arg(data.bits())
        .arg(names.join(QLatin1Char(' ')));
}

// A master level whose objects a, b and c (ids from 10001 up) are members, x and y not, each
// with a placement; below it an operated scene view looking down the z axis from z = 20. The
// view is made last, so its screen positions start from the constructor's rebuild.
struct Scene
{
    explicit Scene(int memberCount = 3)
        : master(ExtObjectBuilder::createExtObjForObject3dMaster({}))
        , bundle3d(own<ExtPrBundle3d>(master))
    {
        const QVector3D positions[] = {{-4, 0, 0}, {0, 0, 0}, {4, 1, 0}, {0, -2, 3}, {1, 1, 1}};
        for (int i = 0; i < 5; ++i) {
            const Obj object = ExtObjectBuilder::createBundleExtObj(kFirstId + i);
            // Objects outside the bundle get a placement too, so a test can add x or y later and
            // have a pivot to project.
            object->addComponent(ExtPrTransfer3d::typeId());
            own<ExtPrTransfer3d>(object)->setWorldCenter(positions[i]);
            objects.append(object);
            if (i < memberCount)
                bundle3d->addMember(object);
        }
        view = ExtObjectBuilder::createExtObjForScene3dView(master);
        view3d = own<ExtPr3dView>(view);
        bundle2d = own<ExtAPrBundle2d>(view);
        // The view changes after the bundle has built its items, so they are current afterwards
        // only if the bundle followed the new matrices.
        view3d->setAll(45.0, QVector3D(0, 0, 20), QVector3D(), QVector3D(0, 1, 0), 1.0, 1.0, 100.0);
    }

    QSharedPointer<ExtPrTransfer3d> transfer(int index) const
    {
        return own<ExtPrTransfer3d>(objects.at(index));
    }

    // Has to stay declared before bundle3d: members are initialised in the order of declaration,
    // and bundle3d is looked up in master.
    QSharedPointer<TrunkExtObject> master;
    QSharedPointer<ExtPrBundle3d> bundle3d;
    QList<Obj> objects;
    QSharedPointer<TrunkExtObject> view;
    QSharedPointer<ExtPr3dView> view3d;
    QSharedPointer<ExtAPrBundle2d> bundle2d;
};

// Whether an item holds the projection of its object's present pivot under the view.
bool isCurrent(const ExtAPrBundle2d &bundle2d, const Scene &scene, int id)
{
    // An id missing on either side counts as not current, which also keeps the lookups below from
    // using a null object.
    const Obj item = bundle2d.member(id);
    const Obj object = scene.bundle3d->member(id);
    if (!item || !object)
        return false;
    // Runs the same projection on the present inputs in a component of its own. Equal inputs give
    // equal results, so point and depth can be compared exactly.
    ExtPrCenter2d expected(nullptr);
    expected.update(scene.view3d->projectionViewMatrix(),
                    scene.view3d->viewport(),
                    own<ExtPrTransfer3d>(object)->worldCenter());
    const auto center = own<ExtPrCenter2d>(item);
    return center->point() == expected.point() && center->depth() == expected.depth();
}

// The state function: the items by name in id order, "!" after a stale one, or the broken
// rule: the items are the master members.
QString itemsText(const ExtAPrBundle2d &bundle2d, const Scene &scene)
{
    // The lists are compared with their order, so a right set of ids in a wrong order is reported
    // as broken too.
    if (bundle2d.memberIds() != scene.bundle3d->memberIds())
        return QStringLiteral("broken: items are not the master members");
    QStringList words;
    // "a b! c!" means that a was recalculated and that b and c still hold old positions.
    for (int id : bundle2d.memberIds())
        words.append(nameOf(id) + (isCurrent(bundle2d, scene, id) ? "" : "!"));
    return words.join(QLatin1Char(' '));
}

QString itemsText(const Scene &scene)
{
    return itemsText(*scene.bundle2d, scene);
}

// Puts every item somewhere its object is not.
void makeStale(const Scene &scene)
{
    // Under the identity matrix the point counts as already projected, so the items all land near
    // one corner of the viewport. Only the items are written; placements and view stay as they
    // are, so nothing prompts the bundle to correct them.
    for (const Obj &item : scene.bundle2d->members())
        own<ExtPrCenter2d>(item)->update(QMatrix4x4(),
                                         scene.view3d->viewport(),
                                         QVector3D(0.9f, 0.9f, 0.5f));
}

// The membership signals of the screen-position bundle, as they go out: an add signal whose
// items are not yet current is marked "stale".
class BundleSignals
{
public:
    // The lambda keeps a reference to the scene, so the scene has to outlive this object; tests
    // declare the scene first. What was sent while the scene was being built is not recorded.
    explicit BundleSignals(const Scene &scene)
    {
        QObject::connect(scene.view.data(),
                         &SignalReceiver::relaySignalToParent,
                         &m_context,
                         [this, &scene](ExtPrBaseObj *, const SignalDataShared &data) {
                             // Other components of the level send through the same relay, and
                             // their signals would mix with the expected texts.
                             if (data->componentTypeId() != ExtAPrBundle2d::typeId())
                                 return;
                             QString text = bundleSignalText(*data);
                             // The check runs while the signal is being delivered, so it catches
                             // positions that are put right only after the announcement.
                             if (data->kind() == 0 && data->sharedPayload()) {
                                 for (int id : *data->sharedPayload())
                                     if (!isCurrent(*scene.bundle2d, scene, id))
                                         text += QStringLiteral(" stale");
                             }
                             m_words.append(text);
                         });
    }

    // Also empties the record, so the next call returns just what was sent in between.
    QString take()
    {
        const QString text = m_words.join(QStringLiteral(", "));
        m_words.clear();
        return text;
    }

private:
    // Serves as the connection's context: when it is destroyed the connection ends, so the lambda
    // is not called with a dangling this.
    QObject m_context;
    QStringList m_words;
};

// The letters give the order in which the objects are passed, which matters for the expected
// signal texts.
enum Membership : int {
    AddX,
    AddXC,
    RemoveA,
    RemoveBA,
    RemoveNone,
    Clear,
    PartBundleOfA,
};

void change(Scene &scene, Membership membership)
{
    const int a = kFirstId, b = kFirstId + 1;
    switch (membership) {
    case AddX:
        scene.bundle3d->addMember(scene.objects.at(3));
        break;
    // c is taken out first so that two objects can be added in one call, x before c. The signal
    // keeps that order, "x c", while the items come out by id as "a b c x".
    case AddXC:
        scene.bundle3d->removeMember(kFirstId + 2);
        scene.bundle3d->addMembers({scene.objects.at(3), scene.objects.at(2)});
        break;
    case RemoveA:
        scene.bundle3d->removeMember(a);
        break;
    // The reverse order b, a shows that the signal repeats the order of the call and does not
    // sort.
    case RemoveBA:
        scene.bundle3d->removeMembers({b, a});
        break;
    case RemoveNone:
        scene.bundle3d->removeMembers({});
        break;
    case Clear:
        scene.bundle3d->clearMembers();
        break;
    case PartBundleOfA: {
        // A member's own bundle of parts sends the same kinds along the same links.
        const Obj &objectA = scene.objects.at(0);
        // Adding, removing and clearing y here concerns a's parts alone. If the bundle took these
        // signals for the master's, y would come and go and the clear would empty the items.
        objectA->addComponent(ExtPrBundle3d::typeId());
        const auto parts = own<ExtPrBundle3d>(objectA);
        parts->addMember(scene.objects.at(4));
        parts->removeMember(kFirstId + 4);
        parts->clearMembers();
        break;
    }
    }
}

} // namespace

using SceneEdit = std::function<void(Scene &)>;

// QTest::addColumn and QFETCH store values as variants, which needs both types declared as
// metatypes, outside any namespace and before their first use in a table.
Q_DECLARE_METATYPE(Membership)
Q_DECLARE_METATYPE(SceneEdit)

class tst_ExtAPrBundle2d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first Scene, which adds components by type id.
        registerFrameworkMetaTypes();
        registerModelComponents();
    }

    void construction()
    {
        Scene scene;
        QVERIFY(scene.bundle2d);
        QCOMPARE(itemsText(scene), QStringLiteral("a b c"));
        // The view looks at b's pivot: the middle of the 300 x 200 viewport.
        QCOMPARE(own<ExtPrCenter2d>(scene.bundle2d->member(kFirstId + 1))->point(),
                 QPoint(150, 100));

        // The five objects exist here as well, but none is a member, so there are no items.
        Scene empty(0);
        QCOMPARE(empty.bundle2d->count(), 0);
        QCOMPARE(itemsText(empty), QString());
    }

    void membership_data()
    {
        QTest::addColumn<Membership>("membership");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("signalText");

        QTest::newRow("add one") << AddX << "a b c x"
                                 << "add(1) x";
        QTest::newRow("add two in one step") << AddXC << "a b c x"
                                             << "remove(1) c, add(2) x c";
        QTest::newRow("remove one") << RemoveA << "b c"
                                    << "remove(1) a";
        QTest::newRow("remove two") << RemoveBA << "c"
                                    << "remove(2) b a";
        // An empty list changes nothing, yet the signal is still passed on, with a count of 0.
        QTest::newRow("remove an empty list") << RemoveNone << "a b c"
                                              << "remove(0) ";
        QTest::newRow("clear") << Clear << ""
                               << "clear";
        QTest::newRow("a member's parts come and go") << PartBundleOfA << "a b c"
                                                      << "";
    }

    void membership()
    {
        QFETCH(Membership, membership);
        QFETCH(QString, items);
        QFETCH(QString, signalText);

        Scene scene;
        // Connected after the scene is complete, so only the signals of the change are compared.
        BundleSignals bundleSignals(scene);
        change(scene, membership);
        QCOMPARE(itemsText(scene), items);
        QCOMPARE(bundleSignals.take(), signalText);
    }

    void rebuildItems_data()
    {
        QTest::addColumn<int>("memberCount");
        QTest::addColumn<QString>("signalText");

        // A rebuild announces a clear and then the items one by one, so a listener that follows
        // the signals ends up with the same set. The clear is sent even when there is nothing to
        // add.
        QTest::newRow("three members") << 3 << "clear, add(1) a, add(1) b, add(1) c";
        QTest::newRow("empty master") << 0 << "clear";
    }

    void rebuildItems()
    {
        QFETCH(int, memberCount);
        QFETCH(QString, signalText);

        Scene scene(memberCount);
        // The ids are the same before and after a rebuild, so only spoiled positions can show that
        // the items were made anew.
        makeStale(scene);
        BundleSignals bundleSignals(scene);
        scene.bundle2d->rebuildItems();
        QCOMPARE(bundleSignals.take(), signalText);
        QCOMPARE(itemsText(scene), QStringList({"a", "b", "c"}).mid(0, memberCount).join(' '));
    }

    void changeSignals_data()
    {
        QTest::addColumn<SceneEdit>("edit");
        QTest::addColumn<QString>("items");

        QTest::newRow("view moved (matrices)") << SceneEdit([](Scene &s) {
            // Inside a lambda QVERIFY returns from the lambda only; the failure is recorded, but
            // the test function goes on to its own comparison.
            QVERIFY(s.view3d->setAll(30.0,
                                     QVector3D(3, -5, 12),
                                     QVector3D(1, 0, 0),
                                     QVector3D(0, 1, 0),
                                     1.0,
                                     1.0,
                                     100.0));
        }) << "a b c";
        QTest::newRow("viewport resized")
            << SceneEdit([](Scene &s) { QVERIFY(s.view3d->setViewportSize(QSize(640, 480))); })
            << "a b c";
        // Sent by hand so that this change arrives without new matrices. It does not affect the
        // projection, so the items have to stay stale.
        QTest::newRow("view's dominant axis only") << SceneEdit([](Scene &s) {
            s.view3d->signalSender().send(ExtPr3dView::typeId(),
                                          0,
                                          ExtPr3dView::DominantAxisChanged);
        }) << "a! b! c!";
        QTest::newRow("view's plan flag")
            << SceneEdit([](Scene &s) { s.view3d->setIs2dPlanView(!s.view3d->is2dPlanView()); })
            << "a! b! c!";
        // The move reports bit 1, and only a's item is recalculated; b and c stay stale, which
        // shows that one move does not redo the whole set.
        QTest::newRow("a moved") << SceneEdit([](Scene &s) {
            QCOMPARE(s.transfer(0)->setWorldCenter(QVector3D(-2, 3, 1)), 1);
        }) << "a b! c!";
        // A new pivot is reported with bit 8 and shifts the projected point, so a's item has to
        // follow.
        QTest::newRow("a's pivot moved") << SceneEdit([](Scene &s) {
            QVERIFY(s.transfer(0)->setCenter(QVector3D(0, 1, 0)) & 8);
        }) << "a b! c!";
        // The pivot is the centre of the turn and stays where it is, so bit 4 alone calls for no
        // new position.
        QTest::newRow("a turned about its pivot") << SceneEdit([](Scene &s) {
            QCOMPARE(s.transfer(0)->setRotation(QQuaternion::fromAxisAndAngle(0, 0, 1, 40)), 4);
        }) << "a! b! c!";
        QTest::newRow("a scaled (bits 2 sent alone)") << SceneEdit([](Scene &s) {
            s.transfer(0)->signalSender().send(ExtPrTransfer3d::typeId(), 0, 2);
        }) << "a! b! c!";
        // y becomes a part of a and then moves. Its signal passes through a on the way up and must
        // not be taken for a move of a itself.
        QTest::newRow("a part of a moved") << SceneEdit([](Scene &s) {
            const Obj &objectA = s.objects.at(0);
            objectA->addComponent(ExtPrBundle3d::typeId());
            own<ExtPrBundle3d>(objectA)->addMember(s.objects.at(4));
            s.transfer(4)->setWorldCenter(QVector3D(2, 2, 2));
        }) << "a! b! c!";
    }

    void changeSignals()
    {
        QFETCH(SceneEdit, edit);
        QFETCH(QString, items);

        Scene scene;
        makeStale(scene);
        edit(scene);
        QCOMPARE(itemsText(scene), items);
    }

    void moveFollows_data()
    {
        QTest::addColumn<bool>("onPool");
        QTest::newRow("moved on the GUI thread") << false;
        QTest::newRow("moved on a pool thread") << true;
    }

    void moveFollows()
    {
        QFETCH(bool, onPool);

        Scene scene;
        makeStale(scene);
        // The lambda below captures this shared pointer by value, so the component stays alive
        // while the pool thread uses it.
        const QSharedPointer<ExtPrTransfer3d> transfer = scene.transfer(2);
        const QVector3D target(-6, -3, 2);
        if (onPool)
            QtConcurrent::run([transfer, target] {
                transfer->setWorldCenter(target);
            }).waitForFinished();
        else
            transfer->setWorldCenter(target);
        // Retries while events are processed, because a move made on another thread may reach the
        // bundle only through the event loop. a and b have to remain stale.
        QTRY_COMPARE(itemsText(scene), QStringLiteral("a! b! c"));
        // c moved from x = 4 to x = -6, so it now lies left of the viewport's middle column at
        // 150.
        QVERIFY(own<ExtPrCenter2d>(scene.bundle2d->member(kFirstId + 2))->point().x() < 150);
    }

    // The off-screen copy of a view level re-creates its components and rebuilds the items;
    // a replaced bundle must no longer hear the level's signals.
    void copiedLevel()
    {
        Scene scene;
        const auto copy = ExtObjectBuilder::createEmptyTrunkExtObj();
        copy->copyFrom(*scene.view);
        const auto first = own<ExtAPrBundle2d>(copy);
        QVERIFY(first);
        // The copied bundle is filled by this explicit call and then holds the members of the same
        // master as the original view.
        first->rebuildItems();
        QCOMPARE(itemsText(*first, scene), QStringLiteral("a b c"));

        // Copying again replaces the bundle in the level. first is still held here, so the old one
        // lives on and can be examined.
        copy->copyFrom(*scene.view);
        const auto second = own<ExtAPrBundle2d>(copy);
        second->rebuildItems();
        scene.bundle3d->addMember(scene.objects.at(3));
        QCOMPARE(itemsText(*second, scene), QStringLiteral("a b c x"));
        // x reached second only; first keeps its three ids because it no longer listens.
        QCOMPARE(first->memberIds(), QList<int>({kFirstId, kFirstId + 1, kFirstId + 2}));
    }
};

QTEST_GUILESS_MAIN(tst_ExtAPrBundle2d)
#include "tst_ExtAPrBundle2d.moc"
