/*
 * Gives framework tests int-holding components that can be created by type id, copied, read and
 * written as text, and made to send change signals. One template serves four ids, and each id
 * yields a distinct class that a dynamic cast can tell apart. A test calls registerStandIns()
 * first; after that, adding a component by id to an object creates one of these classes, and the
 * bundle class lets an object hold member objects.
 */
#pragma once

#include "framework/ComponentTypeId.h"
#include "framework/ExtPrAccessor.h"
#include "framework/ExtPrBase.h"
#include "framework/ExtPrBundle.h"
#include "framework/ExtPrFactory.h"

// Small components that stand in for the scene model's classes under real type ids.
template<int Id>
class StandInComponent : public ExtPrBase<StandInComponent<Id>>
{
public:
    explicit StandInComponent(ExtObject *owner)
        : ExtPrBase<StandInComponent<Id>>(owner)
    {}

    static int typeId() { return Id; }

    void copyValues(const QSharedPointer<StandInComponent<Id>> &other) override
    {
        value = other->value;
    }

    ExtPrAccessorTable accessorTable() const override
    {
        // The table is static because the returned struct points to it. The count 2 must match the
        // rows. Callers address rows by position: 0 can be written, 1 has no setter.
        static const ExtPrAccessor table[] = {
            {3, &getValue, &setValue},
            {1, &getValue, nullptr},
        };
        return {table, 2};
    }

    void change(int newValue)
    {
        value = newValue;
        // The value is stored before the signal goes out, so a receiver that reads it sees the new
        // one.
        this->signalSender().send(Id, 0, newValue);
    }

    int value = 0;

private:
    static bool getValue(const ExtPrBaseObj *component, QString *text)
    {
        *text = QString::number(static_cast<const StandInComponent *>(component)->value);
        return true;
    }
    static bool setValue(ExtPrBaseObj *component, const QString &text)
    {
        bool ok = false;
        const int v = text.toInt(&ok);
        // toInt() returns 0 on failure, so the old value is replaced only after a successful
        // parse.
        if (ok)
            static_cast<StandInComponent *>(component)->value = v;
        return ok;
    }
};

// A member bundle under the 3D bundle's id.
class TestBundle : public ExtPrBundle<ComponentTypeId::ExtPrBundle3d, TestBundle>
{
public:
    using ExtPrBundle::ExtPrBundle;
};

using StandInCoefficient = StandInComponent<ComponentTypeId::ExtPrCoefficient>;
using StandInFloor = StandInComponent<ComponentTypeId::ExtPrFloor>;
using StandInSettings = StandInComponent<ComponentTypeId::ExtPrSettings>;
using StandInView = StandInComponent<ComponentTypeId::ExtPr3dView>;

inline void registerStandIns()
{
    registerExtPrCreator(ComponentTypeId::ExtPrCoefficient, &createExtPr<StandInCoefficient>);
    registerExtPrCreator(ComponentTypeId::ExtPrFloor, &createExtPr<StandInFloor>);
    registerExtPrCreator(ComponentTypeId::ExtPrSettings, &createExtPr<StandInSettings>);
    registerExtPrCreator(ComponentTypeId::ExtPr3dView, &createExtPr<StandInView>);
    registerExtPrCreator(ComponentTypeId::ExtPrBundle3d, &createExtPr<TestBundle>);
}
