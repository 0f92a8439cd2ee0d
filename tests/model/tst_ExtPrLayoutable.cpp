/*
 * Tests a component that stores four plain values: its defaults, its setters, and what becomes of
 * the values when an object's components are copied. The first test uses the component on its own,
 * while the second reaches it through the objects that hold it.
 */
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "model/ExtPrLayoutable.h"
#include "model/ModelComponents.h"

#include <QtTest>

class tst_ExtPrLayoutable : public QObject
{
    Q_OBJECT

private slots:
    // The copy test adds the component by type id, so registration has to come first.
    void initTestCase() { registerModelComponents(); }

    void defaultsAndSetters()
    {
        // Built with a null pointer, so the getters and setters must work without one being
        // supplied.
        ExtPrLayoutable layoutable(nullptr);
        QCOMPARE(ExtPrLayoutable::typeId(), int(ComponentTypeId::ExtPrLayoutable));
        QVERIFY(layoutable.modelName().isEmpty());
        QVERIFY(layoutable.modelType().isEmpty());
        QCOMPARE(layoutable.layoutableType(), 0);
        QVERIFY(layoutable.design().isEmpty());
        // With no accessors, the values are reached through the named getters and setters, not by
        // index.
        QCOMPARE(layoutable.accessorCount(), 0);

        layoutable.setModelName(QStringLiteral("Adult Male"));
        layoutable.setModelType(QStringLiteral("Human"));
        layoutable.setLayoutableType(ExtPrLayoutable::TypePeople);
        layoutable.setDesign(QStringLiteral("Object::HumanBasic"));
        QCOMPARE(layoutable.modelName(), QStringLiteral("Adult Male"));
        QCOMPARE(layoutable.modelType(), QStringLiteral("Human"));
        QCOMPARE(layoutable.layoutableType(), 2);
        QCOMPARE(layoutable.design(), QStringLiteral("Object::HumanBasic"));
    }

    // A duplicated catalogue item carries the component but none of its values.
    void copyingAnItemCopiesNoValues()
    {
        BundleExtObject source(5);
        QVERIFY(source.addComponent(ExtPrLayoutable::typeId()));
        auto filled = qSharedPointerDynamicCast<ExtPrLayoutable>(
            source.search(ExtPrLayoutable::typeId(), 0, SearchOwnOnly));
        // QVERIFY leaves the function on failure, so a missing component is reported before it is
        // dereferenced.
        QVERIFY(filled);
        filled->setModelName(QStringLiteral("Sedan"));
        filled->setModelType(QStringLiteral("Car"));
        filled->setLayoutableType(ExtPrLayoutable::TypeVehiclesAndSolids);
        filled->setDesign(QStringLiteral("Object::CarBasic"));

        BundleExtObject copy(10001);
        copy.copyComponentsFrom(source);
        auto copied = qSharedPointerDynamicCast<ExtPrLayoutable>(
            copy.search(ExtPrLayoutable::typeId(), 0, SearchOwnOnly));
        QVERIFY(copied);
        // A different pointer proves that the copy has its own component; the empty values below
        // are therefore not read from the source.
        QVERIFY(copied != filled);
        QVERIFY(copied->modelName().isEmpty());
        QVERIFY(copied->modelType().isEmpty());
        QCOMPARE(copied->layoutableType(), 0);
        QVERIFY(copied->design().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrLayoutable)
#include "tst_ExtPrLayoutable.moc"
