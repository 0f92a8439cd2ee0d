#pragma once

// The process-wide render-resource container. Its creation at start-up makes the
// application-option object (which loads the user settings), the mesh collection and the
// object designs; the renderers of the views count themselves in and out of it. Created and
// destroyed on the GUI thread under its own mutex; destroyed only after every renderer is gone.
class CollectionContainer
{
public:
    static CollectionContainer *instance();
    // Deletes the container, if any; the next instance() builds a new one.
    static void destroyInstance();

    virtual ~CollectionContainer();

    CollectionContainer(const CollectionContainer &) = delete;
    CollectionContainer &operator=(const CollectionContainer &) = delete;

    virtual void acquire();
    virtual void release();

    int useCount() const { return m_useCount; }

private:
    CollectionContainer();

    int m_useCount = 0;
};
