/*
 * Computes the vertex positions, normals and index arrays of the basic solids and hands them to
 * geometry objects. The cube, plate, pyramid and cylinder are laid out as one triangle strip in
 * coordinates of +-1 and shrunk by a scale, while spheres and hemispheres are separate triangles
 * built at their real radius through RingMesh. The builders with levels call the plain builder
 * first, then again with smaller counts, and attach each coarser result to the finest mesh
 * together with its deviation from the round shape. Out-of-range arguments give a null pointer,
 * which the builders with levels pass on. Apart from constant tables there is no shared state.
 */
#include "render/mesh/BuiltinMeshShapes.h"

#include "render/mesh/GeometryTriangleStrip.h"

#include <QColor>
#include <QPointF>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kGreen(0, 255, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kPlateGreen(0x00, 0xDD, 0x00);
const QVector3D kNoTranslate(0, 0, 0);
const QVector3D kUnitScale(1, 1, 1);
// Turns coordinates of +-1 into an extent of 1, from -0.5 to 0.5; a ring of radius 1 becomes one
// of radius 0.5.
const QVector3D kHalfScale(0.5f, 0.5f, 0.5f);
const QQuaternion kNoRotation;

// Four vertices per face, faces in the order +z, +x, -z, -x, -y, +y; coordinates are +-1.
const QVector<QVector3D> kCubePositions = {
    {-1, -1, 1},  {1, -1, 1},   {-1, 1, 1},  {1, 1, 1},   // +z
    {1, -1, 1},   {1, -1, -1},  {1, 1, 1},   {1, 1, -1},  // +x
    {1, -1, -1},  {-1, -1, -1}, {1, 1, -1},  {-1, 1, -1}, // -z
    {-1, -1, -1}, {-1, -1, 1},  {-1, 1, -1}, {-1, 1, 1},  // -x
    {-1, -1, -1}, {1, -1, -1},  {-1, -1, 1}, {1, -1, 1},  // -y
    {-1, 1, 1},   {1, 1, 1},    {-1, 1, -1}, {1, 1, -1},  // +y
};

// One normal per cube face, in the same face order as kCubePositions; reordering one table without
// the other would light the faces wrongly.
const QVector<QVector3D> kCubeFaceNormals = {
    {0, 0, 1},
    {1, 0, 0},
    {0, 0, -1},
    {-1, 0, 0},
    {0, -1, 0},
    {0, 1, 0},
};

// Between faces the last index and the next first index are both repeated (3, 3, 4, 4), which
// yields only triangles without area, so the faces stay unconnected. A face thus takes 4 + 2 = 6
// indices and starts at an even strip position (0, 6, 12, ...), which keeps the winding the same
// on all of them.
const QVector<quint16> kCubeIndices = {0,  1,  2,  3,  3,  4,  4,  5,  6,  7,  7,  8,
                                       8,  9,  10, 11, 11, 12, 12, 13, 14, 15, 15, 16,
                                       16, 17, 18, 19, 19, 20, 20, 21, 22, 23};

// Repeats each face normal for the four vertices of its face, giving 24 normals to match the 24
// positions. Corners are not shared between faces, so edges stay sharp.
QVector<QVector3D> cubeNormals()
{
    QVector<QVector3D> normals;
    for (const QVector3D &faceNormal : kCubeFaceNormals)
        normals << faceNormal << faceNormal << faceNormal << faceNormal;
    return normals;
}

} // namespace

std::unique_ptr<GeometryInterface> buildBasicCubeMesh()
{
    return std::make_unique<GeometryTriangleStrip>(kCubePositions,
                                                   cubeNormals(),
                                                   kCubeIndices,
                                                   kGreen,
                                                   kNoTranslate,
                                                   kHalfScale,
                                                   kNoRotation);
}

std::unique_ptr<GeometryInterface> buildBasicPlateMesh()
{
    // The top face carries the image; the other faces sample one corner.
    QVector<QVector2D> texcoords = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Pads the list from 4 to 24 entries, one per position; the added ones are default-constructed
    // as (0, 0).
    texcoords.resize(kCubePositions.size());
    return std::make_unique<GeometryTriangleStrip>(kCubePositions,
                                                   cubeNormals(),
                                                   texcoords,
                                                   kCubeIndices,
                                                   QImage(),
                                                   kPlateGreen,
                                                   kNoTranslate,
                                                   QVector3D(0.5f, 0.5f, 0.0005f),
                                                   kNoRotation);
}

std::unique_ptr<GeometryInterface> buildQuadrangularPyramidMesh()
{
    // The corners of the +x and -x sides are listed clockwise seen from outside, those of the -y
    // and +y sides counter-clockwise. This belongs to the strip positions chosen in the index list
    // below, so the two must change together.
    const QVector<QVector3D> positions = {
        {-1, -1, -1},
        {1, -1, -1},
        {0, 0, 1}, // -y side
        {1, 1, -1},
        {1, -1, -1},
        {0, 0, 1}, // +x side
        {1, 1, -1},
        {-1, 1, -1},
        {0, 0, 1}, // +y side
        {-1, -1, -1},
        {-1, 1, -1},
        {0, 0, 1}, // -x side
        {-1, -1, -1},
        {-1, 1, -1},
        {1, -1, -1},
        {1, 1, -1}, // base
    };
    // Perpendicular to the slanted sides but not of unit length: a side rises 2 while moving
    // inwards by 1, hence 2 outwards to 1 upwards.
    const QVector<QVector3D> faceNormals = {{0, -2, 1}, {2, 0, 1}, {0, 2, 1}, {-2, 0, 1}};
    QVector<QVector3D> normals;
    for (const QVector3D &faceNormal : faceNormals)
        normals << faceNormal << faceNormal << faceNormal;
    normals << QVector3D(0, 0, -1) << QVector3D(0, 0, -1) << QVector3D(0, 0, -1)
            << QVector3D(0, 0, -1);
    // A triangle with its two joining indices takes 5 places, so the sides start at positions 0,
    // 5, 10 and 15. A strip reverses the winding of triangles at odd positions, which turns the
    // clockwise +x and -x sides outwards. The base starts at 20, an even position, and needs no
    // reversal.
    const QVector<quint16> indices = {0, 1, 2, 2, 3,  3,  4,  5,  5,  6,  6,  7,
                                      8, 8, 9, 9, 10, 11, 11, 12, 12, 13, 14, 15};
    return std::make_unique<GeometryTriangleStrip>(positions,
                                                   normals,
                                                   indices,
                                                   kLightGrey,
                                                   kNoTranslate,
                                                   kHalfScale,
                                                   kNoRotation);
}

// Lays out three vertex groups, top cap, bottom cap and side, and strings them into one strip. Rim
// points are duplicated between caps and side because their normals differ. With segments = 2
// there are 4 steps, so each cap has 6 vertices and the side 10: indices 0 to 5, 6 to 11 and 12 to
// 21. The highest index is 8 * segments + 5, which must fit in 16 bits.
std::unique_ptr<GeometryInterface> buildCylinderMesh(int segments, double endRadiusFactor)
{
    const double factor = std::abs(endRadiusFactor);
    if (segments < 1 || factor < 0.1 || factor > 1.0)
        return nullptr;

    // Both ends start at full radius and just one is narrowed. The side normals lean towards the
    // narrowed end: a factor of 0.5 gives them z = 0.25, -0.5 gives -0.25, and 1 or -1 leaves them
    // horizontal.
    double topRadius = 1.0;
    double bottomRadius = 1.0;
    double normalTilt = 0.0;
    if (endRadiusFactor > 0) {
        topRadius = endRadiusFactor;
        normalTilt = (1.0 - endRadiusFactor) * (1.0 - endRadiusFactor);
    } else {
        bottomRadius = factor;
        normalTilt = -(1.0 - factor) * (1.0 - factor);
    }

    // The centre, then the ring points of angle 0 .. 2 pi; the last equals the first.
    const int steps = 2 * segments;
    const double step = 2.0 * M_PI / steps;
    QVector<QPointF> circle = {QPointF(0, 0)};
    for (int i = 0; i <= steps; ++i)
        circle << QPointF(std::cos(i * step), std::sin(i * step));

    QVector<QVector3D> positions;
    QVector<QVector3D> normals;
    for (const QPointF &point : circle) {
        positions << QVector3D(topRadius * point.x(), topRadius * point.y(), 1);
        normals << QVector3D(0, 0, 1);
    }
    // Walking the circle backwards makes the bottom cap wind counter-clockwise seen from below. It
    // also puts the centre last in this group instead of first.
    for (auto it = circle.crbegin(); it != circle.crend(); ++it) {
        positions << QVector3D(bottomRadius * it->x(), bottomRadius * it->y(), -1);
        normals << QVector3D(0, 0, -1);
    }
    // Starts at 1 to skip the centre. Each rim point adds a bottom and a top vertex; the repeated
    // point at 2 pi closes the band without wrapping the indices.
    for (int i = 1; i < circle.size(); ++i) {
        const QPointF &point = circle.at(i);
        const QVector3D normal(point.x(), point.y(), normalTilt);
        positions << QVector3D(bottomRadius * point.x(), bottomRadius * point.y(), -1)
                  << QVector3D(topRadius * point.x(), topRadius * point.y(), 1);
        normals << normal << normal;
    }

    // Each cap is a fan about its first vertex: the top's centre, the bottom's rim point at
    // angle 0, which covers the same disc over the reversed list. The side is one closed band.
    QVector<quint16> indices;
    // The bottom cap begins after the steps + 2 vertices of the top one. Each pass of the inner
    // loop adds two fan triangles, which is why the number of steps is even. For first = 0 the
    // indices run 1, 1, 0, 2, 3, 3, 0, 4, 5, 5: triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-5. A cap has
    // an even number of indices, so both start with the same winding.
    for (const int first : {0, steps + 2}) {
        indices << first + 1 << first + 1;
        for (int m = 0; m < segments; ++m) {
            const int k = first + 2 + 2 * m;
            indices << first << k << k + 1 << k + 1;
        }
    }
    const int sideFirst = 2 * steps + 4;
    // This extra copy separates the side from the bottom cap and shifts the band to an odd
    // position; without it the side would face inwards.
    indices << sideFirst;
    for (int k = sideFirst; k <= 4 * steps + 5; ++k)
        indices << k;

    return std::make_unique<GeometryTriangleStrip>(positions,
                                                   normals,
                                                   indices,
                                                   kGreen,
                                                   kNoTranslate,
                                                   kHalfScale,
                                                   kNoRotation);
}

namespace {

// Collects the vertices and triangles of a sphere-like mesh. Set slices first, since all index
// arithmetic depends on it; then add the pole and rings, append one closing vertex, and add the
// triangles.
struct RingMesh
{
    QVector<QVector3D> positions;
    QVector<quint16> indices;
    int slices = 0;

    // The 1 skips the pole: with 6 slices, ring 0 starts at vertex 1 and ring 1 at vertex 7.
    int start(int ring) const { return 1 + slices * ring; }
    // Wraps the last slice to the first, so a ring needs no duplicate vertex at its seam.
    int next(int k) const { return (k + 1) % slices; }

    // Vertex 0 is the pole (0, 0, r); then one ring per polar angle (ring + 1) * pi / stacks.
    void addPoleAndRings(double radius, int stacks, int ringCount)
    {
        positions << QVector3D(0, 0, radius);
        for (int j = 0; j < ringCount; ++j) {
            const double polar = (j + 1) * M_PI / stacks;
            for (int k = 0; k < slices; ++k) {
                const double azimuth = k * 2.0 * M_PI / slices;
                positions << QVector3D(radius * std::sin(polar) * std::cos(azimuth),
                                       radius * std::sin(polar) * std::sin(azimuth),
                                       radius * std::cos(polar));
            }
        }
    }

    // Ring 0 is joined to the pole by single triangles, each later ring to the one above by two
    // triangles per slice. With a single ring there are no bands.
    void addTopCapAndBands(int ringCount)
    {
        for (int k = 0; k < slices; ++k)
            indices << 0 << start(0) + k << start(0) + next(k);
        for (int j = 1; j < ringCount; ++j) {
            for (int k = 0; k < slices; ++k) {
                indices << start(j) + k << start(j) + next(k) << start(j - 1) + next(k);
                indices << start(j) + k << start(j - 1) + next(k) << start(j - 1) + k;
            }
        }
    }

    // A fan from the last vertex to the last ring, facing down.
    void addBottomFan(int lastRing)
    {
        // Takes whatever vertex was appended last, so the closing vertex must be added before this
        // call and nothing after it.
        const int centre = positions.size() - 1;
        for (int k = 0; k < slices; ++k)
            indices << centre << start(lastRing) + next(k) << start(lastRing) + k;
    }
};

// Fewer than 3 slices enclose no area. A sphere with 1 stack would have no ring at all, leaving
// the fans without vertices to refer to.
bool isValidSphere(float radius, int slices, int stacks)
{
    return radius > 0 && slices >= 3 && stacks >= 2;
}

using RoundBuilder = std::unique_ptr<GeometryInterface> (*)(float, int, int);

// Slices and stacks of the stand-ins, finest first; the stacks are even for the hemisphere.
const int kCoarserRounds[][2] = {{18, 18}, {12, 8}, {8, 6}, {6, 4}};
const int kCoarserCylinderSegments[] = {5, 3};

std::unique_ptr<GeometryInterface> withCoarserLevels(RoundBuilder build,
                                                     float radius,
                                                     int slices,
                                                     int stacks)
{
    std::unique_ptr<GeometryInterface> mesh = build(radius, slices, stacks);
    auto *full = dynamic_cast<GeometryTriangles *>(mesh.get());
    // Also taken when the arguments were rejected, because casting a null pointer gives null.
    if (!full)
        return mesh;
    for (const auto &round : kCoarserRounds) {
        if (round[0] >= slices || round[1] >= stacks)
            continue;
        std::unique_ptr<GeometryInterface> built = build(radius, round[0], round[1]);
        auto *coarse = dynamic_cast<GeometryTriangles *>(built.get());
        if (!coarse)
            continue;
        const float deviation = deviationFromSphere(*coarse, radius);
        // Ownership moves from the interface pointer to one of the concrete type. Releasing only
        // after the cast has succeeded lets a failed cast still delete the mesh.
        built.release();
        full->addCoarserLevel(std::unique_ptr<GeometryTriangles>(coarse), deviation);
    }
    return mesh;
}

} // namespace

std::unique_ptr<GeometryInterface> buildSphereMesh(float radius, int slices, int stacks)
{
    if (!isValidSphere(radius, slices, stacks))
        return nullptr;
    RingMesh mesh;
    mesh.slices = slices;
    // The poles are not rings: 4 stacks give 3 rings, at 45, 90 and 135 degrees from the top.
    const int ringCount = stacks - 1;
    mesh.addPoleAndRings(radius, stacks, ringCount);
    mesh.positions << QVector3D(0, 0, -radius);
    mesh.addTopCapAndBands(ringCount);
    mesh.addBottomFan(ringCount - 1);
    // Normals of length r; the shader normalises them.
    return std::make_unique<GeometryTriangles>(mesh.positions,
                                               mesh.positions,
                                               mesh.indices,
                                               kGreen,
                                               kNoTranslate,
                                               kUnitScale,
                                               kNoRotation);
}

std::unique_ptr<GeometryInterface> buildHemisphereMesh(float radius, int slices, int stacks)
{
    if (!isValidSphere(radius, slices, stacks) || stacks % 2 != 0)
        return nullptr;
    RingMesh mesh;
    mesh.slices = slices;
    // The last ring then has the polar angle pi / 2 and lies on the equator. An odd number of
    // stacks has no ring there, hence the check above.
    const int ringCount = stacks / 2;
    mesh.addPoleAndRings(radius, stacks, ringCount);
    mesh.positions << QVector3D(0, 0, 0);
    mesh.addTopCapAndBands(ringCount);
    mesh.addBottomFan(ringCount - 1);

    // The base ring lies in z = 0; its normals are (x, y, -1).
    QVector<QVector3D> normals = mesh.positions;
    for (int k = 0; k < slices; ++k)
        normals[mesh.start(ringCount - 1) + k] -= QVector3D(0, 0, 1);
    // The centre of the base sits at the origin, so its copied position would be a normal of zero
    // length.
    normals.last() = QVector3D(0, 0, -radius);
    return std::make_unique<GeometryTriangles>(mesh.positions,
                                               normals,
                                               mesh.indices,
                                               kGreen,
                                               kNoTranslate,
                                               kUnitScale,
                                               kNoRotation);
}

std::unique_ptr<GeometryInterface> buildCylinderMeshWithLevels(int segments, double endRadiusFactor)
{
    std::unique_ptr<GeometryInterface> mesh = buildCylinderMesh(segments, endRadiusFactor);
    auto *full = dynamic_cast<GeometryTriangles *>(mesh.get());
    if (!full)
        return mesh;
    for (const int coarser : kCoarserCylinderSegments) {
        if (coarser >= segments)
            continue;
        std::unique_ptr<GeometryInterface> built = buildCylinderMesh(coarser, endRadiusFactor);
        auto *coarse = dynamic_cast<GeometryTriangles *>(built.get());
        if (!coarse)
            continue;
        // The wider end has radius 0.5; its polygon of 2 * coarser sides comes nearest the
        // circle's centre halfway along each side.
        const float deviation = float(0.5 * (1.0 - std::cos(M_PI / (2 * coarser))));
        built.release();
        full->addCoarserLevel(std::unique_ptr<GeometryTriangles>(coarse), deviation);
    }
    return mesh;
}

std::unique_ptr<GeometryInterface> buildSphereMeshWithLevels(float radius, int slices, int stacks)
{
    return withCoarserLevels(buildSphereMesh, radius, slices, stacks);
}

std::unique_ptr<GeometryInterface> buildHemisphereMeshWithLevels(float radius,
                                                                 int slices,
                                                                 int stacks)
{
    return withCoarserLevels(buildHemisphereMesh, radius, slices, stacks);
}

// Reads the indices as separate triples, so the mesh must be a triangle list, with the position in
// the first three floats of each vertex.
float deviationFromSphere(const GeometryTriangles &mesh, float radius)
{
    const QVector<float> &data = mesh.vertexData();
    const QVector<quint16> &indices = mesh.indices();
    const int stride = mesh.floatsPerVertex();
    const auto position = [&](int index) {
        const int at = indices.at(index) * stride;
        return QVector3D(data.at(at), data.at(at + 1), data.at(at + 2));
    };
    // Leaves room for float rounding in the corner positions, in proportion to the radius.
    const float onSphere = radius * 1e-4f;
    float deviation = 0.0f;
    for (int i = 0; i + 2 < indices.size(); i += 3) {
        const QVector3D a = position(i);
        const QVector3D b = position(i + 1);
        const QVector3D c = position(i + 2);
        if (std::fabs(a.length() - radius) > onSphere || std::fabs(b.length() - radius) > onSphere
            || std::fabs(c.length() - radius) > onSphere)
            continue;
        // The point of the triangle's plane nearest the centre is as deep as any of the
        // triangle goes.
        const QVector3D normal = QVector3D::crossProduct(b - a, c - a).normalized();
        deviation = std::max(deviation, radius - std::fabs(QVector3D::dotProduct(normal, a)));
    }
    return deviation;
}
