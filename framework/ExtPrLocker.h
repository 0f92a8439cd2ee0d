#pragma once

#include "framework/ExtPrBaseObj.h"

// Holds a component's lock from construction to destruction, so that an exception between
// lock and unlock leaves no lock held. unlock and relock let the holder release the lock for a
// while, for instance to send signals.
template<void (ExtPrBaseObj::*Lock)() const>
class ExtPrLocker
{
public:
    explicit ExtPrLocker(const ExtPrBaseObj *component)
        : m_component(component)
    {
        relock();
    }
    ~ExtPrLocker() { unlock(); }

    ExtPrLocker(const ExtPrLocker &) = delete;
    ExtPrLocker &operator=(const ExtPrLocker &) = delete;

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
        (m_component->*Lock)();
        m_locked = true;
    }

private:
    const ExtPrBaseObj *m_component; // not owned
    bool m_locked = false;
};
