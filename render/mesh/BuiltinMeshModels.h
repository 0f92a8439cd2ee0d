#pragma once

#include <memory>

class GeometryInterface;

// The fixed models of cars and people, light grey, flat shaded, drawn as one triangle strip.
// Units are metres, z is up. The car bodies have their length along y and float above the
// floor where the wheels go; the people stand on z = 0 with their width along y, facing +x.
std::unique_ptr<GeometryInterface> buildSedanBodyMesh();
std::unique_ptr<GeometryInterface> buildTruckBodyMesh();
std::unique_ptr<GeometryInterface> buildHumanMesh();
std::unique_ptr<GeometryInterface> buildWomanMesh();
std::unique_ptr<GeometryInterface> buildChildMesh();
