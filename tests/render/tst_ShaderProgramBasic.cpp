/*
 * Runs ShaderProgramBasic on a live OpenGL context and reads the outcome back from GL state or
 * from the program's matrix stacks, not from pixels. One context serves the whole run, while the
 * programs are local to their tests, apart from those of the shared collection. A frame goes from
 * begin through acceptObject and nextPass to the colour or texture, the model transform,
 * beforeDraw and afterDraw, and closes with end. The last two tests turn to the collection: what a
 * repeated rebuild leaves in it, and what becomes of a program that fails to compile.
 */
#include "render/ShaderProgramBasic.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "render/GpuLog.h"
#include "render/ShaderProgramCollection.h"

#include <QColor>
#include <QFile>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QQuaternion>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Only the vertex source is replaced, by text the GLSL compiler rejects, so the failure comes from
// compiling and the rest stays as in the working program.
class BrokenProgram : public ShaderProgramBasic
{
public:
    const char *vertexShaderSource() const override { return "void main() { this is no GLSL; }"; }
};

// The collection with one more program, which does not compile.
class CollectionWithBroken : public ShaderProgramCollection
{
public:
    void rebuildPrograms() override
    {
        // Emptied first, so that a repeated rebuild replaces the programs. The working one is
        // added beside the broken one to show that a failure removes only the program that failed.
        deleteAllPrograms();
        addProgram(QStringLiteral("Basic"), std::make_unique<ShaderProgramBasic>());
        addProgram(QStringLiteral("Broken"), std::make_unique<BrokenProgram>());
        initializePrograms();
    }
};

// Each QMatrix4x4 call multiplies on the right, so a point is scaled first, then turned, then
// moved. With t (1,2,3), s (2,2,2) and a turn of 90 degrees about z, the point (1,0,0) becomes
// (2,0,0), then (0,2,0), then (1,4,3).
QMatrix4x4 trs(const QVector3D &t, const QVector3D &s, const QQuaternion &r)
{
    QMatrix4x4 m;
    m.translate(t);
    m.rotate(r);
    m.scale(s);
    return m;
}

// The tolerance is absolute and holds for each element. It absorbs the rounding between two ways
// of multiplying the same small matrices.
bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b)
{
    for (int i = 0; i < 16; ++i) {
        if (qAbs(a.constData()[i] - b.constData()[i]) > 1e-5f)
            return false;
    }
    return true;
}

// What the linked program holds in a uniform, as far as the first `size` floats.
QVector<float> uniformOf(ShaderProgramBasic &program, const char *name, int size)
{
    // GL writes as many floats as the uniform's type has, whatever size was asked for. Sixteen
    // make room for a 4x4 matrix; a vec4 fills the first four and the resize drops the rest.
    QVector<float> values(16, 0.0f);
    QOpenGLContext::currentContext()
        ->extraFunctions()
        ->glGetUniformfv(program.program()->programId(),
                         program.program()->uniformLocation(name),
                         values.data());
    values.resize(size);
    return values;
}

// Components run from 0 to 1, as the shader gets them: a red of 200 becomes 200 / 255, about
// 0.784.
QVector<float> colorValues(const QColor &color)
{
    return {float(color.redF()), float(color.greenF()), float(color.blueF()), float(color.alphaF())};
}

// constData is column by column, the order in which GL returns a matrix too, so the two lists
// compare without transposing.
QVector<float> matrixValues(const QMatrix4x4 &matrix)
{
    return QVector<float>(matrix.constData(), matrix.constData() + 16);
}

bool depthWrites()
{
    // Starts as off, so a query that writes nothing is not taken for enabled depth writes.
    GLboolean mask = GL_FALSE;
    QOpenGLContext::currentContext()->functions()->glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
}

} // namespace

class tst_ShaderProgramBasic : public QObject
{
    Q_OBJECT

private:
    // Has to outlive the programs, whose GL objects belong to this context.
    std::unique_ptr<GlContext> m_gl;

private slots:
    // Qt Test runs this once before the tests and runs none of them if it fails, so they need not
    // check the context again.
    void initTestCase()
    {
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
    }

    void cleanupTestCase()
    {
        // The collection goes first, while the context its programs were built in still exists.
        ShaderProgramCollection::teardown();
        m_gl.reset();
    }

    void linksWithItsNames()
    {
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        QVERIFY(program.program()->isLinked());
        // The first pass is for opaque draws, the second for blended ones. Of the matrix stacks, 0
        // holds the full model transform and 1 the rotation alone.
        QCOMPARE(program.passCount(), 2);
        QCOMPARE(program.matrixStackCount(), 2);
        // This GL has GLSL 1.30: the colour goes through the vertex stage.
        QVERIFY(program.readsColorPerVertex());
        // A location is -1 not only for a misspelt name but also for one the linker dropped as
        // unused, so these checks show that the shaders really use each input.
        for (const char *name : {"a_position", "a_vertical", "a_texcoord"})
            QVERIFY2(program.program()->attributeLocation(name) >= 0, name);
        for (const char *name : {"u_viewProjectionMatrix",
                                 "u_modelMatrix",
                                 "u_rotateMatrix",
                                 "u_useTex",
                                 "u_lightVec",
                                 "u_color",
                                 "u_texture"})
            QVERIFY2(program.program()->uniformLocation(name) >= 0, name);
    }

    // Which pass draws a mesh of the colour, for an object in the state.
    void passOfAMesh_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("noFade");
        QTest::addColumn<bool>("textured");
        // Counted from 1; 0 means that no pass draws the mesh.
        QTest::addColumn<int>("pass");
        QTest::newRow("opaque") << QColor(10, 20, 30, 255) << 1 << false << false << 1;
        QTest::newRow("alpha 254") << QColor(10, 20, 30, 254) << 1 << false << false << 2;
        // State 8 fades: alpha 255 times 0.65 is about 166, no longer opaque, so the mesh moves to
        // the second pass. With noFade, in the next row, it stays at 255 and in the first.
        QTest::newRow("inactive fades") << QColor(10, 20, 30, 255) << 8 << false << false << 2;
        QTest::newRow("inactive without fade") << QColor(10, 20, 30) << 8 << true << false << 1;
        QTest::newRow("active") << QColor(10, 20, 30) << 4 << false << false << 1;
        // The texture replaces the colour by opaque white, so neither the alpha of 100 nor the
        // fade counts.
        QTest::newRow("textured though faded")
            << QColor(10, 20, 30, 100) << 8 << false << true << 1;
        // Blended at alpha 0 a mesh would leave every pixel as it was: no pass draws it.
        QTest::newRow("alpha 0") << QColor(255, 255, 255, 0) << 1 << false << false << 0;
        // The lowest alpha that still shows: only exactly 0 is left out.
        QTest::newRow("alpha 1") << QColor(255, 255, 255, 1) << 1 << false << false << 2;
        QTest::newRow("textured at alpha 0") << QColor(10, 20, 30, 0) << 1 << false << true << 1;
    }

    void passOfAMesh()
    {
        QFETCH(QColor, color);
        QFETCH(int, state);
        QFETCH(bool, noFade);
        QFETCH(bool, textured);
        QFETCH(int, pass);
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        program.setNoFade(noFade);
        program.begin(QRect(0, 0, 8, 8));
        QVERIFY(program.acceptObject(3, state));
        QList<int> drawnIn;
        // nextPass also enters the first pass, so number matches the pass being drawn, and its
        // false after the last one ends the loop.
        for (int number = 1; program.nextPass(); ++number) {
            // A plain mesh asks first and skips its draw on a no; the answers must agree.
            const bool askedFirst = program.drawsColorInThisPass(color);
            program.setColor(color);
            const bool asked = program.drawsUntexturedInThisPass();
            QCOMPARE(askedFirst, asked);
            if (textured)
                program.useTexture();
            // A texture may overturn the earlier answer: at alpha 100 the first pass refuses the
            // plain colour but draws the textured mesh. Hence only plain meshes must agree with
            // what was asked.
            const bool drawn = program.beforeDraw();
            if (!textured)
                QCOMPARE(asked, drawn);
            if (drawn)
                drawnIn << number;
            // Called even when nothing was drawn, since it also ends texturing; otherwise the next
            // pass would start with the texture still on.
            program.afterDraw();
            QVERIFY(!program.isTexturing());
        }
        program.end();
        // Comparing the whole list also catches a mesh drawn in both passes, which a check for the
        // expected pass alone would let through.
        QCOMPARE(drawnIn, pass ? QList<int>{pass} : QList<int>{});
    }

    void fadeIsSixtyFivePercentOfAlpha()
    {
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        program.begin(QRect(0, 0, 8, 8));
        // The fade depends on the object's state, so the object is accepted before its colour is
        // set.
        program.acceptObject(3, 8);
        program.setColor(QColor(0, 0, 0, 200));
        GLfloat color[4] = {};
        QOpenGLContext::currentContext()
            ->extraFunctions()
            ->glGetUniformfv(program.program()->programId(),
                             program.program()->uniformLocation("u_color"),
                             color);
        program.end();
        // 200 / 255 is 0.784, and 0.65 of that is 0.510. The tolerance covers an alpha rounded to
        // 8 bits, where one step is about 0.004, yet is far too small for an unfaded 0.784.
        QVERIFY(qAbs(color[3] - 200 / 255.0 * 0.65) < 0.01);
    }

    void uniformsFollowEveryChange()
    {
        // Uploads of values equal to the last are left out; every other value must arrive,
        // also after another colour, the texture's white, or a frame in between.
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        const QColor red(200, 0, 0);
        const QColor blue(0, 0, 200);
        const QMatrix4x4 first = trs({1, 2, 3}, {1, 1, 1}, {});
        const QMatrix4x4 second = trs({4, 5, 6},
                                      {2, 2, 2},
                                      QQuaternion::fromAxisAndAngle(0, 0, 1, 30));
        // Leaves the transform pushed, so that the caller can compare the uniforms with the top of
        // the stacks before popping it.
        const auto drawAt =
            [&program](const QVector3D &at, const QVector3D &scale, const QQuaternion &turn) {
                program.pushModelTransform(at, scale, turn);
                QVERIFY(program.beforeDraw());
                program.afterDraw();
            };
        program.begin(QRect(0, 0, 8, 8));
        QVERIFY(program.acceptObject(3, 1));
        QVERIFY(program.nextPass());
        program.setColor(red);
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(red));
        program.setColor(blue);
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(blue));
        // Red was sent before but is not the last value sent, so it has to go out again.
        program.setColor(red);
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(red));
        program.useTexture();
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(Qt::white));
        // The last setColor was red too, but useTexture has sent white since. Comparing with the
        // last setColor alone would wrongly skip this upload.
        program.setColor(red);
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(red));

        drawAt({1, 2, 3}, {1, 1, 1}, {});
        // GL must hold exactly what the program has on its stack, while the comparison with the
        // separately built matrix allows for rounding.
        QCOMPARE(uniformOf(program, "u_modelMatrix", 16), matrixValues(program.topMatrix(0)));
        QVERIFY(fuzzyEqual(program.topMatrix(0), first));
        program.popModelTransform();
        drawAt({4, 5, 6}, {2, 2, 2}, QQuaternion::fromAxisAndAngle(0, 0, 1, 30));
        QCOMPARE(uniformOf(program, "u_modelMatrix", 16), matrixValues(program.topMatrix(0)));
        QVERIFY(fuzzyEqual(program.topMatrix(0), second));
        QCOMPARE(uniformOf(program, "u_rotateMatrix", 16), matrixValues(program.topMatrix(1)));
        program.popModelTransform();
        // The rotation goes back from 30 degrees to none, and that identity has to be uploaded as
        // well.
        drawAt({1, 2, 3}, {1, 1, 1}, {});
        QCOMPARE(uniformOf(program, "u_modelMatrix", 16), matrixValues(program.topMatrix(0)));
        QCOMPARE(uniformOf(program, "u_rotateMatrix", 16), matrixValues(program.topMatrix(1)));
        QVERIFY(fuzzyEqual(program.topMatrix(1), QMatrix4x4()));
        program.popModelTransform();
        program.end();

        // Between frames another user of the program may set the uniforms.
        program.program()->bind();
        // setUniformValue writes to the bound program, hence the bind before it. Blue and the
        // second matrix differ from the red and the first matrix that the last frame ended with.
        program.program()->setUniformValue("u_color", blue);
        program.program()->setUniformValue("u_modelMatrix", second);
        program.program()->release();
        program.begin(QRect(0, 0, 8, 8));
        QVERIFY(program.acceptObject(3, 1));
        QVERIFY(program.nextPass());
        // The same colour as at the end of the last frame: a memory kept across begin would take
        // it for already uploaded and leave the blue in place.
        program.setColor(red);
        QCOMPARE(uniformOf(program, "u_color", 4), colorValues(red));
        drawAt({1, 2, 3}, {1, 1, 1}, {});
        QCOMPARE(uniformOf(program, "u_modelMatrix", 16), matrixValues(program.topMatrix(0)));
        QVERIFY(fuzzyEqual(program.topMatrix(0), first));
        program.popModelTransform();
        program.end();
    }

    void depthWritesOffForTransparentDrawsOnly()
    {
        // Off through a run of transparent draws of the second pass, on again after the frame,
        // which Qt Quick and the next frame's clear rely on.
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        program.begin(QRect(0, 0, 8, 8));
        QVERIFY(program.acceptObject(3, 1));
        QVERIFY(program.nextPass());
        program.pushModelTransform({}, {1, 1, 1}, {});
        program.setColor(QColor(10, 20, 30));
        QVERIFY(program.beforeDraw());
        QVERIFY(depthWrites());
        program.afterDraw();
        QVERIFY(program.nextPass());
        // The second round starts with depth writes already off and must leave them so.
        for (int draw = 0; draw < 2; ++draw) {
            program.setColor(QColor(10, 20, 30, 100));
            QVERIFY(program.beforeDraw());
            QVERIFY(!depthWrites());
            program.afterDraw();
        }
        // An opaque colour is refused in the second pass, and the refusal must not turn depth
        // writes on.
        program.setColor(QColor(10, 20, 30));
        QVERIFY(!program.beforeDraw());
        program.afterDraw();
        program.popModelTransform();
        program.end();
        QVERIFY(depthWrites());
    }

    void modelTransformsNest()
    {
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        const QQuaternion r = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
        const QQuaternion q = QQuaternion::fromAxisAndAngle(1, 0, 0, 30);
        program.begin(QRect(0, 0, 8, 8));
        // Both stacks grow with each push: the model matrix is multiplied by the whole child
        // transform, the rotation by its turn alone. The child's origin (0,1,0) is doubled to
        // (0,2,0), turned to (-2,0,0) and moved to (-1,2,3).
        program.pushModelTransform({1, 2, 3}, {2, 2, 2}, r);
        QVERIFY(fuzzyEqual(program.topMatrix(0), trs({1, 2, 3}, {2, 2, 2}, r)));
        QVERIFY(fuzzyEqual(program.topMatrix(1), trs({}, {1, 1, 1}, r)));
        program.pushModelTransform({0, 1, 0}, {1, 3, 1}, q);
        QVERIFY(fuzzyEqual(program.topMatrix(0),
                           trs({1, 2, 3}, {2, 2, 2}, r) * trs({0, 1, 0}, {1, 3, 1}, q)));
        // Scale never reaches the normals.
        QVERIFY(fuzzyEqual(program.topMatrix(1), trs({}, {1, 1, 1}, r * q)));
        program.popModelTransform();
        QVERIFY(fuzzyEqual(program.topMatrix(1), trs({}, {1, 1, 1}, r)));
        program.popModelTransform();
        // The last pop leaves the stacks empty, not with an identity at the bottom.
        QVERIFY(!program.hasMatrix(0));
        QVERIFY(!program.hasMatrix(1));
        program.end();
    }

    void rebuildLeavesOneBasicProgram()
    {
        ShaderProgramCollection *collection = ShaderProgramCollection::instance();
        // Holds as long as no earlier test fills the shared collection; the others use programs of
        // their own.
        QCOMPARE(collection->programCount(), 0);
        collection->rebuildPrograms();
        // The second rebuild has to replace the first one's program, or the count would be 2.
        collection->rebuildPrograms();
        QCOMPARE(collection->programCount(), 1);
        QVERIFY(collection->findProgram(QStringLiteral("Basic")));
        QVERIFY(!collection->findProgram(QStringLiteral("basic")));
        collection->deleteAllPrograms();
        QVERIFY(!collection->findProgram(QStringLiteral("Basic")));
    }

    // A program that does not build is reported with its log and is not kept.
    void brokenProgramIsReportedAndAbsent()
    {
        // Removes what earlier runs logged, so that the text found below comes from this one.
        QFile::remove(gpuLogFilePath());
        CollectionWithBroken collection;
        // Has to be announced before the rebuild that prints it. The test also fails if the
        // message never comes, and the pattern wants some text after the colon.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^The shader program cannot be built: .+"));
        collection.rebuildPrograms();
        QCOMPARE(collection.programCount(), 1);
        QVERIFY(collection.findProgram(QStringLiteral("Basic")));
        QVERIFY(!collection.findProgram(QStringLiteral("Broken")));
        QFile log(gpuLogFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QLatin1String("SHADER_PROGRAM_ERROR =")), qPrintable(text));
    }
};

QTEST_MAIN(tst_ShaderProgramBasic)
#include "tst_ShaderProgramBasic.moc"
