/*
 * Builds small triangle meshes from hand-made arrays and checks what construction stores in them:
 * interleaved vertex floats, indices, a bounding box and a fitted texture image. The helpers make
 * a plain mesh (six floats per vertex) or a textured one (eight) from a MeshArrays and read
 * vectors back out of the float array. A default MeshArrays is valid, so a test changes just the
 * part it is about. The texture size limit outlives a single mesh, so it is set before building
 * one and put back after each test.
 */
#include "render/mesh/GeometryTriangleStrip.h"
#include "render/mesh/GeometryTriangles.h"
#include "render/mesh/GpuMaxTextureSize.h"

#include <QtTest>

#include <memory>

namespace {

struct MeshArrays
{
    QVector<QVector3D> positions = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The first normal has length 2, so normalising it while baking would show in
    // bakesTheConstructionTransform.
    QVector<QVector3D> normals = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    QVector<QVector2D> texcoords = {{0, 0}, {1, 0}, {0, 1}};
    QVector<quint16> indices = {0, 1, 2};
};

// The default transform is the identity, as QQuaternion() is (1, 0, 0, 0), so callers that pass
// none get their positions unchanged.
std::unique_ptr<GeometryTriangles> plainMesh(const MeshArrays &a,
                                             const QVector3D &translate = QVector3D(0, 0, 0),
                                             const QVector3D &scale = QVector3D(1, 1, 1),
                                             const QQuaternion &rotation = QQuaternion())
{
    return std::make_unique<GeometryTriangles>(a.positions,
                                               a.normals,
                                               a.indices,
                                               Qt::red,
                                               translate,
                                               scale,
                                               rotation);
}

// A null image is allowed: the mesh still gets its vertices, which
// texturedVerticesCarryTheirCoordinates relies on.
std::unique_ptr<GeometryTriangles> texturedMesh(const MeshArrays &a, const QImage &image)
{
    return std::make_unique<GeometryTriangles>(a.positions,
                                               a.normals,
                                               a.texcoords,
                                               a.indices,
                                               image,
                                               Qt::red,
                                               QVector3D(0, 0, 0),
                                               QVector3D(1, 1, 1),
                                               QQuaternion());
}

QImage filledImage(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Reads three consecutive floats of one vertex; offset 0 is its position and 3 its normal. With
// six floats per vertex, the normal of vertex 2 starts at 2 * 6 + 3 = 15. The vertex must exist,
// because at() requires a valid index.
QVector3D vertexVector(const GeometryTriangles &mesh, int vertex, int offset)
{
    const int at = vertex * mesh.floatsPerVertex() + offset;
    return QVector3D(mesh.vertexData().at(at),
                     mesh.vertexData().at(at + 1),
                     mesh.vertexData().at(at + 2));
}

// Turning by a quaternion leaves rounding errors, so vectors are compared by their distance
// instead of exactly.
bool near(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() <= 1e-5f;
}

} // namespace

// Needed to carry a MeshArrays in a test data column. The macro specialises a template of the
// global namespace, so it has to stay outside the anonymous one.
Q_DECLARE_METATYPE(MeshArrays)

class tst_GeometryTriangles : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test even if it failed, so the limit of 64 in texturedMeshFitsItsImage
    // cannot leak into later tests.
    void cleanup() { setGpuMaxTextureSize(4096); }

    void refusesInconsistentArrays_data()
    {
        QTest::addColumn<MeshArrays>("arrays");
        QTest::addColumn<bool>("accepted");

        const MeshArrays valid;
        QTest::newRow("consistent") << valid << true;
        MeshArrays a = valid;
        // All three are emptied together so that their lengths still agree and comparing lengths
        // is not enough to refuse the row.
        a.positions.clear();
        a.normals.clear();
        a.texcoords.clear();
        QTest::newRow("no positions") << a << false;
        a = valid;
        a.indices.clear();
        QTest::newRow("no indices") << a << false;
        a = valid;
        a.normals.removeLast();
        QTest::newRow("a normal missing") << a << false;
        a = valid;
        a.texcoords.removeLast();
        QTest::newRow("a texture coordinate missing") << a << false;
        a = valid;
        // With three vertices the largest valid index is 2, so 3 is the first one out of range.
        a.indices << 3;
        QTest::newRow("index past the vertices") << a << false;
    }

    void refusesInconsistentArrays()
    {
        QFETCH(MeshArrays, arrays);
        QFETCH(bool, accepted);
        // Refused arrays still give a mesh object, but an empty one: no vertices, indices or box,
        // and no texture either, although the image passed here is valid.
        const auto mesh = texturedMesh(arrays, filledImage(4, 4, Qt::blue));
        QCOMPARE(mesh->vertexCount() > 0, accepted);
        QCOMPARE(mesh->indices().isEmpty(), !accepted);
        QCOMPARE(mesh->boundingCube().isEmpty(), !accepted);
        QCOMPARE(mesh->textureImage().isNull(), !accepted);
    }

    // Positions get translate · rotate · scale; normals are only turned, not normalised.
    void bakesTheConstructionTransform()
    {
        const QQuaternion quarterTurn = QQuaternion::fromAxisAndAngle(0, 0, 1, 90);
        const auto mesh
            = plainMesh(MeshArrays(), QVector3D(1, 2, 3), QVector3D(2, 3, 4), quarterTurn);
        QCOMPARE(mesh->floatsPerVertex(), 6);
        QCOMPARE(mesh->vertexCount(), 3);
        // Vertex 0 is (1, 0, 0): scaled to (2, 0, 0), turned to (0, 2, 0), then moved to (1, 4,
        // 3). Any other order of the three steps gives a different point.
        QVERIFY(near(vertexVector(*mesh, 0, 0), QVector3D(1, 4, 3)));
        QVERIFY(near(vertexVector(*mesh, 1, 0), QVector3D(-2, 2, 3)));
        QVERIFY(near(vertexVector(*mesh, 2, 0), QVector3D(1, 2, 7)));
        // Normal (2, 0, 0) becomes (0, 2, 0): turned, with neither the scale nor the translation
        // applied and its length kept.
        QVERIFY(near(vertexVector(*mesh, 0, 3), QVector3D(0, 2, 0)));
        QVERIFY(near(vertexVector(*mesh, 1, 3), QVector3D(-1, 0, 0)));
        QVERIFY(near(vertexVector(*mesh, 2, 3), QVector3D(0, 0, 1)));
        QCOMPARE(mesh->indices(), QVector<quint16>({0, 1, 2}));

        // The box encloses the baked positions, not the given ones: x runs from -2 (vertex 1) to
        // 1, y from 2 to 4 and z from 3 to 7.
        const CornerOnCube box = mesh->boundingCube();
        QVERIFY(near(box.minimum(), QVector3D(-2, 2, 3)));
        QVERIFY(near(box.maximum(), QVector3D(1, 4, 7)));
        QCOMPARE(mesh->defaultColor(), QColor(Qt::red));
    }

    void texturedVerticesCarryTheirCoordinates()
    {
        const auto mesh = texturedMesh(MeshArrays(), QImage());
        QCOMPARE(mesh->floatsPerVertex(), 8);
        QCOMPARE(mesh->vertexCount(), 3);
        // The coordinates follow position and normal, so those of vertex 1 start at 1 * 8 + 6 =
        // 14.
        QCOMPARE(mesh->vertexData().mid(14, 2), QVector<float>({1, 0}));
    }

    void primitives()
    {
        const MeshArrays a;
        const GeometryTriangles triangles(a.positions,
                                          a.normals,
                                          a.indices,
                                          Qt::red,
                                          QVector3D(),
                                          QVector3D(1, 1, 1),
                                          QQuaternion());
        const GeometryTriangleStrip strip(a.positions,
                                          a.normals,
                                          a.indices,
                                          Qt::red,
                                          QVector3D(),
                                          QVector3D(1, 1, 1),
                                          QQuaternion());
        QCOMPARE(triangles.primitiveMode(), GLenum(GL_TRIANGLES));
        QCOMPARE(strip.primitiveMode(), GLenum(GL_TRIANGLE_STRIP));
        // A subclass without its own Q_OBJECT would report the name of its base class here.
        QCOMPARE(triangles.metaObject()->className(), "GeometryTriangles");
        QCOMPARE(strip.metaObject()->className(), "GeometryTriangleStrip");
    }

    void texturedMeshFitsItsImage()
    {
        setGpuMaxTextureSize(64);
        const auto mesh = texturedMesh(MeshArrays(), filledImage(200, 100, Qt::blue));
        QVERIFY(mesh->isTextured());
        QVERIFY(mesh->isTextureDirty());
        // The longer side is cut to the limit and the aspect ratio kept: 200 x 100 becomes 64 x
        // 32.
        QCOMPARE(mesh->textureImage().size(), QSize(64, 32));
        QCOMPARE(mesh->textureImage().format(), QImage::Format_RGBA8888);
        QCOMPARE(mesh->textureImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    void plainMeshIgnoresImages()
    {
        const auto mesh = plainMesh(MeshArrays());
        QVERIFY(!mesh->isTextured());
        QVERIFY(!mesh->isTextureDirty());
        // A plain mesh reports success but stores nothing, so false is left to mean an image that
        // could not be fitted.
        QVERIFY(mesh->setTextureImage(filledImage(8, 8, Qt::blue)));
        QVERIFY(mesh->textureImage().isNull());
        QVERIFY(!mesh->isTextureDirty());
    }

    void texturedMeshTakesOnlyAFittedImage()
    {
        const auto mesh = texturedMesh(MeshArrays(), filledImage(8, 8, Qt::blue));
        QVERIFY(mesh->setTextureImage(filledImage(30, 20, Qt::green)));
        QCOMPARE(mesh->textureImage().size(), QSize(30, 20));
        QCOMPARE(mesh->textureImage().pixelColor(0, 0), QColor(Qt::green));
        QVERIFY(mesh->isTextureDirty());

        // An image that cannot be fitted leaves the present texture in place.
        QVERIFY(!mesh->setTextureImage(QImage()));
        QCOMPARE(mesh->textureImage().size(), QSize(30, 20));
        QCOMPARE(mesh->textureImage().pixelColor(0, 0), QColor(Qt::green));
    }

    void takingItsOwnImageAgainIsSafe()
    {
        const auto mesh = texturedMesh(MeshArrays(), filledImage(8, 8, Qt::blue));
        // The argument may share its pixels with the texture being replaced, so the content is
        // checked as well as the size.
        QVERIFY(mesh->setTextureImage(mesh->textureImage()));
        QCOMPARE(mesh->textureImage().size(), QSize(8, 8));
        QCOMPARE(mesh->textureImage().pixelColor(0, 0), QColor(Qt::blue));
    }
};

QTEST_GUILESS_MAIN(tst_GeometryTriangles)
#include "tst_GeometryTriangles.moc"
