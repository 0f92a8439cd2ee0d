#pragma once

#include <memory>

class GeometryTriangles;
class ShaderProgramInterface;

// The OpenGL side of one mesh: its buffers and texture. The rendering library makes it, at the
// mesh's first draw in a render step, through the maker it installs; this library holds only
// the CPU side and never calls OpenGL itself. Without a maker, meshes draw nothing.
//
// It lives as long as its mesh. Its GL names are made in the context current at the first
// draw and deleted only while a context of that share group is current; otherwise only the
// CPU side goes, and the names die with their contexts.
class GeometryGl
{
public:
    using Maker = std::unique_ptr<GeometryGl> (*)();

    GeometryGl();
    virtual ~GeometryGl();

    GeometryGl(const GeometryGl &) = delete;
    GeometryGl &operator=(const GeometryGl &) = delete;

    virtual void draw(GeometryTriangles &mesh, ShaderProgramInterface *program) = 0;

    static void setMaker(Maker maker);
    // Null without a maker.
    static std::unique_ptr<GeometryGl> make();
};
