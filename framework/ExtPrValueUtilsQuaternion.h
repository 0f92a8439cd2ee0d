#pragma once

#include "framework/ExtPrValueUtilsMultipleValues.h"

// A quaternion as the float components "scalar", "x", "y", "z".
class ExtPrValueUtilsQuaternion : public ExtPrValueUtilsMultipleValues
{
public:
    QString componentName(int index) const override;
    int componentValueType(int index) const override;
    int componentCount() const override;
};
