#pragma once

#include "framework/ExtPrBaseObj.h"

// Holds a component's read lock from construction to destruction, so that an exception
// between lock and unlock leaves no lock held.
class ExtPrReadLocker
{
public:
    explicit ExtPrReadLocker(const ExtPrBaseObj *component)
        : m_component(component)
    {
        relock();
    }
    ~ExtPrReadLocker() { unlock(); }

    ExtPrReadLocker(const ExtPrReadLocker &) = delete;
    ExtPrReadLocker &operator=(const ExtPrReadLocker &) = delete;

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
        m_component->lockForRead();
        m_locked = true;
    }

private:
    const ExtPrBaseObj *m_component; // not owned
    bool m_locked = false;
};
