#include "render/CollectionContainer.h"

#include "framework/ExtObjectBuilder.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/mesh/GeometryCollection.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex s_mutex;
CollectionContainer *s_instance = nullptr;

} // namespace

CollectionContainer::CollectionContainer() = default;

CollectionContainer::~CollectionContainer()
{
    Object3dFactory::destroyInstance();
    GeometryCollection::teardown();
    ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerRenderResources);
}

CollectionContainer *CollectionContainer::instance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_instance) {
        s_instance = new CollectionContainer;
        // The application-option object needs the component classes of the scene model.
        registerModelComponents();
        ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerRenderResources);
        GeometryCollection::instance();
        registerObject3dDesigns(Object3dFactory::instance());
    }
    return s_instance;
}

void CollectionContainer::destroyInstance()
{
    QMutexLocker locker(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}

void CollectionContainer::acquire()
{
    if (m_useCount <= 0)
        GeometryCollection::instance()->preloadMeshes();
    ++m_useCount;
}

void CollectionContainer::release()
{
    --m_useCount;
    if (m_useCount <= 0)
        GeometryCollection::instance()->clear();
}
