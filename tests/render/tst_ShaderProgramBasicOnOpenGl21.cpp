/*
 * Draws a cube into an offscreen framebuffer under a forced OpenGL 2.1 and compares the centre
 * pixel with the expected colour. main forces the version before the application exists,
 * initTestCase confirms it, and each data row then builds a program of its own.
 */
#include "render/ShaderProgramBasic.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryInterface.h"

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <QtTest>

// Under OpenGL 2.1 there is no GLSL 1.30: the program takes its classic sources and still
// draws every colour as on a newer GL.
class tst_ShaderProgramBasicOnOpenGl21 : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GlContext> m_gl;

private slots:
    void initTestCase()
    {
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
        // A driver that ignores the override would run the tests on a newer GL, where the classic
        // sources are not used.
        QCOMPARE(m_gl->context.format().version(), qMakePair(2, 1));
    }

    void cleanupTestCase() { m_gl.reset(); }

    void drawsWithTheClassicSources_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("opaque") << QColor(200, 100, 50) << QColor(200, 100, 50);
        // Alpha 128 is about 0.502, so blue over white gives roughly (127, 127, 255).
        QTest::newRow("half transparent over the white clear")
            << QColor(0, 0, 255, 128) << blended(QColor(0, 0, 255), 128 / 255.0, Qt::white);
    }

    void drawsWithTheClassicSources()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, shown);
        ShaderProgramBasic program;
        QVERIFY(program.initialize());
        QVERIFY(!program.readsColorPerVertex());
        std::unique_ptr<GeometryInterface> cube = buildBasicCubeMesh();
        constexpr int kSize = 16;
        QOpenGLFramebufferObject framebuffer(kSize, kSize, QOpenGLFramebufferObject::Depth);
        framebuffer.bind();
        QMatrix4x4 viewProjection;
        viewProjection.ortho(-1, 1, -1, 1, -10, 10);
        program.begin(QRect(0, 0, kSize, kSize));
        program.setViewProjectionMatrix(viewProjection);
        // Head-on light: the top face, towards the viewer, shows the colour unchanged.
        program.setLightVector(QVector3D(0, 0, 1));
        // The cube is offered to both passes, and its colour decides which one draws it: the
        // opaque row the first, the half transparent row the second.
        while (program.nextPass()) {
            program.pushModelTransform({}, {1, 1, 1}, QQuaternion());
            program.setColor(color);
            cube->draw(&program);
            program.popModelTransform();
        }
        program.end();
        framebuffer.release();
        const QColor actual = framebuffer.toImage().pixelColor(kSize / 2, kSize / 2);
        QVERIFY2(isNear(actual, shown), qPrintable(actual.name()));
    }
};

int main(int argc, char *argv[])
{
    // Set before the application and any context exist, because Mesa reads it when it creates one.
    // QTEST_MAIN leaves no place for this, hence a main of its own.
    qputenv("MESA_GL_VERSION_OVERRIDE", "2.1");
    QGuiApplication application(argc, argv);
    tst_ShaderProgramBasicOnOpenGl21 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ShaderProgramBasicOnOpenGl21.moc"
