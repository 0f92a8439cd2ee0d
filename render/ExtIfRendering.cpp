#include "render/ExtIfRendering.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/ComposeWorldTransfer.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrState.h"
#include "model/Object3dUtils.h"
#include "render/mesh/ShaderProgramInterface.h"

namespace {

int childStateAfter(const ShaderProgramInterface *program, int state)
{
    return (program->currentStateFlags() & Object3dUtils::O3DStateHidden)
               ? int(Object3dUtils::O3DStateHidden)
               : state;
}

} // namespace

ExtIfRendering::ExtIfRendering(ExtObject *root)
    : m_root(root)
{}

ExtIfRendering::~ExtIfRendering() = default;

void ExtIfRendering::drawTree(ShaderProgramInterface *program,
                              const Transfer3d &world,
                              int defaultState,
                              DrawnObjects *drawn)
{
    if (!m_root || !program)
        return;
    const ExtIfBase<ExtPrBundle3d> bundle(m_root, SearchNormal);
    if (!bundle.isValid())
        return;
    const ExtIfBase<ExtPrState> state(m_root, SearchNormal);
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        const int s = state.isValid() ? int(state->stateOfId(member->id())) : defaultState;
        const Transfer3d w = composeWorldTransfer(member.data(), world);
        drawObject(member.data(), program, w, s, drawn);
        drawChildren(member.data(), program, w, childStateAfter(program, s), drawn);
    }
}

void ExtIfRendering::redraw(ShaderProgramInterface *program, const DrawnObjects &drawn)
{
    if (!program)
        return;
    for (const DrawnObject &object : drawn) {
        if (!program->acceptObject(object.id, object.state))
            continue;
        program->pushModelTransform(object.world.translate(),
                                    object.world.scale(),
                                    object.world.rotation());
        object.geometries->draw(program);
        program->popModelTransform();
    }
}

void ExtIfRendering::drawSubtree(BundleExtObject *object,
                                 ShaderProgramInterface *program,
                                 const Transfer3d &world,
                                 int state,
                                 DrawnObjects *drawn)
{
    const Transfer3d w = composeWorldTransfer(object, world);
    drawObject(object, program, w, state, drawn);
    drawChildren(object, program, w, childStateAfter(program, state), drawn);
}

void ExtIfRendering::drawChildren(BundleExtObject *object,
                                  ShaderProgramInterface *program,
                                  const Transfer3d &world,
                                  int state,
                                  DrawnObjects *drawn)
{
    const ExtIfBase<ExtPrBundle3d> bundle(object, SearchOwnOnly);
    if (!bundle.isValid())
        return;
    const ExtIfBase<ExtPrState> ownState(object, SearchOwnOnly);
    for (const QSharedPointer<BundleExtObject> &member : bundle->members()) {
        const int s = ownState.isValid() ? int(ownState->stateOfId(member->id())) : state;
        if (s != 0)
            drawSubtree(member.data(), program, world, s, drawn);
    }
}

void ExtIfRendering::drawObject(BundleExtObject *object,
                                ShaderProgramInterface *program,
                                const Transfer3d &world,
                                int state,
                                DrawnObjects *drawn)
{
    if (state == 0 || !object)
        return;
    // The filter runs also for an object without parts: its children read the flags it leaves,
    // which must be this object's and not those of the object drawn before it.
    if (!program->acceptObject(object->id(), state))
        return;
    const ExtIfBase<ExtPrGeometries3d> geometries(object, SearchOwnOnly);
    if (!geometries.isValid())
        return;
    program->pushModelTransform(world.translate(), world.scale(), world.rotation());
    geometries->draw(program);
    program->popModelTransform();
    if (drawn)
        drawn->push_back({geometries.sharedComponent(), world, object->id(), state});
}
