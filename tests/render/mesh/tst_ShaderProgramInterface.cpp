#include "render/mesh/ShaderProgramInterface.h"

#include <QtTest>

namespace {

class NoDrawingProgram : public ShaderProgramInterface
{
public:
    void pushModelTransform(const QVector3D &, const QVector3D &, const QQuaternion &) override {}
    void popModelTransform() override {}
    void setColor(const QColor &) override {}
};

} // namespace

class tst_ShaderProgramInterface : public QObject
{
    Q_OBJECT

private slots:
    void stateKinds()
    {
        NoDrawingProgram program;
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
};

QTEST_GUILESS_MAIN(tst_ShaderProgramInterface)
#include "tst_ShaderProgramInterface.moc"
