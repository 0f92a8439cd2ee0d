#include "StandInComponents.h"

#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtPrBundle.h"
#include "framework/MetaTypes.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalObserver.h"
#include "framework/TrunkExtObject.h"

#include <QThread>
#include <QtConcurrent>
#include <QtTest>

namespace {

// Records what reached it, on which thread; can run an action from inside its callback.
class Recorder : public SignalObserver
{
public:
    explicit Recorder(QString name, QStringList *log)
        : m_name(std::move(name))
        , m_log(log)
    {
        // The handler gets a callback but no filter, so the recorder takes signals of whatever
        // type, kind or bits.
        auto *handler = new SignalHandlerImpl<Recorder>(this);
        handler->setCallback(&Recorder::onSignal);
        addHandler(handler);
    }

    bool onSignal(ExtPrBaseObj *, const SignalDataShared &data)
    {
        threads.append(QThread::currentThread());
        // The log may be null; then the threads list alone tells how often the callback ran.
        if (m_log)
            m_log->append(m_name + ":" + QString::number(data->bits()));
        // The action runs last, after the entry is in the log, so a callback that changes
        // observers or drops a receiver still leaves its trace.
        if (action)
            action();
        // The result is false on purpose: delivery to the observers after this one must not depend
        // on it.
        return false;
    }

    std::function<void()> action;
    QList<QThread *> threads;

private:
    QString m_name;
    QStringList *m_log;
};

QSharedPointer<StandInCoefficient> coefficientOf(ExtObject *object)
{
    // The search stays on the object itself, so the change starts at that object and not at a
    // level above. The callers use the result unchecked and must have added the component first.
    return qSharedPointerDynamicCast<StandInCoefficient>(
        object->search(ComponentTypeId::ExtPrCoefficient, 0, SearchOwnOnly));
}

} // namespace

class tst_SignalReceiver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerFrameworkMetaTypes();
        registerStandIns();
    }

    void deliveryOrder()
    {
        // Own observers first, then the linked objects: member -> holder -> relaying level.
        QStringList log;
        auto master = QSharedPointer<TrunkExtObject>::create();
        master->addComponent(ComponentTypeId::ExtPrBundle3d);
        // The view relays to the master, and so stands at the end of the chain placed, master,
        // view. Its observer was added last, but the order between objects comes from the links;
        // only first and second on the master depend on the order of adding.
        auto view = QSharedPointer<TrunkExtObject>::create(master);
        auto placed = QSharedPointer<BundleExtObject>::create(10001);
        placed->addComponent(ComponentTypeId::ExtPrCoefficient);
        qSharedPointerDynamicCast<TestBundle>(master->search(ComponentTypeId::ExtPrBundle3d))
            ->addMember(placed);

        Recorder onPlaced("placed", &log), first("master1", &log), second("master2", &log),
            onView("view", &log);
        placed->addHandler(&onPlaced);
        master->addHandler(&first);
        master->addHandler(&second);
        view->addHandler(&onView);

        coefficientOf(placed.data())->change(1);
        QCOMPARE(log, QStringList({"placed:1", "master1:1", "master2:1", "view:1"}));
        view->removeHandler(&onView);
    }

    void observersChangedDuringDelivery()
    {
        QStringList log;
        auto object = QSharedPointer<BundleExtObject>::create(10002);
        object->addComponent(ComponentTypeId::ExtPrCoefficient);
        Recorder remover("remover", &log);
        auto removed = std::make_unique<Recorder>("removed", &log);
        Recorder added("added", &log);
        // Runs in the middle of delivery. The observer next in line is detached and then
        // destroyed, so the delivery loop must not touch it again, and the one added here must
        // wait for the next signal.
        remover.action = [&] {
            object->removeHandler(removed.get());
            removed.reset();
            object->addHandler(&added);
        };
        object->addHandler(&remover);
        object->addHandler(removed.get());

        coefficientOf(object.data())->change(1);
        QCOMPARE(log, QStringList({"remover:1"}));
        // A second run would hand removeHandler() a null pointer, since removed is already reset,
        // and would add the same observer again.
        remover.action = nullptr;
        coefficientOf(object.data())->change(2);
        // The second signal reaches the observer added during the first, and bits 2 tells the two
        // deliveries apart.
        QCOMPARE(log, QStringList({"remover:1", "remover:2", "added:2"}));
    }

    void receiverReleasedDuringItsDelivery()
    {
        QStringList log;
        auto master = QSharedPointer<TrunkExtObject>::create();
        master->addComponent(ComponentTypeId::ExtPrBundle3d);
        auto object = QSharedPointer<BundleExtObject>::create(10004);
        object->addComponent(ComponentTypeId::ExtPrCoefficient);
        qSharedPointerDynamicCast<TestBundle>(master->search(ComponentTypeId::ExtPrBundle3d))
            ->addMember(object);
        auto relayed = QSharedPointer<TrunkExtObject>::create(master);
        Recorder releaser("releaser", &log), later("later", &log);
        // Drops the test's pointer to the receiver while that receiver is still delivering. The
        // observer named later comes after releaser on the same object and must then get nothing.
        releaser.action = [&] { relayed.reset(); };
        relayed->addHandler(&releaser);
        relayed->addHandler(&later);
        coefficientOf(object.data())->change(1);
        QCOMPARE(log, QStringList({"releaser:1"}));
    }

    void falseResultDoesNotStopDelivery()
    {
        QStringList log;
        auto object = QSharedPointer<BundleExtObject>::create(10003);
        object->addComponent(ComponentTypeId::ExtPrCoefficient);
        Recorder a("a", &log), b("b", &log);
        object->addHandler(&a);
        object->addHandler(&b);
        coefficientOf(object.data())->change(1);
        // Both recorders return false from onSignal(), yet two entries are expected, so the first
        // false did not end the loop.
        QCOMPARE(log.size(), 2);
    }

    void workerSignalIsQueuedToGuiThread()
    {
        auto master = QSharedPointer<TrunkExtObject>::create();
        master->addComponent(ComponentTypeId::ExtPrBundle3d);
        auto bundle = qSharedPointerDynamicCast<TestBundle>(
            master->search(ComponentTypeId::ExtPrBundle3d));
        QList<QSharedPointer<BundleExtObject>> objects;
        for (int i = 0; i < 8; ++i) {
            auto object = QSharedPointer<BundleExtObject>::create(10100 + i);
            object->addComponent(ComponentTypeId::ExtPrCoefficient);
            objects.append(object);
        }
        // Links the eight objects to the master in one call, before any worker starts, so the
        // links do not change while signals are sent.
        bundle->addMembers(objects);

        QStringList log;
        // Null logs keep the recorders from writing to a shared string list, since onFirst is
        // called on a worker thread.
        Recorder onMaster("master", nullptr);
        Recorder onFirst("first", nullptr);
        master->addHandler(&onMaster);
        objects.first()->addHandler(&onFirst);

        // Each worker sends twice from its object, with bits 1 and 2.
        QtConcurrent::blockingMap(objects, [](const QSharedPointer<BundleExtObject> &object) {
            // Each item is mapped once and sends both signals in one go, so the two entries of
            // onFirst come from a single thread.
            coefficientOf(object.data())->change(1);
            coefficientOf(object.data())->change(2);
        });
        // The object's own observer ran on the worker; the master's have not run yet.
        QCOMPARE(onFirst.threads.size(), 2);
        QVERIFY(onFirst.threads.first() != QThread::currentThread());
        // blockingMap() returns when the items are done, but this thread has not run its event
        // loop since, so the queued deliveries are still waiting.
        QCOMPARE(onMaster.threads.size(), 0);

        // QTRY_COMPARE runs the event loop until the count fits: 8 objects with 2 signals each
        // give 16.
        QTRY_COMPARE(onMaster.threads.size(), 16);
        for (QThread *thread : qAsConst(onMaster.threads))
            QCOMPARE(thread, QThread::currentThread());
    }

    void queuedSignalsKeepSendingOrder()
    {
        auto master = QSharedPointer<TrunkExtObject>::create();
        master->addComponent(ComponentTypeId::ExtPrBundle3d);
        auto object = QSharedPointer<BundleExtObject>::create(10200);
        object->addComponent(ComponentTypeId::ExtPrCoefficient);
        qSharedPointerDynamicCast<TestBundle>(master->search(ComponentTypeId::ExtPrBundle3d))
            ->addMember(object);
        QStringList log;
        Recorder onMaster("m", &log);
        master->addHandler(&onMaster);

        QThread worker;
        QObject context;
        context.moveToThread(&worker);
        // The thread must run before the blocking call below, which would otherwise wait forever
        // for a thread that handles no events.
        worker.start();
        // The lambda runs on the worker because context lives there. The call returns after it has
        // finished, so capturing object by reference is sound, and the five signals are queued by
        // then.
        QMetaObject::invokeMethod(
            &context,
            [&] {
                for (int bits = 1; bits <= 5; ++bits)
                    coefficientOf(object.data())->change(bits);
            },
            Qt::BlockingQueuedConnection);
        // The worker has to end before it goes out of scope, as destroying a running QThread
        // aborts the program.
        worker.quit();
        worker.wait();
        // Waits for the number first and compares the order afterwards, so a wrong order shows as
        // a readable difference and not as a timeout.
        QTRY_COMPARE(log.size(), 5);
        QCOMPARE(log, QStringList({"m:1", "m:2", "m:3", "m:4", "m:5"}));
    }

    // A source linked to one receiver is delivered to it without an emission; every other
    // connection, block or unlinking must still be honoured.
    void linkChangesReachTheLinkedReceivers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one link") << "none" << QStringList({"first:1"});
        QTest::newRow("linked twice") << "link again" << QStringList({"first:1"});
        QTest::newRow("spy beside the link") << "spy" << QStringList({"first:1", "spy:1"});
        QTest::newRow("spy come and gone") << "spy gone" << QStringList({"first:1"});
        QTest::newRow("second link") << "second" << QStringList({"first:1", "second:1"});
        QTest::newRow("second link gone") << "second gone" << QStringList({"first:1"});
        // The remaining link was made after the first receiver was destroyed, so the source must
        // not go on delivering to the one it knew before.
        QTest::newRow("first gone, second linked") << "first gone" << QStringList({"second:1"});
        QTest::newRow("first gone, spy") << "first gone, spy" << QStringList({"spy:1"});
        QTest::newRow("unlinked") << "unlink" << QStringList();
        QTest::newRow("all signals cut, relinked") << "cut all" << QStringList({"first:1"});
        QTest::newRow("signals blocked") << "block" << QStringList();
    }

    void linkChangesReachTheLinkedReceivers()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        QStringList log;
        auto source = QSharedPointer<BundleExtObject>::create(10400);
        source->addComponent(ComponentTypeId::ExtPrCoefficient);
        auto first = QSharedPointer<TrunkExtObject>::create();
        auto second = QSharedPointer<TrunkExtObject>::create();
        Recorder onFirst("first", &log), onSecond("second", &log);
        first->addHandler(&onFirst);
        second->addHandler(&onSecond);
        first->connectRelaySource(source.data());
        std::unique_ptr<QSignalSpy> spy;
        const auto addSpy = [&] {
            // The spy is an ordinary connection to the relay signal, so the source has to emit
            // even though a receiver is linked to it.
            spy = std::make_unique<QSignalSpy>(source.data(), &SignalReceiver::relaySignalToParent);
        };

        if (change == "link again") {
            first->connectRelaySource(source.data());
        } else if (change == "spy") {
            addSpy();
        } else if (change == "spy gone") {
            addSpy();
            spy.reset();
        } else if (change == "second") {
            second->connectRelaySource(source.data());
        } else if (change == "second gone") {
            second->connectRelaySource(source.data());
            // The observer is detached before its receiver is destroyed; the source is then back
            // to one link, and first must still be served.
            second->removeHandler(&onSecond);
            second.reset();
        } else if (change == "first gone") {
            first->removeHandler(&onFirst);
            first.reset();
            second->connectRelaySource(source.data());
        } else if (change == "first gone, spy") {
            first->removeHandler(&onFirst);
            first.reset();
            addSpy();
        } else if (change == "unlink") {
            first->disconnectRelaySource(source.data());
        } else if (change == "cut all") {
            // Cuts the connections behind the back of disconnectRelaySource(). Linking again must
            // then give one delivery, neither none nor two.
            QObject::disconnect(source.data(), nullptr, first.data(), nullptr);
            first->connectRelaySource(source.data());
        } else if (change == "block") {
            // Blocking comes after the link was made, so a delivery without an emission must look
            // at the blocked state when the signal is sent.
            source->blockSignals(true);
        }

        coefficientOf(source.data())->change(1);
        // A spy does not write to the log. Its entry is appended here by hand, after the
        // receivers' entries, which is why the expected lists end with it.
        if (spy) {
            QCOMPARE(spy->count(), 1);
            log.append("spy:1");
        }
        QCOMPARE(log, expected);
        // Either receiver may be null by now. The recorders were declared after the receivers and
        // so are destroyed before them, hence they are detached first.
        if (first)
            first->removeHandler(&onFirst);
        if (second)
            second->removeHandler(&onSecond);
    }

    void signalWithoutObserversGoesNowhere()
    {
        auto object = QSharedPointer<BundleExtObject>::create(10300);
        object->addComponent(ComponentTypeId::ExtPrCoefficient);
        coefficientOf(object.data())->change(1);
        // With neither observers nor links the signal has no effect, but the change itself must
        // still be stored.
        QCOMPARE(coefficientOf(object.data())->value, 1);
    }
};

QTEST_GUILESS_MAIN(tst_SignalReceiver)
#include "tst_SignalReceiver.moc"
