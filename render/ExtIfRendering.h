#pragma once

#include "render/mesh/Transfer3d.h"

#include <vector>

class BundleExtObject;
class ExtObject;
class ExtPrGeometries3d;
class ShaderProgramInterface;

// One pass of the walk over the object tree: the members of the 3D bundle reached from the
// root and, recursively, each member's own child bundle. Each object's world transform is
// composed from its parent's, its state decides whether it is drawn (and faded), and its
// geometry component draws its parts. An excluded or hidden object hides its whole subtree.
// Built on the stack in a render step; it walks each bundle under the bundle's read lock and
// reads the objects' own components in place, without taking references to them.
class ExtIfRendering
{
public:
    explicit ExtIfRendering(ExtObject *root);
    virtual ~ExtIfRendering();

    bool isNull() const { return !m_root; }

    // An object whose parts a pass handed to the program, with what it was drawn with. The
    // component is not held: the list lives only for the frame, in which nothing edits the tree.
    struct DrawnObject
    {
        const ExtPrGeometries3d *geometries;
        Transfer3d world;
        int id;
        int state;
    };
    using DrawnObjects = std::vector<DrawnObject>;

    // With drawn given, every object whose parts go to the program is added to it in order.
    void drawTree(ShaderProgramInterface *program,
                  const Transfer3d &world,
                  int defaultState,
                  DrawnObjects *drawn = nullptr);
    // A later pass over the same tree in the same frame: the objects an earlier pass drew, in
    // its order, each accepted and drawn again with the same transform and state. Nothing
    // else of the tree is visited or composed again.
    static void redraw(ShaderProgramInterface *program, const DrawnObjects &drawn);

    static void drawSubtree(BundleExtObject *object,
                            ShaderProgramInterface *program,
                            const Transfer3d &world,
                            int state,
                            DrawnObjects *drawn = nullptr);
    static void drawChildren(BundleExtObject *object,
                             ShaderProgramInterface *program,
                             const Transfer3d &world,
                             int state,
                             DrawnObjects *drawn = nullptr);
    static void drawObject(BundleExtObject *object,
                           ShaderProgramInterface *program,
                           const Transfer3d &world,
                           int state,
                           DrawnObjects *drawn = nullptr);

private:
    ExtObject *m_root; // not owned
};
