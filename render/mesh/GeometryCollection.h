#pragma once

#include "render/mesh/GeometryInterface.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

// The process-wide library of meshes by name. It knows one builder per name, keeps the meshes
// that every part of that name shares, and keeps the meshes that parts give up until the next
// render step, where an OpenGL context is current and their GL objects can be deleted.
//
// Parts are made and destroyed on the GUI thread while the render step flushes the release
// list, possibly on its own thread: builders, cache and release list are behind one mutex,
// and meshes are built and dropped outside it. A name without a builder gives no mesh.
class GeometryCollection
{
public:
    // Returns a new mesh, or null.
    using Builder = std::unique_ptr<GeometryInterface> (*)();

    // Created with its builders on first use.
    static GeometryCollection *instance();
    // Drops the release list and the cache; the collection stays.
    static void teardown();

    virtual ~GeometryCollection();

    // Forgets all builders and cached meshes, then registers the built-in shapes.
    virtual void registerBuilders();
    // Builds and caches the shared meshes. Runs in the render step.
    void preloadMeshes();
    // False when no builder has the name; otherwise replaces the cached mesh of that name.
    bool buildAndCache(const QString &name);
    // The cached mesh; else a new, uncached one when a builder has the name; else null.
    GeometryShared findMesh(const QString &name);
    // The mesh of a new drawable part: as findMesh, except that a name of the shared meshes
    // is built and cached on its first use, so that parts share it before any render step.
    GeometryShared meshForPart(const QString &name);
    // Holds the reference until the next flush; null is ignored.
    void releaseMesh(const GeometryShared &mesh);
    // Drops the held references; meshes that nobody else holds die here. Runs in the render step.
    void flushReleasedMeshes();
    // Drops the release list, then the cache.
    void clear();

protected:
    GeometryCollection();

    void addBuilder(const QString &name, Builder builder);

private:
    Builder builderFor(const QString &name) const;
    GeometryShared findCached(const QString &name) const;
    static bool isSharedName(const QString &name);

    mutable QMutex m_mutex;
    QMap<QString, GeometryShared> m_meshCache;
    QMap<QString, Builder> m_builders;
    std::vector<GeometryShared> m_releaseList;
};
