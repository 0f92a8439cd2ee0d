/*
 * Checks, on real GL contexts, when a triangle mesh makes its buffers and texture, when it deletes
 * them and which triangles it hands over. Meshes come from the builders, are drawn through one
 * shared program, and are then asked through glOf() what reached the GL. initTestCase() makes the
 * context and program that the drawing slots need, so a slot that makes another context current,
 * or none, must put the one of m_gl back before it ends. The upload retries and the strip
 * conversion are static functions and are tested on plain data without a draw.
 */
#include "render/GeometryTrianglesGl.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "render/ShaderProgramBasic.h"
#include "render/mesh/BuiltinMeshModels.h"
#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryTriangles.h"
#include "render/mesh/GpuMaxTextureSize.h"

#include <QOpenGLExtraFunctions>
#include <QtTest>

#ifndef GL_PRIMITIVES_GENERATED
// OpenGL ES headers may lack this name; the define lets the query in primitivesOfOneDraw() compile
// with them.
#define GL_PRIMITIVES_GENERATED 0x8C87
#endif

namespace {

// Uploads that fail a given number of times, recording what each was asked.
struct RecordingUploads
{
    // With 2, the first and second tries report out of memory and the third succeeds; with 0 every
    // try succeeds.
    int failures = 0;
    QStringList tries;

    // The try is recorded before the answer is chosen, so the count compared with the failures
    // includes the current one. Any format but GL_RGBA is noted as compressed.
    GLenum upload(const QImage &image, GLint internalFormat)
    {
        tries << QStringLiteral("%1 %2x%3")
                     .arg(internalFormat == GL_RGBA ? "plain" : "compressed")
                     .arg(image.width())
                     .arg(image.height());
        return tries.size() <= failures ? GLenum(GL_OUT_OF_MEMORY) : GLenum(GL_NO_ERROR);
    }
};

// Moves ownership from the interface pointer to one of the concrete type, so the mesh is still
// deleted once. The cast is unchecked and relies on the builder returning a GeometryTriangles.
std::unique_ptr<GeometryTriangles> texturedPlate()
{
    std::unique_ptr<GeometryInterface> mesh = buildBasicPlateMesh();
    return std::unique_ptr<GeometryTriangles>(static_cast<GeometryTriangles *>(mesh.release()));
}

// Null until the mesh is first drawn. Tests that reset the mesh copy the names they need out of
// this object beforehand.
GeometryTrianglesGl *glOf(const GeometryTriangles &mesh)
{
    return static_cast<GeometryTrianglesGl *>(mesh.gl());
}

} // namespace

class tst_GeometryTrianglesGl : public QObject
{
    Q_OBJECT

private:
    // Declared before the program, so that the program is destroyed first even when
    // cleanupTestCase() has not run.
    std::unique_ptr<GlContext> m_gl;
    std::unique_ptr<ShaderProgramBasic> m_program;

    // Triangles handed to the GL by one opaque draw of the mesh at a place, in a view when
    // one is given.
    GLuint primitivesOfOneDraw(GeometryTriangles &mesh,
                               const QMatrix4x4 &viewProjection = QMatrix4x4(),
                               const QVector3D &at = QVector3D())
    {
        // Query objects are not in the plain QOpenGLFunctions, so the extra functions are needed.
        QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
        GLuint query = 0;
        gl->glGenQueries(1, &query);
        m_program->begin(QRect(0, 0, 16, 16));
        // The identity default stands for "no view given"; the program then keeps the matrix it
        // has after begin().
        if (!viewProjection.isIdentity())
            m_program->setViewProjectionMatrix(viewProjection);
        m_program->nextPass();
        m_program->pushModelTransform(at, {1, 1, 1}, QQuaternion());
        m_program->setColor(Qt::red);
        // This query counts primitives before clipping, so a triangle counts even if it covers no
        // pixel, and a mesh that is skipped gives 0. Only the draw lies between begin and end,
        // which keeps other work out of the count.
        gl->glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        mesh.draw(m_program.get());
        gl->glEndQuery(GL_PRIMITIVES_GENERATED);
        m_program->popModelTransform();
        m_program->end();
        GLuint primitives = 0;
        // Asking for the result waits until the GPU has finished counting, so the number is final
        // when it is returned.
        gl->glGetQueryObjectuiv(query, GL_QUERY_RESULT, &primitives);
        gl->glDeleteQueries(1, &query);
        return primitives;
    }

    void drawOnce(GeometryTriangles &mesh)
    {
        m_program->begin(QRect(0, 0, 16, 16));
        m_program->nextPass();
        mesh.draw(m_program.get());
        m_program->end();
    }

private slots:
    void initTestCase()
    {
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
        // Made after the context, because its shaders are compiled in the context that is current.
        m_program = std::make_unique<ShaderProgramBasic>();
        QVERIFY(m_program->initialize());
    }

    void cleanupTestCase()
    {
        // The program goes before the context that its GL names belong to.
        m_program.reset();
        m_gl.reset();
    }

    void namesAreMadeAtTheFirstDraw()
    {
        std::unique_ptr<GeometryInterface> cube = buildBasicCubeMesh();
        auto *mesh = static_cast<GeometryTriangles *>(cube.get());
        QVERIFY(!mesh->gl());
        drawOnce(*mesh);
        QVERIFY(glOf(*mesh));
        QVERIFY(glOf(*mesh)->isCreated());
        // The name is copied out because the mesh cannot be asked once it is gone. glIsBuffer() is
        // true only for a buffer that has been bound and not deleted, so the checks before and
        // after the reset show that the mesh deleted it.
        const GLuint buffer = glOf(*mesh)->vertexBuffer();
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        QVERIFY(gl->glIsBuffer(buffer));
        cube.reset();
        QVERIFY(!gl->glIsBuffer(buffer));
    }

    // Without a context of their share group current, only the CPU side goes; the names stay
    // for the group, which deletes them with its last context.
    void namesOutliveAMeshDestroyedWithoutItsContext()
    {
        std::unique_ptr<GeometryTriangles> plate = texturedPlate();
        QVERIFY(plate->setTextureImage(QImage(8, 8, QImage::Format_RGB32)));
        drawOnce(*plate);
        const GLuint buffer = glOf(*plate)->vertexBuffer();
        const GLuint texture = glOf(*plate)->textureId();
        m_gl->context.doneCurrent();
        plate.reset();
        QVERIFY(m_gl->context.makeCurrent(&m_gl->surface));
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        QVERIFY(gl->glIsBuffer(buffer));
        QVERIFY(gl->glIsTexture(texture));
        // The mesh left these names behind, and the context of m_gl lives on for later slots, so
        // the test deletes them itself.
        gl->glDeleteBuffers(1, &buffer);
        gl->glDeleteTextures(1, &texture);
    }

    void namesOfAnotherShareGroupAreLeftAlone()
    {
        std::unique_ptr<GeometryInterface> cube = buildBasicCubeMesh();
        auto *mesh = static_cast<GeometryTriangles *>(cube.get());
        drawOnce(*mesh);
        const GLuint buffer = glOf(*mesh)->vertexBuffer();
        {
            // Names are plain numbers that each share group hands out for itself: deleting buffer
            // 5 here could hit a different buffer 5. The mesh has to see that the current group is
            // not the one it was drawn in.
            GlContext other;
            QVERIFY(other.isValid());
            QVERIFY(QOpenGLContext::currentContext()->shareGroup() != m_gl->context.shareGroup());
            cube.reset();
        }
        // The other context went with its block, so the first one is made current again for this
        // check and for the slots that follow.
        QVERIFY(m_gl->context.makeCurrent(&m_gl->surface));
        QVERIFY(QOpenGLContext::currentContext()->functions()->glIsBuffer(buffer));
    }

    void textureGoesUpAtTheNextDraw()
    {
        std::unique_ptr<GeometryTriangles> plate = texturedPlate();
        drawOnce(*plate);
        // A draw without an image uploads nothing, and the size stays invalid.
        QVERIFY(!glOf(*plate)->uploadedTextureSize().isValid());
        QVERIFY(plate->setTextureImage(QImage(40, 20, QImage::Format_RGB32)));
        // Setting the image only marks the texture dirty; the draw below uploads it and clears the
        // mark.
        QVERIFY(plate->isTextureDirty());
        drawOnce(*plate);
        QVERIFY(!plate->isTextureDirty());
        QCOMPARE(glOf(*plate)->uploadedTextureSize(), QSize(40, 20));
    }

    // Qt Quick uploads its glyph textures after ours, with the alignment it set: an upload
    // must leave it as it was, or text drawn afterwards comes out garbled.
    void textureUploadKeepsTheUnpackAlignment()
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        // Set here so that the check does not depend on what earlier slots left.
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        std::unique_ptr<GeometryTriangles> plate = texturedPlate();
        QVERIFY(plate->setTextureImage(QImage(7, 3, QImage::Format_RGB32)));
        drawOnce(*plate);
        // Shows that an upload took place; without one the alignment would be unchanged anyway.
        QCOMPARE(glOf(*plate)->uploadedTextureSize(), QSize(7, 3));
        GLint alignment = 0;
        gl->glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        QCOMPARE(alignment, 4);
    }

    // An image above the GPU's real limit (the limit the probe gave was wrong) fails the
    // upload; the retries shrink it until it fits.
    void oversizedTextureShrinksUntilItFits()
    {
        GLint maxEdge = 0;
        QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxEdge);
        QVERIFY(maxEdge > 0);
        // A quarter above the limit, so that one shrink to three quarters is enough: a limit of
        // 16384 gives 20480, which shrinks to 15360.
        const int width = maxEdge + maxEdge / 4;
        // The recorded limit is raised to the width of the image, so that setTextureImage() keeps
        // it whole and the excess is met only at the upload.
        setGpuMaxTextureSize(width);
        std::unique_ptr<GeometryTriangles> plate = texturedPlate();
        QImage wide(width, 4, QImage::Format_RGBA8888);
        wide.fill(Qt::red);
        QVERIFY(plate->setTextureImage(wide));
        QCOMPARE(plate->textureImage().width(), width);
        drawOnce(*plate);
        const QSize uploaded = glOf(*plate)->uploadedTextureSize();
        QVERIFY(uploaded.isValid());
        QVERIFY(uploaded.width() <= maxEdge);
        QCOMPARE(uploaded.width(), qRound(width * 0.75));
        // The limit outlives this slot, so it is set back to a common value for the later ones.
        setGpuMaxTextureSize(4096);
    }

    void uploadFallbacks_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QStringList>("tries");
        QTest::addColumn<QSize>("uploaded");
        QTest::newRow("compressed takes")
            << QSize(2000, 1000) << 0 << QStringList{"compressed 2000x1000"} << QSize(2000, 1000);
        QTest::newRow("uncompressed takes")
            << QSize(2000, 1000) << 1 << QStringList{"compressed 2000x1000", "plain 2000x1000"}
            << QSize(2000, 1000);
        QTest::newRow("smaller takes")
            << QSize(2000, 1000) << 2
            << QStringList{"compressed 2000x1000", "plain 2000x1000", "plain 1500x750"}
            << QSize(1500, 750);
        // The compressed format is tried at full size only. Each shrink takes three quarters of
        // both sides, rounded: 1125 x 562.5 becomes 1125x563, and 843.75 x 422.25 becomes 844x422.
        // After that the upload gives up.
        QTest::newRow("nothing takes") << QSize(2000, 1000) << 100
                                       << QStringList{"compressed 2000x1000",
                                                      "plain 2000x1000",
                                                      "plain 1500x750",
                                                      "plain 1125x563",
                                                      "plain 844x422"}
                                       << QSize();
        // An image this small is not shrunk, so only the two formats are tried.
        QTest::newRow("small image fails at once")
            << QSize(64, 64) << 100 << QStringList{"compressed 64x64", "plain 64x64"} << QSize();
    }

    void uploadFallbacks()
    {
        QFETCH(QSize, size);
        QFETCH(int, failures);
        QFETCH(QStringList, tries);
        QFETCH(QSize, uploaded);
        RecordingUploads uploads{failures, {}};
        QImage image(size, QImage::Format_RGBA8888);
        image.fill(Qt::green);
        // Starts as a valid size, so a failed upload has to overwrite it with an invalid one to
        // pass.
        QSize done(1, 1);
        const bool ok = GeometryTrianglesGl::uploadWithFallbacks(
            image,
            [&](const QImage &level, GLint format) { return uploads.upload(level, format); },
            &done);
        QCOMPARE(uploads.tries, tries);
        // The expected size doubles as the expected result: an invalid size means failure.
        QCOMPARE(ok, uploaded.isValid());
        QCOMPARE(done, uploaded);
    }

    void nullImageIsNoUpload()
    {
        // With no failures set, any try would succeed, so a false result together with an empty
        // list means that none was made.
        RecordingUploads uploads;
        QSize done;
        QVERIFY(!GeometryTrianglesGl::uploadWithFallbacks(
            QImage(),
            [&](const QImage &level, GLint format) { return uploads.upload(level, format); },
            &done));
        QVERIFY(uploads.tries.isEmpty());
    }
    // A strip goes to the GL as the list of its triangles without the joins, each turning the
    // way the strip turns it.
    void stripAsTriangles_data()
    {
        QTest::addColumn<QVector<quint16>>("strip");
        QTest::addColumn<QVector<quint16>>("triangles");
        QTest::newRow("too short") << QVector<quint16>{0, 1} << QVector<quint16>{};
        QTest::newRow("one") << QVector<quint16>{0, 1, 2} << QVector<quint16>{0, 1, 2};
        // Every second triangle of a strip winds the other way, so its first two indices are
        // swapped: 1 2 3 becomes 2 1 3.
        QTest::newRow("a quad: the second one turns back")
            << QVector<quint16>{0, 1, 2, 3} << QVector<quint16>{0, 1, 2, 2, 1, 3};
        // The repeated 3 and 4 give 2 3 3, 3 3 4, 3 4 4 and 4 4 5, which have two equal corners
        // and are dropped. 4 5 6 then starts at place 6, an even one, and keeps its order.
        QTest::newRow("two quads joined") << QVector<quint16>{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}
                                          << QVector<quint16>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
        // One repeated index starts the next piece at an odd place, turned back.
        QTest::newRow("odd join") << QVector<quint16>{0, 1, 2, 2, 3, 4, 5}
                                  << QVector<quint16>{0, 1, 2, 3, 2, 4, 3, 4, 5};
    }

    void stripAsTriangles()
    {
        QFETCH(QVector<quint16>, strip);
        QFETCH(QVector<quint16>, triangles);
        QCOMPARE(GeometryTrianglesGl::stripAsTriangles(strip), triangles);
    }

    // What the rasteriser is handed for each shape: every triangle of the shape, none more.
    void stripShapesDrawTheirTrianglesOnly_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("triangles");
        // The first number is the index into the builders of the test below. A cube has two
        // triangles on each of six faces; the sphere's 2520 is 36 x 35 x 2.
        QTest::newRow("cube") << 0 << 12;
        QTest::newRow("pyramid") << 1 << 6;
        QTest::newRow("cylinder") << 2 << 80;
        QTest::newRow("sedan") << 3 << 36;
        QTest::newRow("truck") << 4 << 24;
        QTest::newRow("human") << 5 << 88;
        QTest::newRow("sphere, already a list") << 6 << 2520;
    }

    void stripShapesDrawTheirTrianglesOnly()
    {
        QFETCH(int, which);
        QFETCH(int, triangles);
        // The order must match the numbers in the data rows. The lambdas fix the arguments of the
        // builders that take some.
        const std::function<std::unique_ptr<GeometryInterface>()> builders[] = {
            buildBasicCubeMesh,
            buildQuadrangularPyramidMesh,
            [] { return buildCylinderMesh(10, 1.0); },
            buildSedanBodyMesh,
            buildTruckBodyMesh,
            buildHumanMesh,
            [] { return buildSphereMesh(0.5f, 36, 36); },
        };
        std::unique_ptr<GeometryInterface> mesh = builders[which]();
        QCOMPARE(primitivesOfOneDraw(*static_cast<GeometryTriangles *>(mesh.get())),
                 GLuint(triangles));
    }

    // A mesh wholly outside the view is not handed to the GL; one reaching into it is.
    void meshesOutsideTheViewAreNotDrawn_data()
    {
        QTest::addColumn<QVector3D>("at");
        QTest::addColumn<bool>("drawn");
        // With an opening of 45 degrees the view reaches 5 x tan(22.5), about 2.07, to each side
        // at depth 5. A centre at -2.4 is therefore outside, and only the extent of the cube
        // reaches in; at -3 that is no longer enough.
        QTest::newRow("ahead") << QVector3D(0, 0, -5) << true;
        QTest::newRow("reaching in from the left") << QVector3D(-2.4f, 0, -5) << true;
        QTest::newRow("left of the view") << QVector3D(-3, 0, -5) << false;
        // The view looks along negative z, so a positive z lies behind it.
        QTest::newRow("behind the eye") << QVector3D(0, 0, 5) << false;
    }

    void meshesOutsideTheViewAreNotDrawn()
    {
        QFETCH(QVector3D, at);
        QFETCH(bool, drawn);
        std::unique_ptr<GeometryInterface> cube = buildBasicCubeMesh();
        QMatrix4x4 viewProjection;
        viewProjection.perspective(45.0f, 1.0f, 1.0f, 50.0f);
        const GLuint primitives = primitivesOfOneDraw(*static_cast<GeometryTriangles *>(cube.get()),
                                                      viewProjection,
                                                      at);
        // Only whether anything was drawn matters here; the exact counts are tested above.
        QCOMPARE(primitives > 0, drawn);
    }
};

// Supplies main() with the application object that has to exist before surfaces and contexts are
// made.
QTEST_MAIN(tst_GeometryTrianglesGl)
#include "tst_GeometryTrianglesGl.moc"
