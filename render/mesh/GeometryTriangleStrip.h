#pragma once

#include "render/mesh/GeometryTriangles.h"

// The same data as GeometryTriangles, drawn as one triangle strip. Separate pieces are joined
// by repeated indices, which make zero-area triangles.
class GeometryTriangleStrip : public GeometryTriangles
{
    Q_OBJECT

public:
    using GeometryTriangles::GeometryTriangles;
    ~GeometryTriangleStrip() override;

    GLenum primitiveMode() const override;
};
