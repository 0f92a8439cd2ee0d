#pragma once

#include "render/mesh/Transfer3d.h"

class BundleExtObject;
class ExtObject;
class ShaderProgramInterface;

// One pass of the walk over the object tree: the members of the 3D bundle reached from the
// root and, recursively, each member's own child bundle. Each object's world transform is
// composed from its parent's, its state decides whether it is drawn (and faded), and its
// geometry component draws its parts. An excluded or hidden object hides its whole subtree.
// Built on the stack in a render step; it reads the live scene without taking locks.
class ExtIfRendering
{
public:
    explicit ExtIfRendering(ExtObject *root);
    virtual ~ExtIfRendering();

    bool isNull() const { return !m_root; }

    void drawTree(ShaderProgramInterface *program, const Transfer3d &world, int defaultState);

    static void drawSubtree(BundleExtObject *object,
                            ShaderProgramInterface *program,
                            const Transfer3d &world,
                            int state);
    static void drawChildren(BundleExtObject *object,
                             ShaderProgramInterface *program,
                             const Transfer3d &world,
                             int state);
    static void drawObject(BundleExtObject *object,
                           ShaderProgramInterface *program,
                           const Transfer3d &world,
                           int state);

private:
    ExtObject *m_root; // not owned
};
