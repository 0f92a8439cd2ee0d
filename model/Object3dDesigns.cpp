/*
 * Builds the templates for solids, people, cars and cameras inside a factory, each a design with
 * mesh parts that carry position, size, turn and colour; cameras are trees of such nodes. Constant
 * tables feed small builder functions, which return false at the first node or part the factory
 * does not deliver. Registering everything clears the factory first and again after a failure, so
 * it ends with the full set or with none. The four group functions clear nothing and can leave a
 * partly built group when called alone. Raw pointers to nodes and parts are held only while a
 * design is being built.
 */
#include "model/Object3dDesigns.h"

#include "model/ExtPrRelationship3d.h"
#include "model/Object3dFactory.h"
#include "render/mesh/StateKind.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QQuaternion>
#include <QSet>
#include <QVector3D>

namespace {

using Design = Object3dFactory::Object3dDesign;
using Part = Object3dFactory::Geometry3dDesign;

constexpr int kInheritAll = ExtPrRelationship3d::InheritAll;
// Follows the parent's position and rotation but keeps its own size when the parent is scaled.
constexpr int kKeepOwnSize = ExtPrRelationship3d::InheritAll
                             & ~ExtPrRelationship3d::ParentScaleOnSize;

const QColor kDefaultObjectColor("#4a8787");
const QColor kWomanColor("#ca0034");
const QColor kChildColor("#116dc2");
const QColor kCameraColor("#f5c400");
const QColor kLensColor("#333333");
const QColor kWheelColor(Qt::black);
// The invisible box at the root of a camera: it counts in the box but shows nothing.
const QColor kMountColor(255, 255, 255, 0);

const QVector3D kAxisY(0, 1, 0);
const QVector3D kAxisZ(0, 0, 1);
const QVector3D kOrigin(0, 0, 0);
const QVector3D kUnit(1, 1, 1);
const QQuaternion kNoTurn;

// Derived from the body colour at half opacity, so both change together.
QColor viewFieldColor()
{
    QColor color = kCameraColor;
    color.setAlphaF(0.5);
    return color;
}

// The angle comes first here, in degrees, the reverse of the argument order of the Qt function.
QQuaternion turn(float degrees, const QVector3D &axis)
{
    return QQuaternion::fromAxisAndAngle(axis, degrees);
}

// Everything needed to place one mesh. The mesh name goes to addGeometry, the rest is applied by
// fill. colorOverridable is false for parts such as lenses and wheels, which keep their own colour
// when the object gets another.
struct PartValues
{
    const char *mesh;
    QVector3D translate;
    QVector3D scale;
    QQuaternion rotation;
    QColor color;
    bool colorOverridable;
};

void fill(Part *part, const PartValues &values)
{
    part->setTranslate(values.translate);
    part->setScale(values.scale);
    part->setRotation(values.rotation);
    // The plate keeps no colour, so its mesh's own colour shows.
    if (values.color != Part::noColor())
        part->setColor(values.color);
    part->setColorOverridable(values.colorOverridable);
}

bool addPart(Design *node, const PartValues &values)
{
    Part *part = node->addGeometry(QString::fromLatin1(values.mesh));
    if (!part)
        return false;
    fill(part, values);
    return true;
}

Design *addDesign(Object3dFactory *factory, const char *name, const char *prefix)
{
    return factory->addDesign(QString::fromLatin1(name), QString::fromLatin1(prefix));
}

// One node of a camera tree and its part, if any.
struct NodeRow
{
    const char *name;   // null for the root
    const char *parent; // null for the root and its children
    int optionBits;
    QSet<int> kinds;
    PartValues part; // a null mesh: the node has no part
};

// Rows come parent first.
bool addCamera(Object3dFactory *factory,
               const char *name,
               const char *prefix,
               const QList<NodeRow> &rows)
{
    // Finds parents by name while the rows are read, so names must be unique within one camera: a
    // second row of the same name would take over the children that follow it.
    QHash<QString, Design *> nodes;
    Design *root = nullptr;
    for (const NodeRow &row : rows) {
        Design *node = nullptr;
        if (!row.name) {
            node = root = addDesign(factory, name, prefix);
        } else {
            // A misspelt parent, or one that comes later in the list, yields null here and makes
            // the whole camera fail. A child listed before the root fails the same way.
            Design *parent = row.parent ? nodes.value(QString::fromLatin1(row.parent)) : root;
            if (parent)
                node = parent->addChild(QString::fromLatin1(row.name));
        }
        // The nodes made so far stay in the factory on failure; registerObject3dDesigns removes
        // them by deleting all designs.
        if (!node)
            return false;
        node->setOptionBits(row.optionBits);
        for (int kind : row.kinds)
            node->addStateKind(kind);
        if (row.part.mesh && !addPart(node, row.part))
            return false;
        if (row.name)
            nodes.insert(QString::fromLatin1(row.name), node);
    }
    return true;
}

// addCamera tests only the null mesh, so the other values are fillers that are never applied.
const PartValues kNoPart{nullptr, kOrigin, kUnit, kNoTurn, Part::noColor(), true};

// clang-format off

// The body, lens and fields of view all hang below "Depression": the whole head pans and tilts.
QList<NodeRow> basicCameraRows()
{
    // Along x the mount box has centre -0.25 and length 1, so it runs from -0.75 to 0.25. That is
    // exactly the body, -0.75 to 0, plus the lens, 0 to 0.25; a change to either needs a matching
    // change to the box. In the flat field the 0.01 thins mesh x, which the turn of -90 degrees
    // about y lays along z, leaving a level fan.
    const QColor field = viewFieldColor();
    return {
        {nullptr, nullptr, kInheritAll, {},
         {"BasicCube", {-0.25f, 0, 0}, {1, 0.5f, 0.5f}, kNoTurn, kMountColor, false}},
        {"HorizontalDirection", nullptr, kInheritAll, {}, kNoPart},
        {"Depression", "HorizontalDirection", kInheritAll, {}, kNoPart},
        {"Body", "Depression", kKeepOwnSize, {},
         {"BasicCube", {-0.375f, 0, 0}, {0.75f, 0.5f, 0.5f}, kNoTurn, kCameraColor, true}},
        {"Lens", "Body", kInheritAll, {},
         {"BasicCylinder", {0.125f, 0, 0}, {0.25f, 0.25f, 0.25f}, turn(90, kAxisY), kLensColor,
          false}},
        {"NormalFieldOfView", "Depression", kKeepOwnSize, {StateKind::PyramidFieldOfView},
         {"BasicQuadrangularPyramid", {0.5f, 0, 0}, kUnit, turn(-90, kAxisY), field, true}},
        {"FlatFieldOfView", "Depression", kKeepOwnSize, {StateKind::FlatFieldOfView},
         {"BasicQuadrangularPyramid", {0.5f, 0, 0}, {0.01f, 1, 1}, turn(-90, kAxisY), field, true}},
    };
}

// The body hangs below the root, so it neither pans nor tilts; only the fields of view follow
// "HorizontalDirection" and "Depression".
QList<NodeRow> domeCameraRows(const QSet<int> &pyramidKinds, const QSet<int> &flatKinds)
{
    // The body cylinder has centre 0.15 and height 0.3, so it stands from z = 0 to 0.3. The lens
    // is a ball of diameter 0.3 around the origin: its upper half is hidden in the body and its
    // lower half sticks out down to z = -0.15.
    const QColor field = viewFieldColor();
    return {
        {nullptr, nullptr, kInheritAll, {},
         {"BasicCube", {0, 0, 0.125f}, {0.5f, 0.5f, 0.25f}, kNoTurn, kMountColor, false}},
        {"HorizontalDirection", nullptr, kInheritAll, {}, kNoPart},
        {"Depression", "HorizontalDirection", kInheritAll, {}, kNoPart},
        {"NormalFieldOfView", "Depression", kKeepOwnSize, pyramidKinds,
         {"BasicQuadrangularPyramid", {0.5f, 0, 0}, kUnit, turn(-90, kAxisY), field, true}},
        {"FlatFieldOfView", "Depression", kKeepOwnSize, flatKinds,
         {"BasicQuadrangularPyramid", {0.5f, 0, 0}, {0.01f, 1, 1}, turn(-90, kAxisY), field, true}},
        {"Body", nullptr, kKeepOwnSize, {},
         {"BasicCylinder", {0, 0, 0.15f}, {0.6f, 0.6f, 0.3f}, kNoTurn, kCameraColor, true}},
        {"Lens", "Body", kInheritAll, {},
         {"BasicSphere", kOrigin, {0.3f, 0.3f, 0.3f}, kNoTurn, kLensColor, false}},
    };
}

QList<NodeRow> fisheyeCameraRows()
{
    // Both fields of view also get the fisheye kind here, which is why the kinds are parameters of
    // domeCameraRows.
    QList<NodeRow> rows = domeCameraRows({StateKind::PyramidFieldOfView, StateKind::FisheyeFieldOfView},
                                         {StateKind::FlatFieldOfView, StateKind::FisheyeFieldOfView});
    // Appended at the end, after "Body", as the parent must already exist when addCamera reaches
    // this row. The half turn about y puts the hemisphere upside down.
    rows.append({"Fisheye", "Body", kKeepOwnSize, {StateKind::FisheyeHemisphere},
                 {"BasicHemisphere", kOrigin, kUnit, turn(180, kAxisY), viewFieldColor(), true}});
    return rows;
}

// clang-format on

struct HumanValues
{
    const char *name;
    const char *prefix;
    QColor color;
    QVector3D headTranslate;
    float headSize;
    QQuaternion headRotation;
    const char *bodyMesh;
};

bool addHuman(Object3dFactory *factory, const HumanValues &values)
{
    Design *design = addDesign(factory, values.name, values.prefix);
    if (!design)
        return false;
    const QVector3D headScale(values.headSize, values.headSize, values.headSize);
    const PartValues head{"BasicSphere",
                          values.headTranslate,
                          headScale,
                          values.headRotation,
                          values.color,
                          true};
    const PartValues body{values.bodyMesh, kOrigin, kUnit, turn(270, kAxisZ), values.color, true};
    // The head is added before the body, and a failed head skips the body. Both take the object
    // colour.
    return addPart(design, head) && addPart(design, body);
}

// Four wheels first, then the body: the object colour reaches only the body.
bool addCar(Object3dFactory *factory,
            const char *name,
            const char *prefix,
            float rearAxleY,
            const char *bodyMesh)
{
    Design *design = addDesign(factory, name, prefix);
    if (!design)
        return false;
    // The front of a car points along negative y, and both cars share this front axle. Only the
    // rear axle differs: 1.4306 gives an axle distance of 2.99473, 1.78285 gives 3.34698.
    constexpr float kFrontAxleY = -1.56413f;
    constexpr float kWheelX = 0.84779f;
    constexpr float kWheelZ = 0.37669f;
    const QVector3D positions[] = {{-kWheelX, kFrontAxleY, kWheelZ},
                                   {kWheelX, kFrontAxleY, kWheelZ},
                                   {-kWheelX, rearAxleY, kWheelZ},
                                   {kWheelX, rearAxleY, kWheelZ}};
    // A disc of diameter 0.75 and width 0.2, turned so that its axis lies along x. Its radius of
    // 0.375 is just under the wheel height of 0.37669, so the wheels end slightly above z = 0;
    // changing one value means changing the other.
    const PartValues wheelValues{"BasicCylinder",
                                 kOrigin,
                                 {0.75f, 0.75f, 0.2f},
                                 turn(90, kAxisY),
                                 kWheelColor,
                                 false};
    // The first wheel is the pattern for the other three. Its pointer is used after further
    // addGeometry calls, so it has to stay valid while parts are added.
    Part *firstWheel = nullptr;
    for (const QVector3D &position : positions) {
        Part *wheel = design->addGeometry(QString::fromLatin1(wheelValues.mesh));
        if (!wheel)
            return false;
        if (firstWheel) {
            *wheel = *firstWheel;
        } else {
            fill(wheel, wheelValues);
            firstWheel = wheel;
        }
        // This must follow the copy, which also brings along the first wheel's position and would
        // otherwise stack all wheels in one place.
        wheel->setTranslate(position);
    }
    // Only the body mesh is turned by half a circle about z. The wheel positions are given in the
    // frame of the design and do not turn with it.
    return addPart(design, {bodyMesh, kOrigin, kUnit, turn(180, kAxisZ), kDefaultObjectColor, true});
}

struct SolidValues
{
    const char *name;
    const char *prefix;
    const char *mesh;
    QVector3D center;
    QColor color;
};

bool addSolid(Object3dFactory *factory, const SolidValues &values)
{
    Design *design = addDesign(factory, values.name, values.prefix);
    if (!design)
        return false;
    // The pivot belongs to the design, while the mesh itself stays at the origin. For the unit
    // cube, which reaches from -0.5 to 0.5, the pivot (0, 0, -0.5) is the middle of its base.
    design->setCenter(values.center);
    return addPart(design, {values.mesh, kOrigin, kUnit, kNoTurn, values.color, true});
}

} // namespace

bool registerObject3dDesigns(Object3dFactory *factory)
{
    if (!factory)
        return false;
    // Starting from an empty factory lets the function be called again without meeting the designs
    // of an earlier run.
    factory->deleteAllDesigns();
    // The chain stops at the first group that fails; the groups after it are not tried.
    const bool registered = registerSolidDesigns(factory) && registerHumanDesigns(factory)
                            && registerCarDesigns(factory) && registerCameraDesigns(factory);
    if (!registered)
        factory->deleteAllDesigns();
    return registered;
}

bool registerSolidDesigns(Object3dFactory *factory)
{
    if (!factory)
        return false;
    // The pivot of the unit solids lies half a metre below the mesh origin; the plate's is
    // its origin.
    const QVector3D below(0, 0, -0.5f);
    // The pot is the one solid whose mesh name differs from its prefix. The plate passes noColor,
    // which makes fill leave its colour unset.
    const SolidValues solids[] = {
        {"Object::BasicCube", "BasicCube", "BasicCube", below, kDefaultObjectColor},
        {"Object::BasicSphere", "BasicSphere", "BasicSphere", below, kDefaultObjectColor},
        {"Object::BasicPlate", "BasicPlate", "BasicPlate", kOrigin, Part::noColor()},
        {"Object::BasicPot", "BasicPot", "LowerThinCylinder", below, kDefaultObjectColor},
        {"Object::BasicCylinder", "BasicCylinder", "BasicCylinder", below, kDefaultObjectColor},
    };
    for (const SolidValues &solid : solids) {
        if (!addSolid(factory, solid))
            return false;
    }
    return true;
}

bool registerHumanDesigns(Object3dFactory *factory)
{
    if (!factory)
        return false;
    // Only the child's head carries a turn, the same 270 degrees about z that addHuman gives every
    // body.
    const HumanValues humans[] = {
        {"Object::HumanBasic",
         "HumanBasic",
         kDefaultObjectColor,
         {0, 0, 1.64116f},
         0.228f,
         kNoTurn,
         "Human"},
        {"Object::HumanWoman", "HumanWoman", kWomanColor, {0, 0, 1.5217f}, 0.1966f, kNoTurn, "Woman"},
        {"Object::HumanBoy",
         "HumanBoy",
         kChildColor,
         {0, 0.00141f, 1.16995f},
         0.188f,
         turn(270, kAxisZ),
         "Child"},
    };
    for (const HumanValues &human : humans) {
        if (!addHuman(factory, human))
            return false;
    }
    return true;
}

bool registerCarDesigns(Object3dFactory *factory)
{
    if (!factory)
        return false;
    return addCar(factory, "Object::CarBasic", "CarBasic", 1.4306f, "SedanBody")
           && addCar(factory, "Object::CarTruck", "CarTruck", 1.78285f, "TruckBody");
}

bool registerCameraDesigns(Object3dFactory *factory)
{
    if (!factory)
        return false;
    // The dome and cylinder cameras are built from the same rows and differ only in name and
    // prefix, so an edit to these rows changes both. The fisheye rows come from the same function
    // and change with it too.
    const QList<NodeRow> domeRows = domeCameraRows({StateKind::PyramidFieldOfView},
                                                   {StateKind::FlatFieldOfView});
    return addCamera(factory, "Camera::Basic", "CameraBasic", basicCameraRows())
           && addCamera(factory, "Camera::Dome", "CameraDome", domeRows)
           && addCamera(factory, "Camera::Cylinder", "CameraCylinder", domeRows)
           && addCamera(factory, "Camera::Fisheye", "CameraFisheye", fisheyeCameraRows());
}
