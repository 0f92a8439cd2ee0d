/*
 * Fetches the built-in meshes by name from GeometryCollection and checks their raw vertex and
 * index data without drawing anything. The helpers decode the interleaved vertex floats and unroll
 * the index list, strip or plain, into the triangles a GPU would draw, so that winding, normals,
 * volume and boxes can be tested the same way for both kinds. Most tests are driven by the name
 * lists through addNameRows. The later ones look at single shapes, at the coarser levels of round
 * meshes and at the function that measures how far a mesh strays from a sphere.
 */
#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryCollection.h"
#include "render/mesh/GeometryTriangles.h"

#include <QtTest>

namespace {

// One drawn triangle with the stored normal of each corner. The order of the corners carries the
// winding, so swapping two of them turns the face around.
struct Triangle
{
    QVector3D corners[3];
    QVector3D normals[3];

    // Points to the side from which the corners run counter-clockwise. It is not normalized: its
    // length is twice the triangle's area, which drawnTriangles uses to drop empty triangles.
    QVector3D faceNormal() const
    {
        return QVector3D::crossProduct(corners[1] - corners[0], corners[2] - corners[0]);
    }
    QVector3D centroid() const { return (corners[0] + corners[1] + corners[2]) / 3; }
};

// Each vertex takes floatsPerVertex() consecutive floats: position at offset 0, normal at 3 and,
// in textured meshes, the texture coordinate at 6. The stride has to come from the mesh, since it
// depends on whether a texture coordinate is stored.
QVector3D vertexVector(const GeometryTriangles &mesh, int vertex, int offset)
{
    const int at = vertex * mesh.floatsPerVertex() + offset;
    const QVector<float> &data = mesh.vertexData();
    return QVector3D(data.at(at), data.at(at + 1), data.at(at + 2));
}

QVector3D position(const GeometryTriangles &mesh, int vertex)
{
    return vertexVector(mesh, vertex, 0);
}

QVector3D normal(const GeometryTriangles &mesh, int vertex)
{
    return vertexVector(mesh, vertex, 3);
}

// Only for textured meshes; without a texture coordinate, offset 6 would not belong to this
// vertex's own data. The plate test checks isTextured() before it calls this.
QVector2D texcoord(const GeometryTriangles &mesh, int vertex)
{
    const int at = vertex * mesh.floatsPerVertex() + 6;
    return QVector2D(mesh.vertexData().at(at), mesh.vertexData().at(at + 1));
}

// The triangles the GPU would draw, in their drawn winding, without those of zero area.
QVector<Triangle> drawnTriangles(const GeometryTriangles &mesh)
{
    const QVector<quint16> &indices = mesh.indices();
    QVector<std::array<int, 3>> corners;
    if (mesh.primitiveMode() == GL_TRIANGLE_STRIP) {
        // A strip of n indices gives n - 2 triangles, and each odd one is wound the other way.
        // Swapping its first two corners undoes that: a, b, c, d becomes (a, b, c) and (c, b, d).
        for (int i = 0; i + 2 < indices.size(); ++i) {
            if (i % 2 == 0)
                corners.append({indices.at(i), indices.at(i + 1), indices.at(i + 2)});
            else
                corners.append({indices.at(i + 1), indices.at(i), indices.at(i + 2)});
        }
    } else {
        for (int i = 0; i + 2 < indices.size(); i += 3)
            corners.append({indices.at(i), indices.at(i + 1), indices.at(i + 2)});
    }
    QVector<Triangle> triangles;
    for (const auto &c : corners) {
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.corners[k] = position(mesh, c[k]);
            t.normals[k] = normal(mesh, c[k]);
        }
        // Strips repeat indices to jump from one face to the next, which gives triangles without
        // area. The cube's 34 indices make 32 triangles, of which 12 are left. The limit stays far
        // below the thinnest real faces: the sides of the plate, 1 by 0.001, have a length of
        // 0.001 here.
        if (t.faceNormal().length() > 1e-7f)
            triangles << t;
    }
    return triangles;
}

// Adds up the signed tetrahedra between the origin and each triangle. On a closed surface the
// parts outside the body cancel out, so the origin need not lie inside. For the unit cube each
// face gives 1/6, in total 1.
double signedVolume(const QVector<Triangle> &triangles)
{
    double volume = 0;
    for (const Triangle &t : triangles) {
        volume += QVector3D::dotProduct(t.corners[0],
                                        QVector3D::crossProduct(t.corners[1], t.corners[2]))
                  / 6.0;
    }
    return volume;
}

// The tolerance is absolute and applies to each component. Qt's fuzzy comparison is relative, so
// it would reject a coordinate that should be 0 but carries a tiny rounding error.
bool near(const QVector3D &a, const QVector3D &b, float tolerance = 1e-6f)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance
           && qAbs(a.z() - b.z()) <= tolerance;
}

GeometryShared meshNamed(const QString &name)
{
    return GeometryCollection::instance()->findMesh(name);
}

// The pointer is borrowed from the handle, so the caller must keep the GeometryShared alive while
// using it. It is null when the mesh is not a GeometryTriangles; strips are expected to derive
// from that class.
GeometryTriangles *triangles(const GeometryShared &mesh)
{
    return qobject_cast<GeometryTriangles *>(mesh.data());
}

const char *const kAllNames[] = {"BasicCube",
                                 "BasicPlate",
                                 "BasicQuadrangularPyramid",
                                 "BasicCylinder",
                                 "LowerThinCylinder",
                                 "BasicSphere",
                                 "BasicHemisphere",
                                 "SedanBody",
                                 "TruckBody",
                                 "Human",
                                 "Woman",
                                 "Child"};

// The seven shapes for which the centre of the bounding box can serve as an inner point. The
// vehicles and figures in kModelNames make up the rest of kAllNames.
const char *const kConvexNames[] = {"BasicCube",
                                    "BasicPlate",
                                    "BasicQuadrangularPyramid",
                                    "BasicCylinder",
                                    "LowerThinCylinder",
                                    "BasicSphere",
                                    "BasicHemisphere"};

const char *const kRoundNames[]
    = {"BasicSphere", "BasicHemisphere", "BasicCylinder", "LowerThinCylinder"};

const char *const kModelNames[] = {"SedanBody", "TruckBody", "Human", "Woman", "Child"};

// The count is passed along because an array parameter decays to a pointer, on which std::size no
// longer works. The name serves as both the row's tag and its only value.
void addNameRows(const char *const *names, int count)
{
    QTest::addColumn<QString>("name");
    for (int i = 0; i < count; ++i)
        QTest::newRow(names[i]) << QString::fromLatin1(names[i]);
}

} // namespace

class tst_BuiltinMeshShapes : public QObject
{
    Q_OBJECT

private slots:
    void countsBoxesAndColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("indices");
        QTest::addColumn<int>("triangleCount");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QVector3D>("minimum");
        QTest::addColumn<QVector3D>("maximum");

        const QString strip = "GeometryTriangleStrip";
        const QColor green(0, 255, 0);
        const QColor grey(192, 192, 192);
        const QVector3D half(0.5f, 0.5f, 0.5f);
        // The columns after the class name are vertices, indices, triangles with area, colour and
        // the two box corners. Six faces of 4 indices and five joins of 2 make the 34 indices.
        QTest::newRow("BasicCube")
            << "BasicCube" << strip << 24 << 34 << 12 << green << -half << half;
        QTest::newRow("BasicPlate")
            << "BasicPlate" << strip << 24 << 34 << 12 << QColor("#00DD00")
            << QVector3D(-0.5f, -0.5f, -0.0005f) << QVector3D(0.5f, 0.5f, 0.0005f);
        QTest::newRow("BasicQuadrangularPyramid")
            << "BasicQuadrangularPyramid" << strip << 16 << 24 << 6 << grey << -half << half;
        QTest::newRow("BasicCylinder")
            << "BasicCylinder" << strip << 86 << 127 << 78 << green << -half << half;
        QTest::newRow("LowerThinCylinder")
            << "LowerThinCylinder" << strip << 86 << 127 << 78 << green << -half << half;
        // A plain list has no joins, so the triangle count is exactly a third of the indices: 7560
        // / 3 = 2520.
        QTest::newRow("BasicSphere")
            << "BasicSphere"
            << "GeometryTriangles" << 1262 << 7560 << 2520 << green << -half << half;
        QTest::newRow("BasicHemisphere") << "BasicHemisphere"
                                         << "GeometryTriangles" << 650 << 3888 << 1296 << green
                                         << QVector3D(-0.5f, -0.5f, 0) << half;
        QTest::newRow("SedanBody")
            << "SedanBody" << strip << 76 << 120 << 36 << grey
            << QVector3D(-0.91f, -2.3275f, 0.1886f) << QVector3D(0.91f, 2.3288f, 1.3906f);
        QTest::newRow("TruckBody")
            << "TruckBody" << strip << 48 << 72 << 24 << grey
            << QVector3D(-0.8975f, -3.2741f, 0.3768f) << QVector3D(0.8975f, 2.6526f, 2.9622f);
        QTest::newRow("Human") << "Human" << strip << 172 << 256 << 88 << grey
                               << QVector3D(-0.1094f, -0.2896f, 0.0006f)
                               << QVector3D(0.1081f, 0.289f, 1.4703f);
        QTest::newRow("Woman") << "Woman" << strip << 172 << 256 << 88 << grey
                               << QVector3D(-0.1058f, -0.2788f, 0.0006f)
                               << QVector3D(0.1038f, 0.2788f, 1.3703f);
        QTest::newRow("Child") << "Child" << strip << 172 << 256 << 88 << grey
                               << QVector3D(-0.0797f, -0.1906f, 0)
                               << QVector3D(0.08f, 0.1906f, 1.035f);
    }

    void countsBoxesAndColours()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(int, vertices);
        QFETCH(int, indices);
        QFETCH(int, triangleCount);
        QFETCH(QColor, color);
        QFETCH(QVector3D, minimum);
        QFETCH(QVector3D, maximum);

        const GeometryShared mesh = meshNamed(name);
        QVERIFY(mesh);
        QCOMPARE(mesh->metaObject()->className(), className);
        const GeometryTriangles *data = triangles(mesh);
        QCOMPARE(data->vertexCount(), vertices);
        QCOMPARE(data->indices().size(), indices);
        // Counts only triangles with area, so a strip that joins its faces wrongly fails here even
        // when its index count is right.
        QCOMPARE(drawnTriangles(*data).size(), triangleCount);
        QCOMPARE(mesh->defaultColor(), color);
        const CornerOnCube box = mesh->boundingCube();
        QVERIFY(!box.isEmpty());
        QVERIFY2(near(box.minimum(), minimum),
                 qPrintable(QString("minimum %1 %2 %3")
                                .arg(box.minimum().x())
                                .arg(box.minimum().y())
                                .arg(box.minimum().z())));
        QVERIFY2(near(box.maximum(), maximum),
                 qPrintable(QString("maximum %1 %2 %3")
                                .arg(box.maximum().x())
                                .arg(box.maximum().y())
                                .arg(box.maximum().z())));
    }

    // The drawn winding agrees with the stored normals, and the closed surfaces enclose a
    // positive volume, which an inward-wound surface would make negative.
    void windsOutwards_data() { addNameRows(kAllNames, int(std::size(kAllNames))); }

    void windsOutwards()
    {
        QFETCH(QString, name);
        const GeometryShared mesh = meshNamed(name);
        const QVector<Triangle> drawn = drawnTriangles(*triangles(mesh));
        for (const Triangle &t : drawn) {
            // Only the sign counts, so smooth normals may lean away from the face by anything less
            // than a right angle and need not have unit length.
            for (const QVector3D &vertexNormal : t.normals)
                QVERIFY(QVector3D::dotProduct(t.faceNormal(), vertexNormal) > 0);
        }
        QVERIFY(signedVolume(drawn) > 0);
    }

    void convexShapesFaceAwayFromTheirCentre_data()
    {
        addNameRows(kConvexNames, int(std::size(kConvexNames)));
    }

    // In a convex body each face looks away from any inner point. Unlike windsOutwards, this does
    // not rely on the stored normals, so it also catches winding and normals that are both turned
    // inwards.
    void convexShapesFaceAwayFromTheirCentre()
    {
        QFETCH(QString, name);
        const GeometryShared mesh = meshNamed(name);
        const CornerOnCube box = mesh->boundingCube();
        const QVector3D centre = (box.minimum() + box.maximum()) / 2;
        for (const Triangle &t : drawnTriangles(*triangles(mesh)))
            QVERIFY(QVector3D::dotProduct(t.faceNormal(), t.centroid() - centre) > 0);
    }

    void modelsAreFlatShaded_data() { addNameRows(kModelNames, int(std::size(kModelNames))); }

    void modelsAreFlatShaded()
    {
        QFETCH(QString, name);
        const GeometryShared mesh = meshNamed(name);
        for (const Triangle &t : drawnTriangles(*triangles(mesh))) {
            const QVector3D faceNormal = t.faceNormal().normalized();
            // Stored normals must have unit length here, as they are compared with the normalized
            // face normal. A vertex can therefore be shared only by triangles that lie in the same
            // direction.
            for (const QVector3D &vertexNormal : t.normals)
                QVERIFY(near(vertexNormal, faceNormal, 1e-4f));
        }
    }

    // Human and Woman differ in their positions but use the same triangles. Child has equally many
    // indices, 256, so the lists themselves must be compared.
    void adultsShareTheirIndexList()
    {
        const QVector<quint16> human = triangles(meshNamed("Human"))->indices();
        QCOMPARE(triangles(meshNamed("Woman"))->indices(), human);
        QVERIFY(triangles(meshNamed("Child"))->indices() != human);
    }

    void cylinderVertices()
    {
        const GeometryShared mesh = meshNamed("BasicCylinder");
        const GeometryTriangles &cylinder = *triangles(mesh);
        QCOMPARE(position(cylinder, 0), QVector3D(0, 0, 0.5f));
        QCOMPARE(position(cylinder, 1), QVector3D(0.5f, 0, 0.5f));
        // Vertices 44 to 85 form the side wall. With a radius of 0.5, doubling x and y gives a
        // unit normal: (0.5, 0) becomes (1, 0, 0).
        for (int v = 44; v < 86; ++v) {
            const QVector3D n = normal(cylinder, v);
            const QVector3D p = position(cylinder, v);
            // A relative comparison with 0 leaves no margin, so z must be exactly 0.
            QCOMPARE(n.z(), 0.0f);
            QVERIFY(near(n, QVector3D(2 * p.x(), 2 * p.y(), 0)));
        }
    }

    void lowerThinCylinderNarrowsAtTheBottom()
    {
        const GeometryShared mesh = meshNamed("LowerThinCylinder");
        const GeometryTriangles &cylinder = *triangles(mesh);
        for (int v = 44; v < 86; ++v) {
            const QVector3D p = position(cylinder, v);
            const float radius = QVector2D(p.x(), p.y()).length();
            QCOMPARE(radius, p.z() < 0 ? 0.35f : 0.5f);
            // The wall widens from 0.35 at the bottom to 0.5 at the top, so its outward normals
            // tip slightly downwards and z is negative.
            QVERIFY(qAbs(normal(cylinder, v).z() + 0.09f) < 1e-6f);
        }
    }

    void cylinderFactorRange_data()
    {
        // The rows bracket the accepted range by magnitude: 0.1 and -1 are built, while 0.05,
        // -0.09, 1.5 and -1.2 give a null result.
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("built");
        QTest::newRow("too small") << 0.05 << false;
        QTest::newRow("too small, negative") << -0.09 << false;
        QTest::newRow("above 1") << 1.5 << false;
        QTest::newRow("below -1") << -1.2 << false;
        QTest::newRow("0.1") << 0.1 << true;
        QTest::newRow("-1") << -1.0 << true;
    }

    void cylinderFactorRange()
    {
        QFETCH(double, factor);
        QFETCH(bool, built);
        QCOMPARE(buildCylinderMesh(10, factor) != nullptr, built);
    }

    void plateShowsTheImageOnItsTopFace()
    {
        const GeometryShared mesh = meshNamed("BasicPlate");
        const GeometryTriangles &plate = *triangles(mesh);
        QVERIFY(plate.isTextured());
        QVERIFY(plate.textureImage().isNull());
        const QVector<QVector2D> top = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // The first four vertices span the whole image. The other 20 all share the coordinate (0,
        // 0), so the sides and the bottom sample a single point of it.
        for (int v = 0; v < plate.vertexCount(); ++v)
            QCOMPARE(texcoord(plate, v), v < 4 ? top.at(v) : QVector2D(0, 0));
    }

    void hemisphereBaseNormals()
    {
        const GeometryShared mesh = meshNamed("BasicHemisphere");
        const GeometryTriangles &hemisphere = *triangles(mesh);
        // Vertex 0 is followed by 17 rings of 36, so this ring starts at 613. It ends at 648,
        // which leaves 649 as the centre of the base.
        const int baseRing = 1 + 36 * 17;
        for (int v = baseRing; v < baseRing + 36; ++v) {
            const QVector3D p = position(hemisphere, v);
            // These normals point outwards and down at once and are not of unit length: at (0.5,
            // 0) the normal is (0.5, 0, -1).
            QVERIFY(near(normal(hemisphere, v), QVector3D(p.x(), p.y(), -1)));
        }
        QCOMPARE(position(hemisphere, 649), QVector3D(0, 0, 0));
        QCOMPARE(normal(hemisphere, 649), QVector3D(0, 0, -0.5f));
    }
    // Where a round mesh is small on screen a coarser one of the same shape stands in: the
    // smaller, the coarser, and never off by more than a quarter of a pixel, as its box shows.
    void roundMeshesHaveCoarserStandIns_data()
    {
        addNameRows(kRoundNames, int(std::size(kRoundNames)));
    }

    void roundMeshesHaveCoarserStandIns()
    {
        QFETCH(QString, name);
        const GeometryShared mesh = meshNamed(name);
        const GeometryTriangles *full = triangles(mesh);
        QCOMPARE(full->levelFor(std::numeric_limits<float>::infinity()), full);
        QCOMPARE(full->levelFor(10000), full);
        const CornerOnCube fullBox = full->boundingCube();
        const GeometryTriangles *previous = full;
        int standIns = 0;
        // Goes from large on screen to tiny in steps of a fifth, so that no level is likely to be
        // skipped. The order matters, since each level is compared with the one before it.
        for (float pixelsPerUnit = 10000; pixelsPerUnit > 0.01f; pixelsPerUnit /= 1.25f) {
            const GeometryTriangles *level = full->levelFor(pixelsPerUnit);
            QVERIFY(level->indices().size() <= previous->indices().size());
            // Levels are told apart by address, so a scale that keeps the previous level is not
            // checked or counted again.
            if (level != previous) {
                ++standIns;
                QCOMPARE(level->primitiveMode(), full->primitiveMode());
                // A quarter of a pixel in mesh units, plus a little for rounding: at 100 pixels
                // per unit the box may be off by 0.0025.
                const float allowed = 0.25f / pixelsPerUnit + 1e-5f;
                const CornerOnCube box = level->boundingCube();
                QVERIFY(near(box.minimum(), fullBox.minimum(), allowed));
                QVERIFY(near(box.maximum(), fullBox.maximum(), allowed));
                const QVector<Triangle> drawn = drawnTriangles(*level);
                for (const Triangle &t : drawn) {
                    for (const QVector3D &vertexNormal : t.normals)
                        QVERIFY(QVector3D::dotProduct(t.faceNormal(), vertexNormal) > 0);
                }
                QVERIFY(signedVolume(drawn) > 0);
            }
            previous = level;
        }
        QVERIFY(standIns >= 2);
    }

    void deviationFromSphere()
    {
        const auto deviation = [](std::unique_ptr<GeometryInterface> mesh) {
            // The leading :: is needed because the test method of the same name hides the free
            // function. The lambda owns the mesh, which is freed once the number has been
            // returned.
            return ::deviationFromSphere(*static_cast<GeometryTriangles *>(mesh.get()), 0.5f);
        };
        // Half the polar step and half the azimuth step: 0.5 (1 - cos 2.5 cos 5) for 36 x 36.
        QVERIFY(qAbs(deviation(buildSphereMesh(0.5f, 36, 36)) - 0.00238f) < 0.0002f);
        // The flat base of the hemisphere does not count, its rim does.
        QVERIFY(qAbs(deviation(buildHemisphereMesh(0.5f, 36, 36)) - 0.00238f) < 0.0002f);
        // Doubling both counts halves the steps, which cuts the deviation to roughly a quarter;
        // only the order of the two is checked.
        QVERIFY(deviation(buildSphereMesh(0.5f, 6, 4)) > deviation(buildSphereMesh(0.5f, 12, 8)));
    }
};

QTEST_GUILESS_MAIN(tst_BuiltinMeshShapes)
#include "tst_BuiltinMeshShapes.moc"
