#pragma once

#include <QMutex>

// The process-wide render-resource container. Created at start-up, before the QML engine, it
// creates the application-option object (loading the settings), the shader-program and mesh
// collections and the object designs. It counts the renderers that use the GPU resources: the
// first acquire builds the shader program and the shared meshes with its context current, the
// last release frees them; a later acquire builds them again.
//
// instance and destroyInstance run under the container mutex; acquire and release under the
// container's own lock, so renderers made or destroyed on several threads keep the count and
// the rebuild consistent. Destroyed at exit after the QML engine and every renderer.
class CollectionContainer
{
public:
    static CollectionContainer *instance();
    static void destroyInstance();

    virtual ~CollectionContainer();

    CollectionContainer(const CollectionContainer &) = delete;
    CollectionContainer &operator=(const CollectionContainer &) = delete;

    // With an OpenGL context current.
    virtual void acquire();
    virtual void release();

    int useCount() const;

private:
    CollectionContainer();

    mutable QMutex m_useMutex;
    int m_useCount = 0;
};
