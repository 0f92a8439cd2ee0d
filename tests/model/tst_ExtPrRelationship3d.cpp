/*
 * Pins down the default, the numeric values and the copy behaviour of a component that keeps its
 * parent-inheritance choices as bits in one int. The first test gets the component from the
 * factory by type id, so initTestCase() has to register the model components before it. The bit
 * values are compared with literal numbers, so renumbering an enumerator fails here even where all
 * callers still compile.
 */
#include "framework/ExtPrFactory.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ModelComponents.h"

#include <QtTest>

class tst_ExtPrRelationship3d : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerModelComponents(); }

    void fresh()
    {
        const auto component = qSharedPointerDynamicCast<ExtPrRelationship3d>(
            createExtPrByType(ExtPrRelationship3d::typeId(), nullptr));
        QVERIFY(component);
        // 31 is 1 + 2 + 4 + 8 + 16: a new component starts with all five bits set.
        QCOMPARE(component->flags(), 31);
        QCOMPARE(component->accessorCount(), 0);
    }

    void bits_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("value");
        QTest::newRow("translation moves position")
            << int(ExtPrRelationship3d::ParentTranslationMovesPosition) << 1;
        QTest::newRow("scale moves position")
            << int(ExtPrRelationship3d::ParentScaleMovesPosition) << 2;
        QTest::newRow("scale on size") << int(ExtPrRelationship3d::ParentScaleOnSize) << 4;
        QTest::newRow("rotation moves position")
            << int(ExtPrRelationship3d::ParentRotationMovesPosition) << 8;
        QTest::newRow("rotation on orientation")
            << int(ExtPrRelationship3d::ParentRotationOnOrientation) << 16;
        QTest::newRow("everything") << int(ExtPrRelationship3d::InheritAll) << (1 | 2 | 4 | 8 | 16);
    }

    void bits()
    {
        QFETCH(int, flag);
        QFETCH(int, value);
        QCOMPARE(flag, value);
    }

    void setAndCopy()
    {
        // 27: everything but the parent's scale on the size.
        const auto source = QSharedPointer<ExtPrRelationship3d>::create(nullptr);
        source->setFlags(ExtPrRelationship3d::InheritAll & ~ExtPrRelationship3d::ParentScaleOnSize);
        QCOMPARE(source->flags(), 27);
        source->setFlags(0);
        QCOMPARE(source->flags(), 0);

        // The source stands at 0 while a new component starts at 31, so a copyFrom() that returned
        // true without copying would be caught by the next comparison.
        ExtPrRelationship3d target(nullptr);
        QVERIFY(target.copyFrom(source));
        QCOMPARE(target.flags(), 0);
        // Another class is not copied from.
        QVERIFY(!target.copyFrom(QSharedPointer<ExtPrCenter2d>::create(nullptr)));
        // The refused copy must also leave the earlier 0 untouched.
        QCOMPARE(target.flags(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ExtPrRelationship3d)
#include "tst_ExtPrRelationship3d.moc"
