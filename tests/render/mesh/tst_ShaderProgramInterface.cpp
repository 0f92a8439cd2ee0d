#include "render/mesh/ShaderProgramInterface.h"

#include "NoGlProgram.h"

#include <QtTest>

namespace {

class TwoPassProgram : public NoGlProgram
{
public:
    int passCount() const override { return 2; }
};

QMatrix4x4 translation(float x)
{
    QMatrix4x4 m;
    m.translate(x, 0, 0);
    return m;
}

} // namespace

class tst_ShaderProgramInterface : public QObject
{
    Q_OBJECT

private slots:
    void stateKinds()
    {
        NoGlProgram program;
        QCOMPARE(program.stateKinds(), QSet<int>({1, 3}));
        // What the renderer does before a view with flat fields of view.
        program.addStateKind(1);
        program.removeStateKind(2);
        QCOMPARE(program.stateKinds(), QSet<int>({1, 3}));
        // And before one without.
        program.addStateKind(2);
        program.removeStateKind(1);
        QCOMPARE(program.stateKinds(), QSet<int>({2, 3}));
    }

    void passesCountDown()
    {
        TwoPassProgram program;
        QVERIFY(!program.nextPass());
        program.begin(QRect());
        QVERIFY(program.nextPass());
        QCOMPARE(program.remainingPasses(), 1);
        QVERIFY(program.nextPass());
        QCOMPARE(program.remainingPasses(), 0);
        QVERIFY(!program.nextPass());
        QCOMPARE(program.remainingPasses(), 0);
    }

    void acceptObject_data()
    {
        QTest::addColumn<QList<int>>("excluded");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("flags");
        QTest::newRow("basic") << QList<int>{5} << 4 << 1 << true << 1;
        QTest::newRow("inactive") << QList<int>{} << 4 << 8 << true << 8;
        QTest::newRow("hidden") << QList<int>{} << 4 << 16 << false << 16;
        QTest::newRow("excluded though basic") << QList<int>{3, 4} << 4 << 1 << false << 16;
        QTest::newRow("operated active") << QList<int>{} << 4 << 4100 << true << 4100;
    }

    void acceptObject()
    {
        QFETCH(QList<int>, excluded);
        QFETCH(int, id);
        QFETCH(int, state);
        QFETCH(bool, accepted);
        QFETCH(int, flags);
        NoGlProgram program;
        QCOMPARE(program.currentStateFlags(), 1);
        program.setExcludedIds(excluded);
        QCOMPARE(program.acceptObject(id, state), accepted);
        QCOMPARE(program.currentStateFlags(), flags);
    }

    void matrixStacks()
    {
        NoGlProgram program;
        // Outside a frame there are no stacks.
        QVERIFY(!program.hasMatrix());
        program.begin(QRect());
        QVERIFY(!program.hasMatrix(0));
        QVERIFY(!program.hasMatrix(1));
        program.pushMatrix(translation(1));
        program.pushMatrix(translation(2));
        program.pushMatrix(1, translation(7));
        QCOMPARE(program.topMatrix(), translation(2));
        QCOMPARE(program.topMatrix(1), translation(7));
        QCOMPARE(program.popMatrix(), translation(2));
        QCOMPARE(program.popMatrix(0), translation(1));
        QVERIFY(!program.hasMatrix());
        QCOMPARE(program.popMatrix(), QMatrix4x4());
        QCOMPARE(program.topMatrix(), QMatrix4x4());
        QVERIFY(program.hasMatrix(1));
        program.end();
        QVERIFY(!program.hasMatrix(1));
        QCOMPARE(program.topMatrix(1), QMatrix4x4());
    }

    // A stack index outside the stacks is ignored by push; pop and top give the identity.
    void stackIndexOutsideTheStacks_data()
    {
        QTest::addColumn<int>("stack");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past") << 2;
        QTest::newRow("far out") << 1000;
    }

    void stackIndexOutsideTheStacks()
    {
        QFETCH(int, stack);
        NoGlProgram program;
        program.begin(QRect());
        program.pushMatrix(0, translation(1));
        program.pushMatrix(stack, translation(9));
        QVERIFY(!program.hasMatrix(stack));
        QCOMPARE(program.topMatrix(stack), QMatrix4x4());
        QCOMPARE(program.popMatrix(stack), QMatrix4x4());
        QCOMPARE(program.topMatrix(0), translation(1));
        QVERIFY(!program.hasMatrix(1));
    }

    void createMatrixStacksReplacesThem()
    {
        NoGlProgram program;
        program.createMatrixStacks(3);
        program.pushMatrix(2, translation(1));
        QVERIFY(program.hasMatrix(2));
        program.createMatrixStacks(1);
        QVERIFY(!program.hasMatrix(0));
        QVERIFY(!program.hasMatrix(2));
    }
};

QTEST_GUILESS_MAIN(tst_ShaderProgramInterface)
#include "tst_ShaderProgramInterface.moc"
