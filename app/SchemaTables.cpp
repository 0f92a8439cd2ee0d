/*
 * Describes the document format as data: flat row tables that spell out an element tree in
 * depth-first order, paired by format version, and the callbacks that the item table hangs on its
 * rows. When values are applied, entering the item list empties the scene, entering an item
 * creates its object and makes it the current one, and leaving the item finishes a camera. The
 * callbacks pass the current object along through the ExtObject pointer they are given. They look
 * ahead in the value entries with findChildText, which relies on the row names in the table.
 */
#include "app/SchemaTables.h"

#include "app/ExtPrValueStructureDesign.h"
#include "framework/BundleExtObject.h"
#include "framework/ComponentTypeId.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrValueUtils.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrTransfer3d.h"

#include <QQuaternion>
#include <QVector3D>

namespace {

// The component type ids and accessor indexes are part of the file format.
constexpr SchemaRowKind E = SchemaRowKind::Element;
// A marker names the component that the field rows one level below it belong to; their codes are
// accessor indexes of that component.
constexpr SchemaRowKind M = SchemaRowKind::ComponentMarker;
constexpr SchemaRowKind F = SchemaRowKind::Field;

// Ends a table with the level and depth that isTerminator tests. The version entries hold bare
// pointers without a length, so a table lacking this row would be read past its end.
#define NAX_SCHEMA_TERMINATOR \
    { \
        -1, -1, 0, E, "", 0, nullptr, nullptr \
    }

// Here a marker at level 1 precedes each field at level 2, even when the component stays the same,
// as for the two ExtPrFloor fields.
const SchemaRow kDocumentTable10[] = {
    {0, 0, 0, E, "document", ComponentTypeId::None, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrCoefficient, nullptr, nullptr},
    {2, 0, 0, F, "worldcoordinate", ExtPrCoefficient::AccessorCoefficient, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrCoefficient, nullptr, nullptr},
    {2, 0, 0, F, "unitsystem", ExtPrCoefficient::AccessorUnitIndex, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "floorstate", ExtPrFloor::AccessorFloorState, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "originposition", ExtPrFloor::AccessorOriginPosition, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

// Holds the four settings of the 1.0 table in the same order, followed by seven more floor
// settings. The older table stays separate so that 1.0 documents are described without them.
const SchemaRow kDocumentTable11[] = {
    {0, 0, 0, E, "document", ComponentTypeId::None, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrCoefficient, nullptr, nullptr},
    {2, 0, 0, F, "worldcoordinate", ExtPrCoefficient::AccessorCoefficient, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrCoefficient, nullptr, nullptr},
    {2, 0, 0, F, "unitsystem", ExtPrCoefficient::AccessorUnitIndex, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "floorstate", ExtPrFloor::AccessorFloorState, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "originposition", ExtPrFloor::AccessorOriginPosition, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "wallheight", ExtPrFloor::AccessorWallHeight, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "wallthickness", ExtPrFloor::AccessorWallThickness, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "wallcolor", ExtPrFloor::AccessorWallColor, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "cameraheight", ExtPrFloor::AccessorCameraHeight, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "exportcameraname", ExtPrFloor::AccessorExportCameraName, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "exportmodelname", ExtPrFloor::AccessorExportModelName, nullptr, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrFloor, nullptr, nullptr},
    {2, 0, 0, F, "camerasizepercent", ExtPrFloor::AccessorCameraSizePercent, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

// Shared by both versions. Level follows the row tree, markers included, while depth rises with
// the nested groups: the field "name" has level 4 but depth 1, and the camera fields have depth 2.
// The camerainfo marker has a name and is optional, since items other than cameras lack it. The
// callbacks search for "type", "objecttype" and "name" by text, so renaming one of these rows here
// also means changing the callbacks.
const SchemaRow kItemTable[] = {
    {0, 0, 0, E, "itemlist", ComponentTypeId::ExtPrBundle3d, clearAllObjectsOnEnter, nullptr},
    {1, 0, 0, M, "", ComponentTypeId::ExtPrBundle3d, nullptr, nullptr},
    {2,
     1,
     SchemaRepeated,
     E,
     "item",
     ComponentTypeId::ExtPrBundle3d,
     createItemObjectOnEnter,
     finishCameraItemOnLeave},
    {3, 1, 0, M, "", ComponentTypeId::ExtPrCommon3d, nullptr, nullptr},
    {4, 1, 0, F, "name", ExtPrCommon3d::AccessorName, nullptr, nullptr},
    {4, 1, 0, F, "type", ExtPrCommon3d::AccessorObjectType, nullptr, nullptr},
    {3, 1, 0, M, "", ComponentTypeId::ExtPrGeometries3d, nullptr, nullptr},
    {4, 1, 0, F, "objecttype", ExtPrGeometries3d::AccessorObjectType, nullptr, nullptr},
    {4, 1, 0, F, "optionbits", ExtPrGeometries3d::AccessorOptionBits, nullptr, nullptr},
    {4, 1, 0, F, "color", ExtPrGeometries3d::AccessorColor, nullptr, nullptr},
    {4, 1, 0, F, "texture", ExtPrGeometries3d::AccessorTexture, nullptr, nullptr},
    {3, 1, 0, M, "", ComponentTypeId::ExtPrTransfer3d, nullptr, nullptr},
    {4, 1, 0, F, "center", ExtPrTransfer3d::AccessorCenter, nullptr, nullptr},
    {4, 1, 0, F, "translate", ExtPrTransfer3d::AccessorWorldCenter, nullptr, nullptr},
    {4, 1, 0, F, "scale", ExtPrTransfer3d::AccessorScale, nullptr, nullptr},
    {4, 1, 0, F, "rotation", ExtPrTransfer3d::AccessorRotation, nullptr, nullptr},
    {3, 2, SchemaOptional, M, "camerainfo", ComponentTypeId::ExtPrCameraInfo3d, nullptr, nullptr},
    {4, 2, 0, F, "cameraid", ExtPrCameraInfo3d::AccessorCameraId, nullptr, nullptr},
    {4, 2, 0, F, "resolutionindex", ExtPrCameraInfo3d::AccessorResolutionIndex, nullptr, nullptr},
    {4,
     2,
     0,
     F,
     "installationhorizontaldirection",
     ExtPrCameraInfo3d::AccessorInstallationDirection,
     nullptr,
     nullptr},
    {4, 2, 0, F, "horizontalangle", ExtPrCameraInfo3d::AccessorHorizontalAngle, nullptr, nullptr},
    {4, 2, 0, F, "verticalangle", ExtPrCameraInfo3d::AccessorVerticalAngle, nullptr, nullptr},
    {4, 2, 0, F, "depressionangle", ExtPrCameraInfo3d::AccessorDepressionAngle, nullptr, nullptr},
    {4,
     2,
     0,
     F,
     "horizontaldirection",
     ExtPrCameraInfo3d::AccessorHorizontalDirection,
     nullptr,
     nullptr},
    {4, 2, 0, F, "closeupdistance", ExtPrCameraInfo3d::AccessorCloseUpDistance, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

#undef NAX_SCHEMA_TERMINATOR

// Ties a design name to the number that an item's "type" field must hold for it. A design missing
// from the list is unknown to objectKindOfDesign.
struct DesignKind
{
    const char *design;
    int kind;
};

// Object kinds: 0 camera, 1 floor plate, 2 person, 3 car or solid.
const DesignKind kDesignKinds[] = {
    {"Object::BasicCube", 3},
    {"Object::BasicSphere", 3},
    {"Object::BasicPlate", 1},
    {"Object::BasicPot", 3},
    {"Object::BasicCylinder", 3},
    {"Object::CarBasic", 3},
    {"Object::CarTruck", 3},
    {"Object::HumanBasic", 2},
    {"Object::HumanWoman", 2},
    {"Object::HumanBoy", 2},
    {"Camera::Basic", 0},
    {"Camera::Dome", 0},
    {"Camera::Cylinder", 0},
    {"Camera::Fisheye", 0},
};

} // namespace

// The list is built on the first call and kept until the process ends, so the returned reference
// may be held. An entry's index equals its position: 0 for 1.1, 1 for 1.0.
const QVector<SchemaVersionEntry> &schemaVersions()
{
    static const QVector<SchemaVersionEntry> versions = {
        {DocumentVersion(QStringLiteral("1.1")), 0, kDocumentTable11, kItemTable},
        {DocumentVersion(QStringLiteral("1.0")), 1, kDocumentTable10, kItemTable},
    };
    return versions;
}

// Runs before the first item is created, so loaded objects do not mix with those already placed.
// The current object is left as it is, because the item callback creates through it as well.
bool clearAllObjectsOnEnter(ExtPrValueStructureDesign *,
                            ExtObject **object,
                            const ValueSequenceEntries &)
{
    if (!object || !*object)
        return false;
    ExtIfO3dMasterCreator creator(*object);
    if (!creator.isValid())
        return false;
    creator.removeAllObjects();
    return true;
}

// The object must exist before its fields can be applied, so type, design and name are read ahead
// from the entries. All checks come before createObject, so an item they reject creates nothing.
// For example, type 0 with "Object::CarTruck" is refused because that design has kind 3, while
// type 0 with "Camera::Dome" passes.
bool createItemObjectOnEnter(ExtPrValueStructureDesign *cursor,
                             ExtObject **object,
                             const ValueSequenceEntries &entries)
{
    if (!object || !*object)
        return false;
    const ValueSequenceEntry *typeEntry = findChildText(cursor, QStringLiteral("type"), entries);
    int kind = 0;
    if (!typeEntry || !ExtPrValueUtils::textToInt(typeEntry->text, kind))
        return false;
    const ValueSequenceEntry *design = findChildText(cursor, QStringLiteral("objecttype"), entries);
    const ValueSequenceEntry *name = findChildText(cursor, QStringLiteral("name"), entries);
    if (!design || !name)
        return false;
    // The design decides what an object is: a kind that disagrees would make a camera
    // without camera parts or a second floor plate.
    if (objectKindOfDesign(design->text) != kind)
        return false;

    ExtIfO3dMasterCreator creator(*object);
    // Starting values: the origin and, as QQuaternion takes the scalar first, the identity
    // rotation. The item's own placement comes from its "translate" and "rotation" fields.
    const QVector3D position(0, 0, 0);
    const QQuaternion rotation(1, 0, 0, 0);
    const int id = creator.createObject(kind, design->text, name->text, &position, &rotation);
    if (id == 0)
        return false;
    // createObject yields an id, with 0 for failure, so the new object has to be fetched from the
    // bundle by that id.
    const ExtIfBase<ExtPrBundle3d> bundle(*object, SearchNormal);
    if (!bundle.isValid())
        return false;
    // This shared pointer ends with the call and *object receives a plain pointer, which stays
    // usable only while something else, such as the bundle, holds the member.
    const QSharedPointer<BundleExtObject> member = bundle->member(id);
    if (!member)
        return false;
    *object = member.data();
    return true;
}

// Works on leaving the item because it needs the camera fields already applied.
bool finishCameraItemOnLeave(ExtPrValueStructureDesign *cursor,
                             ExtObject **object,
                             const ValueSequenceEntries &entries)
{
    if (!object || !*object)
        return false;
    // Only cameras have parts to finish, and looking for them is most of the work of an item.
    const ValueSequenceEntry *typeEntry = findChildText(cursor, QStringLiteral("type"), entries);
    // A missing or unreadable type does not skip the item but falls through to the component
    // search below. Type 2 returns at once; type 0 goes on.
    int kind = 0;
    if (typeEntry && ExtPrValueUtils::textToInt(typeEntry->text, kind) && kind != 0)
        return true;
    ExtIfCameraInfoOperator3d op(*object);
    // An item without camera parts has nothing to finish and counts as success, since false would
    // abort the whole walk.
    if (op.isInvalid())
        return true;
    // Hands the stored index back to the operator's setter, so that whatever the setter does
    // beyond storing runs for the loaded value.
    if (!op.setResolutionIndex(op->resolutionIndex(), nullptr))
        return false;
    return op.updatePartScales(nullptr);
}

// Compares row names without regard to level or depth, and the first match wins. The result points
// into entries and is valid only while that container lives unchanged.
const ValueSequenceEntry *findChildText(ExtPrValueStructureDesign *cursor,
                                        const QString &name,
                                        const ValueSequenceEntries &entries)
{
    if (!cursor)
        return nullptr;
    // Iterating by reference matters: the address of a loop copy would dangle after the return.
    for (const ValueSequenceEntry &entry : entries) {
        if (QLatin1String(cursor->row(entry.row).name) == name)
            return &entry;
    }
    return nullptr;
}

// Vectors get three comma-separated numbers, quaternions four, and colours opaque white. A type
// without a case gets a null string.
QString defaultValueText(int valueType)
{
    switch (valueType) {
    case ExtPrValueUtils::Color:
        return QStringLiteral("#ffffffff");
    case ExtPrValueUtils::Int:
    case ExtPrValueUtils::UInt:
    case ExtPrValueUtils::Double:
    case ExtPrValueUtils::Float:
        return QStringLiteral("0");
    case ExtPrValueUtils::Bool:
        return QStringLiteral("false");
    case ExtPrValueUtils::Vector3D:
        return QStringLiteral("0.0,0.0,0.0");
    case ExtPrValueUtils::Quaternion:
        return QStringLiteral("0.0,0.0,0.0,0.0");
    default:
        return QString();
    }
}

// The comparison is exact and case-sensitive: "Camera::Dome" gives 0, "camera::dome" gives -1. As
// 0 is a valid kind, test for failure against -1.
int objectKindOfDesign(const QString &design)
{
    for (const DesignKind &entry : kDesignKinds) {
        if (design == QLatin1String(entry.design))
            return entry.kind;
    }
    return -1;
}
