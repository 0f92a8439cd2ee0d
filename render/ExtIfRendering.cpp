#include "render/ExtIfRendering.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "model/ComposeWorldTransfer.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "model/Object3dUtils.h"
#include "render/mesh/Geometry3d.h"
#include "render/mesh/ShaderProgramInterface.h"

#include <typeinfo>

namespace {

int childStateAfter(const ShaderProgramInterface *program, int state)
{
    return (program->currentStateFlags() & Object3dUtils::O3DStateHidden)
               ? int(Object3dUtils::O3DStateHidden)
               : state;
}

// The object's own component of class T, as a search of the object's own table finds it, but
// read in place: the walk visits every object twice a frame, and a shared reference per look-up
// costs more than the rest of the object's visit.
template<class T>
T *ownComponent(const BundleExtObject *object)
{
    ExtPrBaseObj *component = object->components().find(T::typeId());
    if (!component)
        return nullptr;
    // A component of exactly the class needs no search through its bases.
    if (typeid(*component) == typeid(T))
        return static_cast<T *>(component);
    return dynamic_cast<T *>(component);
}

Transfer3d worldOf(const BundleExtObject *object, const Transfer3d &parentWorld)
{
    const ExtPrRelationship3d *relationship = ownComponent<ExtPrRelationship3d>(object);
    return composeWorldTransfer(ownComponent<ExtPrTransfer3d>(object),
                                relationship ? relationship->flags()
                                             : int(ExtPrRelationship3d::InheritAll),
                                parentWorld);
}

void prefetchLines(const void *at, size_t size)
{
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(static_cast<const char *>(at) + offset);
}

// Asks the processor to load all of a component's lines.
template<class T>
void prefetchOwnComponent(const BundleExtObject *member)
{
    if (const ExtPrBaseObj *component = member->components().find(T::typeId()))
        prefetchLines(component, sizeof(T));
}

// The same for a later pass over what the first drew, whose data the driver's work on the
// draws in between has pushed out of the caches: the component, its part list, the parts.
void prefetchDrawn(const ExtPrGeometries3d *geometries, int distance)
{
    if (distance >= 12) {
        prefetchLines(geometries, sizeof(ExtPrGeometries3d));
    } else if (distance >= 8) {
        __builtin_prefetch(geometries->geometries().data());
    } else {
        for (const std::unique_ptr<Geometry3d> &part : geometries->geometries())
            prefetchLines(part.get(), sizeof(Geometry3d));
    }
}

// Asks the processor to load, some members ahead of the walk, what drawing a member reads:
// the object's component table, the table's entries, the components, then the parts.
void prefetchMember(const BundleExtObject *member, int distance)
{
    if (distance >= 12) {
        __builtin_prefetch(&member->components());
    } else if (distance >= 8) {
        member->components().prefetchEntries();
    } else if (distance >= 4) {
        prefetchOwnComponent<ExtPrGeometries3d>(member);
        prefetchOwnComponent<ExtPrTransfer3d>(member);
    } else if (const ExtPrGeometries3d *geometries = ownComponent<ExtPrGeometries3d>(member)) {
        for (const std::unique_ptr<Geometry3d> &part : geometries->geometries())
            prefetchLines(part.get(), sizeof(Geometry3d));
    }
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
    const ExtPrState *states = state.component();
    const auto visit = [&](BundleExtObject *member) {
        const int s = states ? int(states->stateOfId(member->id())) : defaultState;
        const Transfer3d w = worldOf(member, world);
        drawObject(member, program, w, s, drawn);
        drawChildren(member, program, w, childStateAfter(program, s), drawn);
    };
    bundle->forEachMemberLookingAhead<2, 4, 8, 12>(visit, prefetchMember);
}

void ExtIfRendering::redraw(ShaderProgramInterface *program, const DrawnObjects &drawn)
{
    if (!program)
        return;
    const size_t count = drawn.size();
    for (size_t i = 0; i < count; ++i) {
        for (size_t distance : {4, 8, 12}) {
            if (i + distance < count)
                prefetchDrawn(drawn[i + distance].geometries, int(distance));
        }
        const DrawnObject &object = drawn[i];
        if (!program->acceptObject(object.id, object.state))
            continue;
        program->pushModelTransform(object.world.translateRef(),
                                    object.world.scaleRef(),
                                    object.world.rotationRef());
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
    const Transfer3d w = worldOf(object, world);
    drawObject(object, program, w, state, drawn);
    drawChildren(object, program, w, childStateAfter(program, state), drawn);
}

void ExtIfRendering::drawChildren(BundleExtObject *object,
                                  ShaderProgramInterface *program,
                                  const Transfer3d &world,
                                  int state,
                                  DrawnObjects *drawn)
{
    const ExtPrBundle3d *bundle = ownComponent<ExtPrBundle3d>(object);
    if (!bundle)
        return;
    const ExtPrState *ownState = ownComponent<ExtPrState>(object);
    bundle->forEachMember([&](BundleExtObject *member) {
        const int s = ownState ? int(ownState->stateOfId(member->id())) : state;
        if (s != 0)
            drawSubtree(member, program, world, s, drawn);
    });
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
    const ExtPrGeometries3d *geometries = ownComponent<ExtPrGeometries3d>(object);
    if (!geometries)
        return;
    program->pushModelTransform(world.translateRef(), world.scaleRef(), world.rotationRef());
    geometries->draw(program);
    program->popModelTransform();
    if (drawn)
        drawn->push_back({geometries, world, object->id(), state});
}
