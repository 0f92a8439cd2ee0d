/*
 * Keeps a registry of object design trees and turns one of them into a tree of scene objects.
 * create() works in two phases: the parts of every node are prepared first, and only then are ids
 * drawn and objects built from the root down. A prepared tree is kept as a prototype under its
 * design, and later calls copy it rather than prepare it anew. One process-wide revision number,
 * raised by edits to designs, tells create() when the kept prototypes are out of date.
 */
#include "model/Object3dFactory.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrCounter.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/Geometry3d.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {

QMutex s_instanceMutex;
std::unique_ptr<Object3dFactory> s_instance;
// Counts every change of any design, so that prototypes of an older state are not copied.
std::atomic<quint64> s_designRevision{1};

// The number starts at 1 while a new factory holds revision 0, so its first create() finds the two
// different. It is shared by all designs: editing one of them, say from revision 5 to 6, outdates
// the prototypes of the others as well.
void designChanged()
{
    ++s_designRevision;
}

// The parts of a design tree, made before any id is drawn, so that a design naming an
// unknown mesh fails before anything exists.
struct PreparedNode
{
    const Object3dFactory::Object3dDesign *design = nullptr;
    ExtPrGeometries3d::Parts parts;
    std::vector<PreparedNode> children;
};

// Fills node from the design and then its children, and stops at the first part without a mesh. A
// false answer leaves node partly filled, so the caller must discard it. The node keeps a bare
// pointer to the design, which must outlive it.
bool prepare(const Object3dFactory::Object3dDesign &design, PreparedNode *node)
{
    node->design = &design;
    for (const Object3dFactory::Geometry3dDesign *partDesign : design.geometries()) {
        auto part = std::make_unique<Geometry3d>(partDesign->geometryName(), partDesign->color());
        if (!part->mesh())
            return false;
        part->setTransform(&partDesign->translate(), &partDesign->scale(), &partDesign->rotation());
        // Still overridable here, so the reset takes.
        if (partDesign->color() == Object3dFactory::Geometry3dDesign::noColor())
            part->setColor(nullptr);
        part->setColorOverridable(partDesign->isColorOverridable());
        node->parts.push_back(std::move(part));
    }
    const QList<Object3dFactory::Object3dDesign *> children = design.children();
    node->children.resize(size_t(children.size()));
    for (int i = 0; i < children.size(); ++i) {
        if (!prepare(*children.at(i), &node->children[size_t(i)]))
            return false;
    }
    return true;
}

// A copy of the prepared parts; false when a copied part did not get the very mesh of the
// original (a mesh that is built for every part, or a mesh collection that changed), as only
// then is the copy what prepare() would build now.
bool copyPrepared(const PreparedNode &from, PreparedNode *to)
{
    // The target has to be empty on entry, since parts are appended; after a false answer it holds
    // only some of the tree.
    to->design = from.design;
    to->parts.reserve(from.parts.size());
    for (const std::unique_ptr<Geometry3d> &part : from.parts) {
        auto copy = std::make_unique<Geometry3d>(*part);
        if (!copy->mesh() || copy->mesh() != part->mesh())
            return false;
        to->parts.push_back(std::move(copy));
    }
    to->children.resize(from.children.size());
    for (size_t i = 0; i < from.children.size(); ++i) {
        if (!copyPrepared(from.children[i], &to->children[i]))
            return false;
    }
    return true;
}

// Moves the parts out of node, so a prepared tree serves for one object tree only. The id is drawn
// before the children are visited: if the counter yields 7, 8 and 9, a root with children b and a
// gets 7, a gets 8 and b gets 9. Ids already drawn are not handed back here when a later step
// fails.
QSharedPointer<BundleExtObject> instantiate(PreparedNode *node,
                                            const QString &objectName,
                                            ExtPrCounter *counter)
{
    const Object3dFactory::Object3dDesign &design = *node->design;
    const miid_t id = counter->next(ExtPrCounter::PlacedObjects);
    // Without a name the object gets prefix plus id, such as box and 12 giving box12. Children
    // come here without one, and their prefix is their design name.
    const QString name = objectName.isEmpty() ? design.prefix() + QString::number(id) : objectName;

    const QSharedPointer<BundleExtObject> object
        = ExtObjectBuilderItems::createExtObjForObject3d(id,
                                                         name,
                                                         design.name(),
                                                         design.center(),
                                                         std::move(node->parts));

    // Only unregistered component classes leave one out.
    const ExtIfBase<ExtPrCommon3d> common(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrGeometries3d> geometries(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrTransfer3d> transfer(object.data(), SearchOwnOnly);
    const ExtIfBase<ExtPrRelationship3d> relationship(object.data(), SearchOwnOnly);
    if (!common.isValid() || !geometries.isValid() || !transfer.isValid() || !relationship.isValid())
        return {};

    relationship->setFlags(design.optionBits());
    transfer->setScale(design.scale());
    geometries->addStateKinds(design.stateKinds());

    if (node->children.empty())
        return object;

    object->addComponent(ExtPrBundle3d::typeId());
    const ExtIfBase<ExtPrBundle3d> bundle(object.data(), SearchOwnOnly);
    if (!bundle.isValid())
        return {};
    for (PreparedNode &child : node->children) {
        // A missing child would leave a camera without a moving node: the tree fails whole.
        const QSharedPointer<BundleExtObject> childObject = instantiate(&child, QString(), counter);
        if (!childObject)
            return {};
        bundle->addMember(childObject);
    }
    return object;
}

} // namespace

Object3dFactory::Geometry3dDesign::Geometry3dDesign(const QString &geometryName)
    : m_geometryName(geometryName)
{}

Object3dFactory::Geometry3dDesign::~Geometry3dDesign() = default;

// Written out because a generated assignment would copy the same fields without raising the
// revision, and create() would go on copying parts with the old values.
Object3dFactory::Geometry3dDesign &Object3dFactory::Geometry3dDesign::operator=(
    const Geometry3dDesign &other)
{
    m_geometryName = other.m_geometryName;
    m_translate = other.m_translate;
    m_scale = other.m_scale;
    m_rotation = other.m_rotation;
    m_color = other.m_color;
    m_colorOverridable = other.m_colorOverridable;
    designChanged();
    return *this;
}

void Object3dFactory::Geometry3dDesign::setTranslate(const QVector3D &translate)
{
    m_translate = translate;
    designChanged();
}

void Object3dFactory::Geometry3dDesign::setScale(const QVector3D &scale)
{
    m_scale = scale;
    designChanged();
}

void Object3dFactory::Geometry3dDesign::setRotation(const QQuaternion &rotation)
{
    m_rotation = rotation;
    designChanged();
}

void Object3dFactory::Geometry3dDesign::setColor(const QColor &color)
{
    m_color = color;
    designChanged();
}

void Object3dFactory::Geometry3dDesign::setColorOverridable(bool overridable)
{
    m_colorOverridable = overridable;
    designChanged();
}

Object3dFactory::Object3dDesign::Object3dDesign(const QString &name, const QString &prefix)
    : m_name(name)
    , m_prefix(prefix)
{}

// Prototypes are found by design address, and a later design may be allocated at the same one.
// Raising the revision keeps it from being matched with the parts of the deleted design.
Object3dFactory::Object3dDesign::~Object3dDesign()
{
    designChanged();
}

void Object3dFactory::Object3dDesign::setOptionBits(int optionBits)
{
    m_optionBits = optionBits;
    designChanged();
}

void Object3dFactory::Object3dDesign::setCenter(const QVector3D &center)
{
    m_center = center;
    designChanged();
}

void Object3dFactory::Object3dDesign::addStateKind(int kind)
{
    m_stateKinds.insert(kind);
    designChanged();
}

Object3dFactory::Geometry3dDesign *Object3dFactory::Object3dDesign::addGeometry(
    const QString &geometryName)
{
    if (geometryName.isEmpty())
        return nullptr;
    // Each part is held by pointer, so the returned address stays valid while later calls make the
    // vector grow.
    m_geometries.push_back(std::make_unique<Geometry3dDesign>(geometryName));
    designChanged();
    return m_geometries.back().get();
}

Object3dFactory::Object3dDesign *Object3dFactory::Object3dDesign::addChild(const QString &name)
{
    // Names must be unique among siblings only; the same name may occur again deeper in the tree
    // or under another parent.
    if (name.isEmpty() || m_children.count(name) > 0)
        return nullptr;
    auto child = std::make_unique<Object3dDesign>(name, name);
    Object3dDesign *added = child.get();
    m_children.emplace(name, std::move(child));
    designChanged();
    return added;
}

QList<Object3dFactory::Geometry3dDesign *> Object3dFactory::Object3dDesign::geometries() const
{
    QList<Geometry3dDesign *> list;
    for (const std::unique_ptr<Geometry3dDesign> &geometry : m_geometries)
        list.append(geometry.get());
    return list;
}

QList<Object3dFactory::Object3dDesign *> Object3dFactory::Object3dDesign::children() const
{
    QList<Object3dDesign *> list;
    for (const auto &child : m_children)
        list.append(child.second.get());
    return list;
}

// Wraps the prepared tree so that the header needs only a forward declaration. Its parts are
// copied from and never passed to instantiate(), which would empty them.
struct Object3dFactory::Prototype
{
    PreparedNode root;
};

Object3dFactory::Object3dFactory() = default;

// Defaulted here rather than in the header, because destroying the prototype map needs the
// complete Prototype type.
Object3dFactory::~Object3dFactory() = default;

Object3dFactory *Object3dFactory::instance()
{
    const QMutexLocker locker(&s_instanceMutex);
    if (!s_instance)
        s_instance.reset(new Object3dFactory);
    return s_instance.get();
}

// Pointers from earlier instance() calls dangle afterwards, as do the designs obtained through
// them.
void Object3dFactory::destroyInstance()
{
    const QMutexLocker locker(&s_instanceMutex);
    s_instance.reset();
}

Object3dFactory::Object3dDesign *Object3dFactory::addDesign(const QString &name,
                                                            const QString &prefix)
{
    if (name.isEmpty() || prefix.isEmpty() || m_designs.count(name) > 0)
        return nullptr;
    auto design = std::make_unique<Object3dDesign>(name, prefix);
    Object3dDesign *added = design.get();
    m_designs.emplace(name, std::move(design));
    designChanged();
    return added;
}

void Object3dFactory::deleteAllDesigns()
{
    m_designs.clear();
    m_prototypes.clear();
    designChanged();
}

QStringList Object3dFactory::designNames() const
{
    QStringList names;
    for (const auto &design : m_designs)
        names.append(design.first);
    return names;
}

QSharedPointer<BundleExtObject> Object3dFactory::create(const QString &designName,
                                                        const QString &objectName)
{
    const auto found = m_designs.find(designName);
    if (found == m_designs.end())
        return {};
    const Object3dDesign *design = found->second.get();
    if (m_prototypesRevision != s_designRevision) {
        m_prototypes.clear();
        m_prototypesRevision = s_designRevision;
    }
    PreparedNode root;
    const auto prototype = m_prototypes.find(design);
    // The copy is refused when a part got another mesh than its original. The root may then be
    // half filled, so it is reset before the design is prepared afresh.
    if (prototype == m_prototypes.end() || !copyPrepared(prototype->second->root, &root)) {
        root = PreparedNode();
        if (!prepare(*design, &root))
            return {};
        // This copy has to be made before instantiate() empties the root. A design whose copied
        // parts get meshes of their own fails here, loses any older prototype and is prepared anew
        // on the next call.
        auto kept = std::make_unique<Prototype>();
        if (copyPrepared(root, &kept->root))
            m_prototypes[design] = std::move(kept);
        else
            m_prototypes.erase(design);
    }
    // Checked after the preparation: when the counter is missing no object exists yet, and a
    // prototype just kept can still serve a later attempt.
    ExtIfBaseWithFixedEntryPoint<ExtPrCounter> counter;
    if (!counter.isValid())
        return {};
    return instantiate(&root, objectName, counter.component());
}
