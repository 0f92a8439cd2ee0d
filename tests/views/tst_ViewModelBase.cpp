/*
 * Tests how view models bind to a trunk, answer casts to their interfaces and receive signals.
 * CountingVM stands for an observing view model: binding runs its onInitialized, which installs
 * one handler and subscribes, and each delivered signal then raises its counter. Chain supplies
 * bound trunks down to the master, while one test uses a master that was never initialised.
 */
#include "views/ViewModel.h"
#include "views/ViewModelItem.h"

#include "framework/ExtIfBase.h"
#include "framework/ExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/SignalHandlerImpl.h"
#include "framework/SignalReceiver.h"
#include "framework/ComponentTypeId.h"
#include "framework/Trunk.h"
#include "model/ExtPrFloor.h"
#include "model/ModelComponents.h"

#include <QtTest>

// An observing view model that counts the signals reaching it.
class CountingVM : public ViewModel, public SignalObserver
{
    Q_OBJECT
    Q_INTERFACES(SignalObserver)

public:
    int initializedCount = 0;
    int signalCount = 0;

protected:
    void onInitialized() override
    {
        ++initializedCount;
        auto *handler = new SignalHandlerImpl<CountingVM>(this);
        // With no match flags set the filter has no criterion, so signals of every component and
        // kind are counted.
        handler->setFilter(0, ComponentTypeId::None, 0, 0);
        handler->setCallback(&CountingVM::count);
        addHandler(handler);
        // Subscribing comes after the handler is in place, so no signal arrives without a handler
        // for it.
        subscribe(this);
    }

private:
    bool count(ExtPrBaseObj *, const SignalDataShared &)
    {
        ++signalCount;
        return true;
    }
};

// The trunk chain as QML builds it.
struct Chain
{
    Chain()
    {
        // The application trunk is its own root. Each later trunk binds to the one before it, so
        // this order must be kept.
        app.initializeBy(&app);
        doc.initializeBy(&app);
        items.initializeBy(&doc);
        master.initializeBy(&items);
    }
    AppOptionTrunk app;
    DocOptionTrunk doc;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;
};

class tst_ViewModelBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    // Construction alone binds nothing; object and receiver come with initializeBy.
    void unboundHasNothing()
    {
        CountingVM vm;
        QVERIFY(!vm.getExtObj());
        QVERIFY(!vm.signalReceiver());
        QCOMPARE(vm.initializedCount, 0);
    }

    void metacastAnswersTheParts()
    {
        CountingVM observing;
        ViewModel plain;
        ViewModelItem item;
        // With several base classes a part can lie at another address than the whole object. Each
        // expected pointer is therefore cast to the part before it becomes void, as a caller will
        // use the result as that part.
        QCOMPARE(observing.qt_metacast("ViewModelBase"),
                 static_cast<void *>(static_cast<ViewModelBase *>(&observing)));
        QCOMPARE(observing.qt_metacast("SignalObserver"),
                 static_cast<void *>(static_cast<SignalObserver *>(&observing)));
        QCOMPARE(plain.qt_metacast("ViewModelBase"),
                 static_cast<void *>(static_cast<ViewModelBase *>(&plain)));
        // A plain view model does not observe, so the cast must answer null rather than some
        // pointer.
        QCOMPARE(plain.qt_metacast("SignalObserver"), nullptr);
        QCOMPARE(item.qt_metacast("ViewModelBase"),
                 static_cast<void *>(static_cast<ViewModelBase *>(&item)));
        QCOMPARE(item.qt_metacast("ViewModelItem"), static_cast<void *>(&item));
        QVERIFY(qobject_cast<ViewModelBase *>(&observing));
    }

    void uninitialisedTrunkStillBinds()
    {
        Object3dMasterTrunk lonely;
        CountingVM vm;
        vm.initializeBy(&lonely);
        QVERIFY(vm.getExtObj());
        QCOMPARE(vm.initializedCount, 1);
        // Binding gives an object, but no floor can be found from it without the chain above.
        QVERIFY(!ExtIfBase<ExtPrFloor>(vm.getExtObj(), 0).isValid());
    }

    void twoViewModelsEachGetTheirOwnRelay()
    {
        Chain chain;
        CountingVM first;
        CountingVM second;
        first.initializeBy(&chain.master);
        second.initializeBy(&chain.master);
        QVERIFY(first.getExtObj());
        QVERIFY(first.getExtObj() != second.getExtObj());

        ExtIfBase<ExtPrFloor> floor(first.getExtObj(), 0);
        QVERIFY(floor.isValid());
        // Adding 1 makes sure that the value differs, whatever the default height is.
        floor->setWallHeight(floor->wallHeight() + 1.0f);
        // Waits with the event loop running, since the signal need not arrive within the setter.
        // The edit was made through the first view model's object, yet both must count the same
        // signals.
        QTRY_VERIFY(first.signalCount > 0);
        QCOMPARE(second.signalCount, first.signalCount);
    }
};

QTEST_GUILESS_MAIN(tst_ViewModelBase)
#include "tst_ViewModelBase.moc"
