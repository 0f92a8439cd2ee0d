#include "app/SchemaTables.h"

#include "app/ExtPrValueStructureDesign.h"
#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrValueUtils.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtPrBundle3d.h"

#include <QQuaternion>
#include <QVector3D>

namespace {

// The component type ids and accessor indexes that the tables name. The numbers are part of
// the file format.
constexpr int kNone = 18;
namespace Bundle3d {
constexpr int Type = 1;
}
namespace Common3d {
constexpr int Type = 2;
constexpr int Name = 0;
constexpr int ObjectType = 1;
} // namespace Common3d
namespace Transfer3d {
constexpr int Type = 3;
constexpr int Center = 0;
constexpr int Translate = 1;
constexpr int Scale = 2;
constexpr int Rotation = 3;
} // namespace Transfer3d
namespace Geometries3d {
constexpr int Type = 4;
constexpr int ObjectType = 0;
constexpr int OptionBits = 1;
constexpr int Color = 2;
constexpr int Texture = 3;
} // namespace Geometries3d
namespace Coefficient {
constexpr int Type = 10;
constexpr int Coefficient = 0;
constexpr int UnitIndex = 1;
} // namespace Coefficient
namespace Floor {
constexpr int Type = 11;
constexpr int FloorState = 0;
constexpr int OriginPosition = 1;
constexpr int WallHeight = 2;
constexpr int WallThickness = 3;
constexpr int WallColor = 4;
constexpr int CameraHeight = 5;
constexpr int ExportCameraName = 6;
constexpr int ExportModelName = 7;
constexpr int CameraSizePercent = 8;
} // namespace Floor
namespace CameraInfo3d {
constexpr int Type = 13;
constexpr int CameraId = 0;
constexpr int ResolutionIndex = 1;
constexpr int InstallationDirection = 2;
constexpr int HorizontalAngle = 3;
constexpr int VerticalAngle = 4;
constexpr int DepressionAngle = 5;
constexpr int HorizontalDirection = 6;
constexpr int CloseUpDistance = 7;
} // namespace CameraInfo3d

constexpr SchemaRowKind E = SchemaRowKind::Element;
constexpr SchemaRowKind M = SchemaRowKind::ComponentMarker;
constexpr SchemaRowKind F = SchemaRowKind::Field;

#define NAX_SCHEMA_TERMINATOR \
    { \
        -1, -1, 0, E, "", 0, nullptr, nullptr \
    }

const SchemaRow kDocumentTable10[] = {
    {0, 0, 0, E, "document", kNone, nullptr, nullptr},
    {1, 0, 0, M, "", Coefficient::Type, nullptr, nullptr},
    {2, 0, 0, F, "worldcoordinate", Coefficient::Coefficient, nullptr, nullptr},
    {1, 0, 0, M, "", Coefficient::Type, nullptr, nullptr},
    {2, 0, 0, F, "unitsystem", Coefficient::UnitIndex, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "floorstate", Floor::FloorState, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "originposition", Floor::OriginPosition, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

const SchemaRow kDocumentTable11[] = {
    {0, 0, 0, E, "document", kNone, nullptr, nullptr},
    {1, 0, 0, M, "", Coefficient::Type, nullptr, nullptr},
    {2, 0, 0, F, "worldcoordinate", Coefficient::Coefficient, nullptr, nullptr},
    {1, 0, 0, M, "", Coefficient::Type, nullptr, nullptr},
    {2, 0, 0, F, "unitsystem", Coefficient::UnitIndex, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "floorstate", Floor::FloorState, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "originposition", Floor::OriginPosition, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "wallheight", Floor::WallHeight, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "wallthickness", Floor::WallThickness, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "wallcolor", Floor::WallColor, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "cameraheight", Floor::CameraHeight, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "exportcameraname", Floor::ExportCameraName, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "exportmodelname", Floor::ExportModelName, nullptr, nullptr},
    {1, 0, 0, M, "", Floor::Type, nullptr, nullptr},
    {2, 0, 0, F, "camerasizepercent", Floor::CameraSizePercent, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

const SchemaRow kItemTable[] = {
    {0, 0, 0, E, "itemlist", Bundle3d::Type, clearAllObjectsOnEnter, nullptr},
    {1, 0, 0, M, "", Bundle3d::Type, nullptr, nullptr},
    {2,
     1,
     SchemaRepeated,
     E,
     "item",
     Bundle3d::Type,
     createItemObjectOnEnter,
     finishCameraItemOnLeave},
    {3, 1, 0, M, "", Common3d::Type, nullptr, nullptr},
    {4, 1, 0, F, "name", Common3d::Name, nullptr, nullptr},
    {4, 1, 0, F, "type", Common3d::ObjectType, nullptr, nullptr},
    {3, 1, 0, M, "", Geometries3d::Type, nullptr, nullptr},
    {4, 1, 0, F, "objecttype", Geometries3d::ObjectType, nullptr, nullptr},
    {4, 1, 0, F, "optionbits", Geometries3d::OptionBits, nullptr, nullptr},
    {4, 1, 0, F, "color", Geometries3d::Color, nullptr, nullptr},
    {4, 1, 0, F, "texture", Geometries3d::Texture, nullptr, nullptr},
    {3, 1, 0, M, "", Transfer3d::Type, nullptr, nullptr},
    {4, 1, 0, F, "center", Transfer3d::Center, nullptr, nullptr},
    {4, 1, 0, F, "translate", Transfer3d::Translate, nullptr, nullptr},
    {4, 1, 0, F, "scale", Transfer3d::Scale, nullptr, nullptr},
    {4, 1, 0, F, "rotation", Transfer3d::Rotation, nullptr, nullptr},
    {3, 2, SchemaOptional, M, "camerainfo", CameraInfo3d::Type, nullptr, nullptr},
    {4, 2, 0, F, "cameraid", CameraInfo3d::CameraId, nullptr, nullptr},
    {4, 2, 0, F, "resolutionindex", CameraInfo3d::ResolutionIndex, nullptr, nullptr},
    {4,
     2,
     0,
     F,
     "installationhorizontaldirection",
     CameraInfo3d::InstallationDirection,
     nullptr,
     nullptr},
    {4, 2, 0, F, "horizontalangle", CameraInfo3d::HorizontalAngle, nullptr, nullptr},
    {4, 2, 0, F, "verticalangle", CameraInfo3d::VerticalAngle, nullptr, nullptr},
    {4, 2, 0, F, "depressionangle", CameraInfo3d::DepressionAngle, nullptr, nullptr},
    {4, 2, 0, F, "horizontaldirection", CameraInfo3d::HorizontalDirection, nullptr, nullptr},
    {4, 2, 0, F, "closeupdistance", CameraInfo3d::CloseUpDistance, nullptr, nullptr},
    NAX_SCHEMA_TERMINATOR,
};

#undef NAX_SCHEMA_TERMINATOR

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

const QVector<SchemaVersionEntry> &schemaVersions()
{
    static const QVector<SchemaVersionEntry> versions = {
        {DocumentVersion(QStringLiteral("1.1")), 0, kDocumentTable11, kItemTable},
        {DocumentVersion(QStringLiteral("1.0")), 1, kDocumentTable10, kItemTable},
    };
    return versions;
}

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
    const QVector3D position(0, 0, 0);
    const QQuaternion rotation(1, 0, 0, 0);
    const int id = creator.createObject(kind, design->text, name->text, &position, &rotation);
    if (id == 0)
        return false;
    const ExtIfBase<ExtPrBundle3d> bundle(*object, SearchNormal);
    if (!bundle.isValid())
        return false;
    const QSharedPointer<BundleExtObject> member = bundle->member(id);
    if (!member)
        return false;
    *object = member.data();
    return true;
}

bool finishCameraItemOnLeave(ExtPrValueStructureDesign *,
                             ExtObject **object,
                             const ValueSequenceEntries &)
{
    if (!object || !*object)
        return false;
    ExtIfCameraInfoOperator3d op(*object);
    if (op.isInvalid())
        return true;
    if (!op.setResolutionIndex(op->resolutionIndex(), nullptr))
        return false;
    return op.updatePartScales(nullptr);
}

const ValueSequenceEntry *findChildText(ExtPrValueStructureDesign *cursor,
                                        const QString &name,
                                        const ValueSequenceEntries &entries)
{
    if (!cursor)
        return nullptr;
    for (const ValueSequenceEntry &entry : entries) {
        if (QLatin1String(cursor->row(entry.row).name) == name)
            return &entry;
    }
    return nullptr;
}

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

int objectKindOfDesign(const QString &design)
{
    for (const DesignKind &entry : kDesignKinds) {
        if (design == QLatin1String(entry.design))
            return entry.kind;
    }
    return -1;
}
