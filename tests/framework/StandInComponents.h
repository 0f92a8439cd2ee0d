#pragma once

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
        static const ExtPrAccessor table[] = {
            {3, &getValue, &setValue},
            {1, &getValue, nullptr},
        };
        return {table, 2};
    }

    void change(int newValue)
    {
        value = newValue;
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
        if (ok)
            static_cast<StandInComponent *>(component)->value = v;
        return ok;
    }
};

// A member bundle under the 3D bundle's id.
class TestBundle : public ExtPrBundle<1, TestBundle>
{
public:
    using ExtPrBundle::ExtPrBundle;
};

using StandInCoefficient = StandInComponent<10>;
using StandInFloor = StandInComponent<11>;
using StandInSettings = StandInComponent<15>;
using StandInView = StandInComponent<5>;

inline void registerStandIns()
{
    registerExtPrCreator(10, &createExtPr<StandInCoefficient>);
    registerExtPrCreator(11, &createExtPr<StandInFloor>);
    registerExtPrCreator(15, &createExtPr<StandInSettings>);
    registerExtPrCreator(5, &createExtPr<StandInView>);
    registerExtPrCreator(1, &createExtPr<TestBundle>);
}
