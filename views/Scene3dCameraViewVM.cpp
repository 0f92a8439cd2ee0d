/*
 * Gathers camera values one at a time and hands them to the 3D view as one set. The setters for
 * position, view angle and size call viewChangedAction directly; those for depression and rotation
 * get there through their own change signals, connected in the constructor. The auto-flip flag is
 * not stored but looked up at each recomputation.
 */
#include "views/Scene3dCameraViewVM.h"

#include "framework/ExtIfBase.h"
#include "framework/Searcher.h"
#include "model/ExtIf3dViewVarious.h"
#include "model/ExtPrBundle3d.h"
#include "model/ExtPrBundleLayoutable.h"
#include "model/ExtPrCameraInfo3d.h"
#include "model/ExtPrCameraSpec.h"

Scene3dCameraViewVM::Scene3dCameraViewVM(QObject *parent)
    : ViewModel(parent)
{
    connect(this,
            &Scene3dCameraViewVM::viewCameraDepressionAngleChanged,
            this,
            &Scene3dCameraViewVM::viewChangedAction);
    connect(this,
            &Scene3dCameraViewVM::viewCameraRotationChanged,
            this,
            &Scene3dCameraViewVM::viewChangedAction);
}

Scene3dCameraViewVM::~Scene3dCameraViewVM() = default;

void Scene3dCameraViewVM::setViewCameraPosition(const QVector3D &position)
{
    m_viewCameraPosition = position;
    viewChangedAction();
}

void Scene3dCameraViewVM::setAngleDegrees(double degrees)
{
    m_angleDegrees = degrees;
    viewChangedAction();
}

void Scene3dCameraViewVM::setViewCameraDepressionAngle(double degrees)
{
    // Exact comparison: the smallest difference recomputes the view, an equal value ends here.
    if (m_viewCameraDepressionAngle == degrees)
        return;
    m_viewCameraDepressionAngle = degrees;
    emit viewCameraDepressionAngleChanged();
}

void Scene3dCameraViewVM::setViewCameraRotation(double degrees)
{
    if (m_viewCameraRotation == degrees)
        return;
    m_viewCameraRotation = degrees;
    emit viewCameraRotationChanged();
}

void Scene3dCameraViewVM::setViewCameraOriginCameraMiId(miid_t id)
{
    if (m_viewCameraOriginCameraMiId == id)
        return;
    m_viewCameraOriginCameraMiId = id;
    emit viewCameraOriginCameraMiIdChanged();
}

void Scene3dCameraViewVM::setViewDevicePixel(int width, int height)
{
    m_devicePixel = QSize(width, height);
    viewChangedAction();
}

bool Scene3dCameraViewVM::originAutoFlip() const
{
    // Follows the chain from the origin camera's id to the camera in the document, its catalogue
    // entry and that entry's spec. A missing link gives false.
    ExtIfBase<ExtPrBundle3d> master(getExtObj(), SearchNormal);
    if (!master.isValid())
        return false;
    const QSharedPointer<BundleExtObject> camera = master->member(m_viewCameraOriginCameraMiId);
    if (!camera)
        return false;
    ExtIfBase<ExtPrCameraInfo3d> info(camera.data(), SearchOwnOnly);
    ExtIfBase<ExtPrBundleLayoutable> catalogue(getExtObj(), SearchNormal);
    if (!info.isValid() || !catalogue.isValid())
        return false;
    const QSharedPointer<BundleExtObject> entry = catalogue->findByCameraId(info->cameraId());
    if (!entry)
        return false;
    ExtIfBase<ExtPrCameraSpec> spec(entry.data(), SearchOwnOnly);
    return spec.isValid() && spec->autoFlip();
}

void Scene3dCameraViewVM::viewChangedAction()
{
    // Without a view to write to, the values stay in the fields and go out with the next
    // successful call.
    ExtIf3dViewVarious view(getExtObj());
    if (!view.isValid())
        return;
    // Sends the whole set, so the setters may come in any order; between two of them the view
    // mixes new and old values.
    view.setCameraView(m_devicePixel,
                       float(m_viewCameraDepressionAngle),
                       originAutoFlip(),
                       m_viewCameraPosition,
                       float(m_viewCameraRotation),
                       float(m_angleDegrees));
}
