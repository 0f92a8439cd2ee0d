#pragma once

#include "framework/ExtPrBaseObj.h"

// Holds a component's write lock from construction to destruction, so that an exception
// between lock and unlock leaves no lock held. unlock and relock let the holder release the
// lock for a while, for instance to send signals.
class ExtPrWriteLocker
{
public:
    explicit ExtPrWriteLocker(const ExtPrBaseObj *component)
        : m_component(component)
    {
        relock();
    }
    ~ExtPrWriteLocker() { unlock(); }

    ExtPrWriteLocker(const ExtPrWriteLocker &) = delete;
    ExtPrWriteLocker &operator=(const ExtPrWriteLocker &) = delete;

    void unlock()
    {
        if (!m_locked)
            return;
        m_locked = false;
        m_component->unlock();
    }

    void relock()
    {
        if (m_locked)
            return;
        m_component->lockForWrite();
        m_locked = true;
    }

private:
    const ExtPrBaseObj *m_component; // not owned
    bool m_locked = false;
};
