/*
 * Maps names to mesh builders, hands out shared or newly built meshes, and parks released ones
 * until a flush. The table of built-in shapes drives registration, preloading and the choice of
 * sharing. A lookup tries the cache, then copies the builder pointer under the lock and runs it
 * unlocked. References are moved into locals under the mutex, so that mesh destructors run after
 * it is free.
 */
#include "render/mesh/GeometryCollection.h"

#include "render/mesh/BuiltinMeshModels.h"
#include "render/mesh/BuiltinMeshShapes.h"
#include "render/mesh/GeometryTriangles.h"

#include <QMutexLocker>

#include <typeinfo>

namespace {

struct BuiltinMesh
{
    const char *name;
    GeometryCollection::Builder builder;
    // Shared meshes are built once, ahead or at their first use; the others give each part
    // its own mesh (a plate its own texture).
    bool shared;
};

// Every fisheye camera has a hemisphere of its own, and building one costs more than the rest
// of the camera: each is a copy of one built once.
std::unique_ptr<GeometryInterface> hemisphereCopy()
{
    // The static is initialised once even when threads race here, and it stays as the source of
    // later copies.
    static const std::unique_ptr<GeometryInterface> built = buildHemisphereMeshWithLevels(0.5f,
                                                                                          36,
                                                                                          36);
    const auto *prototype = dynamic_cast<const GeometryTriangles *>(built.get());
    // A copy of a derived mesh would lose what the derived class adds.
    if (!prototype || typeid(*built) != typeid(GeometryTriangles))
        return buildHemisphereMeshWithLevels(0.5f, 36, 36);
    return std::make_unique<GeometryTriangles>(*prototype);
}

// A new built-in shape needs just a row here. The lambdas capture nothing, so they convert to the
// plain function pointer that Builder is.
const BuiltinMesh kBuiltinMeshes[] = {
    {"BasicCube", buildBasicCubeMesh, true},
    {"BasicSphere", [] { return buildSphereMeshWithLevels(0.5f, 36, 36); }, true},
    {"BasicHemisphere", hemisphereCopy, false},
    {"BasicQuadrangularPyramid", buildQuadrangularPyramidMesh, true},
    {"BasicCylinder", [] { return buildCylinderMeshWithLevels(10, 1.0); }, true},
    {"LowerThinCylinder", [] { return buildCylinderMeshWithLevels(10, -0.7); }, true},
    {"BasicPlate", buildBasicPlateMesh, false},
    {"SedanBody", buildSedanBodyMesh, true},
    {"TruckBody", buildTruckBodyMesh, true},
    {"Human", buildHumanMesh, true},
    {"Woman", buildWomanMesh, true},
    {"Child", buildChildMesh, true},
};

// Taken before m_mutex when both are needed. It is not recursive, so registerBuilders() and the
// mesh destructors that teardown() triggers must not call instance().
QMutex s_instanceMutex;
std::unique_ptr<GeometryCollection> s_instance;

GeometryShared share(std::unique_ptr<GeometryInterface> mesh)
{
    // Ownership moves to the shared pointer; a builder's null becomes a null shared pointer.
    return GeometryShared(mesh.release());
}

} // namespace

GeometryCollection::GeometryCollection() = default;

GeometryCollection::~GeometryCollection() = default;

GeometryCollection *GeometryCollection::instance()
{
    const QMutexLocker locker(&s_instanceMutex);
    if (!s_instance) {
        // The constructor is protected, which rules out std::make_unique here.
        s_instance.reset(new GeometryCollection);
        s_instance->registerBuilders();
    }
    return s_instance.get();
}

void GeometryCollection::teardown()
{
    const QMutexLocker locker(&s_instanceMutex);
    // The object and its builders remain, so a part destroyed later can still release its mesh
    // through instance().
    if (s_instance)
        s_instance->clear();
}

void GeometryCollection::registerBuilders()
{
    // Lives outside the block, so the old cache is destroyed after the unlock. The loop below also
    // needs the mutex free, because addBuilder() locks it itself.
    QMap<QString, GeometryShared> dropped;
    {
        const QMutexLocker locker(&m_mutex);
        m_builders.clear();
        dropped.swap(m_meshCache);
    }
    for (const BuiltinMesh &mesh : kBuiltinMeshes)
        addBuilder(QString::fromLatin1(mesh.name), mesh.builder);
}

void GeometryCollection::preloadMeshes()
{
    for (const BuiltinMesh &mesh : kBuiltinMeshes) {
        if (mesh.shared)
            buildAndCache(QString::fromLatin1(mesh.name));
    }
}

bool GeometryCollection::buildAndCache(const QString &name)
{
    const Builder builder = builderFor(name);
    if (!builder)
        return false;
    // Both pointers are declared before the locker and so outlive it: a replaced mesh that nobody
    // else holds dies unlocked.
    GeometryShared dropped;
    GeometryShared mesh = share(builder());
    const QMutexLocker locker(&m_mutex);
    dropped = m_meshCache.take(name);
    m_meshCache.insert(name, mesh);
    return true;
}

GeometryShared GeometryCollection::findCached(const QString &name) const
{
    const QMutexLocker locker(&m_mutex);
    return m_meshCache.value(name);
}

GeometryShared GeometryCollection::findMesh(const QString &name)
{
    if (GeometryShared cached = findCached(name))
        return cached;
    const Builder builder = builderFor(name);
    if (!builder)
        return {};
    return share(builder());
}

GeometryShared GeometryCollection::meshForPart(const QString &name)
{
    if (GeometryShared cached = findCached(name))
        return cached;
    const Builder builder = builderFor(name);
    if (!builder)
        return {};
    GeometryShared mesh = share(builder());
    // Sharing follows the built-in table, so a name that only addBuilder() knows gets a new mesh
    // per part unless buildAndCache() has cached it.
    if (!isSharedName(name))
        return mesh;
    const QMutexLocker locker(&m_mutex);
    // Another thread may have cached one meanwhile; the one built here then dies unused.
    const auto cached = m_meshCache.constFind(name);
    if (cached != m_meshCache.constEnd())
        return cached.value();
    m_meshCache.insert(name, mesh);
    return mesh;
}

void GeometryCollection::releaseMesh(const GeometryShared &mesh)
{
    if (!mesh)
        return;
    const QMutexLocker locker(&m_mutex);
    // One entry is added per call, so a mesh shared by three dying parts is listed three times.
    m_releaseList.push_back(mesh);
}

void GeometryCollection::flushReleasedMeshes()
{
    // Declared before the locker, so the meshes die after it has unlocked.
    std::vector<GeometryShared> released;
    const QMutexLocker locker(&m_mutex);
    released.swap(m_releaseList);
}

void GeometryCollection::clear()
{
    std::vector<GeometryShared> released;
    QMap<QString, GeometryShared> cache;
    {
        const QMutexLocker locker(&m_mutex);
        released.swap(m_releaseList);
        cache.swap(m_meshCache);
    }
    // A mesh in both containers survives this line and loses its last collection reference with
    // the cache.
    released.clear();
    cache.clear();
}

void GeometryCollection::addBuilder(const QString &name, Builder builder)
{
    const QMutexLocker locker(&m_mutex);
    m_builders.insert(name, builder);
}

bool GeometryCollection::isSharedName(const QString &name)
{
    for (const BuiltinMesh &mesh : kBuiltinMeshes) {
        if (mesh.shared && name == QLatin1String(mesh.name))
            return true;
    }
    return false;
}

GeometryCollection::Builder GeometryCollection::builderFor(const QString &name) const
{
    const QMutexLocker locker(&m_mutex);
    return m_builders.value(name, nullptr);
}
