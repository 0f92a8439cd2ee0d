#include "render/GeometryBufferPool.h"

#include "GlScene.h"
#include "KeepGlDriverLoaded.h"

#include "render/GeometryTrianglesGl.h"
#include "render/ShaderProgramBasic.h"
#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryTriangles.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QtTest>

#include <functional>

namespace {

constexpr int kFrame = 64;
constexpr float kHalfWorld = 4.0f;

// A flat square facing +z, of edge x edge vertices.
std::unique_ptr<GeometryTriangles> square(int edge, float side = 1.0f)
{
    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    QVector<quint16> indices;
    for (int j = 0; j < edge; ++j) {
        for (int i = 0; i < edge; ++i) {
            positions << QVector3D((float(i) / (edge - 1) - 0.5f) * side,
                                   (float(j) / (edge - 1) - 0.5f) * side,
                                   0);
            normals << QVector3D(0, 0, 1);
        }
    }
    for (int j = 0; j + 1 < edge; ++j) {
        for (int i = 0; i + 1 < edge; ++i) {
            const quint16 at = quint16(j * edge + i);
            indices << at << quint16(at + 1) << quint16(at + edge + 1);
            indices << at << quint16(at + edge + 1) << quint16(at + edge);
        }
    }
    return std::make_unique<GeometryTriangles>(positions,
                                               normals,
                                               indices,
                                               Qt::gray,
                                               QVector3D(),
                                               QVector3D(1, 1, 1),
                                               QQuaternion());
}

GeometryTrianglesGl *glOf(const GeometryTriangles &mesh)
{
    return static_cast<GeometryTrianglesGl *>(mesh.gl());
}

QVector<float> vertices(int count)
{
    return QVector<float>(count * 6, 0.0f);
}

QVector<quint16> indices(int count)
{
    return QVector<quint16>(count, 0);
}

// The pixel of the read-back frame (top row first) that shows the point of the z = 0 plane.
QColor colorAt(const QImage &image, float x, float y)
{
    const int column = int((x + kHalfWorld) / (2 * kHalfWorld) * kFrame);
    const int row = kFrame - 1 - int((y + kHalfWorld) / (2 * kHalfWorld) * kFrame);
    return image.pixelColor(column, row);
}

} // namespace

class tst_GeometryBufferPool : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GlContext> m_gl;
    std::unique_ptr<ShaderProgramBasic> m_program;

    struct Placed
    {
        GeometryTriangles *mesh;
        QVector3D at;
        QColor color;
    };

    // One opaque pass of the meshes, in order, seen from +z onto the z = 0 plane, lit head-on
    // so that a face towards the viewer shows its colour unchanged.
    QImage frame(const QList<Placed> &meshes)
    {
        QOpenGLFramebufferObject framebuffer(kFrame, kFrame, QOpenGLFramebufferObject::Depth);
        framebuffer.bind();
        QMatrix4x4 viewProjection;
        viewProjection.ortho(-kHalfWorld, kHalfWorld, -kHalfWorld, kHalfWorld, -10, 10);
        m_program->begin(QRect(0, 0, kFrame, kFrame));
        m_program->setViewProjectionMatrix(viewProjection);
        m_program->setLightVector(QVector3D(0, 0, 1));
        m_program->nextPass();
        for (const Placed &placed : meshes) {
            m_program->pushModelTransform(placed.at, {1, 1, 1}, QQuaternion());
            m_program->setColor(placed.color);
            placed.mesh->draw(m_program.get());
            m_program->popModelTransform();
        }
        m_program->end();
        framebuffer.release();
        return framebuffer.toImage();
    }

private slots:
    void initTestCase()
    {
        m_gl = std::make_unique<GlContext>();
        QVERIFY(m_gl->isValid());
        keepGlDriverLoaded();
        m_program = std::make_unique<ShaderProgramBasic>();
        QVERIFY(m_program->initialize());
    }

    void cleanupTestCase()
    {
        m_program.reset();
        m_gl.reset();
    }

    void plainMeshesShareAPageTexturedOnesDoNot()
    {
        std::unique_ptr<GeometryInterface> cube = buildBasicCubeMesh();
        std::unique_ptr<GeometryInterface> pyramid = buildQuadrangularPyramidMesh();
        std::unique_ptr<GeometryInterface> plate = buildBasicPlateMesh();
        auto *cubeMesh = static_cast<GeometryTriangles *>(cube.get());
        auto *pyramidMesh = static_cast<GeometryTriangles *>(pyramid.get());
        auto *plateMesh = static_cast<GeometryTriangles *>(plate.get());
        frame({{cubeMesh, {}, Qt::red}, {pyramidMesh, {}, Qt::red}, {plateMesh, {}, Qt::red}});
        QVERIFY(glOf(*cubeMesh)->vertexBuffer() != 0);
        QCOMPARE(glOf(*pyramidMesh)->vertexBuffer(), glOf(*cubeMesh)->vertexBuffer());
        QVERIFY(glOf(*plateMesh)->vertexBuffer() != glOf(*cubeMesh)->vertexBuffer());
        QCOMPARE(GeometryBufferPool::forCurrentContext()->pageCount(), 1);
    }

    // Space goes to the first free span that is long enough; spans given back merge with their
    // neighbours, so that a larger mesh fits where two smaller ones were.
    void spaceIsTakenFirstFitAndMerged()
    {
        const std::shared_ptr<GeometryBufferPool> pool = GeometryBufferPool::forCurrentContext();
        QVERIFY(pool);
        const GeometryBufferPool::Range a = pool->add(vertices(10), 6, indices(30));
        const GeometryBufferPool::Range b = pool->add(vertices(20), 6, indices(60));
        const GeometryBufferPool::Range c = pool->add(vertices(10), 6, indices(30));
        QCOMPARE(b.firstVertex, a.firstVertex + 10);
        QCOMPARE(c.firstVertex, b.firstVertex + 20);
        QCOMPARE(b.firstIndex, a.firstIndex + 30);
        pool->remove(a);
        pool->remove(b);
        const GeometryBufferPool::Range d = pool->add(vertices(25), 6, indices(75));
        QCOMPARE(d.firstVertex, a.firstVertex);
        QCOMPARE(d.firstIndex, a.firstIndex);
        const GeometryBufferPool::Range e = pool->add(vertices(5), 6, indices(15));
        QCOMPARE(e.firstVertex, a.firstVertex + 25);
        const GeometryBufferPool::Range f = pool->add(vertices(1), 6, indices(3));
        QCOMPARE(f.firstVertex, c.firstVertex + 10);
        for (const GeometryBufferPool::Range &range : {c, d, e, f})
            pool->remove(range);
    }

    void unusableMeshesGetNoSpace_data()
    {
        QTest::addColumn<int>("vertexCount");
        QTest::addColumn<int>("indexCount");
        QTest::newRow("no vertices") << 0 << 3;
        QTest::newRow("no indices") << 3 << 0;
        QTest::newRow("more vertices than a page") << GeometryBufferPool::kPageVertices + 1 << 3;
    }

    void unusableMeshesGetNoSpace()
    {
        QFETCH(int, vertexCount);
        QFETCH(int, indexCount);
        const std::shared_ptr<GeometryBufferPool> pool = GeometryBufferPool::forCurrentContext();
        const int pages = pool->pageCount();
        QVERIFY(pool->add(vertices(vertexCount), 6, indices(indexCount)).isNull());
        QCOMPARE(pool->pageCount(), pages);
    }

    // Without a context of the group only the bookkeeping changes: the page stays, and the
    // space is there for the next mesh.
    void spaceGivenBackWithoutAContextKeepsThePage()
    {
        const std::shared_ptr<GeometryBufferPool> pool = GeometryBufferPool::forCurrentContext();
        const GeometryBufferPool::Range range = pool->add(vertices(8), 6, indices(12));
        QVERIFY(!range.isNull());
        const int pages = pool->pageCount();
        m_gl->context.doneCurrent();
        pool->remove(range);
        QCOMPARE(pool->pageCount(), pages);
        QVERIFY(m_gl->context.makeCurrent(&m_gl->surface));
        QVERIFY(QOpenGLContext::currentContext()->functions()->glIsBuffer(range.vertexBuffer));
        const GeometryBufferPool::Range again = pool->add(vertices(8), 6, indices(12));
        QCOMPARE(again.page, range.page);
        QCOMPARE(again.firstVertex, range.firstVertex);
        pool->remove(again);
    }

    // A mesh that goes gives its space to the next one; the others still draw from where they
    // are, and the newcomer's indices name its own vertices.
    void meshesDrawRightAfterOthersGoAndCome()
    {
        std::unique_ptr<GeometryTriangles> left = square(3);
        std::unique_ptr<GeometryTriangles> right = square(5);
        QImage image = frame(
            {{left.get(), {-2, 0, 0}, Qt::red}, {right.get(), {2, 0, 0}, Qt::green}});
        QVERIFY(isNear(colorAt(image, -2, 0), Qt::red));
        QVERIFY(isNear(colorAt(image, 2, 0), Qt::green));

        left.reset();
        std::unique_ptr<GeometryTriangles> newcomer = square(2);
        image = frame({{right.get(), {2, 0, 0}, Qt::green}, {newcomer.get(), {0, 2, 0}, Qt::blue}});
        QVERIFY(isNear(colorAt(image, 2, 0), Qt::green));
        QVERIFY(isNear(colorAt(image, 0, 2), Qt::blue));
        QVERIFY(isNear(colorAt(image, -2, 0), Qt::white));
        QCOMPARE(glOf(*newcomer)->vertexBuffer(), glOf(*right)->vertexBuffer());
    }

    // Meshes too large to share one page land on two; draws that go back and forth between
    // them must point the vertex arrays anew each time.
    void meshesOnTwoPagesDrawInAnyOrder()
    {
        std::unique_ptr<GeometryTriangles> first = square(200);
        std::unique_ptr<GeometryTriangles> second = square(200, 1.8f);
        std::unique_ptr<GeometryTriangles> small = square(2);
        const QList<Placed> meshes = {{first.get(), {-2, 0, 0}, Qt::red},
                                      {second.get(), {2, 0, 0}, Qt::green},
                                      {small.get(), {0, 2, 0}, Qt::blue}};
        // The first frame uploads every mesh; the second only draws.
        frame(meshes);
        const QImage image = frame(meshes);
        QVERIFY(glOf(*first)->vertexBuffer() != glOf(*second)->vertexBuffer());
        QCOMPARE(glOf(*small)->vertexBuffer(), glOf(*first)->vertexBuffer());
        QVERIFY(isNear(colorAt(image, -2, 0), Qt::red));
        QVERIFY(isNear(colorAt(image, 2, 0), Qt::green));
        QVERIFY(isNear(colorAt(image, 2.8f, 0.8f), Qt::green));
        QVERIFY(isNear(colorAt(image, 0, 2), Qt::blue));
        QVERIFY(isNear(colorAt(image, 0, -2), Qt::white));
    }

    // The GL functions a mesh resolved belong to the context it was first drawn in; when that
    // context goes and another of its group draws the mesh, they are resolved anew.
    void drawsAfterTheContextOfItsFirstDrawWent()
    {
        std::unique_ptr<GeometryTriangles> mesh = square(4);
        {
            QOpenGLContext other;
            other.setShareContext(&m_gl->context);
            QVERIFY(other.create());
            QVERIFY(other.makeCurrent(&m_gl->surface));
            QCOMPARE(other.shareGroup(), m_gl->context.shareGroup());
            frame({{mesh.get(), {}, Qt::red}});
            QVERIFY(glOf(*mesh)->isCreated());
            other.doneCurrent();
        }
        QVERIFY(m_gl->context.makeCurrent(&m_gl->surface));
        const QImage image = frame({{mesh.get(), {}, Qt::blue}});
        QVERIFY(isNear(colorAt(image, 0, 0), Qt::blue));
    }
};

QTEST_MAIN(tst_GeometryBufferPool)
#include "tst_GeometryBufferPool.moc"
