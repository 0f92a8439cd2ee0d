/*
 * Pins the numbers behind component ids, accessors, change flags and a few other enumerators, and
 * checks that the component factory makes the right class for each id. numbersOfTheNames_data puts
 * each enumerator beside a literal number and numbersOfTheNames compares the two. For the classes,
 * typeRow turns a type into a row holding its static typeId(), the expected id and a cast check,
 * which everyClassHasItsIdAndIsMadeFromIt applies to the object createExtPrByType returns.
 * initTestCase registers the model components before the factory is asked for one.
 */
#include "model/ModelComponents.h"

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrFactory.h"
#include "framework/HistoryRecordMode.h"
#include "model/ExtAPrBundle2d.h"
#include "model/ExtPr3dView.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCenter2d.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrGeometries3d.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrRelationship3d.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrState.h"
#include "model/ExtPrTransfer3d.h"
#include "render/mesh/StateKind.h"
#include "render/mesh/Transfer3d.h"

#include <QtTest>

#include <functional>

namespace {

using IsClass = std::function<bool(const QSharedPointer<ExtPrBaseObj> &)>;

// T exists only at compile time while a test row holds run-time values, so the cast to T is
// wrapped in a function object that travels with the row. T cannot be deduced from the arguments
// and has to be named in each call.
template<class T>
void typeRow(const char *name, int id)
{
    // Casting a null pointer gives null, so a factory that returns nothing fails this check as
    // well. A class derived from T would pass it.
    const IsClass isClass = [](const QSharedPointer<ExtPrBaseObj> &component) {
        return !qSharedPointerDynamicCast<T>(component).isNull();
    };
    // The values must follow the order and the exact types of the columns: typeId, id, isClass.
    QTest::newRow(name) << T::typeId() << id << isClass;
}

} // namespace

// Needed by addColumn and QFETCH for this type. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(IsClass)

class tst_ModelComponents : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, ahead of the other slots and their data functions.
    void initTestCase() { registerModelComponents(); }

    // Documents, change signals and history records carry these numbers: a name may change,
    // its number never.
    void numbersOfTheNames_data()
    {
        // The enumerators are cast to int so that one pair of columns serves all the enums; the
        // row name then tells which enumerator failed.
        QTest::addColumn<int>("value");
        // Must be written as a literal in every row. Taking it from the enumerator would compare
        // the value with itself and let a renumbering pass.
        QTest::addColumn<int>("number");
        // The class ids run from 0 to 16 without a gap. An id inserted among them would shift all
        // later ones and break those rows; one added after 16 leaves them alone and moves just
        // Count and None.
        QTest::newRow("ComponentTypeId::ExtPrState") << int(ComponentTypeId::ExtPrState) << 0;
        QTest::newRow("ComponentTypeId::ExtPrBundle3d") << int(ComponentTypeId::ExtPrBundle3d) << 1;
        QTest::newRow("ComponentTypeId::ExtPrCommon3d") << int(ComponentTypeId::ExtPrCommon3d) << 2;
        QTest::newRow("ComponentTypeId::ExtPrTransfer3d")
            << int(ComponentTypeId::ExtPrTransfer3d) << 3;
        QTest::newRow("ComponentTypeId::ExtPrGeometries3d")
            << int(ComponentTypeId::ExtPrGeometries3d) << 4;
        QTest::newRow("ComponentTypeId::ExtPr3dView") << int(ComponentTypeId::ExtPr3dView) << 5;
        QTest::newRow("ComponentTypeId::ExtPrCenter2d") << int(ComponentTypeId::ExtPrCenter2d) << 6;
        QTest::newRow("ComponentTypeId::ExtPrLayoutable")
            << int(ComponentTypeId::ExtPrLayoutable) << 7;
        QTest::newRow("ComponentTypeId::ExtPrBundleLayoutable")
            << int(ComponentTypeId::ExtPrBundleLayoutable) << 8;
        QTest::newRow("ComponentTypeId::ExtPrRelationship3d")
            << int(ComponentTypeId::ExtPrRelationship3d) << 9;
        QTest::newRow("ComponentTypeId::ExtPrCoefficient")
            << int(ComponentTypeId::ExtPrCoefficient) << 10;
        QTest::newRow("ComponentTypeId::ExtPrFloor") << int(ComponentTypeId::ExtPrFloor) << 11;
        QTest::newRow("ComponentTypeId::ExtPrCameraSpec")
            << int(ComponentTypeId::ExtPrCameraSpec) << 12;
        QTest::newRow("ComponentTypeId::ExtPrCameraInfo3d")
            << int(ComponentTypeId::ExtPrCameraInfo3d) << 13;
        QTest::newRow("ComponentTypeId::ExtPrCounter") << int(ComponentTypeId::ExtPrCounter) << 14;
        QTest::newRow("ComponentTypeId::ExtPrSettings")
            << int(ComponentTypeId::ExtPrSettings) << 15;
        QTest::newRow("ComponentTypeId::ExtAPrBundle2d")
            << int(ComponentTypeId::ExtAPrBundle2d) << 16;
        // One past the last class id, 16, and so equal to the number of classes. Neither Count nor
        // None stands for a class, which noClassBeyondTheIds checks against the factory.
        QTest::newRow("ComponentTypeId::Count") << int(ComponentTypeId::Count) << 17;
        QTest::newRow("ComponentTypeId::None") << int(ComponentTypeId::None) << 18;
        QTest::newRow("HistoryRecordMode::Membership") << int(HistoryRecordMode::Membership) << 1;
        QTest::newRow("HistoryRecordMode::Values") << int(HistoryRecordMode::Values) << 2;
        // A bit well apart from the low values 1 and 2, so it can be combined with either.
        QTest::newRow("HistoryRecordMode::Separate") << int(HistoryRecordMode::Separate) << 0x1000;
        // Equals Values | Separate, that is 2 | 0x1000 = 0x1002. Changing either of those two
        // means this row has to change with it.
        QTest::newRow("HistoryRecordMode::ValuesSeparate")
            << int(HistoryRecordMode::ValuesSeparate) << 0x1002;
        // These kinds start at 1, so a zero matches none of the four.
        QTest::newRow("StateKind::PyramidFieldOfView") << int(StateKind::PyramidFieldOfView) << 1;
        QTest::newRow("StateKind::FlatFieldOfView") << int(StateKind::FlatFieldOfView) << 2;
        QTest::newRow("StateKind::FisheyeFieldOfView") << int(StateKind::FisheyeFieldOfView) << 3;
        QTest::newRow("StateKind::FisheyeHemisphere") << int(StateKind::FisheyeHemisphere) << 4;
        // Accessors count from 0 within their own class and end with AccessorCount, one past the
        // last. Here the accessors are 0 and 1, and the count is 2.
        QTest::newRow("ExtPrCommon3d::AccessorName") << int(ExtPrCommon3d::AccessorName) << 0;
        QTest::newRow("ExtPrCommon3d::AccessorObjectType")
            << int(ExtPrCommon3d::AccessorObjectType) << 1;
        QTest::newRow("ExtPrCommon3d::AccessorCount") << int(ExtPrCommon3d::AccessorCount) << 2;
        QTest::newRow("ExtPrTransfer3d::AccessorCenter")
            << int(ExtPrTransfer3d::AccessorCenter) << 0;
        QTest::newRow("ExtPrTransfer3d::AccessorWorldCenter")
            << int(ExtPrTransfer3d::AccessorWorldCenter) << 1;
        QTest::newRow("ExtPrTransfer3d::AccessorScale") << int(ExtPrTransfer3d::AccessorScale) << 2;
        QTest::newRow("ExtPrTransfer3d::AccessorRotation")
            << int(ExtPrTransfer3d::AccessorRotation) << 3;
        QTest::newRow("ExtPrTransfer3d::AccessorCount") << int(ExtPrTransfer3d::AccessorCount) << 4;
        // The same name has another number in another class: AccessorObjectType is 0 here but 1 in
        // ExtPrCommon3d. An accessor number therefore means something only together with its
        // component type.
        QTest::newRow("ExtPrGeometries3d::AccessorObjectType")
            << int(ExtPrGeometries3d::AccessorObjectType) << 0;
        QTest::newRow("ExtPrGeometries3d::AccessorOptionBits")
            << int(ExtPrGeometries3d::AccessorOptionBits) << 1;
        QTest::newRow("ExtPrGeometries3d::AccessorColor")
            << int(ExtPrGeometries3d::AccessorColor) << 2;
        QTest::newRow("ExtPrGeometries3d::AccessorTexture")
            << int(ExtPrGeometries3d::AccessorTexture) << 3;
        QTest::newRow("ExtPrGeometries3d::AccessorCount")
            << int(ExtPrGeometries3d::AccessorCount) << 4;
        QTest::newRow("ExtPrCoefficient::AccessorCoefficient")
            << int(ExtPrCoefficient::AccessorCoefficient) << 0;
        QTest::newRow("ExtPrCoefficient::AccessorUnitIndex")
            << int(ExtPrCoefficient::AccessorUnitIndex) << 1;
        QTest::newRow("ExtPrCoefficient::AccessorCount")
            << int(ExtPrCoefficient::AccessorCount) << 2;
        // Nine accessors, 0 to 8. Their numbers do not line up with the change flags of the same
        // class further down.
        QTest::newRow("ExtPrFloor::AccessorFloorState") << int(ExtPrFloor::AccessorFloorState) << 0;
        QTest::newRow("ExtPrFloor::AccessorOriginPosition")
            << int(ExtPrFloor::AccessorOriginPosition) << 1;
        QTest::newRow("ExtPrFloor::AccessorWallHeight") << int(ExtPrFloor::AccessorWallHeight) << 2;
        QTest::newRow("ExtPrFloor::AccessorWallThickness")
            << int(ExtPrFloor::AccessorWallThickness) << 3;
        QTest::newRow("ExtPrFloor::AccessorWallColor") << int(ExtPrFloor::AccessorWallColor) << 4;
        QTest::newRow("ExtPrFloor::AccessorCameraHeight")
            << int(ExtPrFloor::AccessorCameraHeight) << 5;
        QTest::newRow("ExtPrFloor::AccessorExportCameraName")
            << int(ExtPrFloor::AccessorExportCameraName) << 6;
        QTest::newRow("ExtPrFloor::AccessorExportModelName")
            << int(ExtPrFloor::AccessorExportModelName) << 7;
        QTest::newRow("ExtPrFloor::AccessorCameraSizePercent")
            << int(ExtPrFloor::AccessorCameraSizePercent) << 8;
        QTest::newRow("ExtPrFloor::AccessorCount") << int(ExtPrFloor::AccessorCount) << 9;
        // Eight accessors, 0 to 7, in the same order as the change flags of this class.
        QTest::newRow("ExtPrCameraInfo3d::AccessorCameraId")
            << int(ExtPrCameraInfo3d::AccessorCameraId) << 0;
        QTest::newRow("ExtPrCameraInfo3d::AccessorResolutionIndex")
            << int(ExtPrCameraInfo3d::AccessorResolutionIndex) << 1;
        QTest::newRow("ExtPrCameraInfo3d::AccessorInstallationDirection")
            << int(ExtPrCameraInfo3d::AccessorInstallationDirection) << 2;
        QTest::newRow("ExtPrCameraInfo3d::AccessorHorizontalAngle")
            << int(ExtPrCameraInfo3d::AccessorHorizontalAngle) << 3;
        QTest::newRow("ExtPrCameraInfo3d::AccessorVerticalAngle")
            << int(ExtPrCameraInfo3d::AccessorVerticalAngle) << 4;
        QTest::newRow("ExtPrCameraInfo3d::AccessorDepressionAngle")
            << int(ExtPrCameraInfo3d::AccessorDepressionAngle) << 5;
        QTest::newRow("ExtPrCameraInfo3d::AccessorHorizontalDirection")
            << int(ExtPrCameraInfo3d::AccessorHorizontalDirection) << 6;
        QTest::newRow("ExtPrCameraInfo3d::AccessorCloseUpDistance")
            << int(ExtPrCameraInfo3d::AccessorCloseUpDistance) << 7;
        QTest::newRow("ExtPrCameraInfo3d::AccessorCount")
            << int(ExtPrCameraInfo3d::AccessorCount) << 8;
        // Change flags are powers of two, so several fit into one number: MatricesChanged with
        // PlanViewChanged is 1 | 4 = 5.
        QTest::newRow("ExtPr3dView::MatricesChanged") << int(ExtPr3dView::MatricesChanged) << 1;
        QTest::newRow("ExtPr3dView::DominantAxisChanged")
            << int(ExtPr3dView::DominantAxisChanged) << 2;
        QTest::newRow("ExtPr3dView::PlanViewChanged") << int(ExtPr3dView::PlanViewChanged) << 4;
        // In this class each flag is 1 shifted left by the number of its accessor:
        // AccessorCloseUpDistance is 7, and CloseUpDistanceChanged is 1 << 7 = 128. Inserting an
        // accessor without its flag would break that match.
        QTest::newRow("ExtPrCameraInfo3d::CameraIdChanged")
            << int(ExtPrCameraInfo3d::CameraIdChanged) << 1;
        QTest::newRow("ExtPrCameraInfo3d::ResolutionChanged")
            << int(ExtPrCameraInfo3d::ResolutionChanged) << 2;
        QTest::newRow("ExtPrCameraInfo3d::InstallationDirectionChanged")
            << int(ExtPrCameraInfo3d::InstallationDirectionChanged) << 4;
        QTest::newRow("ExtPrCameraInfo3d::HorizontalAngleChanged")
            << int(ExtPrCameraInfo3d::HorizontalAngleChanged) << 8;
        QTest::newRow("ExtPrCameraInfo3d::VerticalAngleChanged")
            << int(ExtPrCameraInfo3d::VerticalAngleChanged) << 16;
        QTest::newRow("ExtPrCameraInfo3d::DepressionAngleChanged")
            << int(ExtPrCameraInfo3d::DepressionAngleChanged) << 32;
        QTest::newRow("ExtPrCameraInfo3d::HorizontalDirectionChanged")
            << int(ExtPrCameraInfo3d::HorizontalDirectionChanged) << 64;
        QTest::newRow("ExtPrCameraInfo3d::CloseUpDistanceChanged")
            << int(ExtPrCameraInfo3d::CloseUpDistanceChanged) << 128;
        // Accessor 0 pairs with flag 1, and accessor 1 with flag 2.
        QTest::newRow("ExtPrCoefficient::CoefficientChanged")
            << int(ExtPrCoefficient::CoefficientChanged) << 1;
        QTest::newRow("ExtPrCoefficient::UnitChanged") << int(ExtPrCoefficient::UnitChanged) << 2;
        QTest::newRow("ExtPrCommon3d::NameChanged") << int(ExtPrCommon3d::NameChanged) << 1;
        // These flags cannot be derived from the accessors. AccessorWallHeight is 2, but 1 << 2 =
        // 4 is WallThicknessChanged, while WallHeightChanged is 2. The origin position has an
        // accessor but no flag among these rows, which moves the later ones by one bit.
        QTest::newRow("ExtPrFloor::FloorStateChanged") << int(ExtPrFloor::FloorStateChanged) << 1;
        QTest::newRow("ExtPrFloor::WallHeightChanged") << int(ExtPrFloor::WallHeightChanged) << 2;
        QTest::newRow("ExtPrFloor::WallThicknessChanged")
            << int(ExtPrFloor::WallThicknessChanged) << 4;
        QTest::newRow("ExtPrFloor::WallColorChanged") << int(ExtPrFloor::WallColorChanged) << 8;
        QTest::newRow("ExtPrFloor::CameraHeightChanged")
            << int(ExtPrFloor::CameraHeightChanged) << 16;
        QTest::newRow("ExtPrFloor::ExportCameraNameChanged")
            << int(ExtPrFloor::ExportCameraNameChanged) << 32;
        QTest::newRow("ExtPrFloor::ExportModelNameChanged")
            << int(ExtPrFloor::ExportModelNameChanged) << 64;
        QTest::newRow("ExtPrFloor::CameraSizePercentChanged")
            << int(ExtPrFloor::CameraSizePercentChanged) << 128;
        // A flag with no accessor of the same name, placed after the eight others.
        QTest::newRow("ExtPrFloor::OperatingLookAtChanged")
            << int(ExtPrFloor::OperatingLookAtChanged) << 256;
        // Matches 1 << AccessorColor, as AccessorColor is 2.
        QTest::newRow("ExtPrGeometries3d::ColorChanged")
            << int(ExtPrGeometries3d::ColorChanged) << 4;
        // These flags belong to Transfer3d, not to ExtPrTransfer3d, and follow another order than
        // its accessors: the centre is accessor 0 there, but its flag here is 8, not 1.
        QTest::newRow("Transfer3d::TranslateChanged") << int(Transfer3d::TranslateChanged) << 1;
        QTest::newRow("Transfer3d::ScaleChanged") << int(Transfer3d::ScaleChanged) << 2;
        QTest::newRow("Transfer3d::RotationChanged") << int(Transfer3d::RotationChanged) << 4;
        QTest::newRow("Transfer3d::CenterChanged") << int(Transfer3d::CenterChanged) << 8;
        // Unlike the flags above, these two are plain values. SetsChanged is 0 and would vanish in
        // a combination of bits, so they have to be told apart by comparing, not by masking.
        QTest::newRow("ExtPrState::SetsChanged") << int(ExtPrState::SetsChanged) << 0;
        QTest::newRow("ExtPrState::CurrentChanged") << int(ExtPrState::CurrentChanged) << 1;
    }
    void numbersOfTheNames()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the addColumn
        // calls.
        QFETCH(int, value);
        QFETCH(int, number);
        QCOMPARE(value, number);
    }

    // There are seventeen rows, one for every id below Count. They are listed by hand, so a new
    // component class is covered only once it gets a row here.
    void everyClassHasItsIdAndIsMadeFromIt_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("id");
        QTest::addColumn<IsClass>("isClass");
        typeRow<ExtPrState>("ExtPrState", ComponentTypeId::ExtPrState);
        typeRow<ExtPrBundle3d>("ExtPrBundle3d", ComponentTypeId::ExtPrBundle3d);
        typeRow<ExtPrCommon3d>("ExtPrCommon3d", ComponentTypeId::ExtPrCommon3d);
        typeRow<ExtPrTransfer3d>("ExtPrTransfer3d", ComponentTypeId::ExtPrTransfer3d);
        typeRow<ExtPrGeometries3d>("ExtPrGeometries3d", ComponentTypeId::ExtPrGeometries3d);
        typeRow<ExtPr3dView>("ExtPr3dView", ComponentTypeId::ExtPr3dView);
        typeRow<ExtPrCenter2d>("ExtPrCenter2d", ComponentTypeId::ExtPrCenter2d);
        typeRow<ExtPrLayoutable>("ExtPrLayoutable", ComponentTypeId::ExtPrLayoutable);
        typeRow<ExtPrBundleLayoutable>("ExtPrBundleLayoutable",
                                       ComponentTypeId::ExtPrBundleLayoutable);
        typeRow<ExtPrRelationship3d>("ExtPrRelationship3d", ComponentTypeId::ExtPrRelationship3d);
        typeRow<ExtPrCoefficient>("ExtPrCoefficient", ComponentTypeId::ExtPrCoefficient);
        typeRow<ExtPrFloor>("ExtPrFloor", ComponentTypeId::ExtPrFloor);
        typeRow<ExtPrCameraSpec>("ExtPrCameraSpec", ComponentTypeId::ExtPrCameraSpec);
        typeRow<ExtPrCameraInfo3d>("ExtPrCameraInfo3d", ComponentTypeId::ExtPrCameraInfo3d);
        // This class comes from the framework headers, not from the model ones, yet it shares the
        // same numbering and is made by the same factory.
        typeRow<ExtPrCounter>("ExtPrCounter", ComponentTypeId::ExtPrCounter);
        typeRow<ExtPrSettings>("ExtPrSettings", ComponentTypeId::ExtPrSettings);
        typeRow<ExtAPrBundle2d>("ExtAPrBundle2d", ComponentTypeId::ExtAPrBundle2d);
    }
    void everyClassHasItsIdAndIsMadeFromIt()
    {
        QFETCH(int, typeId);
        QFETCH(int, id);
        QFETCH(IsClass, isClass);
        // Two separate mistakes are told apart: a class that reports another number fails here,
        // while a factory that maps the right number to another class fails at the cast below.
        QCOMPARE(typeId, id);
        // The component lives only for this statement; its shared pointer is a temporary and
        // releases it at the end.
        QVERIFY(isClass(createExtPrByType(id, nullptr)));
    }

    // The factory has to answer the two numbers that stand for no class, 17 and 18, with a null
    // pointer.
    void noClassBeyondTheIds()
    {
        QVERIFY(createExtPrByType(ComponentTypeId::Count, nullptr).isNull());
        QVERIFY(createExtPrByType(ComponentTypeId::None, nullptr).isNull());
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included at the end, after the class.
QTEST_GUILESS_MAIN(tst_ModelComponents)
#include "tst_ModelComponents.moc"
