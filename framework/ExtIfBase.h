#pragma once

#include "framework/ExtObject.h"
#include "framework/ExtObjectBuilder.h"
#include "framework/TrunkExtObject.h"

#include <QSharedPointer>

// A handle on the component of class T of an object: it searches once when bound and then
// keeps the component alive (not the object). A failed bind leaves it empty.
template<class T>
class ExtIfBase
{
public:
    ExtIfBase() = default;
    ExtIfBase(ExtObject *object, int mode) { ExtIfBase::bind(object, mode); }
    virtual ~ExtIfBase() = default;

    ExtIfBase(const ExtIfBase &) = default;
    ExtIfBase &operator=(const ExtIfBase &) = default;

    virtual void bind(ExtObject *object, int mode)
    {
        m_component.reset();
        if (object)
            m_component = qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, mode));
    }

    virtual void unbind() { m_component.reset(); }

    QSharedPointer<T> sharedComponent() const { return m_component; }
    bool isValid() const { return !m_component.isNull(); }
    T *component() const { return m_component.data(); }
    T *operator->() const { return m_component.data(); }

protected:
    void holdFrom(ExtObject *object)
    {
        m_component.reset();
        if (object)
            m_component = qSharedPointerDynamicCast<T>(object->search(T::typeId(), 0, 0));
    }

private:
    QSharedPointer<T> m_component;
};

// A handle bound once, at construction, to the object that the entry function returns: the
// application-option level. Made before that object exists, it stays empty for life.
template<class T, QSharedPointer<TrunkExtObject> (*Entry)() = &ExtObjectBuilder::getExtObjForAppOption>
class ExtIfBaseWithFixedEntryPoint : public ExtIfBase<T>
{
public:
    ExtIfBaseWithFixedEntryPoint() { this->holdFrom(Entry().data()); }

    void bind(ExtObject *, int) override {}
    void unbind() override {}
};
