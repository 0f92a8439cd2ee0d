/*
 * Sets up and tears down the shared render resources at two levels. The first instance() call
 * builds the singletons in order of dependency, and the destructor takes them down in reverse. In
 * between, acquire() and release() count users: the first one in rebuilds the programs and
 * preloads the meshes, the last one out clears both.
 */
#include "render/CollectionContainer.h"

#include "framework/ExtObjectBuilder.h"
#include "model/ModelComponents.h"
#include "model/Object3dDesigns.h"
#include "model/Object3dFactory.h"
#include "render/ShaderProgramCollection.h"
#include "render/mesh/GeometryCollection.h"

#include <QMutexLocker>

namespace {

// Not recursive and held during the whole set-up and deletion, so code reached from either must
// not call instance() or destroyInstance().
QMutex s_mutex;
CollectionContainer *s_instance = nullptr;

} // namespace

CollectionContainer::CollectionContainer() = default;

CollectionContainer::~CollectionContainer()
{
    Object3dFactory::destroyInstance();
    GeometryCollection::teardown();
    ShaderProgramCollection::teardown();
    ExtObjectBuilder::releaseExtObjForAppOption(ExtObjectBuilder::OwnerRenderResources);
}

CollectionContainer *CollectionContainer::instance()
{
    const QMutexLocker locker(&s_mutex);
    if (!s_instance) {
        s_instance = new CollectionContainer;
        // The application-option object needs the component classes of the scene model.
        registerModelComponents();
        ExtObjectBuilder::createExtObjForAppOption(ExtObjectBuilder::OwnerRenderResources);
        ShaderProgramCollection::instance();
        GeometryCollection::instance();
        registerObject3dDesigns(Object3dFactory::instance());
    }
    return s_instance;
}

void CollectionContainer::destroyInstance()
{
    const QMutexLocker locker(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}

void CollectionContainer::acquire()
{
    const QMutexLocker locker(&m_useMutex);
    // With two users the count runs 0, 1, 2, 1, 0: loading happens on the first step, clearing on
    // the last. The lock covers the loading, so a second user waits until it is done.
    if (m_useCount <= 0) {
        ShaderProgramCollection::instance()->rebuildPrograms();
        GeometryCollection::instance()->preloadMeshes();
    }
    ++m_useCount;
}

void CollectionContainer::release()
{
    const QMutexLocker locker(&m_useMutex);
    // An unbalanced release must not leave a count that skips the next rebuild.
    if (m_useCount <= 0)
        return;
    --m_useCount;
    if (m_useCount == 0) {
        GeometryCollection::instance()->clear();
        ShaderProgramCollection::instance()->deleteAllPrograms();
    }
}

int CollectionContainer::useCount() const
{
    const QMutexLocker locker(&m_useMutex);
    return m_useCount;
}
