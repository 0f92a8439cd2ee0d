#pragma once

#include <memory>

class GeometryInterface;
class GeometryTriangles;

// The simple solids that object designs scale, rotate and colour. Units are metres, z is up.
// Front faces wind counter-clockwise seen from outside.

// Unit cube about the origin, green.
std::unique_ptr<GeometryInterface> buildBasicCubeMesh();
// The cube flattened to 1 mm, textured on its top face (image top edge at +y), "#00DD00".
std::unique_ptr<GeometryInterface> buildBasicPlateMesh();
// Square base at z = -0.5, apex at z = 0.5, light grey.
std::unique_ptr<GeometryInterface> buildQuadrangularPyramidMesh();
// Radius 0.5 and z in [-0.5, 0.5] with 2 * segments steps around, green. A positive factor
// narrows the top end, a negative one the bottom end, to that fraction of the radius; a factor
// outside 0.1 to 1 in magnitude builds nothing.
std::unique_ptr<GeometryInterface> buildCylinderMesh(int segments, double endRadiusFactor);
// About the origin, green.
std::unique_ptr<GeometryInterface> buildSphereMesh(float radius, int slices, int stacks);
// The upper half, closed by a flat base at z = 0, green.
std::unique_ptr<GeometryInterface> buildHemisphereMesh(float radius, int slices, int stacks);
// The same shapes with coarser stand-ins of fewer slices and stacks, which a view draws where
// they are small on screen (see GeometryTriangles::addCoarserLevel).
std::unique_ptr<GeometryInterface> buildSphereMeshWithLevels(float radius, int slices, int stacks);
std::unique_ptr<GeometryInterface> buildHemisphereMeshWithLevels(float radius,
                                                                 int slices,
                                                                 int stacks);
std::unique_ptr<GeometryInterface> buildCylinderMeshWithLevels(int segments, double endRadiusFactor);
// The farthest the triangles of a round mesh lie inside the sphere of the given radius about
// the origin, over the triangles whose corners all lie on it (a flat base does not count).
float deviationFromSphere(const GeometryTriangles &mesh, float radius);
