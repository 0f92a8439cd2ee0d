/*
 * Publishes the C++ classes to the QML engine in one module through two small templates: creatable
 * for types that QML instantiates, enumsOnly for types it may name but not build. The calls in
 * registerQmlTypes do not depend on each other; what counts is that they have run before a QML
 * file importing the module is loaded. The qmlRegister calls serve the QML language, while the
 * qRegisterMetaType calls serve QVariant and signal arguments, so some classes appear in both.
 */
#include "app/RegisterQmlTypes.h"

#include "app/LanguageOperator.h"
#include "app/MenuBarFileOpVM.h"
#include "framework/MetaTypes.h"
#include "framework/Trunk.h"
#include "model/CameraOpEnum.h"
#include "model/Object3dDeformer.h"
#include "model/Object3dOpMarkCamera.h"
#include "model/Object3dUtils.h"
#include "model/SceneUtils.h"
#include "views/ArvokCursorShape.h"
#include "views/CameraDisplaySettingsVM.h"
#include "views/CursorSwitcher.h"
#include "views/FloorMapVM.h"
#include "views/HistoryDeleter.h"
#include "views/HistoryRecordRequest.h"
#include "views/LayoutExportSettingsVM.h"
#include "views/LayoutableItem.h"
#include "views/LayoutableItemsGeneratorVM.h"
#include "views/LayoutableItemsListModel.h"
#include "views/LayoutableItemsVM.h"
#include "views/LayoutedItemList.h"
#include "views/LayoutedItemPropertyVM.h"
#include "views/LayoutedItemSortFilter.h"
#include "views/LayoutedItemsVM.h"
#include "views/Object3dActionCopyVM.h"
#include "views/Object3dActionDeleteVM.h"
#include "views/Object3dActionStateVM.h"
#include "views/Object3dOpMarkCameraVM.h"
#include "views/Object3dOpMarkOther.h"
#include "views/Object3dOpMarkOtherVM.h"
#include "views/ObjectPlacingSettingsVM.h"
#include "views/OperationModeController.h"
#include "views/ScaleTracerMode.h"
#include "views/Scene3dCameraViewVM.h"
#include "views/Scene3dMouseAddVM.h"
#include "views/Scene3dMouseOpMarkerVM.h"
#include "views/Scene3dMouseScaleLineVM.h"
#include "views/Scene3dMouseSlideAndRotateVM.h"
#include "views/Scene3dMouseTracer.h"
#include "views/Scene3dMouseWallVM.h"
#include "views/Scene3dVM.h"
#include "views/SceneUISelectedOverlayVM.h"
#include "views/SceneViewZoomCalculatorVM.h"
#include "views/SettingsVM.h"
#include "views/UndoRedoControl.h"

#include <QMetaType>
#include <QtQml>

namespace {

// The name and version that QML files must import, here Arvok 1.0. Changing the name or raising
// the major version hides the types from files that still import the old one.
const char kModule[] = "Arvok";
constexpr int kMajor = 1;
constexpr int kMinor = 0;

// T must derive from QObject and be constructible without arguments, because the engine creates
// the object itself. MenuBarFileOpVM qualifies through the default value of its parent parameter.
template<class T>
void creatable(const char *name)
{
    qmlRegisterType<T>(kModule, kMajor, kMinor, name);
}

// An attempt to instantiate T in QML is an error, and the empty last argument leaves that error
// without a reason text. T needs no default constructor here.
template<class T>
void enumsOnly(const char *name)
{
    qmlRegisterUncreatableType<T>(kModule, kMajor, kMinor, name, QString());
}

} // namespace

// The strings are not checked against the class names: a misspelt one compiles and shows up when a
// QML file uses the right name.
void registerQmlTypes()
{
    creatable<Scene3dVM>("Scene3dVM");
    creatable<MenuBarFileOpVM>("MenuBarFileOpVM");
    creatable<SettingsVM>("SettingsVM");
    creatable<ObjectPlacingSettingsVM>("ObjectPlacingSettingsVM");
    creatable<LayoutExportSettingsVM>("LayoutExportSettingsVM");
    creatable<CameraDisplaySettingsVM>("CameraDisplaySettingsVM");
    // One instance for the process, reached through the context property; QML names only its
    // enums.
    enumsOnly<OperationModeController>("OperationModeController");
    creatable<LanguageOperator>("LanguageOperator");
    creatable<AppOptionTrunk>("AppOptionTrunk");
    creatable<DocOptionTrunk>("DocOptionTrunk");
    creatable<LayoutableItemsTrunk>("LayoutableItemsTrunk");
    creatable<Object3dMasterTrunk>("Object3dMasterTrunk");
    creatable<Scene3dViewTrunk>("Scene3dViewTrunk");
    creatable<NonOperatedScene3dViewTrunk>("NonOperatedScene3dViewTrunk");
    creatable<Object3dActionDeleteVM>("Object3dActionDeleteVM");
    creatable<Object3dActionCopyVM>("Object3dActionCopyVM");
    creatable<Object3dActionStateVM>("Object3dActionStateVM");
    creatable<LayoutableItemsGeneratorVM>("LayoutableItemsGeneratorVM");
    creatable<Scene3dMouseTracer>("Scene3dMouseTracer");
    creatable<Scene3dMouseAddVM>("Scene3dMouseAddVM");
    creatable<Scene3dMouseSlideAndRotateVM>("Scene3dMouseSlideAndRotateVM");
    creatable<Scene3dMouseOpMarkerVM>("Scene3dMouseOpMarkerVM");
    // These two pointer types are also registered by name, so that they can be found by the text
    // used in signal signatures. The name has no space before the asterisk, the form to which Qt
    // normalises such signatures.
    qRegisterMetaType<Object3dOpMarkOtherVM *>("Object3dOpMarkOtherVM*");
    qRegisterMetaType<Object3dOpMarkCameraVM *>("Object3dOpMarkCameraVM*");
    creatable<Scene3dMouseWallVM>("Scene3dMouseWallVM");
    creatable<Scene3dCameraViewVM>("Scene3dCameraViewVM");
    creatable<Scene3dMouseScaleLineVM>("Scene3dMouseScaleLineVM");
    creatable<SceneUISelectedOverlayVM>("SceneUISelectedOverlayVM");
    creatable<Object3dOpMarkOther>("Object3dOpMarkOther");
    creatable<Object3dOpMarkOtherVM>("Object3dOpMarkOtherVM");
    creatable<Object3dOpMarkCamera>("Object3dOpMarkCamera");
    creatable<Object3dOpMarkCameraVM>("Object3dOpMarkCameraVM");
    creatable<CameraOpEnum>("CameraOpEnum");
    creatable<LayoutedItemsVM>("LayoutedItemsVM");
    creatable<LayoutedItemList>("LayoutedItemList");
    creatable<LayoutedItemSortFilter>("LayoutedItemSortFilter");
    creatable<LayoutableItemsVM>("LayoutableItemsVM");
    // The type of a tab's rows, which QML reads only through the tab's property.
    qmlRegisterAnonymousType<LayoutableItemsListModel>(kModule, kMajor);
    creatable<LayoutableItem>("LayoutableItem");
    creatable<LayoutedItemPropertyVM>("LayoutedItemPropertyVM");
    creatable<FloorMapVM>("FloorMapVM");
    creatable<SceneViewZoomCalculatorVM>("SceneViewZoomCalculatorVM");
    creatable<WallLine>("WallLine");

    enumsOnly<Object3dUtils>("Object3dUtils");
    // enumsOnly makes the values readable in QML; the enum itself still needs a meta-type under
    // its qualified name so that a queued signal can carry it as an argument.
    qRegisterMetaType<Object3dUtils::Object3dState>("Object3dUtils::Object3dState");
    enumsOnly<Object3dDeformer>("Object3dDeformer");
    qRegisterMetaType<Object3dDeformer::O3DOpMode>("Object3dDeformer::O3DOpMode");
    enumsOnly<SceneUtils>("SceneUtils");
    qRegisterMetaType<SceneUtils::S3dvCtx>("SceneUtils::S3dvCtx");
    enumsOnly<ArvokCursorShape>("ArvokCursorShape");
    creatable<CursorSwitcher>("CursorSwitcher");
    enumsOnly<ScaleTracerMode>("ScaleTracerMode");
    creatable<UndoRedoControl>("UndoRedoControl");
    creatable<HistoryRecordRequest>("HistoryRecordRequest");
    creatable<HistoryDeleter>("HistoryDeleter");
    registerFrameworkMetaTypes();
}
