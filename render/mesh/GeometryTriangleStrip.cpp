/*
 * Answers GL_TRIANGLE_STRIP as the primitive mode, leaving the rest to GeometryTriangles.
 */
#include "render/mesh/GeometryTriangleStrip.h"

GeometryTriangleStrip::~GeometryTriangleStrip() = default;

GLenum GeometryTriangleStrip::primitiveMode() const
{
    return GL_TRIANGLE_STRIP;
}
