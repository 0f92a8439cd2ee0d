#pragma once

#include "framework/BundleExtObject.h"
#include "framework/ExtIfBase.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/ExtPrCounter.h"
#include "framework/ExtPrHistoryRequest.h"
#include "framework/HistoryRecordMode.h"
#include "framework/Searcher.h"
#include "framework/Trunk.h"
#include "framework/TrunkExtObject.h"
#include "model/CameraSpec.h"
#include "model/ExtIfO3dMasterCreator.h"
#include "model/ExtIfO3dMasterState.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCommon3d.h"
#include "model/ExtPrState.h"
#include "model/ExtPrStateSignalBlocker.h"
#include "model/ExtPrTransfer3d.h"
#include "model/LayoutableItemsGenerator.h"

#include <QStringList>
#include <QVector3D>

// A running layout without its user interface: the trunk chain as QML builds it, the
// catalogue of placeable items (the built-in cameras, the fixed kinds and camera models of
// our own, one whose name holds markup) and placed objects made the way the tools make them, each
// placement one undo step.
class PlacedLayout
{
public:
    static constexpr int kMarkupCameraId = 9001;
    static constexpr int kPlainCameraId = 9002;
    static constexpr int kThirdCameraId = 9003;

    PlacedLayout()
    {
        app.initializeBy(&app);
        doc.initializeBy(&app);
        items.initializeBy(&doc);
        master.initializeBy(&items);
        LayoutableItemsGenerator generator;
        generator.bind(masterObject());
        generator.generateLayoutableItems();
        generator.addOrReplaceLayoutableCameraItem(cameraSpec(kMarkupCameraId, "<b>Dome</b> & X"));
        generator.addOrReplaceLayoutableCameraItem(cameraSpec(kPlainCameraId, "Bullet 2"));
        generator.addOrReplaceLayoutableCameraItem(cameraSpec(kThirdCameraId, "Argus 4K"));
    }

    ExtObject *masterObject() const { return master.getExtObj().data(); }

    QSharedPointer<ExtPrBundle3d> bundle() const
    {
        return ExtIfBase<ExtPrBundle3d>(masterObject(), SearchOwnOnly).sharedComponent();
    }
    QSharedPointer<ExtPrState> state() const
    {
        return ExtIfBase<ExtPrState>(masterObject(), SearchOwnOnly).sharedComponent();
    }
    QSharedPointer<BundleExtObject> object(int id) const { return bundle()->member(id); }

    template<class T>
    QSharedPointer<T> component(int id) const
    {
        return ExtIfBase<T>(object(id).data(), SearchOwnOnly).sharedComponent();
    }

    // One object placed as the add tool places it; a camera gets a catalogue camera id.
    int place(int kind,
              const QString &design,
              const QString &name,
              const QVector3D &position = {},
              int cameraId = kPlainCameraId)
    {
        ExtIfO3dMasterCreator creator(masterObject());
        ExtPrHistoryRequest::recordStart(HistoryRecordMode::Membership);
        const int id = creator.createObject(kind, design, name, &position);
        ExtPrHistoryRequest::recordEnd();
        if (id && kind == ExtPrCommon3d::TypeCamera)
            component<ExtPrCameraInfo3d>(id)->setCameraId(cameraId);
        return id;
    }

    int placeCamera(const QString &name, int cameraId = kPlainCameraId)
    {
        return place(ExtPrCommon3d::TypeCamera, "Camera::Dome", name, {}, cameraId);
    }

    // What the user's choice in the scene does: only these objects active, one of them current.
    void activate(const QList<int> &ids)
    {
        ExtIfO3dMasterState masterState(masterObject());
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = state()->createSignalBlocker();
        masterState.setSelectedAndActiveToBasic();
        masterState.selectObjects(ids);
        masterState.activateSelected();
        if (ids.size() == 1)
            masterState.setCurrentObject(ids.constFirst());
    }

    void hide(int id)
    {
        const std::unique_ptr<ExtPrStateSignalBlocker> blocker = state()->createSignalBlocker();
        state()->select(object(id));
        state()->convertState(Object3dUtils::O3DStateChoice, Object3dUtils::O3DStateHidden);
    }

    // What undo and redo restore: each member in id order as name@x,y,z.
    QString sceneText() const
    {
        QStringList words;
        for (const QSharedPointer<BundleExtObject> &member : bundle()->members()) {
            const QVector3D at = component<ExtPrTransfer3d>(member->id())->worldCenter();
            words.append(QStringLiteral("%1@%2,%3,%4")
                             .arg(component<ExtPrCommon3d>(member->id())->name())
                             .arg(double(at.x()), 0, 'g', 6)
                             .arg(double(at.y()), 0, 'g', 6)
                             .arg(double(at.z()), 0, 'g', 6));
        }
        return words.join(QLatin1Char(' '));
    }

    // The selection: each member that is not basic, by name, marked active (*), current (^),
    // chosen (?) or hidden (~).
    QString selectionText() const
    {
        QStringList words;
        for (const QSharedPointer<BundleExtObject> &member : bundle()->members()) {
            QString mark;
            switch (state()->stateOf(member)) {
            case Object3dUtils::O3DStateActive:
                mark = "*";
                break;
            case Object3dUtils::O3DStateOperatedActive:
                mark = "^";
                break;
            case Object3dUtils::O3DStateChoice:
                mark = "?";
                break;
            case Object3dUtils::O3DStateHidden:
                mark = "~";
                break;
            default:
                continue;
            }
            words.append(component<ExtPrCommon3d>(member->id())->name() + mark);
        }
        return words.join(QLatin1Char(' '));
    }

    QString nameOf(int id) const
    {
        const QSharedPointer<ExtPrCommon3d> common = component<ExtPrCommon3d>(id);
        return common ? common->name() : QStringLiteral("(not a member)");
    }

    AppOptionTrunk app;
    DocOptionTrunk doc;
    LayoutableItemsTrunk items;
    Object3dMasterTrunk master;

private:
    static CameraSpec cameraSpec(int id, const QString &model)
    {
        CameraSpec spec;
        spec.setId(id);
        spec.setModel(model);
        return spec;
    }
};
