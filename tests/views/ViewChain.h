/*
 * Builds the model's levels in plain C++, without QML or a window, and offers steps that change
 * and query them. Lookups start from the master's object: find() uses the normal search, while
 * own() looks at the given object only. Objects made by place() are known by the id it returns,
 * which member() and choose() then take.
 */
#pragma once

#include "views/LayoutableItemsGeneratorVM.h"
#include "views/OperationModeController.h"

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/MetaTypes.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "model/ExtIfCameraInfoOperator3d.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtIfSyncSettings.h"
#include "model/ExtObjectBuilderItems.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"
#include "model/ExtPrCoefficient.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrFloor.h"
#include "model/ExtPrLayoutable.h"
#include "model/ExtPrSettings.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"

#include <QQuaternion>
#include <QVector3D>

#include <cmath>

// The levels of a running program as QML chains them (application options, document,
// catalogue, 3D master), the catalogue filled by its generator from the built-in camera
// catalogue, and the steps with which the add tool places objects and the scene chooses
// them. The settings, the history and the operation mode are process-wide: each chain starts
// them afresh.
class ViewChain
{
public:
    // Built-in catalogue entries.
    static constexpr int kOtherBox = 1000001;
    static constexpr int kOtherDome = 1000002;
    static constexpr int kOther360 = 1000003;

    static void registerTypes()
    {
        // Tests call this from initTestCase(), before they build a chain.
        registerFrameworkMetaTypes();
        registerModelComponents();
        registerObject3dDesigns(Object3dFactory::instance());
    }

    explicit ViewChain(int unitSystem = ExtPrCoefficient::Metre, bool fillCatalogue = true)
    {
        // The application level has none above it and is initialised by itself; each further level
        // takes the one before it, so the order is fixed.
        app.initializeBy(&app);
        settings()->setUnitSystem(unitSystem);
        doc.initializeBy(&app);
        items.initializeBy(&doc);
        master.initializeBy(&items);
        // Works from the master's object, so the levels must stand before the unit system set
        // above can be copied to the document.
        ExtIfSyncSettings(object()).syncUnitSystemToDocument();
        // Cleared after the levels are set up, so that a test starts without undo steps.
        ExtPrHistoryRequest::clearAllRecord(true);
        OperationModeController::instance()->setOperationMode(OperationModeController::OperateItems);
        if (fillCatalogue)
            generator.initializeBy(&master);
    }

    ExtObject *object() const { return master.getExtObj().data(); }

    template<class T>
    T *find() const
    {
        // The methods here use the result at once, so the component has to be reachable from the
        // master.
        return ExtIfBase<T>(object(), SearchNormal).component();
    }

    static ExtPrSettings *settings()
    {
        return ExtIfBaseWithFixedEntryPoint<ExtPrSettings>().component();
    }

    template<class T>
    static T *own(ExtObject *object)
    {
        return ExtIfBase<T>(object, SearchOwnOnly).component();
    }

    QSharedPointer<BundleExtObject> member(int id) const
    {
        return find<ExtPrBundle3d>()->member(id);
    }

    QSharedPointer<BundleExtObject> cameraEntry(int cameraId) const
    {
        return find<ExtPrBundleLayoutable>()->findByCameraId(cameraId);
    }

    QSharedPointer<BundleExtObject> entry(const QString &design) const
    {
        return find<ExtPrBundleLayoutable>()->findByDesign(design);
    }

    // What the add tool does with a click on the floor at the position; a camera that gets no
    // resolution stays as the creator made it apart from its model, height and angles.
    int place(const QSharedPointer<BundleExtObject> &entry,
              QVector3D position,
              bool chooseResolution = true)
    {
        ExtPrLayoutable *layoutable = own<ExtPrLayoutable>(entry.data());
        const int kind = layoutable->layoutableType();
        // Cameras and people have a type of their own; every other kind of entry is placed as a
        // solid.
        const int type = kind == ExtPrLayoutable::TypeCamera   ? ExtPrCommon3d::TypeCamera
                         : kind == ExtPrLayoutable::TypePeople ? ExtPrCommon3d::TypePerson
                                                               : ExtPrCommon3d::TypeSolid;
        ExtIfO3dMasterCreator creator(object());
        const QQuaternion rotation;
        const QSharedPointer<BundleExtObject> made
            = creator.makeObject(type,
                                 layoutable->design(),
                                 type == ExtPrCommon3d::TypeCamera ? QStringLiteral("Camera")
                                                                   : QStringLiteral("Object"),
                                 &position,
                                 &rotation);
        // When no object is made the result is 0, and nothing is added or recorded.
        if (!made)
            return 0;
        if (type == ExtPrCommon3d::TypeCamera) {
            ExtPrCameraSpec *spec = own<ExtPrCameraSpec>(entry.data());
            own<ExtPrCameraInfo3d>(made.data())->setCameraId(spec->cameraId());
            ExtPrTransfer3d *transfer = own<ExtPrTransfer3d>(made.data());
            QVector3D centre = transfer->worldCenter();
            // Only the height changes; x and y stay as placed. The floor's camera height is
            // divided by the coefficient: a height of 3 with a coefficient of 0.5 would give z =
            // 6.
            centre.setZ(float(find<ExtPrFloor>()->cameraHeight()
                              / find<ExtPrCoefficient>()->coefficient()));
            transfer->setWorldCenter(centre);
            ExtIfCameraInfoOperator3d op(made.data());
            float distance = 5.0f;
            op.setCloseUpDistance(distance);
            // The angle whose sine is 0.3, turned from radians to degrees: about 0.3047 * 57.296 =
            // 17.46.
            float depression = float(std::asin(double(0.3f)) * 57.29577951308232);
            op.setDepressionAngle(depression);
            const int index = spec->defaultResolutionIndex();
            // The angle comes from the default resolution even when the caller leaves that
            // resolution unchosen.
            float angle = float(spec->resolution(index).viewAngleMax);
            op.setHorizontalAngle(angle);
            if (chooseResolution)
                op.setResolutionIndex(index, entry.data());
            // Comes after the distance, the angles and the resolution have been set.
            op.updatePartScales(entry.data());
        }
        applyCoefficientToScale(object(), made);
        // The object is finished before the record opens, so the record encloses just its addition
        // to the master.
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.addObject(made);
        ExtPrHistoryRequest::recordEnd();
        return id;
    }

    static bool near(const QVector3D &a, const QVector3D &b)
    {
        // The limit grows with the length of b but not below that of a unit vector: 0.002 for a
        // length of 200, 0.00001 for a length of 0.5.
        return (a - b).length() <= 1e-5f * std::max(1.0f, b.length());
    }

    // The chosen objects become the active set, a single one also current, with one signal.
    void choose(const QList<int> &ids)
    {
        ExtIfO3dMasterState state(object());
        // Lives to the end of the method, so it covers all the state changes below.
        const auto blocker = find<ExtPrState>()->createSignalBlocker();
        // Resets first, so that the ids are not added to an earlier choice.
        state.setSelectedAndActiveToBasic();
        for (int id : ids)
            state.selectObject(id);
        state.activateSelected();
        // With several ids, or none, this method sets no current object.
        if (ids.size() == 1)
            state.setCurrentObject(ids.first());
    }

    // Declared from the top level down, so that members are destroyed from the generator upwards
    // and each level goes before the one it was initialised by.
    AppOptionTrunk app;
    DocOptionTrunk doc;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;
    LayoutableItemsGeneratorVM generator;
};
